// Standard output as the commands write their answers to it. A write that fails keeps the
// system's reason from the moment it failed: whatever runs after it may change errno before the
// failure is told.
#pragma once

#include <cerrno>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace tarnivo::cli {

// Tells on `err` that reading or writing failed: the message, and the system's reason when
// there is one (`reason` is an errno value, 0 for none).
void tellStreamFailure(std::ostream& err, std::string_view message, int reason);

// Short writes are gathered and handed to the stream some kilobytes at a time: a write to an
// ostream costs more than the line of --json it carries. Whatever else goes to the stream, and
// every flush, hands on what is gathered first, so the order stays as written.
class AnswersOutput {
public:
    explicit AnswersOutput(std::ostream& out) : out_(out) {}
    AnswersOutput(const AnswersOutput&) = delete;
    AnswersOutput& operator=(const AnswersOutput&) = delete;
    ~AnswersOutput() { handOn(); }

    template <class T> AnswersOutput& operator<<(const T& value) {
        handOn();
        errno = 0;
        out_ << value;
        keepReason();
        return *this;
    }

    void write(const char* bytes, std::streamsize count) {
        const auto size = static_cast<std::size_t>(count);
        if (gathered_.size() + size > kGatherBytes) {
            handOn();
        }
        if (size >= kGatherBytes) { // a long piece goes on as it is, not copied
            writeThrough(bytes, count);
            return;
        }
        gathered_.append(bytes, size);
    }

    // Lets `add` append a piece straight to the gathered bytes: a line made apart would be
    // copied in once more. Should `add` throw, the bytes are as they were before it.
    template <class Add> void append(Add&& add) {
        const std::size_t before = gathered_.size();
        try {
            add(gathered_);
        } catch (...) {
            gathered_.resize(before);
            throw;
        }
        if (gathered_.size() >= kGatherBytes) {
            handOn();
        }
    }

    void flush() {
        handOn();
        errno = 0;
        out_.flush();
        keepReason();
    }

    // Flushes, and when a write has failed, tells it on `err` with its reason; true then.
    bool toldFailure(std::ostream& err);

private:
    static constexpr std::size_t kGatherBytes = 16 * 1024;

    void writeThrough(const char* bytes, std::streamsize count) {
        errno = 0;
        out_.write(bytes, count);
        keepReason();
    }
    void handOn() {
        if (!gathered_.empty()) {
            writeThrough(gathered_.data(), static_cast<std::streamsize>(gathered_.size()));
            gathered_.clear();
        }
    }
    void keepReason() {
        if (out_.bad() && !failed_) {
            failed_ = true;
            reason_ = errno;
        }
    }

    std::ostream& out_;
    std::string gathered_; // written, not yet handed to the stream
    bool failed_ = false;
    int reason_ = 0;
};

} // namespace tarnivo::cli
