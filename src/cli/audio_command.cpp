/*
 * Runs one spoken problem from sound to printed answer. The options are checked first, then
 * transcripts() settles the service, runs the request and gives back either the transcripts or an
 * error, and both become an Answer that the same printing code handles. The sound source is
 * wrapped in a WatchedSource, which Progress asks at the end of calibration whether the recording
 * has already run out. Answers go to `out` and are flushed before the messages about them go to
 * `err`, and speech comes last.
 */
#include "audio_command.h"

#include "answer.h"
#include "answers_output.h"
#include "core/conversions.h"
#include "core/display_text.h"
#include "messages.h"
#include "result_voice.h"
#include "settings/key_store.h"
#include "speech/error_report.h"
#include "speech/microphone.h"
#include "speech/spoken_request.h"
#include "speech/transcriber.h"
#include "speech/wav_file_source.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace tarnivo::cli {
namespace {

using speech::AudioSource;
using speech::ErrorKind;
using speech::SpokenRequest;

// Notes whether the audio ran out, so that a recording too short to calibrate on gets its own
// message instead of "nobody spoke".
class WatchedSource final : public AudioSource {
public:
    // Takes over `inner`, which must not be null: the calls below go through it unchecked.
    explicit WatchedSource(std::unique_ptr<AudioSource> inner) : inner_(std::move(inner)) {}
    int sampleRate() const override { return inner_->sampleRate(); }
    speech::Result<std::size_t> read(std::span<std::int16_t> out) override {
        auto got = inner_->read(out);
        // A read that gives fewer samples than asked for marks the end: 300 for a span of 1024
        // sets the flag, an error does not. Once set it stays set. A recording that ends exactly
        // at a full span is noticed only at the next read.
        ended_ = ended_ || (got.ok() && got.value() < out.size());
        return got;
    }
    bool ended() const { return ended_; }

private:
    std::unique_ptr<AudioSource> inner_;
    bool ended_ = false;
};

// The request's stages as progress lines on standard error.
class Progress final : public speech::SpokenRequestObserver {
public:
    Progress(std::ostream& err, bool microphone) : err_(err), microphone_(microphone) {}

    // The pointer is borrowed, not owned, and has to be reset to null before the source goes away.
    void watch(const WatchedSource* source) { source_ = source; }
    bool endedWhileCalibrating() const { return endedWhileCalibrating_; }

    void calibrating() override {
        line(messages::measuringNoise(SpokenRequest::kCalibrationSeconds, microphone_));
    }
    void listening() override {
        // Taken once, when calibration is over, so that a recording that runs out later, during
        // the search for words, does not count as too short.
        endedWhileCalibrating_ = source_ != nullptr && source_->ended();
        if (!endedWhileCalibrating_) {
            line(microphone_ ? messages::kListening : messages::kLookingForWords);
        }
    }
    void transcribing(const speech::Recording& phrase) override {
        line(messages::sending(phrase.seconds()));
    }

private:
    void line(std::string_view text) {
        err_ << messages::kProgram << text << '\n';
        // A stage can last for seconds, so the line must be seen now even if the stream is
        // buffered.
        err_.flush();
    }

