// The recogniser: calibration for ambient noise and energy-based phrase detection.
#pragma once

#include "audio_source.h"
#include "recording.h"
#include "result.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>

namespace tarnivo::speech {

// The loudness of a chunk: the root mean square of its samples as a whole number, rounded down
// (0 for no samples). A chunk of digital silence with one sample of +-1 has energy 0.
unsigned chunkEnergy(std::span<const std::int16_t> samples);

// One chunk as the recogniser judged it, for a live level meter.
struct ChunkLevel {
    unsigned energy;  // chunkEnergy() of the chunk
    double threshold; // what a chunk has to exceed to count as speech, after this chunk
};

// What a caller may give calibration and listening besides the audio. Both are optional.
struct RecogniserHooks {
    // Looked at before every chunk is read and again once it is there: after a stop request
    // the call reads nothing more and fails with Cancelled (a blocking read ends within one
    // chunk, 64 ms at 16000 Hz).
    std::stop_token stop;
    // Called after every chunk on the calling thread; it has to be quick and must not use the
    // recogniser.
    std::function<void(const ChunkLevel&)> onLevel;
};

// Created once and kept: its energy threshold carries over from one request to the next, so
// each calibration starts from where the last request left it. Time is counted in audio
// (chunks of kChunkFrames samples), never on the wall clock, so a source that delivers faster
// than real time gives the same results as a live one. Not thread-safe; one request at a time.
class Recogniser {
public:
    static constexpr double kInitialThreshold = 300.0;
    static constexpr std::size_t kChunkFrames = 1024;
    // A phrase without a limit is still cut here, to bound memory (the service takes ~15 s).
    static constexpr double kLongestPhrase = 120.0;

    double energyThreshold() const { return threshold_; }
    void setEnergyThreshold(double threshold) { threshold_ = threshold; }

    // Reads `seconds` of background sound from the source (less if it ends first) and moves the
    // threshold towards 1.5 times its loudness, never below a floor that near-silence cannot
    // cross. Fails only when the source fails or `hooks.stop` is requested.
    Status calibrate(AudioSource& source, double seconds, const RecogniserHooks& hooks = {});

    // Waits for a phrase to start (a chunk louder than the threshold; quiet chunks meanwhile
    // keep moving the threshold towards the room's noise) and records it, the threshold held
    // still, until
    // about 0.8 s of quiet, until it has run for `phraseLimit` seconds, or until the audio ends.
    // The recording keeps 0.5 s before the start and about 0.5 s of the trailing quiet. Fails
    // with NoPhraseStarted when nothing starts within `startTimeout` seconds of audio (no
    // time-out when unset) or before the audio ends, with DeviceFailed when the source fails,
    // and with Cancelled when `hooks.stop` is requested.
    Result<Recording> listen(AudioSource& source, std::optional<double> startTimeout,
                             std::optional<double> phraseLimit, const RecogniserHooks& hooks = {});

private:
    double threshold_ = kInitialThreshold;
};

} // namespace tarnivo::speech
