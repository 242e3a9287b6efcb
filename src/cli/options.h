// The command line of tarnivo-calc, parsed from one table of options.
#pragma once

#include "core/number.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarnivo::cli {

struct Options {
    bool ascii = false;      // ASCII digits and display symbols instead of Bengali digits
    bool chain = false;      // each result becomes the previous result of the next line
    bool expression = false; // inputs are expression texts, evaluated without translation
    bool typed = false;      // inputs are typed problems, solved as the window's problem line does
    bool json = false;       // one JSON object per input
    bool words = false;      // the value in Bengali words too
    bool help = false;
    bool version = false;
    Number prev{0}; // the previous result, recalled by "উত্তর"
    // The problem given as arguments, its words joined by blanks; none: read standard input.
    std::vector<std::string> texts;

    // A spoken problem (only when the speech client is built).
    std::optional<std::string> wavFile;    // --audio FILE
    bool listen = false;                   // --listen: the default microphone
    std::optional<double> phraseLimit;     // --limit S: cut the phrase after S seconds
    bool say = false;                      // --say: each result read aloud
    std::optional<std::string> service;    // --service web|cloud|openai
    std::optional<std::string> serviceUrl; // --service-url: the service's address

    bool fromSound() const { return wavFile.has_value() || listen; }
};

struct UsageError {
    std::string message;
};

// The arguments after the program's name. Every argument that is no option or option value is a
// word of the one problem; one that starts with "-" (but "-" itself) must be an option, up to
// "--", after which every argument is a word. An option's value is taken as it stands, even when
// it begins with "-".
std::variant<Options, UsageError> parseOptions(std::span<const std::string_view> args);
std::variant<Options, UsageError> parseOptions(int argc, char** argv);

// The combinations that do not fit, for options built in code as well as parsed ones.
std::optional<UsageError> checkOptions(const Options& options);

// "tarnivo-calc (Tarnivo) VERSION", for --version.
std::string versionText();

// The help text for the options this build has.
std::string helpText();

} // namespace tarnivo::cli
