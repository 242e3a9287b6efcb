// What every recognition worker shares: made once at start-up, after the settings store and
// before the main window, and kept until the process ends. The main window hands it to each
// Quellix it creates; only one request runs at a time (the start button is disabled while one
// runs), so nothing here needs a lock.
#pragma once

#include "speech/microphone.h"
#include "speech/recogniser.h"
#include "speech/spoken_request.h"

#include <QString>

namespace tarnivo {

struct QuellixShared {
    // The one recogniser. Each request calibrates and listens with it, so its noise calibration
    // carries over from one request to the next.
    speech::Recogniser r;

    // Opens the microphone for one request: the system's default microphone; tests may put
    // a source of their own here.
    speech::SpokenRequest::SourceOpener openMicrophone = &speech::openDefaultMicrophone;

    // The one settings file of the process, set at start-up from the settings store. Every
    // worker, the main window and the settings dialog read it from here.
    QString settings_file;
};

} // namespace tarnivo
