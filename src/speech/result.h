// Outcomes of the speech-to-text client as values: a result or an error that a user can read.
// Nothing in src/speech throws across its interface.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tarnivo::speech {

enum class ErrorKind {
    NoMicrophone,    // no default input device, or it refused to open
    DeviceFailed,    // the audio device or file failed while being read
    BadAudioFile,    // a WAV file that is missing, not 16-bit PCM, truncated or empty
    NoPhraseStarted, // nobody spoke before the start time-out or the end of the audio
    NotUnderstood,   // the service answered, but understood no words in the speech
    ServiceFailed,   // the service was not reached, timed out, or answered with an error or garbage
    Cancelled,       // the caller asked to stop; nothing more was read or sent
};

// What went wrong with the speech service, where it can be told apart: the window words it.
enum class ServiceProblem {
    Other,
    NotFound,           // the service's name could not be looked up
    Refused,            // no connection: refused or no route
    NoConnectionInTime, // no connection within `seconds`
    TooSlow,            // no whole answer within `seconds`
    BrokeOff,           // the connection broke off before the answer was complete
    Insecure,           // no secure connection could be made
    HttpStatus,         // the service answered with the error `httpStatus`
    Unexpected,         // an answer that is not what the service sends (too large, garbled)
};

// What went wrong with the microphone, where it can be told apart.
enum class DeviceProblem {
    Other,
    NoneFound,      // no default input device
    Busy,           // it would not open, as when another program holds it
    StoppedWorking, // it failed while recording
};

struct Error {
    ErrorKind kind;
    std::string message; // one or two sentences for the user; never holds the service key
    ServiceProblem problem = ServiceProblem::Other; // with ServiceFailed
    long httpStatus = 0;                            // with ServiceProblem::HttpStatus
    double seconds = 0; // with NoConnectionInTime and TooSlow; with HttpStatus, when to try again
    DeviceProblem deviceProblem = DeviceProblem::Other; // with NoMicrophone and DeviceFailed
    std::string deviceName = {};                        // the microphone's name, where known
};

// Either a value or an Error.
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }

    // Only when !ok().
    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

// Success without a value, or an Error.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only when !ok().
    const Error& error() const { return *error_; }

private:
    std::optional<Error> error_;
};

using Status = Result<void>;

} // namespace tarnivo::speech
