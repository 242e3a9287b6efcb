#include "recogniser.h"

#include "seconds_text.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

namespace tarnivo::speech {
namespace {

constexpr double kPauseSeconds = 0.8;      // quiet that ends a phrase
constexpr double kMinPhraseSeconds = 0.3;  // shorter bursts of sound are not a phrase
constexpr double kPreRollSeconds = 0.5;    // kept before the start, and of the trailing quiet
constexpr double kThresholdFactor = 1.5;   // the threshold settles at 1.5 x the ambient level
constexpr double kDampingPerSecond = 0.15; // share of the old threshold left after one second
// The adapting threshold never falls below this. A muted or noise-gated device gives digital
// silence with a stray small sample now and then; without a floor the threshold sinks towards
// zero there, one stray chunk starts a "phrase", and the next stray ones keep it from ever
// seeing its pause. 50 is about -56 dBFS: above what such a device lets through (energies of
// 0 to a few) and well below speech at any usable distance from a microphone (several hundred
// and up), so a quiet room still hears a soft voice.
constexpr double kThresholdFloor = 50.0;

using Chunk = std::vector<std::int16_t>;

// Chunk timing of one source. Times are compared in samples (chunk counts times the chunk
// length against seconds times the rate), so long runs do not drift.
struct Timing {
    explicit Timing(int sampleRate)
        : rate(sampleRate), secondsPerChunk(static_cast<double>(Recogniser::kChunkFrames) / rate),
          damping(std::pow(kDampingPerSecond, secondsPerChunk)) {}

    std::size_t chunksFor(double seconds) const {
        return static_cast<std::size_t>(std::ceil(seconds / secondsPerChunk));
    }
    // Whether `chunks` chunks of audio last longer than `seconds`.
    bool beyond(std::size_t chunks, double seconds) const {
        return static_cast<double>(chunks * Recogniser::kChunkFrames) > seconds * rate;
    }

    int rate;
    double secondsPerChunk;
    double damping;
};

void adapt(double& threshold, double chunkEnergy, const Timing& timing) {
    threshold =
        std::max(kThresholdFloor, threshold * timing.damping +
                                      chunkEnergy * kThresholdFactor * (1 - timing.damping));
}

Error badRate(int rate) {
    return Error{ErrorKind::DeviceFailed, "The audio device reported an unusable sample rate (" +
                                              std::to_string(rate) + " Hz)."};
}

Error cancelled() {
    return Error{ErrorKind::Cancelled, "Listening was stopped."};
}

// Reads one chunk, unless a stop was requested before or during the read; an empty chunk means
// the audio has ended.
Result<Chunk> readChunk(AudioSource& source, const RecogniserHooks& hooks) {
    if (hooks.stop.stop_requested()) {
        return cancelled();
    }
    Chunk chunk(Recogniser::kChunkFrames);
    auto got = source.read(chunk);
    if (!got) {
        return got.error();
    }
    if (hooks.stop.stop_requested()) {
        return cancelled();
    }
    chunk.resize(std::min(got.value(), chunk.size()));
    return chunk;
}

void report(const RecogniserHooks& hooks, unsigned energy, double threshold) {
    if (hooks.onLevel) {
        hooks.onLevel(ChunkLevel{energy, threshold});
    }
}

// One listen as it goes from stage to stage.
struct Listening {
    AudioSource& source;
    const RecogniserHooks& hooks;
    const Timing& timing;
    double& threshold;
    std::size_t elapsed = 0; // chunks since listening began, across discarded bursts
    std::deque<Chunk> frames;
};

// Waits for a chunk louder than the threshold, keeping the last few as the pre-roll; the
// threshold follows the room meanwhile.
Status awaitPhrase(Listening& l, std::optional<double> startTimeout, std::size_t preRollChunks) {
    l.frames.clear();
    for (;;) {
        ++l.elapsed;
        if (startTimeout && l.timing.beyond(l.elapsed, *startTimeout)) {
            return Error{ErrorKind::NoPhraseStarted,
                         "No speech was heard: no phrase started within " +
                             secondsText(*startTimeout) + " seconds."};
        }
        auto chunk = readChunk(l.source, l.hooks);
        if (!chunk) {
            return chunk.error();
        }
        if (chunk.value().empty()) {
            return Error{ErrorKind::NoPhraseStarted,
                         "No speech was heard: the audio ended before a phrase started."};
        }
        const unsigned level = chunkEnergy(chunk.value());
        l.frames.push_back(std::move(chunk.value()));
        if (l.frames.size() > preRollChunks) {
            l.frames.pop_front();
        }
        if (level > l.threshold) {
            report(l.hooks, level, l.threshold);
            return {};
        }
        adapt(l.threshold, level, l.timing);
        report(l.hooks, level, l.threshold);
    }
}

// How a phrase's recording stopped.
struct PhraseEnd {
    std::size_t phraseCount = 0; // chunks recorded after the first loud one
    std::size_t pauseCount = 0;  // quiet chunks at the end
    bool ended = false;          // the audio ended
    bool cut = false;            // the phrase limit was reached
};

// Records until a long enough pause, the phrase limit or the end of the audio. The threshold
// holds still meanwhile: following the voice would cut soft syllables, and following the gaps
// between words would make the room's noise sound like speech.
Result<PhraseEnd> recordPhrase(Listening& l, double limit, std::size_t pauseChunks) {
    PhraseEnd end;
    std::size_t sincePhraseStart = 0;
    for (;;) {
        ++l.elapsed;
        ++sincePhraseStart;
        if (l.timing.beyond(sincePhraseStart, limit)) {
            end.cut = true;
            return end;
        }
        auto chunk = readChunk(l.source, l.hooks);
        if (!chunk) {
            return chunk.error();
        }
        if (chunk.value().empty()) {
            end.ended = true;
            return end;
        }
        const unsigned level = chunkEnergy(chunk.value());
        report(l.hooks, level, l.threshold);
        l.frames.push_back(std::move(chunk.value()));
        ++end.phraseCount;
        end.pauseCount = level > l.threshold ? 0 : end.pauseCount + 1;
        if (end.pauseCount > pauseChunks) {
            return end;
        }
    }
}

// The kept chunks as one recording, less the trailing quiet beyond `keptQuiet` chunks.
Recording joined(std::deque<Chunk>& frames, std::size_t quiet, std::size_t keptQuiet, int rate) {
    for (std::size_t i = keptQuiet; i < quiet && !frames.empty(); ++i) {
        frames.pop_back();
    }
    Recording recording;
    recording.sampleRate = rate;
    std::size_t total = 0;
    for (const Chunk& chunk : frames) {
        total += chunk.size();
    }
    recording.samples.reserve(total);
    for (const Chunk& chunk : frames) {
        recording.samples.insert(recording.samples.end(), chunk.begin(), chunk.end());
    }
    return recording;
}

} // namespace

unsigned chunkEnergy(std::span<const std::int16_t> samples) {
    if (samples.empty()) {
        return 0;
    }
    // Exact in 64 bits for any chunk of up to 2^33 samples; floor(sqrt(sum / n)) equals
    // floor(sqrt(floor(sum / n))), so the mean can be taken in whole numbers too.
    std::uint64_t sum = 0;
    for (const std::int16_t s : samples) {
        sum += static_cast<std::uint64_t>(static_cast<std::int64_t>(s) * s);
    }
    const std::uint64_t mean = sum / samples.size();
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(mean)));
    while (root * root > mean) {
        --root;
    }
    while ((root + 1) * (root + 1) <= mean) {
        ++root;
    }
    return static_cast<unsigned>(root);
}

