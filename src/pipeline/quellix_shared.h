// What every recognition worker shares: made once at start-up, after the settings store and
// before the main window, and kept until the process ends. The main window hands it to each
// Quellix it creates; only one request runs at a time (the start button is disabled while one
// runs), so nothing here needs a lock.
#pragma once

#include "core/number.h"
#include "core/speech_to_exp.h"
#include "settings/key_store.h"
#include "speech/microphone.h"
#include "speech/recogniser.h"
#include "speech/spoken_request.h"

#include <QString>

#include <functional>
#include <memory>
#include <stop_token>
#include <string_view>

namespace tarnivo {

struct QuellixShared {
    // The one recogniser. Each request calibrates and listens with it, so its noise calibration
    // carries over from one request to the next.
    speech::Recogniser r;

    // Opens the microphone for one request: the system's default microphone; tests may put
    // a source of their own here.
    speech::SpokenRequest::SourceOpener openMicrophone = &speech::openDefaultMicrophone;

    // Makes the transcript into a calculation: SpeechToExp; tests may put outcomes of their own
    // here, such as words left out.
    using Translator = std::function<Translation(std::string_view, const Number&, std::stop_token)>;
    Translator translate = [](std::string_view text, const Number& prev, std::stop_token stop) {
        return SpeechToExp(text, prev, std::move(stop));
    };

    // The one settings file of the process, set at start-up from the settings store. Every
    // worker, the main window and the settings dialog read it from here.
    QString settings_file;

    // Where the user's own service key is kept when the desktop has a keyring: the program's
    // store; tests put one in memory here.
    std::shared_ptr<KeyStore> keys = defaultKeyStore();
};

} // namespace tarnivo
