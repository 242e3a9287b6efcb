#include "pipeline/quellix.h"

#include "core/alternative_choice.h"

#include "pipeline/connection_probe.h"
#include "pipeline/error_kinds.h"
#include "pipeline/service_choice.h"
#include "pipeline/stage_texts.h"
#include "settings/settings.h"
#include "speech/error_report.h"
#include "speech/spoken_request.h"
#include "speech/transcriber.h"

#include <optional>
#include <utility>
#include <variant>

namespace tarnivo {

namespace {

using speech::SpokenStage;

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
    qRegisterMetaType<tarnivo::SettingsNoticeMemory>("tarnivo::SettingsNoticeMemory");
    qRegisterMetaType<tarnivo::MicStage>("tarnivo::MicStage");
    qRegisterMetaType<tarnivo::RequestReport>("tarnivo::RequestReport");
}

namespace {

// What a request takes from the settings file, read once at its start: a change saved while it
// runs applies from the next request on.
struct RequestSettings {
    std::optional<double> phraseLimit;
    speech::ServiceSettings service;
};

// One request, stage by stage, in the order the user is told of them. A stage that ends the
// request gathers what it came to, and finish() sends the report and finished().
class RequestRun {
public:
    RequestRun(Quellix& worker, QuellixShared& shared, SettingsNoticeMemory& told,
               std::stop_token stop)
        : worker_(worker), shared_(shared), told_(told), stop_(std::move(stop)), stages_(worker) {}

    void run(const Number& previous) {
        // Whatever the request meets, it ends with one finished(): the main window gives the
        // start button back only then.
        try {
            emit worker_.status(qtText(stage_text::kPreparing));
            emit worker_.progress(10);
            auto settings = readSettings();
            if (!settings || !connect(settings->service)) {
                return;
            }
            if (const auto text = listen(std::move(*settings))) {
                calculate(*text, previous);
            }
        } catch (...) {
            // Nothing may escape into Qt's event loop. Before recognition the user learns that
            // something went wrong; inside it the request ends silently, like any other
            // failure there.
            if (!over_) {
                RequestFacts facts;
                facts.internal = true;
                facts.recognising = stages_.recognising;
                finish(reportRequest(std::move(facts)), /*box=*/true);
            }
        }
    }

private:
    // The box the report asks for, where the request tells it (`box`), then the report and
    // finished() once the request is over.
    void finish(const RequestReport& report, bool box) {
        if (box) {
            tellBox(report);
        }
        over_ = true;
        emit worker_.reported(report);
        emit worker_.finished();
    }
    void tellBox(const RequestReport& report) {
        if (report.box) {
            emit worker_.errorSignal(errorSignalText(*report.box));
        }
    }

    // A stop ends the request with a status that says so, and nothing else.
    bool cancelled() {
        if (!stop_.stop_requested()) {
            return false;
        }
        emit worker_.status(qtText(stage_text::kCancelled));
        RequestFacts facts;
        facts.cancelled = true;
        finish(reportRequest(std::move(facts)), /*box=*/true);
        return true;
    }

    std::optional<RequestSettings> readSettings() {
        // A bad settings file does not stop the request: it runs with the default "limit" (no
        // limit) and the user is told once what is wrong with the file.
        const SettingsReading reading = SettingsFile(shared_.settings_file).read();
        const auto notice = settingsNoticeKind(reading, told_);
        emit worker_.settingsRead(told_);
        if (notice) {
            emit worker_.settingsTrouble(QString::fromStdString(reading.detail));
            emit worker_.errorSignal(errorSignalText(*notice));
        }
        Settings settings = settingsOf(reading);
        RequestSettings request;
        if (settings.limit) {
            request.phraseLimit = static_cast<double>(*settings.limit);
        }
        // The service, its address and key are settings as well ("speech_service", "speech_url",
        // "speech_key", or the key in the desktop's keyring); the environment overrides the
        // address and the key.
        request.service = serviceOf(settings, shared_.keys.get());
        // An address the client would refuse is told before anyone speaks, not after.
        if (!speech::checkEndpoint(request.service)) {
            RequestFacts facts;
            facts.badServiceAddress = true;
            finish(reportRequest(std::move(facts)), /*box=*/true);
            return std::nullopt;
        }
        return request;
    }

