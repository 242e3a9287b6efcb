// The upload's FLAC holds exactly the recorded samples.
#include "rigs/flac_decoder.h"
#include "rigs/test_sounds.h"
#include "speech/flac_encoder.h"

#include <gtest/gtest.h>

namespace tarnivo::speech {
namespace {

TEST(FlacEncoder, DecodesToTheSamplesThatWereRecorded) {
    // Both ends of the 16-bit range sit side by side here: the step from -32768 to 32767 is 65535,
    // which no longer fits in 16 bits, so an encoder that works on differences has to widen them
    // first.
    rigs::Samples extremes = {-32768, 32767, 0, -1, 1, -32768, -32768, 32767};
    // The last case has no samples at all and must still give a stream that decodes, with a
    // declared length of 0.
    const std::vector<Recording> cases = {
        {16000, rigs::concat({rigs::whiteNoise(1.5, 3000), extremes, rigs::silence(0.2)})},
        {8000, rigs::tone(0.7, 440, 20000, 8000)},
        {22050, rigs::whiteNoise(2.0, 30000, 22050)}, // clipped noise, hard to compress
        {48000, extremes},
        {44100, {}},
    };
    for (const Recording& recording : cases) {
        const auto flac = encodeFlac(recording);
        ASSERT_TRUE(flac.has_value()) << recording.sampleRate;
        std::string why;
        const auto decoded = rigs::decodeFlac(*flac, &why);
        ASSERT_TRUE(decoded.has_value()) << recording.sampleRate << ": " << why;
        EXPECT_EQ(decoded->sampleRate, static_cast<unsigned>(recording.sampleRate));
        EXPECT_EQ(decoded->channels, 1u);
        EXPECT_EQ(decoded->bitsPerSample, 16u);
        EXPECT_EQ(decoded->declaredSamples, recording.samples.size());
        EXPECT_EQ(decoded->samples, recording.samples);
    }
}

// The three samples are the same in each call, so only the rate can cause the refusal, which comes
// back as an empty optional.
TEST(FlacEncoder, RefusesARateFlacCannotHold) {
    EXPECT_FALSE(encodeFlac(Recording{0, {1, 2, 3}}).has_value());
    EXPECT_FALSE(encodeFlac(Recording{-16000, {1, 2, 3}}).has_value());
    EXPECT_FALSE(encodeFlac(Recording{1'000'000, {1, 2, 3}}).has_value());
}

} // namespace
} // namespace tarnivo::speech
