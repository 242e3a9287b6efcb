// Standard output as the commands write their answers to it. A write that fails keeps the
// system's reason from the moment it failed: whatever runs after it may change errno before the
// failure is told.
#pragma once

#include <cerrno>
#include <ostream>

namespace tarnivo::cli {

class AnswersOutput {
public:
    explicit AnswersOutput(std::ostream& out) : out_(out) {}

    template <class T> AnswersOutput& operator<<(const T& value) {
        errno = 0;
        out_ << value;
        keepReason();
        return *this;
    }

    void flush() {
        errno = 0;
        out_.flush();
        keepReason();
    }

    // Flushes, and when a write has failed, tells it on `err` with its reason; true then.
    bool toldFailure(std::ostream& err);

private:
    void keepReason() {
        if (out_.bad() && !failed_) {
            failed_ = true;
            reason_ = errno;
        }
    }

    std::ostream& out_;
    bool failed_ = false;
    int reason_ = 0;
};

} // namespace tarnivo::cli
