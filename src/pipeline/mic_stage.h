// Where the microphone part of a request stands, which the worker tells the main window besides
// its seven notifications (for the calibration hint, the live prompt and the level bar). The
// request's report itself is the core's (core/request_report.h).
#pragma once

#include "core/request_report.h"

#include <QMetaType>

namespace tarnivo {

enum class MicStage {
    Calibrating, // the microphone is open and measures the room: the user should stay quiet
    Listening,   // waiting for the phrase and recording it: the user should speak now
    Sending,     // the phrase is recorded and on its way to the service: the microphone is done
    Done,        // the microphone part is over, whatever its outcome
};

} // namespace tarnivo

Q_DECLARE_METATYPE(tarnivo::MicStage)
