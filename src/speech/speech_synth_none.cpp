// The Bengali voice of a build without libespeak-ng (the Windows build, for now): answers are
// shown, never read aloud.
#include "speech_synth.h"

namespace tarnivo::speech {

namespace {

VoiceError noVoiceInThisBuild() {
    return VoiceError{VoiceProblem::NoVoice,
                      "Answers cannot be read aloud: this build of Tarnivo has no speech "
                      "synthesizer."};
}

} // namespace

std::optional<VoiceError> bengaliVoiceProblem() {
    return noVoiceInThisBuild();
}

VoiceResult<Sound> synthesizeBengali(std::string_view, const std::atomic<bool>*) {
    return noVoiceInThisBuild();
}

} // namespace tarnivo::speech
