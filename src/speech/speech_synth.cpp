#include "speech_synth.h"

#include <espeak-ng/espeak_ng.h>

#include <mutex>
#include <string>

namespace tarnivo::speech {
namespace {

constexpr const char* kBengaliVoice = "bn";

std::string statusText(espeak_ng_STATUS status) {
    char text[512] = {};
    espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
    return text;
}

// What one synthesis collects, handed to the library's callback.
struct Job {
    Sound* sound;
    const std::atomic<bool>* stop;
};

// libespeak-ng keeps one global state: it is started once, used under the lock, and ended at
// exit.
class Engine {
public:
    static Engine& instance() {
        static Engine engine;
        return engine;
    }

    std::mutex mutex;

    // Under `mutex`. Starts the library and picks the Bengali voice on the first call. A
    // failure is not kept for the life of the program: each call until one succeeds tries
    // again, so a voice installed since is found.
    const std::optional<VoiceError>& problem() {
        if (!ready_) {
            problem_ = start();
            ready_ = !problem_;
        }
        return problem_;
    }

    int sampleRate() const { return sampleRate_; }

    ~Engine() {
        if (initialised_) {
            espeak_ng_Terminate();
        }
    }

private:
    // The steps already done stay done: the library is initialised once, and its output once.
    std::optional<VoiceError> start() {
        if (!initialised_) {
            espeak_ng_InitializePath(nullptr); // the data where the library was installed
            espeak_ng_ERROR_CONTEXT context = nullptr;
            const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
            espeak_ng_ClearErrorContext(&context);
            if (status != ENS_OK) {
                return noVoice("the speech synthesizer's data could not be loaded (" +
                               statusText(status) + ")");
            }
            initialised_ = true;
        }
        if (!outputStarted_) {
            const espeak_ng_STATUS status =
                espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
            if (status != ENS_OK) {
                return noVoice("the speech synthesizer could not be started (" +
                               statusText(status) + ")");
            }
            espeak_SetSynthCallback(&Engine::collect);
            outputStarted_ = true;
        }
        const espeak_ng_STATUS status = espeak_ng_SetVoiceByName(kBengaliVoice);
        if (status != ENS_OK) {
            return noVoice("the speech synthesizer has no Bengali voice (" + statusText(status) +
                           ")");
        }
        sampleRate_ = espeak_ng_GetSampleRate();
        return std::nullopt;
    }

    static VoiceError noVoice(const std::string& why) {
        return VoiceError{VoiceProblem::NoVoice, "Answers cannot be read aloud: " + why + "."};
    }

    // Called by espeak_ng_Synthesize with each piece of sound; a non-zero return ends it.
    static int collect(short* samples, int count, espeak_EVENT* events) {
        auto* job = static_cast<Job*>(events->user_data);
        if (samples != nullptr && count > 0) {
            job->sound->samples.insert(job->sound->samples.end(), samples, samples + count);
        }
        return job->stop != nullptr && job->stop->load() ? 1 : 0;
    }

    bool ready_ = false;
    bool initialised_ = false;
    bool outputStarted_ = false;
    int sampleRate_ = 0;
    std::optional<VoiceError> problem_;
};

} // namespace

std::optional<VoiceError> bengaliVoiceProblem() {
    Engine& engine = Engine::instance();
    std::lock_guard lock(engine.mutex);
    return engine.problem();
}

VoiceResult<Sound> synthesizeBengali(std::string_view text, const std::atomic<bool>* stop) {
    Engine& engine = Engine::instance();
    std::lock_guard lock(engine.mutex);
    if (const auto& problem = engine.problem()) {
        return *problem;
    }
    Sound sound;
    sound.sampleRate = engine.sampleRate();
    Job job{&sound, stop};
    const std::string terminated(text); // the library reads up to the terminating zero
    const espeak_ng_STATUS status =
        espeak_ng_Synthesize(terminated.c_str(), terminated.size() + 1, 0, POS_CHARACTER, 0,
                             espeakCHARS_UTF8, nullptr, &job);
    if (status != ENS_OK && !(stop != nullptr && stop->load())) {
        return VoiceError{VoiceProblem::NoVoice,
                          "The answer could not be read aloud: speech synthesis failed (" +
                              statusText(status) + ")."};
    }
    return sound;
}

} // namespace tarnivo::speech
