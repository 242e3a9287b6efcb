// Calibration and phrase detection on sounds with known chunk boundaries. At 16000 Hz a chunk
// is 1024 samples (64 ms): the pre-roll is 8 chunks (the loud one and 7 before it), a pause is
// more than 13 quiet chunks, a phrase needs 5 chunks of sound.
#include "memory_source.h"
#include "rigs/test_sounds.h"
#include "speech/recogniser.h"

#include <gtest/gtest.h>

namespace tarnivo::speech {
namespace {

using rigs::concat;
using rigs::nearSilence;
using rigs::offsetBy;
using rigs::Samples;
using rigs::silence;
using rigs::tone;
using rigs::whiteNoise;
using testing::MemorySource;

constexpr std::size_t kChunk = Recogniser::kChunkFrames;
constexpr double kChunkSeconds = 1024.0 / 16000.0;

double chunks(int n) {
    return n * kChunkSeconds;
}

Samples slice(const Samples& s, std::size_t from, std::size_t count) {
    return Samples(s.begin() + static_cast<std::ptrdiff_t>(from),
                   s.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// A recogniser calibrated on room noise of RMS 200 (threshold near 300).
Recogniser calibrated() {
    Recogniser r;
    MemorySource room(whiteNoise(3, 200, 16000, 7));
    EXPECT_TRUE(r.calibrate(room, 3).ok());
    return r;
}

TEST(ChunkEnergy, IsTheWholeNumberRootMeanSquareRoundedDown) {
    struct Case {
        const char* name;
        Samples chunk;
        unsigned energy;
    };
    Samples oneStray(kChunk, 0);
    oneStray[500] = -1;
    Samples justUnderOne(kChunk, 0); // 1023 / 1024 is still below 1
    std::fill_n(justUnderOne.begin(), 1023, std::int16_t{1});
    Samples loudest(kChunk, -32768);
    Samples squares = {3, -4, 3, -4}; // sqrt(12.5) = 3.54
    const Case cases[] = {
        {"empty", {}, 0},
        {"digital silence", Samples(kChunk, 0), 0},
        {"one stray sample", oneStray, 0},
        {"just under one", justUnderOne, 0},
        {"all +-1", Samples(kChunk, 1), 1},
        {"rounded down", squares, 3},
        {"a DC offset", Samples(kChunk, -250), 250},
        {"full scale", loudest, 32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chunkEnergy(c.chunk), c.energy) << c.name;
    }
}

TEST(Calibration, MovesTheThresholdTowardsOneAndAHalfTimesTheRoomNoise) {
    struct Case {
        double noise;
    };
    for (const Case c : {Case{50}, Case{1000}, Case{4000}}) {
        Recogniser r;
        MemorySource room(whiteNoise(3, c.noise));
        ASSERT_TRUE(r.calibrate(room, 3).ok());
        EXPECT_NEAR(r.energyThreshold(), 1.5 * c.noise, 0.03 * 1.5 * c.noise + 1) << c.noise;
        // 3 s of audio, counted in whole chunks, and no more.
        EXPECT_EQ(room.position(), 46 * kChunk);
    }
}

TEST(Calibration, CarriesOverFromOneCallToTheNext) {
    const Samples noise = whiteNoise(2, 1000);
    Recogniser once;
    MemorySource whole(noise);
    ASSERT_TRUE(once.calibrate(whole, chunks(16)).ok());

    Recogniser twice;
    MemorySource split(noise);
    ASSERT_TRUE(twice.calibrate(split, chunks(8)).ok());
    const double halfway = twice.energyThreshold();
    ASSERT_TRUE(twice.calibrate(split, chunks(8)).ok());

    EXPECT_GT(halfway, 300);
    EXPECT_LT(halfway, once.energyThreshold());
    EXPECT_DOUBLE_EQ(twice.energyThreshold(), once.energyThreshold());
}

TEST(Calibration, StopsAtTheEndOfTheAudioAndFailsWithTheDevice) {
    Recogniser r;
    MemorySource shortRoom(whiteNoise(0.5, 1000));
    EXPECT_TRUE(r.calibrate(shortRoom, 3).ok());
    EXPECT_GT(r.energyThreshold(), 300);

    MemorySource broken(whiteNoise(3, 100));
    broken.failFromRead(5);
    const Status status = r.calibrate(broken, 3);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().kind, ErrorKind::DeviceFailed);
}

TEST(Listening, KeepsThePreRollAndCutsTheTrailingPause) {
    Recogniser r = calibrated();
    // Speech from chunk 32 to chunk 47, then room noise.
    const Samples input = concat({whiteNoise(chunks(32), 200, 16000, 3),
                                  tone(chunks(16), 300, 8000), whiteNoise(3, 200, 16000, 4)});
    MemorySource mic(input);
    auto recording = r.listen(mic, 10.0, std::nullopt);
    ASSERT_TRUE(recording.ok()) << recording.error().message;
    // From 7 chunks before the first loud one to 8 chunks of the quiet after the phrase.
    EXPECT_EQ(recording.value().sampleRate, 16000);
    EXPECT_EQ(recording.value().samples, slice(input, 25 * kChunk, 31 * kChunk));
    // Listening stopped after 14 quiet chunks (0.9 s) and read nothing more.
    EXPECT_EQ(mic.position(), 62 * kChunk);
}

TEST(Listening, ThePhraseLimitCutsALongPhrase) {
    Recogniser r = calibrated();
    const Samples input = concat({whiteNoise(1, 200), tone(30, 300, 8000)});
    struct Case {
        std::optional<double> limit;
        double expectedSeconds; // pre-roll + the phrase
    };
    for (const Case c : {Case{5.0, 0.5 + 5.0}, Case{2.0, 0.5 + 2.0}, Case{std::nullopt, 30.5}}) {
        MemorySource mic(input);
        auto recording = r.listen(mic, 10.0, c.limit);
        ASSERT_TRUE(recording.ok()) << recording.error().message;
        EXPECT_NEAR(recording.value().seconds(), c.expectedSeconds, 0.1);
        // The recording is the audio up to the cut, unchanged.
        const std::size_t start = mic.position() - recording.value().samples.size();
        EXPECT_EQ(recording.value().samples, slice(input, start, recording.value().samples.size()));
    }
}

TEST(Listening, NobodySpeakingFailsAfterTheStartTimeOut) {
    Recogniser r = calibrated();
    MemorySource mic(whiteNoise(30, 200));
    auto recording = r.listen(mic, 10.0, std::nullopt);
    ASSERT_FALSE(recording.ok());
    EXPECT_EQ(recording.error().kind, ErrorKind::NoPhraseStarted);
    EXPECT_NE(recording.error().message.find("10 seconds"), std::string::npos);
    // Ten seconds of audio were heard, counted in chunks, no more.
    EXPECT_LE(mic.position(), 10 * 16000u);
    EXPECT_GT(mic.position(), 10 * 16000u - kChunk);
}

// A muted or noise-gated microphone after a room was heard: whatever the near-silence holds,
// nothing starts a phrase, and listening fails within the start time-out, so nothing is sent.
TEST(Listening, NearSilenceStartsNoPhraseWithinTheStartTimeOut) {
    struct Case {
        const char* name;
        Samples room; // the 3 s of calibration
        Samples quiet;
    };
    const Samples room = whiteNoise(3, 200, 16000, 7);
    const Case cases[] = {
        {"digital silence", room, silence(40)},
        {"sparse +-1 samples", room, nearSilence(40, 1, 1500)},
        {"dense +-1 samples", room, nearSilence(40, 1, 3)},
        {"a DC offset with sparse +-1", offsetBy(room, 120), nearSilence(40, 1, 1500, 120)},
        {"rare clicks of a noise gate", room, nearSilence(40, 60, 8000)},
        {"muted from the start", silence(3), nearSilence(40, 1, 1500)},
    };
    for (const Case& c : cases) {
        Recogniser r;
        MemorySource calibration(c.room);
        ASSERT_TRUE(r.calibrate(calibration, 3).ok()) << c.name;
        MemorySource mic(c.quiet);
        auto recording = r.listen(mic, 10.0, std::nullopt);
        ASSERT_FALSE(recording.ok()) << c.name << ": " << recording.value().seconds() << " s";
        EXPECT_EQ(recording.error().kind, ErrorKind::NoPhraseStarted) << c.name;
        EXPECT_NE(recording.error().message.find("no phrase started"), std::string::npos);
        EXPECT_LE(mic.position(), 10 * 16000u) << c.name;
    }
}

TEST(Listening, TheEndOfTheAudioBeforeAnyoneSpokeFails) {
    Recogniser r = calibrated();
    MemorySource mic(whiteNoise(2, 200));
    auto recording = r.listen(mic, std::nullopt, std::nullopt);
    ASSERT_FALSE(recording.ok());
    EXPECT_EQ(recording.error().kind, ErrorKind::NoPhraseStarted);
}

TEST(Listening, AShortClickIsNotAPhraseAndStillCountsTowardsTheTimeOut) {
    // A 2-chunk click at 1 s, the real phrase at 6 s.
    const Samples input = concat({whiteNoise(chunks(16), 200, 16000, 5), tone(chunks(2), 300, 8000),
                                  whiteNoise(chunks(78), 200, 16000, 6),
                                  tone(chunks(16), 300, 8000), whiteNoise(2, 200, 16000, 8)});
    {
        Recogniser r = calibrated();
        MemorySource mic(input);
        auto recording = r.listen(mic, 10.0, std::nullopt);
        ASSERT_TRUE(recording.ok()) << recording.error().message;
        EXPECT_EQ(recording.value().samples, slice(input, (96 - 7) * kChunk, 31 * kChunk));
    }
    {
        Recogniser r = calibrated();
        MemorySource mic(input);
        auto recording = r.listen(mic, 5.0, std::nullopt);
        ASSERT_FALSE(recording.ok());
        EXPECT_EQ(recording.error().kind, ErrorKind::NoPhraseStarted);
    }
}

TEST(Listening, APhraseRunningIntoTheEndOfTheAudioIsKept) {
    Recogniser r = calibrated();
    const Samples input = concat({whiteNoise(chunks(20), 200), tone(chunks(10), 300, 8000)});
    MemorySource mic(input);
    auto recording = r.listen(mic, 10.0, std::nullopt);
    ASSERT_TRUE(recording.ok()) << recording.error().message;
    EXPECT_EQ(recording.value().samples, slice(input, 13 * kChunk, 17 * kChunk));
}

TEST(Listening, TheThresholdDecidesWhatCountsAsSpeech) {
    const Samples input = concat({silence(1), tone(1, 300, 1000), silence(2)}); // RMS ~707
    Recogniser deaf;
    deaf.setEnergyThreshold(5000);
    MemorySource quiet(input);
    EXPECT_EQ(deaf.listen(quiet, std::nullopt, std::nullopt).error().kind,
              ErrorKind::NoPhraseStarted);

    Recogniser keen;
    keen.setEnergyThreshold(300);
    MemorySource same(input);
    EXPECT_TRUE(keen.listen(same, std::nullopt, std::nullopt).ok());
}

TEST(Listening, TheThresholdHoldsStillWhileAPhraseIsRecorded) {
    // Digital silence between two words, then the room again: had the gap pulled the
    // threshold down, the room's noise would count as speech and the phrase would never end.
    Recogniser r = calibrated();
    const double before = r.energyThreshold();
    const Samples input =
        concat({whiteNoise(chunks(16), 200, 16000, 9), tone(chunks(8), 300, 8000),
                silence(chunks(8)), tone(chunks(8), 300, 8000), whiteNoise(5, 200, 16000, 10)});
    MemorySource mic(input);
    auto recording = r.listen(mic, 10.0, std::nullopt);
    ASSERT_TRUE(recording.ok()) << recording.error().message;
    EXPECT_EQ(recording.value().samples, slice(input, 9 * kChunk, 39 * kChunk));
    EXPECT_NEAR(r.energyThreshold(), before, 0.05 * before);
}

TEST(Listening, ADeviceFailureEndsListeningWithItsError) {
    const Samples input = concat({whiteNoise(1, 200), tone(1, 300, 8000), whiteNoise(2, 200)});
    // Reads 0-15 are the waiting, 16-31 the phrase.
    for (const std::size_t failingRead : {0u, 10u, 20u, 40u}) {
        Recogniser r = calibrated();
        MemorySource mic(input);
        mic.failFromRead(failingRead);
        auto recording = r.listen(mic, 10.0, std::nullopt);
        ASSERT_FALSE(recording.ok()) << failingRead;
        EXPECT_EQ(recording.error().kind, ErrorKind::DeviceFailed);
    }
}

// A source that asks to stop while its read with the given index (0 = the first) is under
// way, as a user pressing Escape while the recogniser waits for the microphone.
class StopDuringRead final : public AudioSource {
public:
    StopDuringRead(Samples samples, std::size_t stopAt) : inner_(std::move(samples)), at_(stopAt) {}
    int sampleRate() const override { return inner_.sampleRate(); }
    Result<std::size_t> read(std::span<std::int16_t> out) override {
        if (inner_.reads() == at_) {
            stop_.request_stop();
        }
        return inner_.read(out);
    }
    std::size_t reads() const { return inner_.reads(); }
    RecogniserHooks hooks() const { return RecogniserHooks{stop_.get_token(), {}}; }

private:
    MemorySource inner_;
    std::size_t at_;
    std::stop_source stop_;
};

TEST(Stopping, EndsCalibrationAndListeningAtTheChunkUnderWay) {
    const Samples input = concat({whiteNoise(3, 200, 16000, 11), whiteNoise(1, 200, 16000, 12),
                                  tone(2, 300, 8000), whiteNoise(2, 200, 16000, 13)});
    // Calibration reads chunks 0-45, the waiting 46-61, the phrase from 62 on.
    struct Case {
        const char* name;
        std::size_t stopAt;
    };
    for (const Case c : {Case{"calibrating", 3}, Case{"waiting", 50}, Case{"recording", 70}}) {
        Recogniser r;
        StopDuringRead mic(input, c.stopAt);
        const Status calibrated = r.calibrate(mic, 3, mic.hooks());
        Result<Recording> heard = Error{ErrorKind::DeviceFailed, "not reached"};
        if (calibrated) {
            heard = r.listen(mic, 10.0, std::nullopt, mic.hooks());
        }
        const Error& error = calibrated ? heard.error() : calibrated.error();
        EXPECT_EQ(error.kind, ErrorKind::Cancelled) << c.name;
        EXPECT_EQ(mic.reads(), c.stopAt + 1) << c.name;
    }
}

TEST(Stopping, AStopRequestedBeforehandReadsNothing) {
    Recogniser r;
    MemorySource mic(whiteNoise(3, 200));
    std::stop_source stop;
    stop.request_stop();
    const RecogniserHooks hooks{stop.get_token(), {}};
    EXPECT_EQ(r.calibrate(mic, 3, hooks).error().kind, ErrorKind::Cancelled);
    EXPECT_EQ(r.listen(mic, 10.0, std::nullopt, hooks).error().kind, ErrorKind::Cancelled);
    EXPECT_EQ(mic.reads(), 0u);
    EXPECT_EQ(r.energyThreshold(), Recogniser::kInitialThreshold);
}

TEST(LevelReports, GiveEveryChunksEnergyAndTheThresholdItIsMeasuredAgainst) {
    const Samples room = whiteNoise(3, 200, 16000, 14);
    const Samples input = concat({whiteNoise(chunks(32), 200, 16000, 3),
                                  tone(chunks(16), 300, 8000), whiteNoise(3, 200, 16000, 4)});
    std::vector<ChunkLevel> levels;
    const RecogniserHooks hooks{{}, [&](const ChunkLevel& l) { levels.push_back(l); }};
    Recogniser r;
    MemorySource calibration(room);
    ASSERT_TRUE(r.calibrate(calibration, 3, hooks).ok());
    ASSERT_EQ(levels.size(), 46u);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        EXPECT_EQ(levels[k].energy, chunkEnergy(std::span(room).subspan(k * kChunk, kChunk)));
    }
    EXPECT_EQ(levels.back().threshold, r.energyThreshold());

    levels.clear();
    const double before = r.energyThreshold();
    MemorySource mic(input);
    ASSERT_TRUE(r.listen(mic, 10.0, std::nullopt, hooks).ok());
    ASSERT_EQ(levels.size() * kChunk, mic.position()); // one report per chunk heard
    for (std::size_t k = 0; k < levels.size(); ++k) {
        EXPECT_EQ(levels[k].energy, chunkEnergy(std::span(input).subspan(k * kChunk, kChunk)));
        const bool speech = k >= 32 && k < 48;
        EXPECT_EQ(levels[k].energy > levels[k].threshold, speech) << k;
    }
    // While waiting the threshold follows the room; from the first loud chunk on it holds.
    EXPECT_NE(levels[31].threshold, before);
    for (std::size_t k = 32; k < levels.size(); ++k) {
        EXPECT_EQ(levels[k].threshold, levels[31].threshold) << k;
    }
}

} // namespace
} // namespace tarnivo::speech
