// Outcomes of speaking aloud as values. Speaking is an extra: every problem here means "the
// answer is not heard", never an error box, and the message says why.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tarnivo::speech {

enum class VoiceProblem {
    NoVoice,        // libespeak-ng's data or its Bengali voice is missing
    NoOutputDevice, // no default output device, or it refused to open
    DeviceFailed,   // the output device failed while playing
};

struct VoiceError {
    VoiceProblem problem;
    std::string message; // one sentence for the user
};

// Either a value or a VoiceError.
template <class T> using VoiceResult = std::variant<T, VoiceError>;

// Mono 16-bit audio in memory.
struct Sound {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// How a playback ended.
enum class Playback { Finished, Stopped };

} // namespace tarnivo::speech
