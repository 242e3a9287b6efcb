// The thread that reads answers aloud, with a voice that speaks until it is stopped: speaking
// never holds up the caller, a stop silences it at once, a new text takes the place of the old,
// and destruction stops and joins the thread.
#include "pipeline/answer_speaker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tarnivo {
namespace {

using namespace std::chrono_literals;
using speech::Playback;

// A voice whose every text lasts until it is stopped (or ten seconds pass, failing the test).
struct EndlessVoice {
    std::mutex mutex;
    std::vector<std::string> started;
    std::vector<Playback> ended;

    AnswerSpeaker::Say say() {
        return [this](std::string_view text, const std::atomic<bool>& stop) {
            {
                std::lock_guard lock(mutex);
                started.emplace_back(text);
            }
            const auto giveUp = std::chrono::steady_clock::now() + 10s;
            while (!stop.load() && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(1ms);
            }
            const Playback how = stop.load() ? Playback::Stopped : Playback::Finished;
            std::lock_guard lock(mutex);
            ended.push_back(how);
            return speech::VoiceResult<Playback>(how);
        };
    }
    std::size_t startedCount() {
        std::lock_guard lock(mutex);
        return started.size();
    }
    bool waitStarted(std::size_t count) {
        for (int k = 0; k < 5000 && startedCount() < count; ++k) {
            std::this_thread::sleep_for(1ms);
        }
        return startedCount() >= count;
    }
};

TEST(AnswerSpeaker, SpeakReturnsAtOnceAndStopSilencesIt) {
    EndlessVoice voice;
    AnswerSpeaker speaker(voice.say());
    speaker.speak("সাত হাজার পাঁচশ");
    ASSERT_TRUE(voice.waitStarted(1));
    EXPECT_TRUE(speaker.busy());
    EXPECT_TRUE(speaker.stop());
    EXPECT_FALSE(speaker.busy());
    std::lock_guard lock(voice.mutex);
    EXPECT_EQ(voice.started, std::vector<std::string>{"সাত হাজার পাঁচশ"});
    EXPECT_EQ(voice.ended, std::vector<Playback>{Playback::Stopped});
}

TEST(AnswerSpeaker, ANewTextTakesThePlaceOfTheOneBeingSaid) {
    EndlessVoice voice;
    AnswerSpeaker speaker(voice.say());
    speaker.speak("এক");
    ASSERT_TRUE(voice.waitStarted(1));
    speaker.speak("দুই");
    ASSERT_TRUE(voice.waitStarted(2));
    EXPECT_TRUE(speaker.stop());
    std::lock_guard lock(voice.mutex);
    EXPECT_EQ(voice.started, (std::vector<std::string>{"এক", "দুই"}));
    EXPECT_EQ(voice.ended, (std::vector<Playback>{Playback::Stopped, Playback::Stopped}));
}

// The first text is slow to fall silent (a device that takes its time to let go), so the second
// is still waiting when the stop comes: the stop drops it, and it is never said.
TEST(AnswerSpeaker, AStoppedTextThatWaitedIsNeverSaid) {
    EndlessVoice voice;
    std::atomic<bool> letGo{false};
    AnswerSpeaker speaker([&](std::string_view text, const std::atomic<bool>& stop) {
        auto said = voice.say()(text, stop);
        while (!letGo.load()) {
            std::this_thread::sleep_for(1ms);
        }
        return said;
    });
    speaker.speak("এক");
    ASSERT_TRUE(voice.waitStarted(1));
    speaker.speak("দুই");             // waits for "এক" to give way, which it is slow to do
    EXPECT_FALSE(speaker.stop(0ms)); // "এক" still holds the device
    letGo = true;
    EXPECT_TRUE(speaker.stop());
    EXPECT_FALSE(speaker.busy());
    std::lock_guard lock(voice.mutex);
    EXPECT_EQ(voice.started, std::vector<std::string>{"এক"});
}

TEST(AnswerSpeaker, DestructionWhileSpeakingStopsAndJoins) {
    EndlessVoice voice;
    {
        AnswerSpeaker speaker(voice.say());
        speaker.speak("এক");
        ASSERT_TRUE(voice.waitStarted(1));
    }
    // Stopped, not the voice's ten seconds run out.
    std::lock_guard lock(voice.mutex);
    EXPECT_EQ(voice.ended, std::vector<Playback>{Playback::Stopped});
}

TEST(AnswerSpeaker, AVoiceThatCannotSpeakIsToldNotThrown) {
    AnswerSpeaker speaker([](std::string_view, const std::atomic<bool>&) {
        return speech::VoiceResult<Playback>(
            speech::VoiceError{speech::VoiceProblem::NoOutputDevice, "no loudspeaker"});
    });
    speaker.speak("এক");
    for (int k = 0; k < 5000 && speaker.busy(); ++k) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(speaker.lastProblem().has_value());
    EXPECT_EQ(speaker.lastProblem()->problem, speech::VoiceProblem::NoOutputDevice);
}

} // namespace
} // namespace tarnivo
