#include "pipeline/quellix.h"

#include "pipeline/connection_probe.h"
#include "pipeline/error_kinds.h"
#include "pipeline/stage_texts.h"
#include "settings/settings_record.h"
#include "speech/spoken_request.h"
#include "speech/transcriber.h"

#include <optional>
#include <utility>
#include <variant>

namespace tarnivo {

namespace {

using speech::SpokenStage;

// How a failed spoken request is told: the box for a failure before recognition (none for the
// service's failures, which end silently, or for a stop), whether the error goes to the window
// whole for its line, and why the request ended.
struct SpokenFailureReport {
    std::optional<ErrorKind> box;
    bool sendError;
    RequestEnd end;
};

SpokenFailureReport reportFor(const speech::Error& error) {
    switch (error.kind) {
    case speech::ErrorKind::NoMicrophone:
        return {ErrorKind::Microphone, true, RequestEnd::NoMicrophone};
    case speech::ErrorKind::DeviceFailed:
    case speech::ErrorKind::BadAudioFile:
        return {ErrorKind::Recording, true, RequestEnd::RecordingFailed};
    case speech::ErrorKind::NoPhraseStarted:
        return {ErrorKind::NoSpeech, false, RequestEnd::NoSpeech};
    case speech::ErrorKind::NotUnderstood:
        return {std::nullopt, false, RequestEnd::NotUnderstood};
    case speech::ErrorKind::ServiceFailed:
        return {std::nullopt, true, RequestEnd::ServiceFailed};
    case speech::ErrorKind::Cancelled:
        return {std::nullopt, false, RequestEnd::Cancelled};
    }
    return {ErrorKind::Internal, false, RequestEnd::Internal};
}

// The spoken request's stages as the worker's notifications.
class StageNotifier final : public speech::SpokenRequestObserver {
public:
    explicit StageNotifier(Quellix& worker) : worker_(worker) {}

    void calibrating() override {
        emit worker_.status(qtText(stage_text::kAdjustingMic));
        emit worker_.micStage(MicStage::Calibrating);
    }
    void listening() override {
        emit worker_.progress(40);
        emit worker_.status(qtText(stage_text::kListening));
        emit worker_.startSpeech(qtText(stage_text::kSpeakPrompt));
        emit worker_.micStage(MicStage::Listening);
    }
    void level(const speech::ChunkLevel& chunk) override {
        emit worker_.level(chunk.energy, chunk.threshold);
    }
    void transcribing(const speech::Recording& /*phrase*/) override {
        emit worker_.micStage(MicStage::Sending);
        emit worker_.status(qtText(stage_text::kListeningDone));
        emit worker_.progress(50);
        emit worker_.status(qtText(stage_text::kSendingAudio));
        recognising = true;
    }

