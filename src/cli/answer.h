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
    std::optional<std::string> words;      // --words: the value in Bengali words

    bool ok() const { return outcome == Outcome::Result; }
};

Answer answerProblem(std::string_view transcript, const Number& prev);
Answer answerExpression(std::string_view text);

// Fills in answer.words for a result: the value in words that read back to it.
void addWords(Answer& answer);

// What standard output gets without --json: the result line, or nothing; with words, they
// follow on a line of their own.
std::string outputLine(const Answer& answer, bool ascii);

// What standard error gets: why there is no result, or nothing.
std::string errorMessage(const Answer& answer, bool ascii);

// The one JSON object of --json, without its line break.
std::string jsonLine(const Answer& answer);

} // namespace tarnivo::cli
