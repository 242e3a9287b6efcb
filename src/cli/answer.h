// The answer to one input of tarnivo-calc as a value, and the three forms it is printed in:
// the result line, the message for standard error, and the JSON object.
#pragma once

#include "core/number.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnivo::cli {

enum class Outcome {
    Result,             // a value
    NoResult,           // the words made an expression that cannot be calculated
    TranslationFailure, // the words make no expression
    Failure,            // --expression: not a valid expression, or it cannot be calculated
    SpeechFailure,      // --audio/--listen: no transcript
};

struct Answer {
    Outcome outcome = Outcome::Failure;
    bool expressionInput = false;          // the input was an expression text (--expression)
    std::string exp;                       // the expression text, when there is one
    std::optional<Number> value;           // with Outcome::Result
    std::optional<std::string> transcript; // a spoken problem: what the service heard
    std::string speechError;               // with Outcome::SpeechFailure: the kind's name
    std::string speechMessage;             // ... and the message for the user

    bool ok() const { return outcome == Outcome::Result; }
};

Answer answerProblem(std::string_view transcript, const Number& prev);
Answer answerExpression(std::string_view text);

// What standard output gets without --json: the result line, or nothing.
std::string outputLine(const Answer& answer, bool ascii);

// What standard error gets: why there is no result, or nothing.
std::string errorMessage(const Answer& answer, bool ascii);

// The one JSON object of --json, without its line break.
std::string jsonLine(const Answer& answer);

} // namespace tarnivo::cli
