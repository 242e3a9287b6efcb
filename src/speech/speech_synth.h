// Bengali speech synthesis with espeak-ng's library, into memory.
#pragma once

#include "voice_outcome.h"

#include <atomic>
#include <optional>
#include <string_view>

namespace tarnivo::speech {

// Why the Bengali voice cannot be used (libespeak-ng's data or its "bn" voice is missing), or
// nothing when it can. The library is loaded on the first call and kept until the process ends.
std::optional<VoiceError> bengaliVoiceProblem();

// The UTF-8 text spoken by the Bengali voice, at the voice's own rate (22050 Hz). Synthesis
// ends early, with the sound made so far, once `stop` is set. One synthesis runs at a time in
// the process; calls from other threads wait.
VoiceResult<Sound> synthesizeBengali(std::string_view text,
                                     const std::atomic<bool>* stop = nullptr);

} // namespace tarnivo::speech
