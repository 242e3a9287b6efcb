#include "ui/failure_lines.h"

#include "core/request_texts.h"
#include "speech/error_report.h"

#include <chrono>

namespace tarnivo {

// The lines are the core's rows (core/request_texts.h); these give them to the window.

QString microphoneLine(const speech::Error& error) {
    return QString::fromStdString(microphoneLine(speech::errorReport(error)));
}

QString noConnectionLine(ProbeFailure failure) {
    return QString::fromStdString(
        noConnectionLine(failure, std::chrono::duration<double>(kProbeTimeout).count()));
}

QString serviceFailureLine(const speech::Error& error) {
    return QString::fromStdString(serviceFailureLine(speech::errorReport(error)));
}

} // namespace tarnivo
