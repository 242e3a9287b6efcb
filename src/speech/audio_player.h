// Playing a sound on the system's default output device through PortAudio.
#pragma once

#include "voice_outcome.h"

#include <atomic>
#include <optional>

namespace tarnivo::speech {

// Why there is nothing to play on (no default output device), or nothing when there is.
std::optional<VoiceError> outputDeviceProblem();

// Plays `sound` and returns when it has been played, or within a few hundredths of a second of
// `stop` being set from another thread (what is still buffered is dropped). The device is open
// only while this runs. A device that does not take the sound's rate gets it resampled.
VoiceResult<Playback> playSound(const Sound& sound, const std::atomic<bool>& stop);

} // namespace tarnivo::speech
