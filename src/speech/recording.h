// One recorded phrase, as the recogniser's listening gives it and transcription takes it.
#pragma once

#include <cstdint>
#include <vector>

namespace tarnivo::speech {

struct Recording {
    int sampleRate = 16000;            // samples per second
    std::vector<std::int16_t> samples; // 16-bit signed mono

    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

} // namespace tarnivo::speech
