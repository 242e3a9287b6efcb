/*
 * Passes reads through to the wrapped source, then sleeps until the samples delivered so far would
 * have taken their real time, counted from construction.
 */
#include "rigs/paced_source.h"

#include "speech/microphone.h"

#include <thread>
#include <utility>

namespace tarnivo::rigs {

PacedSource::PacedSource(std::unique_ptr<speech::AudioSource> inner)
    : inner_(std::move(inner)), start_(std::chrono::steady_clock::now()) {}

speech::Result<std::size_t> PacedSource::read(std::span<std::int16_t> out) {
    auto got = inner_->read(out);
    if (!got) {
        return got;
    }
    delivered_ += got.value();
    // 8000 samples at 16000 Hz are due 500,000 microseconds after the start. Reckoning from the
    // start, not the previous read, keeps small delays from adding up.
    const auto due =
        start_ + std::chrono::microseconds(delivered_ * 1'000'000 /
                                           static_cast<std::uint64_t>(inner_->sampleRate()));
    std::this_thread::sleep_until(due);
    return got;
}

speech::SpokenRequest::SourceOpener pacedDefaultMicrophone() {
    return []() -> speech::Result<std::unique_ptr<speech::AudioSource>> {
        auto opened = speech::openDefaultMicrophone();
        if (!opened) {
            return opened.error();
        }
        return std::unique_ptr<speech::AudioSource>(
            std::make_unique<PacedSource>(std::move(opened).value()));
    };
}

} // namespace tarnivo::rigs
