#include "pipeline/quellix.h"

#include "pipeline/connection_probe.h"
#include "pipeline/error_kinds.h"
#include "settings/settings_record.h"
#include "settings/settings_store.h"
#include "speech/transcriber.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace tarnivo {

namespace {

constexpr double kCalibrationSeconds = 3.0;
constexpr double kStartTimeoutSeconds = 10.0;
constexpr std::string_view kLanguage = "bn";

QString kindText(std::string_view kind) {
    return QString::fromUtf8(kind.data(), static_cast<int>(kind.size()));
}

// What a failure of the microphone, calibration or listening tells the user.
std::string_view kindFor(const speech::Error& error) {
    switch (error.kind) {
    case speech::ErrorKind::NoMicrophone:
        return error_kind::kMicrophone;
    case speech::ErrorKind::DeviceFailed:
    case speech::ErrorKind::BadAudioFile:
        return error_kind::kRecording;
    case speech::ErrorKind::NoPhraseStarted:
        return error_kind::kNoSpeech;
    case speech::ErrorKind::NotUnderstood:
    case speech::ErrorKind::ServiceFailed:
        break;
    }
    return error_kind::kInternal;
}

} // namespace

Quellix::Quellix(Number result, QuellixShared& shared)
    : PrevResult(std::move(result)), shared_(shared) {
    // Registered before any worker can send one across threads; repeating it is harmless.
    qRegisterMetaType<tarnivo::CalculationResult>("tarnivo::CalculationResult");
}

void Quellix::speech() {
    bool ended = false;
    const auto finish = [&] {
        ended = true;
        emit finished();
    };
    // Whatever the request meets, it ends with one finished(): the main window gives the start
    // button back only then. The microphone (held by `source`) is released on every return.
    bool recognising = false;
    try {
        const Number previous = PrevResult;
        emit status(QStringLiteral("preparing"));
        emit progress(10);

        // A bad settings file does not stop the request: it runs with the default "limit" (no
        // limit) and the user is told once what is wrong with the file.
        const SettingsReading settings =
            readSettings(shared_.settings_file.isEmpty() ? settingsFile() : shared_.settings_file);
        if (const auto notice = settingsNoticeKind(settings)) {
            emit errorSignal(*notice);
        }
        const std::optional<std::int64_t> limit = settingsLimit(settings.record);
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

        emit status(QStringLiteral("Checking Internet Connection"));
        emit progress(20);
        if (!checkConnection()) {
            emit errorSignal(kindText(error_kind::kConnection));
            finish();
            return;
        }
        emit status(QStringLiteral("Connection Success"));
        emit progress(30);

        auto opened = shared_.openMicrophone();
        if (!opened || !opened.value()) {
            emit errorSignal(kindText(opened ? error_kind::kMicrophone : kindFor(opened.error())));
            finish();
            return;
        }
        const std::unique_ptr<speech::AudioSource> source = std::move(opened).value();

        emit status(QStringLiteral("Adjusting mic for noise cancellation"));
        if (const auto calibrated = shared_.r.calibrate(*source, kCalibrationSeconds);
            !calibrated) {
            emit errorSignal(kindText(kindFor(calibrated.error())));
            finish();
            return;
        }
        emit progress(40);
        emit status(QStringLiteral("Listening"));
        emit startSpeech(QString::fromUtf8("বলুন"));

        std::optional<double> phraseLimit;
        if (limit) {
            phraseLimit = static_cast<double>(*limit);
        }
        auto heard = shared_.r.listen(*source, kStartTimeoutSeconds, phraseLimit);
        if (!heard) {
            emit errorSignal(kindText(kindFor(heard.error())));
            finish();
            return;
        }
        const speech::Recording audio = std::move(heard).value();
        emit status(QStringLiteral("Listening Done"));
        emit progress(50);
        emit status(QStringLiteral("Sending audio for recognition"));

        // The recognition stage: a failure here (speech not understood, the service failing,
        // a translation failure) ends the request with finished() alone.
        recognising = true;
        auto transcript = speech::transcribe(audio, kLanguage, service);
        if (!transcript) {
            finish();
            return;
        }
        const std::string text = std::move(transcript).value();
        emit status(QStringLiteral("Recognization complete"));
        emit progress(60);
        emit finishedListen(QString::fromStdString(text));

        emit status(QStringLiteral("Calculation on the way"));
        emit progress(80);
        const Translation translation = SpeechToExp(text, previous);
        if (std::holds_alternative<TranslationFailure>(translation)) {
            finish();
            return;
        }
        if (const auto* result = std::get_if<CalculationResult>(&translation)) {
            emit finishedCalculation(*result);
        } else {
            emit errorSignal(kindText(error_kind::kMath));
        }
        emit status(QStringLiteral("Process finished"));
        emit progress(100);
        finish();
    } catch (...) {
        // Nothing may escape into Qt's event loop. Before recognition the user learns that
        // something went wrong; inside it the request ends silently, like any other failure
        // there.
        if (!ended) {
            if (!recognising) {
                emit errorSignal(kindText(error_kind::kInternal));
            }
            finish();
        }
    }
}

} // namespace tarnivo