Status Recogniser::calibrate(AudioSource& source, double seconds, const RecogniserHooks& hooks) {
    const int rate = source.sampleRate();
    if (rate <= 0) {
        return badRate(rate);
    }
    const Timing timing(rate);
    for (std::size_t chunks = 1; !timing.beyond(chunks, seconds); ++chunks) {
        auto chunk = readChunk(source, hooks);
        if (!chunk) {
            return chunk.error();
        }
        if (chunk.value().empty()) {
            break;
        }
        const unsigned level = chunkEnergy(chunk.value());
        adapt(threshold_, level, timing);
        report(hooks, level, threshold_);
    }
    return {};
}

Result<Recording> Recogniser::listen(AudioSource& source, std::optional<double> startTimeout,
                                     std::optional<double> phraseLimit,
                                     const RecogniserHooks& hooks) {
    const int rate = source.sampleRate();
    if (rate <= 0) {
        return badRate(rate);
    }
    const Timing timing(rate);
    const std::size_t pauseChunks = timing.chunksFor(kPauseSeconds);
    const std::size_t minPhraseChunks = timing.chunksFor(kMinPhraseSeconds);
    const std::size_t preRollChunks = timing.chunksFor(kPreRollSeconds);
    // A limit that is not positive cuts nothing.
    const double limit =
        phraseLimit && *phraseLimit > 0 ? std::min(*phraseLimit, kLongestPhrase) : kLongestPhrase;

    Listening listening{source, hooks, timing, threshold_, 0, {}};
    for (;;) {
        if (const Status started = awaitPhrase(listening, startTimeout, preRollChunks); !started) {
            return started.error();
        }
        const auto end = recordPhrase(listening, limit, pauseChunks);
        if (!end) {
            return end.error();
        }
        const PhraseEnd& e = end.value();
        // A click or a knock is not a phrase: wait on, the start time-out still running.
        if (e.phraseCount - e.pauseCount >= minPhraseChunks || e.ended || e.cut) {
            // Keep about half a second of the trailing quiet.
            return joined(listening.frames, e.pauseCount, preRollChunks, rate);
        }
    }
}

} // namespace tarnivo::speech
