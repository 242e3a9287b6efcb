// What every recognition worker shares: made once at start-up, after the settings store and
// before the main window, and kept until the process ends. The main window hands it to each
// Quellix it creates; only one request runs at a time (the start button is disabled while one
// runs), so nothing here needs a lock.
#pragma once

#include "speech/audio_source.h"
#include "speech/microphone.h"
#include "speech/recogniser.h"
#include "speech/result.h"

#include <QString>

#include <functional>
#include <memory>

namespace tarnivo {

struct QuellixShared {
    using MicrophoneOpener = std::function<speech::Result<std::unique_ptr<speech::AudioSource>>()>;

    // The one recogniser. Each request calibrates and listens with it, so its noise calibration
    // carries over from one request to the next.
    speech::Recogniser r;

    // Opens the microphone for one request: the system's default microphone; tests may put
    // a source of their own here.
    MicrophoneOpener openMicrophone = &speech::openDefaultMicrophone;

    // The settings file each request reads; empty means the store's settingsFile().
    QString settings_file;
};

} // namespace tarnivo
