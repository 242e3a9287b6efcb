/*
 * Synthesises the whole text into memory before playing any of it, with one stop flag watched in
 * both steps.
 */
#include "device_api.h"

#include "audio_player.h"
#include "speech_synth.h"

namespace tarnivo::speech {

std::optional<VoiceError> device::voiceProblem() {
    if (auto problem = bengaliVoiceProblem()) {
        return problem;
    }
    return outputDeviceProblem();
}

VoiceResult<Playback> device::say(std::string_view text, const std::atomic<bool>& stop) {
    auto sound = synthesizeBengali(text, &stop);
    if (auto* error = std::get_if<VoiceError>(&sound)) {
        return *error;
    }
    // A stopped synthesis still returns the sound made so far; this keeps that fragment from being
    // played.
    if (stop.load()) {
        return Playback::Stopped;
    }
    return playSound(std::get<Sound>(sound), stop);
}

} // namespace tarnivo::speech
