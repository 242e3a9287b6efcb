// Reads the window's answers aloud on a thread of its own, so that speaking never holds up the
// window, and falls silent at once when a new request begins.
#pragma once

#include "speech/voice_outcome.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace tarnivo {

class AnswerSpeaker {
public:
    // Says a text, returning once it has been heard or soon after the flag is set.
    using Say = std::function<speech::VoiceResult<speech::Playback>(std::string_view,
                                                                    const std::atomic<bool>&)>;

    // By default the Bengali voice on the default output device. The thread starts with the
    // first text.
    explicit AnswerSpeaker(Say say = {});
    // Silences the voice and joins the thread: the voice's library must not be speaking while
    // the program's globals are torn down.
    ~AnswerSpeaker();
    AnswerSpeaker(const AnswerSpeaker&) = delete;
    AnswerSpeaker& operator=(const AnswerSpeaker&) = delete;

    // Says `text` in place of anything that is being said or waits to be said. Returns at once.
    void speak(std::string text);

    // Drops what waits and stops what is being said; returns once the voice is silent, or after
    // `longest` if the sound device does not let go sooner. True when it is silent.
    bool stop(std::chrono::milliseconds longest = std::chrono::seconds(1));

    // Whether a text is being said or waits to be.
    bool busy() const;

    // Why the last text was not heard (no voice, no device), if it was not.
    std::optional<speech::VoiceError> lastProblem() const;

private:
    void run();

    Say say_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;   // a text waits, or the end
    std::condition_variable silent_; // a text has been said or stopped
    std::optional<std::string> waiting_;
    bool speaking_ = false;
    bool quit_ = false;
    std::atomic<bool> stop_{false};
    std::optional<speech::VoiceError> lastProblem_;
    std::thread thread_;
};

// Why answers cannot be read aloud on this machine (no Bengali voice, no output device);
// nothing when they can. The window says it in its own words.
std::optional<speech::VoiceProblem> speakingUnavailable();

} // namespace tarnivo
