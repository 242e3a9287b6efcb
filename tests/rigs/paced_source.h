// A sound source that delivers in real time, as a live microphone does. The virtual microphone
// reads its file at full speed, so a whole request is over before a test could act while it
// calibrates or listens; wrapped in a PacedSource, each read returns only once its samples
// would have been captured.
#pragma once

#include "speech/audio_source.h"
#include "speech/spoken_request.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace tarnivo::rigs {

class PacedSource final : public speech::AudioSource {
public:
    explicit PacedSource(std::unique_ptr<speech::AudioSource> inner);

    int sampleRate() const override { return inner_->sampleRate(); }
    speech::Result<std::size_t> read(std::span<std::int16_t> out) override;

private:
    std::unique_ptr<speech::AudioSource> inner_;
    std::chrono::steady_clock::time_point start_;
    std::uint64_t delivered_ = 0;
};

// Opens the default microphone (the virtual one in tests) and paces it.
speech::SpokenRequest::SourceOpener pacedDefaultMicrophone();

} // namespace tarnivo::rigs
