// The result pane's lines for requests that failed before a calculation, as QStrings for the
// settings dialog's trial and the windows: what went wrong with the connection or the speech
// service, in plain Bengali, and what the user can do. The words are the core's rows.
#pragma once

#include "pipeline/connection_probe.h"
#include "speech/result.h"

#include <QString>

namespace tarnivo {

// No connection before recording: the internet could not be reached and why, and that a
// problem can still be typed in the line below.
QString noConnectionLine(ProbeFailure failure);

// The speech service failed: refused, not found, too slow (after how long), an HTTP error
// (the key refused, too many requests, the service's own trouble), or an answer it cannot read.
QString serviceFailureLine(const speech::Error& error);

// The microphone failed: none found, it would not open (another program may hold it), or it
// stopped while recording; named where its name is known.
QString microphoneLine(const speech::Error& error);

} // namespace tarnivo
