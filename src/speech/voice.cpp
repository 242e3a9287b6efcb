#include "voice.h"

#include "audio_player.h"
#include "speech_synth.h"

namespace tarnivo::speech {

std::optional<VoiceError> voiceProblem() {
    if (auto problem = bengaliVoiceProblem()) {
        return problem;
    }
    return outputDeviceProblem();
}

VoiceResult<Playback> say(std::string_view text, const std::atomic<bool>& stop) {
    auto sound = synthesizeBengali(text, &stop);
    if (auto* error = std::get_if<VoiceError>(&sound)) {
        return *error;
    }
    if (stop.load()) {
        return Playback::Stopped;
    }
    return playSound(std::get<Sound>(sound), stop);
}

} // namespace tarnivo::speech