    bool connect(const speech::ServiceSettings& service) {
        emit worker_.status(qtText(stage_text::kCheckingConnection));
        emit worker_.progress(20);
        // A chosen service on this machine or the local network is probed itself: it works
        // with no internet. The web service keeps the usual probe.
        const auto nearby = service.kind == speech::ServiceKind::Web
                                ? std::nullopt
                                : nearbyServiceTarget(service.endpoint);
        const ProbeResult connected =
            nearby ? checkConnection(nearby->host, nearby->port) : checkConnection();
        if (cancelled()) {
            return false;
        }
        if (!connected) {
            RequestFacts facts;
            facts.probeFailure = connected.failure;
            finish(reportRequest(std::move(facts)), /*box=*/true);
            return false;
        }
        emit worker_.status(qtText(stage_text::kConnectionSuccess));
        emit worker_.progress(30);
        return true;
    }

    std::optional<speech::Alternatives> listen(RequestSettings settings) {
        speech::SpokenRequest request(shared_.r, shared_.openMicrophone,
                                      std::move(settings.service), settings.phraseLimit);
        speech::SpokenOutcome heard = request.run(stages_, stop_);
        if (!stages_.recognising) {
            emit worker_.micStage(MicStage::Done); // else transcribing() told it already
        }
        // A stop that came after the last stage had ended still keeps the result back.
        if (cancelled()) {
            return std::nullopt;
        }
        if (auto* failure = std::get_if<speech::SpokenFailure>(&heard)) {
            // Once recognition has begun, a failure ends the request without a box.
            RequestFacts facts;
            facts.speechError = speech::errorReport(std::move(failure->error),
                                                    failure->stage == SpokenStage::Transcribing);
            finish(reportRequest(std::move(facts)), /*box=*/true);
            return std::nullopt;
        }
        auto alternatives = std::move(std::get<speech::Alternatives>(heard));
        emit worker_.status(qtText(stage_text::kRecognised));
        emit worker_.progress(60);
        emit worker_.finishedListen(QString::fromStdString(alternatives.front()));
        return alternatives;
    }

    void calculate(const speech::Alternatives& alternatives, const Number& previous) {
        emit worker_.status(qtText(stage_text::kCalculating));
        emit worker_.progress(80);
        // The stop reaches a calculation under way as well.
        ChosenAlternative chosen = chooseAlternative(alternatives, [&](std::string_view text) {
            return shared_.translate(text, previous, stop_);
        });
        if (cancelled()) {
            return;
        }
        if (alternatives.size() > 1) {
            emit worker_.heardAlternatives(qtWords(alternatives), static_cast<int>(chosen.index));
        }
        const bool answered = !std::holds_alternative<TranslationFailure>(chosen.translation) &&
                              !std::holds_alternative<NotUnderstood>(chosen.translation);
        const RequestReport report = reportRequest(std::move(chosen.translation));
        // A translation failure, and words that make any answer a guess, end the request
        // without a box and without "Process finished"; the window tells why from the report.
        if (!answered) {
            finish(report, /*box=*/false);
            return;
        }
        if (report.result) {
            emit worker_.finishedCalculation(*report.result);
        } else {
            tellBox(report);
        }
        emit worker_.status(qtText(stage_text::kProcessFinished));
        emit worker_.progress(100);
        finish(report, /*box=*/false);
    }

    Quellix& worker_;
    QuellixShared& shared_;
    SettingsNoticeMemory& told_;
    std::stop_token stop_;
    StageNotifier stages_;
    bool over_ = false; // finish() has run
};

} // namespace

void Quellix::speech() {
    RequestRun(*this, shared_, told_, stop_.get_token()).run(PrevResult);
}

} // namespace tarnivo
