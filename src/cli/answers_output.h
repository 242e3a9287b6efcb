// Standard output as the commands write their answers to it. A write that fails keeps the
// system's reason from the moment it failed: whatever runs after it may change errno before the
// failure is told.
#pragma once

#include <cerrno>
#include <ostream>
#include <string_view>

namespace tarnivo::cli {

// Tells on `err` that reading or writing failed: the message, and the system's reason when
// there is one (`reason` is an errno value, 0 for none).
void tellStreamFailure(std::ostream& err, std::string_view message, int reason);

class AnswersOutput {
public:
    explicit AnswersOutput(std::ostream& out) : out_(out) {}

    template <class T> AnswersOutput& operator<<(const T& value) {
        errno = 0;
        out_ << value;
        keepReason();
        return *this;
    }

    void write(const char* bytes, std::streamsize count) {
        errno = 0;
        out_.write(bytes, count);
        keepReason();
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
