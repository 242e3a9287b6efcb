// How tarnivo-calc answers one input: the text for standard output, or a message for
// standard error, and the new previous result.
#pragma once

#include "core/number.h"
#include "options.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnivo::cli {

struct Answer {
    bool ok = false;
    std::string out;             // a line for standard output (without its line break), or empty
    std::string error;           // a message for standard error, or empty
    std::optional<Number> value; // the value of a calculation result
};

Answer answerProblem(std::string_view transcript, const Number& prev, const Options& options);
Answer answerExpression(std::string_view text, const Options& options);

} // namespace tarnivo::cli
