// tarnivo-calc --audio FILE.wav and --listen: one spoken problem from a recording or from the
// default microphone, through the speech client's spoken request and the translator.
#pragma once

#include "options.h"

#include <iosfwd>

namespace tarnivo::cli {

// Runs the spoken request (options.wavFile, or the microphone with options.listen) at the
// service of TARNIVO_SPEECH_URL/TARNIVO_SPEECH_KEY, translates the transcript with
// options.prev, and prints the transcript and the result line (or one JSON object with --json)
// on `out`. Progress and errors go to `err`. Gives the exit status: 0 for a result, 1 for no
// result or a failure, 2 for options that do not fit.
int runAudioCommand(const Options& options, std::ostream& out, std::ostream& err);

} // namespace tarnivo::cli
