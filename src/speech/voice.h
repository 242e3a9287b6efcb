// Reading a text aloud: Bengali synthesis, then playback on the default output device.
#pragma once

#include "voice_outcome.h"

#include <atomic>
#include <optional>
#include <string_view>

namespace tarnivo::speech {

// Why nothing can be said aloud on this machine (no Bengali voice, no output device), or
// nothing when it can. For enabling the setting that reads answers aloud.
std::optional<VoiceError> voiceProblem();

// Says `text` and returns once it has been heard, or promptly after `stop` is set from another
// thread (Playback::Stopped). Blocks: call it on a thread of its own.
VoiceResult<Playback> say(std::string_view text, const std::atomic<bool>& stop);

} // namespace tarnivo::speech
