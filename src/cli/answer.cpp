#include "answer.h"

#include "core/alternative_choice.h"
#include "core/conversions.h"
#include "core/display_text.h"
#include "core/expression.h"
#include "core/failure_text.h"
#include "core/number_text.h"
#include "core/number_words.h"
#include "core/request_report.h"
#include "core/request_texts.h"
#include "core/result_line.h"
#include "core/speech_to_exp.h"
#include "messages.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>
#include <variant>

namespace tarnivo::cli {
namespace {

using Json = nlohmann::json;

// The outcome member whole, with the comma before it, and the value's kind with what stands
// between the value and it: a line is written in fewer pieces.
std::string_view outcomeMember(Outcome outcome) {
    switch (outcome) {
    case Outcome::Result:
        return ",\"outcome\":\"result\"";
    case Outcome::NoResult:
        return ",\"outcome\":\"no-result\"";
    case Outcome::TranslationFailure:
        return ",\"outcome\":\"translation-failure\"";
    case Outcome::NotUnderstood:
        return ",\"outcome\":\"not-understood\"";
    case Outcome::Refused:
        return ",\"outcome\":\"refused\"";
    case Outcome::Failure:
        return ",\"outcome\":\"failure\"";
    case Outcome::SpeechFailure:
        return ",\"outcome\":\"speech-failure\"";
    }
    return "";
}

std::string_view afterValue(const Number& n) {
    switch (n.kind()) {
    case Number::Kind::Whole:
        return "\",\"kind\":\"whole\"";
    case Number::Kind::Double:
        return "\",\"kind\":\"double\"";
    case Number::Kind::Complex:
        return "\",\"kind\":\"complex\"";
    }
    return "";
}

// Appends a JSON string. Input that is not valid UTF-8 must not stop the answer: such bytes
// become U+FFFD.
void appendJsonString(std::string& out, std::string_view text) {
    appendJsonText(out, text);
}

// Appends a JSON array of strings.
void appendJsonStrings(std::string& out, const SkippedWords& words) {
    out += '[';
    const char* separator = "";
    for (const std::string& word : words) {
        out += separator;
        appendJsonString(out, word);
        separator = ",";
    }
    out += ']';
}

// The details of an answer that has none.
const AnswerDetails kNoDetails;

// The answer to a problem that came to a result.
Answer fromResult(CalculationResult&& result) {
    Answer a;
    a.outcome = Outcome::Result;
    a.exp = std::move(result.exp);
    a.kept = std::move(result.unrounded); // only where rounding changed it
    a.value = std::move(result.res);
    a.skipped = std::move(result.skipped);
    a.assumed = std::move(result.assumed);
    return a;
}

// The answer to a spoken or typed problem, from the request's report.
Answer fromReport(RequestReport report) {
    Answer a;
    switch (report.end) {
    case RequestEnd::Result:
        return fromResult(std::move(*report.result));
    case RequestEnd::NoResult:
        a.outcome = Outcome::NoResult;
        a.exp = std::move(report.exp);
        a.skipped = std::move(report.leftOut);
        a.reason = *report.reason;
        a.position = report.position;
        return a;
    case RequestEnd::NotACalculation:
        a.outcome = Outcome::TranslationFailure;
        a.reason = *report.reason;
        a.details().failureWord = std::move(report.failureWord);
        return a;
    case RequestEnd::WordsNotUnderstood:
        a.outcome = Outcome::NotUnderstood;
        a.details().unclear = std::move(report.notUnderstood);
        a.details().suggested = std::move(report.suggested);
        return a;
    case RequestEnd::Refused:
        a.outcome = Outcome::Refused;
        a.refusal = *report.refusal;
        return a;
    // No transcript: the speech client's failure. tarnivo-calc probes nothing, so the other
    // endings of a window's request come here only without a speech error, as a failure.
    case RequestEnd::NotUnderstood:
    case RequestEnd::ServiceFailed:
    case RequestEnd::NoSpeech:
    case RequestEnd::NoMicrophone:
    case RequestEnd::RecordingFailed:
    case RequestEnd::Cancelled:
    case RequestEnd::NoConnection:
    case RequestEnd::Internal:
        break;
    }
    if (report.speechError) {
        a.outcome = Outcome::SpeechFailure;
        a.details().speechError = speechErrorText(report.speechError->code).name;
        a.details().speechMessage = std::move(report.speechError->message);
    }
    return a;
}

std::string display(std::string_view text, bool ascii) {
    return ascii ? EnglishPresentable(text) : BengalizeNumber(text);
}

// An expression as a person reads it: shortened when long, its control characters visible.
std::string forPerson(std::string_view exp) {
    return visibleControls(shortenForDisplay(exp));
}

// Short printable ASCII, which forPerson leaves as it is: an everyday expression.
bool isEverydayText(std::string_view text) {
    return text.size() <= kShortenDigitsPast &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// Where a malformed expression breaks, told with the text before that place as `shown`
// shows it; nothing for any other reason.
template <class Shown> std::string whereItBreaks(const Answer& a, Shown shown) {
    if (a.reason != FailureReason::Malformed) {
        return {};
    }
    const std::size_t position = std::min(a.position, a.exp.size());
    return messages::breaksAt(shown(std::string_view(a.exp).substr(0, position)),
                              position == a.exp.size());
}

// A result, most problems' outcome, goes to the answer as it lies: a report of it tells
// nothing the result does not hold, and making one moves the answer once more.
template <class Solved> Answer fromOutcome(Solved&& outcome) {
    if (auto* result = std::get_if<CalculationResult>(&outcome)) {
        return fromResult(std::move(*result));
    }
    return fromReport(reportRequest(std::move(outcome)));
}

} // namespace

const AnswerDetails& Answer::details() const {
    return more ? *more : kNoDetails;
}

Answer answerProblem(std::string_view transcript, const Number& prev) {
    return fromOutcome(SpeechToExp(transcript, prev));
}

Answer answerHeard(std::vector<std::string> alternatives, const Number& prev) {
    ChosenAlternative chosen = chooseAlternative(alternatives, prev);
    Answer a = fromOutcome(std::move(chosen.translation));
    if (!alternatives.empty()) {
        a.details().transcript = alternatives[chosen.index];
    }
    a.details().usedAlternative = chosen.index;
    a.details().alternatives = std::move(alternatives);
    return a;
}

Answer answerTyped(std::string_view text, const Number& prev) {
    return fromOutcome(SolveTypedProblem(text, prev));
}

Answer answerSpeechFailure(SpeechErrorReport error) {
    RequestFacts facts;
    facts.speechError = std::move(error);
    return fromReport(reportRequest(std::move(facts)));
}

Answer answerExpression(std::string text) {
    Answer a;
    a.expressionInput = true;
    a.exp = std::move(text);
    auto value = EvaluateExp(a.exp);
    if (value) {
        a.value = std::move(*value);
        a.outcome = Outcome::Result;
    } else {
        a.reason = value.reason();
        a.position = value.failure().position;
        a.outcome = Outcome::Failure;
    }
    return a;
}

void addWords(Answer& answer) {
    if (answer.ok()) {
        answer.words = NumberWords(*answer.value);
    }
}

void writeOutputLine(const Answer& answer, bool ascii, const TextSink& write) {
    if (!answer.ok()) {
        return;
    }
    // The value is the answer and stays whole; the expression that led to it is shortened.
    writeResultLine(forPerson(answer.exp), *answer.value, !ascii, write);
    if (answer.words) {
        write("\n");
        write(*answer.words);
    }
}

bool appendOutputLine(std::string& line, const Answer& answer, bool ascii) {
    if (!answer.ok()) {
        return true;
    }
    const Number& value = *answer.value;
    if (value.isWhole() && mpz_sizeinbase(value.whole().get_mpz_t(), 10) > kShortValueDigits) {
        return false;
    }
    // writeResultLine's line for a value it hands on in one piece, built in the caller's
    // buffer: no line of its own to allocate, and no sink to call.
    const bool bangla = !ascii;
    const std::string_view exp = answer.exp;
    const std::size_t start = line.size();
    if (isEverydayText(exp)) {
        // Converted in one pass with the value: no row of the conversion matches across "="
        // (writeResultLine converts the two halves apart on that ground).
        line += exp;
        line += '=';
        appendNumberText(line, value);
        rewriteTailForDisplay(line, start, bangla);
    } else {
        appendDisplayForm(line, forPerson(exp), bangla);
        const std::size_t equals = line.size();
        line += '=';
        appendNumberText(line, value);
        rewriteTailForDisplay(line, equals, bangla);
    }
    if (answer.words) {
        line += '\n';
        line += *answer.words;
    }
    return true;
}

std::string outputLine(const Answer& answer, bool ascii) {
    std::string line;
    writeOutputLine(answer, ascii, [&line](std::string_view piece) { line += piece; });
    return line;
}

void appendErrorMessage(std::string& out, const Answer& answer, bool ascii) {
    // The two most common, appended where they go; the others as their texts are made.
    if (answer.outcome == Outcome::NoResult &&
        answer.reason != FailureReason::UnsupportedOperation) {
        const auto shown = [ascii](std::string_view exp) {
            return isEverydayText(exp) ? display(exp, ascii) : display(forPerson(exp), ascii);
        };
        const std::string where = whereItBreaks(answer, shown);
        if (isEverydayText(answer.exp)) {
            messages::appendNoResult(out, answer.exp, !ascii, answer.reason, where);
        } else {
            messages::appendNoResult(out, forPerson(answer.exp), !ascii, answer.reason, where);
        }
        return;
    }
    if (answer.outcome == Outcome::TranslationFailure) {
        messages::appendNoCalculation(out, answer.reason, answer.details().failureWord);
        return;
    }
    out += errorMessage(answer, ascii);
}

std::string errorMessage(const Answer& answer, bool ascii) {
    switch (answer.outcome) {
    case Outcome::Result:
        return {};
    case Outcome::NoResult: {
        if (answer.reason == FailureReason::UnsupportedOperation) { // no expression: the words
            return messages::unsupported(answer.skipped);
        }
        const auto shown = [ascii](std::string_view exp) {
            return isEverydayText(exp) ? display(exp, ascii) : display(forPerson(exp), ascii);
        };
        return messages::noResult(shown(answer.exp), answer.reason, whereItBreaks(answer, shown));
    }
    case Outcome::TranslationFailure:
        return messages::noCalculation(answer.reason, answer.details().failureWord);
    case Outcome::NotUnderstood:
        return messages::notUnderstood(answer.details().unclear, answer.details().suggested);
    case Outcome::Refused:
        return std::string(typedRefusalText(answer.refusal).message);
    case Outcome::Failure:
        return messages::expressionFailure(forPerson(answer.exp), answer.reason,
                                           whereItBreaks(answer, forPerson));
    case Outcome::SpeechFailure:
        return visibleControls(answer.details().speechMessage);
    }
    return {};
}

std::string skippedNote(const Answer& answer) {
    if (answer.outcome == Outcome::NoResult &&
        answer.reason == FailureReason::UnsupportedOperation) { // named in the message
        return {};
    }
    std::string note =
        answer.skipped.empty() ? std::string() : messages::skippedNote(answer.skipped);
    if (!answer.assumed.empty()) {
        note += (note.empty() ? "" : "\n" + std::string(messages::kProgram)) +
                messages::assumedNote(answer.assumed);
    }
    return note;
}

std::string alternativeNote(const Answer& answer) {
    const AnswerDetails& details = answer.details();
    return details.usedAlternative == 0
               ? std::string()
               : messages::laterAlternativeNote(details.alternatives, details.usedAlternative);
}

void appendJsonLine(std::string& line, const Answer& answer) {
    // Written member by member rather than through a json object, into the caller's buffer:
    // --json answers each input line, and building and freeing objects and strings cost as
    // much as a third of the translation. Text from outside goes through the library's
    // escaping; the names and number texts here are plain ASCII. Each member's name is one
    // literal with its comma and colon (the first member drops the comma): a line is a dozen
    // appends, not three for every member.
    bool first = true;
    line += '{';
    const auto key = [&line, &first](std::string_view member) { // member: ,"name":
        line.append(first ? member.substr(1) : member);
        first = false;
    };
    const auto text = [&](std::string_view member, std::string_view value) {
        key(member);
        appendJsonString(line, value);
    };
    const auto texts = [&](std::string_view member, const SkippedWords& values) {
        key(member);
        appendJsonStrings(line, values);
    };
    const auto quoted = [&](std::string_view member, std::string_view plainText) {
        key(member);
        line += '"';
        line += plainText;
        line += '"';
    };
    const auto reason = [&] {
        quoted(",\"reason\":", failureText(answer.reason).code);
        if (answer.reason == FailureReason::Malformed) {
            key(",\"position\":");
            line += std::to_string(answer.position);
        }
    };
    const AnswerDetails& details = answer.details();
    if (details.transcript) {
        text(",\"transcript\":", *details.transcript);
    }
    if (!details.alternatives.empty()) {
        texts(",\"alternatives\":", details.alternatives);
    }
    key(outcomeMember(answer.outcome));
    switch (answer.outcome) {
    case Outcome::Result:
        if (!answer.expressionInput) {
            text(",\"exp\":", answer.exp);
        }
        key(",\"value\":\"");
        appendNumberText(line, *answer.value); // straight into the line, however long
        line += afterValue(*answer.value);
        if (answer.words) {
            text(",\"words\":", *answer.words);
        }
        if (!answer.assumed.empty()) {
            key(",\"assumed\":");
            line += '[';
            for (std::size_t k = 0; k < answer.assumed.size(); ++k) {
                line += k > 0 ? ",{\"said\":" : "{\"said\":";
                appendJsonString(line, answer.assumed[k].said);
                line += ",\"read\":";
                appendJsonString(line, answer.assumed[k].read);
                line += '}';
            }
            line += ']';
        }
        break;
    case Outcome::NoResult:
        text(",\"exp\":", answer.exp);
        reason();
        break;
    case Outcome::NotUnderstood:
        texts(",\"words\":", details.unclear);
        if (!details.suggested.empty()) {
            texts(",\"suggested\":", details.suggested);
        }
        break;
    case Outcome::Refused:
        quoted(",\"reason\":", typedRefusalText(answer.refusal).code);
        break;
    case Outcome::SpeechFailure:
        quoted(",\"error\":", details.speechError);
        text(",\"message\":", details.speechMessage);
        break;
    case Outcome::TranslationFailure:
    case Outcome::Failure:
        reason();
        break;
    }
    // Every answer to a problem says which of its words were left out, so that a reader
    // need not ask whether the member is there.
    if (!answer.expressionInput && answer.outcome != Outcome::SpeechFailure) {
        if (answer.skipped.empty()) {
            line += ",\"skipped\":[]}"; // the member always follows the outcome
            return;
        }
        texts(",\"skipped\":", answer.skipped);
    }
    line += '}';
}

std::string jsonLine(const Answer& answer) {
    std::string line;
    appendJsonLine(line, answer);
    return line;
}

} // namespace tarnivo::cli
