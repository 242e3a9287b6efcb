// The translator from a Bengali transcript to an expression text and its value.
#pragma once

#include "number.h"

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

Translation SpeechToExp(std::string_view text, const Number& prevResult);

} // namespace tarnivo
