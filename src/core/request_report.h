// One request as one value: how it ended, its result or why there is none, the words it left
// out or did not understand, what the speech client and the connectivity probe reported, and
// the box the window is to show. The window, the typed problem line and tarnivo-calc all take
// their report from reportRequest(), so an outcome is told the same way everywhere.
#pragma once

#include "error_kind.h"
#include "failure.h"
#include "probe_failure.h"
#include "speech_to_exp.h"
#include "typed_problem.h"

#include <optional>
#include <string>

namespace tarnivo {

// What the speech client reported instead of a transcript, as codes the core holds; the client's
// own error converts to it (speech/error_report.h).
enum class SpeechErrorCode {
    NoMicrophone,    // no default input device, or it refused to open
    DeviceFailed,    // the audio device or file failed while being read
    BadAudioFile,    // a WAV file that is missing, not 16-bit PCM, truncated or empty
    NoPhraseStarted, // nobody spoke before the start time-out or the end of the audio
    NotUnderstood,   // the service answered, but understood no words in the speech
    ServiceFailed,   // the service was not reached, timed out, or answered with an error
    Cancelled,       // the caller asked to stop
};

enum class ServiceProblemCode {
    Other,
    NotFound,           // the service's name could not be looked up
    Refused,            // no connection: refused or no route
    NoConnectionInTime, // no connection within `seconds`
    TooSlow,            // no whole answer within `seconds`
    BrokeOff,           // the connection broke off before the answer was complete
    Insecure,           // no secure connection could be made
    HttpStatus,         // the service answered with the error `httpStatus`
    Unexpected,         // an answer that is not what the service sends
};

enum class DeviceProblemCode {
    Other,
    NoneFound,      // no default input device
    Busy,           // it would not open, as when another program holds it
    StoppedWorking, // it failed while recording
};

struct SpeechErrorReport {
    SpeechErrorCode code = SpeechErrorCode::ServiceFailed;
    std::string message; // the client's own sentence for the user, in English
    ServiceProblemCode service = ServiceProblemCode::Other;
    long httpStatus = 0;
    double seconds = 0; // the time that ended it, or with HTTP 429 when to try again
    DeviceProblemCode device = DeviceProblemCode::Other;
    std::string deviceName;
    // Once recognition has begun (the recording is on its way), a failure has no box.
    bool duringRecognition = false;
};

// How a request ended.
enum class RequestEnd {
    Result,             // a calculation result
    NoResult,           // the expression has no value ("MathError")
    NoConnection,       // the connectivity probe failed ("ConnectionError")
    NotUnderstood,      // the service understood no words
    ServiceFailed,      // the service could not be reached, answered with an error, or its
                        // address would not do
    NotACalculation,    // the words make no calculation (a translation failure)
    WordsNotUnderstood, // words that make any answer a guess
    NoSpeech,           // nobody spoke within the start time-out
    NoMicrophone,       // no microphone would open
    RecordingFailed,    // the device failed during the request
    Cancelled,          // the user stopped the request
    Refused,            // a typed problem refused before anything was calculated
    Internal,           // anything unforeseen
};

struct RequestReport {
    RequestEnd end = RequestEnd::Internal;
    std::optional<CalculationResult> result; // with Result
    // With NoResult: the expression that has no value, and with Malformed where it breaks.
    std::string exp;
    std::size_t position = 0;
    // With NoResult and NotACalculation: why.
    std::optional<FailureReason> reason;
    SkippedWords leftOut;       // the words left out (of a result, or of a problem without one)
    SkippedWords notUnderstood; // with WordsNotUnderstood: the words that make it a guess
    SkippedWords suggested;     // ... and the words a misheard one may have been
    std::string failureWord;    // with NotACalculation for MissingNumber: the operator word
    std::optional<TypedRefusal> refusal;          // with Refused
    std::optional<SpeechErrorReport> speechError; // what the speech client reported
    ProbeFailure probeFailure = ProbeFailure::None;
    std::optional<ErrorKind> box; // the message box the request asks for
    // Whether the window names the speech client's problem in its line (the service's and the
    // microphone's failures); other speech failures have a line of their own.
    bool speechLine = false;

    bool ok() const { return end == RequestEnd::Result; }
};

// What a request came to, stage by stage; the first that holds decides the report.
struct RequestFacts {
    bool cancelled = false;
    // Something unforeseen; `recognising` says whether recognition had begun (no box then).
    bool internal = false;
    bool recognising = false;
    bool badServiceAddress = false; // the service's address was refused before anything else
    ProbeFailure probeFailure = ProbeFailure::None;
    std::optional<SpeechErrorReport> speechError;
    // The translation of the transcript, or what became of a typed problem.
    std::optional<TypedOutcome> outcome;
};

RequestReport reportRequest(RequestFacts facts);
// A problem that was solved (spoken, heard or typed) without a speech client before it.
RequestReport reportRequest(Translation translation);
RequestReport reportRequest(TypedOutcome outcome);

} // namespace tarnivo