    std::ostream& err_;
    bool microphone_;
    const WatchedSource* source_ = nullptr; // only while the request runs
    bool endedWhileCalibrating_ = false;
};

// The spoken request, from opening the source to the transcript.
speech::Result<speech::Alternatives> transcripts(const Options& options, std::ostream& err,
                                                 KeyStore& keys) {
    // Without --service, and for a name that serviceKindNamed does not know, the kind is Web.
    auto service = speech::ServiceSettings::defaultsFor(
        speech::serviceKindNamed(options.service.value_or("web"))
            .value_or(speech::ServiceKind::Web));
    // The key the settings dialog put into the keyring; TARNIVO_SPEECH_KEY wins over it.
#ifdef TARNIVO_WITH_KEYRING
    if (auto kept = keptKey(keys, std::string(speech::serviceKindName(service.kind)))) {
        service.key = std::move(*kept);
    }
#else
    (void)keys;
#endif
    // Later steps win, so the order is the precedence: the kind's defaults, the keyring's key, the
    // environment, then --service-url.
    service = speech::ServiceSettings::withEnvironment(std::move(service));
    if (options.serviceUrl) {
        service.endpoint = *options.serviceUrl;
        service.endpointSetBy = "--service-url";
    }
    if (auto usable = speech::checkEndpoint(service); !usable) {
        return usable.error(); // before anyone speaks
    }
    Progress progress(err, options.listen);
    // Holds `options` and `progress` by reference, so it must not be called after this function
    // has returned.
    const auto open = [&]() -> speech::Result<std::unique_ptr<AudioSource>> {
        auto opened = options.wavFile ? speech::openWavFile(*options.wavFile)
                                      : speech::openDefaultMicrophone();
        // An error or a null source goes back unwrapped, which keeps WatchedSource's pointer
        // non-null.
        if (!opened || !opened.value()) {
            return opened;
        }
        auto watched = std::make_unique<WatchedSource>(std::move(opened).value());
        // The address is taken before the move below; moving the unique_ptr hands over ownership
        // and leaves the object where it is.
        progress.watch(watched.get());
        return std::unique_ptr<AudioSource>(std::move(watched));
    };
    speech::Recogniser recogniser;
    SpokenRequest request(recogniser, open, std::move(service), options.phraseLimit);
    auto outcome = request.run(progress);
    progress.watch(nullptr);
    if (auto* heard = std::get_if<speech::Alternatives>(&outcome)) {
        return std::move(*heard);
    }
    const auto& failure = std::get<speech::SpokenFailure>(outcome);
    // Only a failure while listening is reworded, and only when the sound ended during
    // calibration; other failures keep their own error.
    if (failure.stage == speech::SpokenStage::Listening && progress.endedWhileCalibrating()) {
        return speech::Error{ErrorKind::NoPhraseStarted, std::string(messages::kRecordingTooShort)};
    }
    return failure.error;
}

} // namespace

int runAudioCommand(const Options& options, std::ostream& out, std::ostream& err) {
#ifdef TARNIVO_WITH_KEYRING
    return runAudioCommand(options, out, err, *defaultKeyStore());
#else
    // A build without the settings store (the speech client alone) has no keyring.
    class NoKeyring final : public KeyStore {
        // Nothing asks this store for a key: without the keyring transcripts() ignores its `keys`.
        bool store(const std::string&, const std::string&) override { return false; }
        std::optional<std::string> load(const std::string&) override { return std::nullopt; }
        bool remove(const std::string&) override { return false; }
    } none;
    return runAudioCommand(options, out, err, none);
#endif
}

int runAudioCommand(const Options& options, std::ostream& out, std::ostream& err, KeyStore& keys) {
    if (auto misuse = checkOptions(options)) {
        err << messages::kProgram << misuse->message << '\n';
        return 2;
    }
    auto heard = transcripts(options, err, keys);
    Answer answer;
    if (heard) {
        answer = answerHeard(std::move(heard).value(), options.prev);
    } else {
        answer = answerSpeechFailure(speech::errorReport(heard.error()));
    }
    // Done before anything is printed, as both output forms below are made from this one answer.
    if (options.words) {
        addWords(answer);
    }

    AnswersOutput answers(out);
    if (options.json) {
        answers << jsonLine(answer) << '\n';
    } else if (answer.details().transcript) {
        // The transcript as the window shows it, then the result line.
        answers << visibleControls(BengalizeNumber(*answer.details().transcript)) << '\n';
        // The transcript is printed even without a result, so the user sees what was heard; the
        // result line needs one.
        if (answer.ok()) {
            answers << outputLine(answer, options.ascii) << '\n';
        }
    }
    // This also flushes, so the answers are out before the notes below. After a failed write
    // nothing more is told or spoken.
    if (answers.toldFailure(err)) {
        return 1;
    }
    // With --json only a speech failure is told on standard error as well.
    if (!answer.ok() && (!options.json || answer.outcome == Outcome::SpeechFailure)) {
        err << messages::kProgram << errorMessage(answer, options.ascii) << '\n';
    }
    // Said with --json too: the member alone does not tell that the first was passed over.
    if (const std::string note = alternativeNote(answer); !note.empty()) {
        err << messages::kProgram << note << '\n';
    }
    if (const std::string note = skippedNote(answer); !options.json && !note.empty()) {
        err << messages::kProgram << note << '\n';
    }
    // The value is read only behind ok(), and the answer is already written by the time the voice
    // starts.
    if (options.say && answer.ok()) {
        ResultVoice(err).say(*answer.value);
    }
    return answer.ok() ? 0 : 1;
}

} // namespace tarnivo::cli
