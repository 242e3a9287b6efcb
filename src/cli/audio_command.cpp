#include "audio_command.h"

#include "answer.h"
#include "core/conversions.h"
#include "speech/microphone.h"
#include "speech/recogniser.h"
#include "speech/transcriber.h"
#include "speech/wav_file_source.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string_view>

namespace tarnivo::cli {
namespace {

using speech::AudioSource;
using speech::ErrorKind;
using Json = nlohmann::ordered_json;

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
    case ErrorKind::Cancelled:
        return "cancelled";
    }
    return "failed";
}

std::string dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

// A failure of the speech part: its message on `err`, and with --json an object on `out`.
int speechFailure(const speech::Error& error, const Options& options, std::ostream& out,
                  std::ostream& err) {
    err << "tarnivo-calc: " << error.message << '\n';
    if (options.json) {
        out << dump(Json{{"outcome", "speech-failure"},
                         {"error", errorName(error.kind)},
                         {"message", error.message}})
            << '\n';
    }
    return 1;
}

std::optional<double> parseLimit(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || !(value > 0) ||
        value > speech::Recogniser::kLongestPhrase) {
        return std::nullopt;
    }
    return value;
}

} // namespace

const char* const kAudioHelpText = R"(
Spoken problems from sound (the recognition service is Google's web speech service, or the
one named by TARNIVO_SPEECH_URL, with the key of TARNIVO_SPEECH_KEY):
  --audio FILE    answer the problem spoken in FILE, a 16-bit PCM WAV file: 3 seconds of
                  background sound first (to measure the noise), then the speech within
                  10 seconds. Prints the transcript, then the result line
  --listen        the same from the default microphone: stay quiet for 3 seconds, then speak
  --limit S       cut the spoken problem after S seconds (default: when the speaker pauses)
  With --json the object also holds "transcript", or is
  {"outcome":"speech-failure","error":E,"message":M} with E one of no-microphone,
  device-failed, bad-audio-file, no-phrase, not-understood, service-failed.
)";

std::variant<AudioOptions, UsageError> takeAudioOptions(std::vector<char*>& args) {
    AudioOptions audio;
    std::vector<char*> rest;
    bool onlyTexts = false;
    for (std::size_t k = 0; k < args.size() && args[k] != nullptr; ++k) {
        const std::string_view arg = args[k];
        const bool hasValue = k + 1 < args.size() && args[k + 1] != nullptr;
        if (k == 0 || onlyTexts) {
            rest.push_back(args[k]);
        } else if (arg == "--") {
            onlyTexts = true;
            rest.push_back(args[k]);
        } else if (arg == "--prev" && hasValue) {
            rest.push_back(args[k]); // its value may start with "-"
            rest.push_back(args[++k]);
        } else if (arg == "--audio") {
            if (!hasValue) {
                return UsageError{"--audio needs the name of a WAV file"};
            }
            if (audio.wavFile) {
                return UsageError{"give --audio only once"};
            }
            audio.wavFile = args[++k];
        } else if (arg == "--listen") {
            audio.listen = true;
        } else if (arg == "--limit") {
            if (!hasValue) {
                return UsageError{"--limit needs a number of seconds, such as 5"};
            }
            audio.phraseLimit = parseLimit(args[++k]);
            if (!audio.phraseLimit) {
                return UsageError{std::string("--limit: \"") + args[k] +
                                  "\" is not a number of seconds from above 0 to 120"};
            }
        } else {
            rest.push_back(args[k]);
        }
    }
    if (audio.wavFile && audio.listen) {
        return UsageError{"give either --audio FILE or --listen, not both"};
    }
    if (audio.phraseLimit && !audio.requested()) {
        return UsageError{"--limit goes with --audio FILE or --listen"};
    }
    rest.push_back(nullptr);
    args = std::move(rest);
    return audio;
}

int runAudioCommand(const AudioOptions& audio, const Options& options, std::ostream& out,
                    std::ostream& err) {
    if (!options.texts.empty() || options.expression) {
        err << "tarnivo-calc: --audio and --listen take the problem from sound; give no "
               "PROBLEM text and no --expression with them\n";
        return 2;
    }
    const auto service = speech::ServiceSettings::fromEnvironment();
    if (auto usable = speech::checkEndpoint(service); !usable) {
        return speechFailure(usable.error(), options, out, err);
    }
    // The source lives only in this block: the microphone is released on every way out.
    speech::Result<speech::Recording> recording = [&]() -> speech::Result<speech::Recording> {
        auto opened =
            audio.wavFile ? speech::openWavFile(*audio.wavFile) : speech::openDefaultMicrophone();
        if (!opened) {
            return opened.error();
        }
        WatchedSource source(*opened.value());
        speech::Recogniser recogniser;
        err << "tarnivo-calc: measuring the background noise (" << kCalibrationSeconds
            << " seconds)" << (audio.listen ? ", please stay quiet" : "") << "...\n";
        if (auto calibrated = recogniser.calibrate(source, kCalibrationSeconds); !calibrated) {
            return calibrated.error();
        }
        if (source.ended()) {
            return speech::Error{
                ErrorKind::NoPhraseStarted,
                "The recording ended while the background noise was being measured. It has to "
                "begin with 3 seconds of background sound before the speech."};
        }
        err << (audio.listen ? "tarnivo-calc: listening, speak now (বলুন)\n"
                             : "tarnivo-calc: looking for the spoken problem...\n");
        err.flush();
        return recogniser.listen(source, kStartTimeout, audio.phraseLimit);
    }();
    if (!recording) {
        return speechFailure(recording.error(), options, out, err);
    }

    err << "tarnivo-calc: sending the recording (" << seconds(recording.value().seconds())
        << " seconds) for recognition...\n";
    err.flush();
    const auto transcript = speech::transcribe(recording.value(), kLanguage, service);
    if (!transcript) {
        return speechFailure(transcript.error(), options, out, err);
    }

    const Answer answer = answerProblem(transcript.value(), options.prev, options);
    if (options.json) {
        Json j{{"transcript", transcript.value()}};
        const Json rest = Json::parse(answer.out, nullptr, false);
        if (rest.is_object()) {
            for (const auto& [key, value] : rest.items()) {
                j[key] = value;
            }
        }
        out << dump(j) << '\n';
    } else {
        // The transcript as the window shows it, then the result line.
        out << BengalizeNumber(transcript.value()) << '\n';
        if (!answer.out.empty()) {
            out << answer.out << '\n';
        }
    }
    out.flush();
    if (!answer.error.empty()) {
        err << "tarnivo-calc: " << answer.error << '\n';
    }
    return answer.ok ? 0 : 1;
}

} // namespace tarnivo::cli
