// An audio source over samples in memory, that can be told to fail after some reads.
#pragma once

#include "speech/audio_source.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tarnivo::speech::testing {

class MemorySource final : public AudioSource {
public:
    explicit MemorySource(std::vector<std::int16_t> samples, int rate = 16000)
        : samples_(std::move(samples)), rate_(rate) {}

    // The read with this index (0 = the first) and all after it fail.
    void failFromRead(std::size_t index) { failFrom_ = index; }

    int sampleRate() const override { return rate_; }

    Result<std::size_t> read(std::span<std::int16_t> out) override {
        if (failFrom_ && reads_ >= *failFrom_) {
            return Error{ErrorKind::DeviceFailed, "The test device broke down."};
        }
        ++reads_;
        const std::size_t n = std::min(out.size(), samples_.size() - position_);
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(position_), n, out.begin());
        position_ += n;
        return n;
    }

    // How many samples have been read so far.
    std::size_t position() const { return position_; }
    std::size_t reads() const { return reads_; }

private:
    std::vector<std::int16_t> samples_;
    int rate_;
    std::size_t position_ = 0;
    std::size_t reads_ = 0;
    std::optional<std::size_t> failFrom_;
};

} // namespace tarnivo::speech::testing
