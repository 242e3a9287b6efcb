/*
 * Speaks one text at a time on a single worker thread, started by the first request. Callers leave
 * the newest text in a one-place slot and raise the stop flag; run() takes the text, speaks it and
 * records the outcome. One mutex guards the slot and the state, but is released during speech.
 */
#include "pipeline/answer_speaker.h"

#include "speech/voice.h"

#include <utility>

namespace tarnivo {

AnswerSpeaker::AnswerSpeaker(Say say) : say_(std::move(say)) {
    if (!say_) {
        say_ = [](std::string_view text, const std::atomic<bool>& stop) {
            return speech::say(text, stop);
        };
    }
}

AnswerSpeaker::~AnswerSpeaker() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        waiting_.reset();
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void AnswerSpeaker::speak(std::string text) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(text);
        stop_ = true; // the text being said gives way; the thread clears the flag for the next
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_all();
}

bool AnswerSpeaker::stop(std::chrono::milliseconds longest) {
    std::unique_lock lock(mutex_);
    waiting_.reset();
    stop_ = true;
    // The slot is already empty, so speaking_ alone decides; with nothing being said this returns
    // true without waiting.
    return silent_.wait_for(lock, longest, [this] { return !speaking_; });
}

bool AnswerSpeaker::busy() const {
    std::lock_guard lock(mutex_);
    return speaking_ || waiting_.has_value();
}

std::optional<speech::VoiceError> AnswerSpeaker::lastProblem() const {
    std::lock_guard lock(mutex_);
    return lastProblem_;
}

void AnswerSpeaker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || waiting_.has_value(); });
        // Tested before the slot is read, so that quitting does not start another text.
        if (quit_) {
            return;
        }
        const std::string text = std::move(*waiting_);
        waiting_.reset();
        // Cleared under the same lock that takes the text: a later speak() or stop() sets the flag
        // after this, so its request is not lost.
        stop_ = false;
        speaking_ = true;
        lock.unlock();
        auto outcome = say_(text, stop_);
        lock.lock();
        speaking_ = false;
        if (auto* error = std::get_if<speech::VoiceError>(&outcome)) {
            lastProblem_ = std::move(*error);
        } else {
            lastProblem_.reset();
        }
        silent_.notify_all();
    }
}

std::optional<speech::VoiceProblem> speakingUnavailable() {
    if (auto problem = speech::voiceProblem()) {
        return problem->problem;
    }
    return std::nullopt;
}

} // namespace tarnivo
