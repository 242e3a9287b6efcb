// The expression language: literals, + - * / // **, signs, parentheses and sqrt(...).
#pragma once

#include "number.h"

#include <optional>
#include <string_view>

namespace tarnivo {

// The value of an expression text (UTF-8), or nothing when the text is not in the language or
// an operation in it fails. No state, no exceptions; any nesting depth.
std::optional<Number> EvaluateExp(std::string_view text);

} // namespace tarnivo
