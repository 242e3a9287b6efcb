// tarnivo-calc --audio FILE.wav and --listen: one spoken problem from a recording or from the
// default microphone, through the speech client's spoken request and the translator.
#pragma once

#include "options.h"

#include <iosfwd>

namespace tarnivo {
class KeyStore;
}

namespace tarnivo::cli {

// Runs the spoken request (options.wavFile, or the microphone with options.listen) at the
// service of TARNIVO_SPEECH_URL/TARNIVO_SPEECH_KEY, translates the transcript with
// options.prev, and prints the transcript and the result line (or one JSON object with --json)
// on `out`. Progress and errors go to `err`. Gives the exit status: 0 for a result, 1 for no
// result or a failure, 2 for options that do not fit.
// The key, where TARNIVO_SPEECH_KEY does not give one, is the one the desktop's keyring keeps
// for the chosen kind (the settings dialog put it there), else the kind's default.
int runAudioCommand(const Options& options, std::ostream& out, std::ostream& err);
// The same with `keys` for the keyring; for tests.
int runAudioCommand(const Options& options, std::ostream& out, std::ostream& err, KeyStore& keys);

} // namespace tarnivo::cli
