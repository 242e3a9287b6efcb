// tarnivo-calc --audio FILE.wav and --listen: one spoken problem from a recording or from the
// default microphone, through calibration, listening, the recognition service and the
// translator.
#pragma once

#include "options.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tarnivo::cli {

struct AudioOptions {
    std::optional<std::string> wavFile; // --audio FILE
    bool listen = false;                // --listen: the default microphone
    std::optional<double> phraseLimit;  // --limit S: cut the phrase after S seconds

    bool requested() const { return wavFile.has_value() || listen; }
};

// Takes --audio FILE, --listen and --limit S out of `args` (args[0] is the program), leaving
// the other arguments in order for parseOptions; the vector stays ended by a null pointer.
std::variant<AudioOptions, UsageError> takeAudioOptions(std::vector<char*>& args);

// The lines --help adds for these options.
extern const char* const kAudioHelpText;

// Calibrates for 3 s, listens (speech must start within 10 s; cut at the phrase limit),
// transcribes with the language "bn" at the service of TARNIVO_SPEECH_URL/TARNIVO_SPEECH_KEY,
// translates with the previous result of `options`, and prints the transcript and the result
// line (or one JSON object with --json) on `out`. Progress and errors go to `err`. Gives the
// exit status: 0 for a result, 1 for no result or a failure, 2 for options that do not fit.
int runAudioCommand(const AudioOptions& audio, const Options& options, std::ostream& out,
                    std::ostream& err);

} // namespace tarnivo::cli
