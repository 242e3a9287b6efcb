#include "rigs/test_sounds.h"
#include "rigs/virtual_microphone.h"
#include "speech/audio_player.h"
#include "speech/speech_synth.h"
#include "speech/voice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace tarnivo::speech {
namespace {

// সাত হাজার পাঁচশ: the answer 7500 in words.
const std::string kPhrase =
    "\u09B8\u09BE\u09A4 \u09B9\u09BE\u099C\u09BE\u09B0 \u09AA\u09BE\u0981\u099A\u09B6";

// The cast makes this a floating-point division; 11025 samples at 22050 Hz give 0.5 and not 0.
double seconds(const Sound& sound) {
    return static_cast<double>(sound.samples.size()) / sound.sampleRate;
}

// Uses ADD_FAILURE because the fatal ASSERT macros return without a value and so work only in void
// functions. After a failure the caller goes on with an empty sound, and the test is already
// marked as failed.
Sound synthesized(const std::string& text) {
    auto sound = synthesizeBengali(text);
    if (const auto* error = std::get_if<VoiceError>(&sound)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    return std::get<Sound>(std::move(sound));
}

TEST(Voice, ABengaliPhraseIsSynthesizedIntoAudibleSpeechOfAPlausibleLength) {
    ASSERT_FALSE(bengaliVoiceProblem().has_value()) << bengaliVoiceProblem()->message;
    const Sound sound = synthesized(kPhrase);
    EXPECT_EQ(sound.sampleRate, 22050);
    // Three words: about a second at the voice's speed, surely between a half and four.
    EXPECT_GT(seconds(sound), 0.5);
    EXPECT_LT(seconds(sound), 4.0);
    // Guards against silence of the right length, which the checks on duration would let through.
    EXPECT_GT(rigs::rms(sound.samples), 500.0);
    // A longer text gives longer speech.
    EXPECT_GT(seconds(synthesized(kPhrase + " " + kPhrase)), seconds(sound) * 1.5);
}

TEST(Voice, SaidTextIsPlayedOnTheDefaultOutputDevice) {
    rigs::VirtualMicrophone device({});
    ASSERT_FALSE(voiceProblem().has_value()) << voiceProblem()->message;
    // Never set, so playback must run to its end.
    const std::atomic<bool> stop{false};
    const auto outcome = say(kPhrase, stop);
    ASSERT_TRUE(std::holds_alternative<Playback>(outcome)) << std::get<VoiceError>(outcome).message;
    EXPECT_EQ(std::get<Playback>(outcome), Playback::Finished);
    // All of the speech at its own rate, and nothing else.
    const rigs::Samples played = device.played();
    const Sound sound = synthesized(kPhrase);
    // Within one per cent: for a second of speech, 22050 samples, about 220 may be missing or
    // added. Playing at another rate would change the count far more.
    EXPECT_NEAR(static_cast<double>(played.size()), static_cast<double>(sound.samples.size()),
                static_cast<double>(sound.samples.size()) / 100.0);
    EXPECT_GT(rigs::rms(played), 500.0);
}

TEST(Voice, AStopFromAnotherThreadEndsPlaybackHalfway) {
    rigs::VirtualLoudspeaker loudspeaker; // plays in real time
    // A minute of tone: stopped long before its end.
    const Sound sound{22050, rigs::tone(60.0, 440.0, 8000.0, 22050)};
    std::atomic<bool> stop{false};
    auto playing = std::async(std::launch::async, [&] { return playSound(sound, stop); });
    while (loudspeaker.played().size() < 2205) { // a tenth of a second has been heard
        ASSERT_EQ(playing.wait_for(std::chrono::milliseconds(5)), std::future_status::timeout);
    }
    const int openings = loudspeaker.openings(); // the device probed, then opened to play
    stop = true;
    const auto outcome = playing.get();
    ASSERT_TRUE(std::holds_alternative<Playback>(outcome));
    EXPECT_EQ(std::get<Playback>(outcome), Playback::Stopped);
    // Nothing is played after the stop has returned: the stream that played has let go of the
    // device (all it wrote is in once the loudspeaker has drained it) and nothing opened it
    // again.
    while (loudspeaker.playing()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LT(loudspeaker.played().size(), sound.samples.size() / 10);
    EXPECT_EQ(loudspeaker.openings(), openings);
}

TEST(Voice, AStopBeforeTheStartPlaysNothing) {
    rigs::VirtualMicrophone device({});
    // Set before the call. The result must be Stopped and not an error, the same as for a stop
    // during playback.
    const std::atomic<bool> stop{true};
    const auto outcome = say(kPhrase, stop);
    ASSERT_TRUE(std::holds_alternative<Playback>(outcome));
    EXPECT_EQ(std::get<Playback>(outcome), Playback::Stopped);
    EXPECT_TRUE(device.played().empty());
}

TEST(Voice, WithoutAnOutputDeviceSpeakingIsUnavailableAndSaysWhy) {
    rigs::NoSoundDevice none;
    const auto problem = voiceProblem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->problem, VoiceProblem::NoOutputDevice);
    EXPECT_NE(problem->message.find("loudspeaker"), std::string::npos) << problem->message;
    const std::atomic<bool> stop{false};
    // Called although the problem is already known: say must find the missing device itself and
    // give the same kind of problem.
    const auto outcome = say(kPhrase, stop);
    ASSERT_TRUE(std::holds_alternative<VoiceError>(outcome));
    EXPECT_EQ(std::get<VoiceError>(outcome).problem, VoiceProblem::NoOutputDevice);
}

} // namespace
} // namespace tarnivo::speech
