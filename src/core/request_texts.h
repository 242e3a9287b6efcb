// The words for what the speech client, the connectivity probe and the typed problem line can
// report, as rows like failure_text.h: a stable ASCII code for programs (tarnivo-calc --json),
// the Bengali line the window shows, and English words where tarnivo-calc says them. The lines with
// a number or a name in them take it where "%1" and "%2" stand.
#pragma once

#include "request_report.h"
#include "typed_problem.h"

#include <span>
#include <string>
#include <string_view>

namespace tarnivo {

// The speech client's failure kinds.
struct SpeechErrorText {
    SpeechErrorCode code;
    std::string_view name;    // stable, lower-case ASCII: "no-microphone"
    std::string_view bengali; // the line when nothing more particular is known
};
const SpeechErrorText& speechErrorText(SpeechErrorCode code);
std::span<const SpeechErrorText> speechErrorTexts();

// The lines for the speech service's problems, one per case the user is told apart.
enum class ServiceLine {
    Other,
    NotFound,
    Refused,
    NoConnectionInTime, // %1: seconds
    TooSlow,            // %1: seconds
    BrokeOff,
    Insecure,
    KeyRefused,          // HTTP 401 or 403; %2: the status
    TooManyRequestsWait, // HTTP 429 with a time to wait; %1: seconds, %2: the status
    TooManyRequests,     // HTTP 429; %2: the status
    ServiceTrouble,      // HTTP 5xx; %2: the status
    RequestRefused,      // any other HTTP status; %2: the status
    Unexpected,
};
struct ServiceLineText {
    ServiceLine line;
    std::string_view code;
    std::string_view bengali;
    bool typeInstead; // nothing can be heard now: the window adds that a problem can be typed
};
std::span<const ServiceLineText> serviceLineTexts();
ServiceLine serviceLineFor(const SpeechErrorReport& error);

// The lines for the microphone's problems.
struct DeviceLineText {
    DeviceProblemCode problem;
    std::string_view code;
    std::string_view bengali; // %1: the device's name and a blank, or nothing
    bool typeInstead;
};
std::span<const DeviceLineText> deviceLineTexts();

// Why the probe found no connection: the part of the line in parentheses, empty where the
// description alone tells (%1: the probe's time-out in seconds).
struct ProbeFailureText {
    ProbeFailure failure;
    std::string_view code;
    std::string_view bengali;
};
const ProbeFailureText& probeFailureText(ProbeFailure failure);
std::span<const ProbeFailureText> probeFailureTexts();

// A typed problem refused before anything is calculated.
struct TypedRefusalText {
    TypedRefusal reason;
    std::string_view code;    // "too-long"
    std::string_view bengali; // the window's line
    std::string_view status;  // the window's status: what ended it, in short
    std::string_view message; // tarnivo-calc's message
};
const TypedRefusalText& typedRefusalText(TypedRefusal reason);
std::span<const TypedRefusalText> typedRefusalTexts();

// The whole lines, in UTF-8 with Bengali digits.
// No connection before recording: why, and that a problem can still be typed in the problem
// line above the result pane.
std::string noConnectionLine(ProbeFailure failure, double timeoutSeconds);
// The speech service failed: which of the service lines, with its numbers.
std::string serviceFailureLine(const SpeechErrorReport& error);
// The microphone failed, named where its name is known.
std::string microphoneLine(const SpeechErrorReport& error);
// What the speech client reported, in the window's line for its kind: the service's and the
// microphone's add, where nothing can be heard now, that a problem can still be typed above.
std::string speechErrorLine(const SpeechErrorReport& error);

} // namespace tarnivo
