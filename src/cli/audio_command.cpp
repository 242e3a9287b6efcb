#include "audio_command.h"

#include "answer.h"
#include "core/conversions.h"
#include "messages.h"
#include "speech/microphone.h"
#include "speech/recogniser.h"
#include "speech/transcriber.h"
#include "speech/wav_file_source.h"

#include <ostream>

namespace tarnivo::cli {
namespace {

using speech::AudioSource;
using speech::ErrorKind;

constexpr double kCalibrationSeconds = 3.0;
constexpr double kStartTimeout = 10.0;
constexpr const char* kLanguage = "bn";

// Notes whether the audio ran out, so that a recording too short to calibrate on gets its own
// message instead of "nobody spoke".
class WatchedSource final : public AudioSource {
public:
    explicit WatchedSource(AudioSource& inner) : inner_(inner) {}
    int sampleRate() const override { return inner_.sampleRate(); }
    speech::Result<std::size_t> read(std::span<std::int16_t> out) override {
        auto got = inner_.read(out);
        ended_ = ended_ || (got.ok() && got.value() < out.size());
        return got;
    }
    bool ended() const { return ended_; }

private:
    AudioSource& inner_;
    bool ended_ = false;
};

const char* errorName(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::NoMicrophone:
        return "no-microphone";
    case ErrorKind::DeviceFailed:
        return "device-failed";
    case ErrorKind::BadAudioFile:
        return "bad-audio-file";
    case ErrorKind::NoPhraseStarted:
        return "no-phrase";
    case ErrorKind::NotUnderstood:
        return "not-understood";
    case ErrorKind::ServiceFailed:
        return "service-failed";
    }
    return "failed";
}

Answer speechFailure(const speech::Error& error) {
    Answer a;
    a.outcome = Outcome::SpeechFailure;
    a.speechError = errorName(error.kind);
    a.speechMessage = error.message;
    return a;
}

void progress(std::ostream& err, std::string_view line) {
    err << messages::kProgram << line << '\n';
    err.flush();
}

// The spoken request, from opening the source to the transcript.
speech::Result<std::string> transcript(const Options& options, std::ostream& err) {
    const auto service = speech::ServiceSettings::fromEnvironment();
    if (auto usable = speech::checkEndpoint(service); !usable) {
        return usable.error(); // before anyone speaks
    }
    // The source lives only in this block: the microphone is released on every way out.
    speech::Result<speech::Recording> recording = [&]() -> speech::Result<speech::Recording> {
        auto opened = options.wavFile ? speech::openWavFile(*options.wavFile)
                                      : speech::openDefaultMicrophone();
        if (!opened) {
            return opened.error();
        }
        WatchedSource source(*opened.value());
        speech::Recogniser recogniser;
        progress(err, messages::measuringNoise(kCalibrationSeconds, options.listen));
        if (auto calibrated = recogniser.calibrate(source, kCalibrationSeconds); !calibrated) {
            return calibrated.error();
        }
        if (source.ended()) {
            return speech::Error{ErrorKind::NoPhraseStarted,
                                 std::string(messages::kRecordingTooShort)};
        }
        progress(err, options.listen ? messages::kListening : messages::kLookingForWords);
        return recogniser.listen(source, kStartTimeout, options.phraseLimit);
    }();
    if (!recording) {
        return recording.error();
    }
    progress(err, messages::sending(recording.value().seconds()));
    return speech::transcribe(recording.value(), kLanguage, service);
}

} // namespace

int runAudioCommand(const Options& options, std::ostream& out, std::ostream& err) {
    if (auto misuse = checkOptions(options)) {
        err << messages::kProgram << misuse->message << '\n';
        return 2;
    }
    const auto heard = transcript(options, err);
    Answer answer;
    if (heard) {
        answer = answerProblem(heard.value(), options.prev);
        answer.transcript = heard.value();
    } else {
        answer = speechFailure(heard.error());
    }

    if (options.json) {
        out << jsonLine(answer) << '\n';
    } else if (answer.transcript) {
        // The transcript as the window shows it, then the result line.
        out << BengalizeNumber(*answer.transcript) << '\n';
        if (answer.ok()) {
            out << outputLine(answer, options.ascii) << '\n';
        }
    }
    out.flush();
    // With --json only a speech failure is told on standard error as well.
    if (!answer.ok() && (!options.json || answer.outcome == Outcome::SpeechFailure)) {
        err << messages::kProgram << errorMessage(answer, options.ascii) << '\n';
    }
    return answer.ok() ? 0 : 1;
}

} // namespace tarnivo::cli