    // From here on a failure ends the request with finished() alone.
    bool recognising = false;

private:
    Quellix& worker_;
};

} // namespace

QStringList qtWords(const SkippedWords& words) {
    QStringList list;
    list.reserve(static_cast<int>(words.size()));
    for (const std::string& word : words) {
        list.append(QString::fromStdString(word));
    }
    return list;
}

Quellix::Quellix(Number result, QuellixShared& shared, SettingsNoticeMemory told)
    : PrevResult(std::move(result)), shared_(shared), told_(told) {
    // Registered before any worker can send one across threads; repeating it is harmless.
    qRegisterMetaType<tarnivo::CalculationResult>("tarnivo::CalculationResult");
    qRegisterMetaType<tarnivo::FailureReason>("tarnivo::FailureReason");
    qRegisterMetaType<tarnivo::speech::Error>("tarnivo::speech::Error");
    qRegisterMetaType<tarnivo::ProbeFailure>("tarnivo::ProbeFailure");
    qRegisterMetaType<tarnivo::SettingsNoticeMemory>("tarnivo::SettingsNoticeMemory");
    qRegisterMetaType<tarnivo::MicStage>("tarnivo::MicStage");
    qRegisterMetaType<tarnivo::RequestEnd>("tarnivo::RequestEnd");
}

void Quellix::speech() {
    bool over = false;
    const auto finish = [&](RequestEnd end) {
        over = true;
        emit ended(end);
        emit finished();
    };
    const std::stop_token stop = stop_.get_token();
    // A stop ends the request with a status that says so, and nothing else.
    const auto cancelled = [&] {
        emit status(qtText(stage_text::kCancelled));
        finish(RequestEnd::Cancelled);
    };
    // Whatever the request meets, it ends with one finished(): the main window gives the start
    // button back only then.
    StageNotifier stages(*this);
    try {
        const Number previous = PrevResult;
        emit status(qtText(stage_text::kPreparing));
        emit progress(10);

        // A bad settings file does not stop the request: it runs with the default "limit" (no
        // limit) and the user is told once what is wrong with the file.
        const SettingsReading settings = readSettings(shared_.settings_file);
        const auto notice = settingsNoticeKind(settings, told_);
        emit settingsRead(told_);
        if (notice) {
            emit settingsTrouble(QString::fromStdString(settings.detail));
            emit errorSignal(errorSignalText(*notice));
        }
        std::optional<double> phraseLimit;
        if (const auto limit = settingsLimit(settings.record)) {
            phraseLimit = static_cast<double>(*limit);
        }
        // The service's address and key are settings as well: a user may put their own key in
        // the file ("speech_key", "speech_url"); the environment overrides both.
        speech::ServiceSettings service;
        if (auto url = settingsText(settings.record, "speech_url")) {
            service.endpoint = std::move(*url);
        }
        if (auto key = settingsText(settings.record, "speech_key")) {
            service.key = std::move(*key);
        }
        service = speech::ServiceSettings::withEnvironment(std::move(service));
        // An address the client would refuse is told before anyone speaks, not after.
        if (!speech::checkEndpoint(service)) {
            emit errorSignal(errorSignalText(ErrorKind::ServiceAddress));
            finish(RequestEnd::ServiceFailed);
            return;
        }

        emit status(qtText(stage_text::kCheckingConnection));
        emit progress(20);
        const ProbeResult connected = checkConnection();
        if (stop.stop_requested()) {
            cancelled();
            return;
        }
        if (!connected) {
            emit connectionFailed(connected.failure);
            emit errorSignal(errorSignalText(ErrorKind::Connection));
            finish(RequestEnd::NoConnection);
            return;
        }
        emit status(qtText(stage_text::kConnectionSuccess));
        emit progress(30);

        speech::SpokenRequest request(shared_.r, shared_.openMicrophone, std::move(service),
                                      phraseLimit);
        const speech::SpokenOutcome heard = request.run(stages, stop);
        const auto* failure = std::get_if<speech::SpokenFailure>(&heard);
        if (!stages.recognising) {
            emit micStage(MicStage::Done); // else transcribing() told it already
        }
        // A stop that came after the last stage had ended still keeps the result back.
        if (stop.stop_requested()) {
            cancelled();
            return;
        }
        if (failure != nullptr) {
            const SpokenFailureReport report = reportFor(failure->error);
            // Once recognition has begun, a failure ends the request without a box.
            if (report.box && failure->stage != SpokenStage::Transcribing) {
                emit errorSignal(errorSignalText(*report.box));
            }
            if (report.sendError) {
                emit speechFailed(failure->error);
            }
            finish(report.end);
            return;
        }
        const std::string& text = std::get<std::string>(heard);
        emit status(qtText(stage_text::kRecognised));
        emit progress(60);
        emit finishedListen(QString::fromStdString(text));

        emit status(qtText(stage_text::kCalculating));
        emit progress(80);
        // The stop reaches a calculation under way as well.
        const Translation translation = shared_.translate(text, previous, stop);
        if (stop.stop_requested()) {
            cancelled();
            return;
        }
        if (const auto* failed = std::get_if<TranslationFailure>(&translation)) {
            emit failureReason(failed->reason);
            finish(RequestEnd::NotACalculation);
            return;
        }
        // Like a translation failure, it ends without a box; the window names the words.
        if (const auto* unclear = std::get_if<NotUnderstood>(&translation)) {
            emit wordsNotUnderstood(qtWords(unclear->words));
            finish(RequestEnd::WordsNotUnderstood);
            return;
        }
        const auto* result = std::get_if<CalculationResult>(&translation);
        if (result != nullptr) {
            emit finishedCalculation(*result);
        } else {
            const auto& none = std::get<NoResult>(translation);
            if (!none.skipped.empty()) {
                emit wordsLeftOut(qtWords(none.skipped));
            }
            emit failureReason(none.reason);
            emit errorSignal(errorSignalText(ErrorKind::Math));
        }
        emit status(qtText(stage_text::kProcessFinished));
        emit progress(100);
        finish(result != nullptr ? RequestEnd::Result : RequestEnd::NoResult);
    } catch (...) {
        // Nothing may escape into Qt's event loop. Before recognition the user learns that
        // something went wrong; inside it the request ends silently, like any other failure
        // there.
        if (!over) {
            if (!stages.recognising) {
                emit errorSignal(errorSignalText(ErrorKind::Internal));
            }
            finish(RequestEnd::Internal);
        }
    }
}

} // namespace tarnivo
