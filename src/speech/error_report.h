// The speech client's error as the core's request report holds it. Header only, for the
// callers that use both (the worker and tarnivo-calc): the client itself knows nothing of the
// core.
#pragma once

#include "core/request_report.h"
#include "speech/result.h"

#include <utility>

namespace tarnivo::speech {

// Maps the client's error kind to the report's own code. The switch names the enumerators one by
// one and has no default label, so a compiler that checks enum switches can point out an
// enumerator added later without a case here.
inline SpeechErrorCode errorCode(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::NoMicrophone:
        return SpeechErrorCode::NoMicrophone;
    case ErrorKind::DeviceFailed:
        return SpeechErrorCode::DeviceFailed;
    case ErrorKind::BadAudioFile:
        return SpeechErrorCode::BadAudioFile;
    case ErrorKind::NoPhraseStarted:
        return SpeechErrorCode::NoPhraseStarted;
    case ErrorKind::NotUnderstood:
        return SpeechErrorCode::NotUnderstood;
    case ErrorKind::ServiceFailed:
        return SpeechErrorCode::ServiceFailed;
    case ErrorKind::Cancelled:
        return SpeechErrorCode::Cancelled;
    }
    // Reached only by a value that matches no case; it is then reported as a service failure, so
    // the function returns a code for any input.
    return SpeechErrorCode::ServiceFailed;
}

// Has the same shape as errorCode. errorReport calls it for every error, whatever its kind, so a
// microphone error also gets a service code from its problem field.
inline ServiceProblemCode problemCode(ServiceProblem problem) {
    switch (problem) {
    case ServiceProblem::Other:
        return ServiceProblemCode::Other;
    case ServiceProblem::NotFound:
        return ServiceProblemCode::NotFound;
    case ServiceProblem::Refused:
        return ServiceProblemCode::Refused;
    case ServiceProblem::NoConnectionInTime:
        return ServiceProblemCode::NoConnectionInTime;
    case ServiceProblem::TooSlow:
        return ServiceProblemCode::TooSlow;
    case ServiceProblem::BrokeOff:
        return ServiceProblemCode::BrokeOff;
    case ServiceProblem::Insecure:
        return ServiceProblemCode::Insecure;
    case ServiceProblem::HttpStatus:
        return ServiceProblemCode::HttpStatus;
    case ServiceProblem::Unexpected:
        return ServiceProblemCode::Unexpected;
    }
    // A value without a case falls back to the unspecific code.
    return ServiceProblemCode::Other;
}

inline DeviceProblemCode deviceCode(DeviceProblem problem) {
    switch (problem) {
    case DeviceProblem::Other:
        return DeviceProblemCode::Other;
    case DeviceProblem::NoneFound:
        return DeviceProblemCode::NoneFound;
    case DeviceProblem::Busy:
        return DeviceProblemCode::Busy;
    case DeviceProblem::StoppedWorking:
        return DeviceProblemCode::StoppedWorking;
    }
    return DeviceProblemCode::Other;
}

// `duringRecognition`: the recording was already on its way to the service.
inline SpeechErrorReport errorReport(Error error, bool duringRecognition = false) {
    // The enums go through the three mapping functions, while the status and the seconds are
    // copied unchanged.
    SpeechErrorReport report;
    report.code = errorCode(error.kind);
    // `error` is this function's own copy, so its strings can be moved out; neither may be read
    // from it afterwards.
    report.message = std::move(error.message);
    report.service = problemCode(error.problem);
    report.httpStatus = error.httpStatus;
    report.seconds = error.seconds;
    report.device = deviceCode(error.deviceProblem);
    report.deviceName = std::move(error.deviceName);
    report.duringRecognition = duringRecognition;
    return report;
}

} // namespace tarnivo::speech
