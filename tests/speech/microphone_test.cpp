// The default microphone through PortAudio, on the virtual microphone of the test rigs, and the
// whole path from the microphone to the transcript.
#include "rigs/local_speech_service.h"
#include "rigs/test_sounds.h"
#include "rigs/virtual_microphone.h"
#include "speech/microphone.h"
#include "speech/recogniser.h"
#include "speech/transcriber.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnivo::speech {
namespace {

using rigs::Samples;

// Room noise for the calibration, then what was said, then silence.
Samples utterance(const Samples& speech) {
    // The lengths match how the tests use the sound. Calibrating for 3 s takes 46 whole chunks of
    // 1024 samples, 47104 of the first 48000, so the last 896 and the next second of noise are
    // what listen() hears while it waits. The 2 s of silence outlast the pause of 14 quiet chunks
    // (0.9 s) that ends a phrase.
    return rigs::concat({rigs::whiteNoise(3.0, 150, rigs::kRigRate, 11),
                         rigs::whiteNoise(1.0, 150, rigs::kRigRate, 12), speech,
                         rigs::silence(2.0)});
}

const Samples& spokenTwoPlusThree() {
    // Synthesised once and then shared by the tests that need it. A failed synthesis gives an
    // empty vector, so callers must assert that it is not empty before using it.
    static const Samples speech = [] {
        auto s = rigs::bengaliSpeech("দুই যোগ তিন");
        return s ? *s : Samples{};
    }();
    return speech;
}

// An empty needle is found at the start of any haystack that is not empty, so this proves nothing
// unless the needle has samples.
bool contains(const Samples& haystack, const Samples& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
           haystack.end();
}

TEST(Microphone, ReadsTheDefaultDeviceAt16000HzAndReleasesIt) {
    const Samples sound = rigs::whiteNoise(0.5, 5000);
    // The virtual device has to be in place before the default microphone is opened, and being
    // declared first it also outlives the source that reads from it.
    rigs::VirtualMicrophone mic(sound);
    {
        auto source = openDefaultMicrophone();
        ASSERT_TRUE(source.ok()) << source.error().message;
        EXPECT_EQ(openMicrophoneCount(), 1);
        EXPECT_EQ(source.value()->sampleRate(), 16000);
        // The buffer is 4096 samples longer than the sound, so that one read runs past the end of
        // the file and must still fill it completely.
        Samples got(sound.size() + 4096);
        ASSERT_EQ(source.value()->read(got).value(), got.size());
        EXPECT_TRUE(std::equal(sound.begin(), sound.end(), got.begin()));
        // After the end of its file the virtual device gives silence.
        EXPECT_EQ(rigs::rms(std::span(got).subspan(sound.size())), 0.0);
    }
    EXPECT_EQ(openMicrophoneCount(), 0);
    // Released means it opens again, from the start.
    auto again = openDefaultMicrophone();
    ASSERT_TRUE(again.ok()) << again.error().message;
    Samples first(1024);
    ASSERT_TRUE(again.value()->read(first).ok());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), sound.begin()));
}

TEST(Microphone, NoDeviceFailsCleanly) {
    rigs::NoMicrophone none;
    auto source = openDefaultMicrophone();
    if (source.ok()) {
        GTEST_SKIP() << "this machine has a sound card of its own";
    }
    EXPECT_EQ(source.error().kind, ErrorKind::NoMicrophone);
    EXPECT_NE(source.error().message.find("microphone"), std::string::npos);
    EXPECT_EQ(openMicrophoneCount(), 0);
}

TEST(Microphone, CalibrationAndListeningFindTheSpokenPhrase) {
    const Samples& speech = spokenTwoPlusThree();
    ASSERT_FALSE(speech.empty()) << "espeak-ng or sox is missing";
    rigs::VirtualMicrophone mic(utterance(speech));
    auto source = openDefaultMicrophone();
    ASSERT_TRUE(source.ok()) << source.error().message;
    Recogniser r;
    ASSERT_TRUE(r.calibrate(*source.value(), 3).ok());
    // The target is 1.5 times the room's RMS of 150, which is 225, so anything from 205 to 245
    // passes.
    EXPECT_NEAR(r.energyThreshold(), 1.5 * 150, 20);
    auto recording = r.listen(*source.value(), 10.0, std::nullopt);
    ASSERT_TRUE(recording.ok()) << recording.error().message;
    // The whole utterance, with a little of the quiet before and after it.
    EXPECT_TRUE(contains(recording.value().samples, speech));
    // The allowance covers 7 chunks of pre-roll and 8 of trailing quiet, 15 * 64 ms = 0.96 s, plus
    // up to one partly filled chunk at each end, about 1.09 s in all.
    EXPECT_LT(recording.value().seconds(), static_cast<double>(speech.size()) / 16000 + 1.2);
}

TEST(Microphone, NobodySpeakingEndsAfterTheStartTimeOut) {
    // Calibration uses up nearly all of this noise. The device then goes on giving silence instead
    // of ending, so it is the 10 s start time-out that stops listen().
    rigs::VirtualMicrophone mic(rigs::whiteNoise(3.0, 150));
    auto source = openDefaultMicrophone();
    ASSERT_TRUE(source.ok()) << source.error().message;
    Recogniser r;
    ASSERT_TRUE(r.calibrate(*source.value(), 3).ok());
    auto recording = r.listen(*source.value(), 10.0, std::nullopt);
    ASSERT_FALSE(recording.ok());
    EXPECT_EQ(recording.error().kind, ErrorKind::NoPhraseStarted);
}

TEST(FromMicrophoneToTranscript, TheUploadHoldsWhatWasRecorded) {
    const Samples& speech = spokenTwoPlusThree();
    ASSERT_FALSE(speech.empty()) << "espeak-ng or sox is missing";
    rigs::LocalSpeechService service;
    ServiceSettings settings;
    settings.endpoint = service.url();
    rigs::VirtualMicrophone mic(utterance(speech));

    Recogniser r; // shared by both requests, as in the application
    for (int request = 0; request < 2; ++request) {
        // The source lives for one pass of the loop, so the device is released before the next
        // request opens it and plays the utterance from the start again. The count of 0 after the
        // loop relies on this too.
        auto source = openDefaultMicrophone();
        ASSERT_TRUE(source.ok()) << source.error().message;
        ASSERT_TRUE(r.calibrate(*source.value(), 3).ok());
        auto recording = r.listen(*source.value(), 10.0, std::nullopt);
        ASSERT_TRUE(recording.ok()) << recording.error().message;
        auto text = transcribe(recording.value(), "bn", settings);
        ASSERT_TRUE(text.ok()) << text.error().message;
        EXPECT_EQ(text.value(), Alternatives{"দুই যোগ তিন"});
        const auto upload = service.lastRequest();
        EXPECT_TRUE(upload->problems.empty());
        // FLAC is lossless, so the samples decoded from the upload must equal the recording
        // exactly, with no tolerance.
        EXPECT_EQ(upload->samples, recording.value().samples);
    }
    EXPECT_EQ(openMicrophoneCount(), 0);
}

} // namespace
} // namespace tarnivo::speech
