// The command line of tarnivo-calc.
#pragma once

#include "core/number.h"

#include <string>
#include <variant>
#include <vector>

namespace tarnivo::cli {

struct Options {
    bool ascii = false;      // ASCII digits and display symbols instead of Bengali digits
    bool chain = false;      // each result becomes the previous result of the next line
    bool expression = false; // inputs are expression texts, evaluated without translation
    bool json = false;       // one JSON object per input
    bool help = false;
    Number prev{0};                 // the previous result, recalled by "উত্তর"
    std::vector<std::string> texts; // problems given as arguments; none: read standard input
};

struct UsageError {
    std::string message;
};

std::variant<Options, UsageError> parseOptions(int argc, char** argv);

extern const char* const kHelpText;

} // namespace tarnivo::cli
