// The translator from a Bengali transcript to an expression text and its value.
#pragma once

#include "number.h"

#include <stop_token>
#include <string>
#include <string_view>
#include <variant>

namespace tarnivo {

// A calculation result: the expression text and its value (a double rounded to two places).
struct CalculationResult {
    std::string exp;
    Number res;
};

// An expression text was built but cannot be evaluated (5/0, sqrt(-4), *5).
struct NoResult {
    std::string exp;
};

// An operation failed while the expression text was being built (½, an index of zero, ...).
struct TranslationFailure {};

using Translation = std::variant<CalculationResult, NoResult, TranslationFailure>;

// A stop request (from any thread) ends the translation or the calculation under way with a
// translation failure or no result; the expression's work is bounded as EvaluateExp says.
Translation SpeechToExp(std::string_view text, const Number& prevResult, std::stop_token stop = {});

} // namespace tarnivo
