#include "request_report.h"

#include <type_traits>
#include <utility>

namespace tarnivo {

namespace {

// A speech client's failure: its end, its box before recognition, and whether the line names
// the client's own problem.
void tellSpeechError(RequestReport& report, SpeechErrorReport error) {
    std::optional<ErrorKind> box;
    switch (error.code) {
    case SpeechErrorCode::NoMicrophone:
        report.end = RequestEnd::NoMicrophone;
        box = ErrorKind::Microphone;
        report.speechLine = true;
        break;
    case SpeechErrorCode::DeviceFailed:
    case SpeechErrorCode::BadAudioFile:
        report.end = RequestEnd::RecordingFailed;
        box = ErrorKind::Recording;
        report.speechLine = true;
        break;
    case SpeechErrorCode::NoPhraseStarted:
        report.end = RequestEnd::NoSpeech;
        box = ErrorKind::NoSpeech;
        break;
    case SpeechErrorCode::NotUnderstood:
        report.end = RequestEnd::NotUnderstood;
        break;
    case SpeechErrorCode::ServiceFailed:
        report.end = RequestEnd::ServiceFailed;
        report.speechLine = true;
        break;
    case SpeechErrorCode::Cancelled:
        report.end = RequestEnd::Cancelled;
        break;
    }
    // Once recognition has begun, a failure ends the request without a box.
    if (!error.duringRecognition) {
        report.box = box;
    }
    report.speechError = std::move(error);
}

// A typed outcome, or a translation (whose alternatives are among a typed outcome's), told
// from where it lies: no variant is made over for it.
template <class Outcome> void tellOutcome(RequestReport& report, Outcome&& outcome) {
    std::visit(
        [&report](auto&& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, CalculationResult>) {
                report.end = RequestEnd::Result;
                if (!o.skipped.empty()) { // most results leave nothing out: no copy made
                    report.leftOut = o.skipped;
                }
                report.result = std::move(o);
            } else if constexpr (std::is_same_v<T, NoResult>) {
                report.end = RequestEnd::NoResult;
                report.exp = std::move(o.exp);
                report.position = o.position;
                report.reason = o.reason;
                report.leftOut = std::move(o.skipped);
                report.box = ErrorKind::Math;
            } else if constexpr (std::is_same_v<T, TranslationFailure>) {
                report.end = RequestEnd::NotACalculation;
                report.reason = o.reason;
                report.failureWord = std::move(o.word);
            } else if constexpr (std::is_same_v<T, NotUnderstood>) {
                report.end = RequestEnd::WordsNotUnderstood;
                report.notUnderstood = std::move(o.words);
                report.suggested = std::move(o.suggested);
            } else {
                static_assert(std::is_same_v<T, Refused>);
                report.end = RequestEnd::Refused;
                report.refusal = o.reason;
            }
        },
        std::move(outcome));
}

} // namespace

RequestReport reportRequest(RequestFacts facts) {
    RequestReport report;
    report.probeFailure = facts.probeFailure;
    if (facts.cancelled) {
        report.end = RequestEnd::Cancelled;
    } else if (facts.internal) {
        report.end = RequestEnd::Internal;
        if (!facts.recognising) {
            report.box = ErrorKind::Internal;
        }
    } else if (facts.badServiceAddress) {
        report.end = RequestEnd::ServiceFailed;
        report.box = ErrorKind::ServiceAddress;
    } else if (facts.probeFailure != ProbeFailure::None) {
        report.end = RequestEnd::NoConnection;
        report.box = ErrorKind::Connection;
    } else if (facts.speechError) {
        tellSpeechError(report, std::move(*facts.speechError));
    } else if (facts.outcome) {
        tellOutcome(report, std::move(*facts.outcome));
    } else {
        // A request that came to nothing else was cut short by something unforeseen.
        report.end = RequestEnd::Internal;
        report.box = ErrorKind::Internal;
    }
    return report;
}

// As reportRequest(RequestFacts) with only the outcome among the facts.
RequestReport reportRequest(Translation translation) {
    RequestReport report;
    tellOutcome(report, std::move(translation));
    return report;
}

RequestReport reportRequest(TypedOutcome outcome) {
    RequestReport report;
    tellOutcome(report, std::move(outcome));
    return report;
}

} // namespace tarnivo
