// Arithmetic between Numbers. Each operation gives a Number, or nothing when it fails
// (division by zero, an overflowing power, a whole number past the size bound, ...).
// A failure carries no reason: callers only tell success from failure.
#pragma once

#include "number.h"

#include <optional>

namespace tarnivo {

std::optional<Number> add(const Number& a, const Number& b);
std::optional<Number> subtract(const Number& a, const Number& b);
std::optional<Number> multiply(const Number& a, const Number& b);
std::optional<Number> divide(const Number& a, const Number& b);      // "/"
std::optional<Number> floorDivide(const Number& a, const Number& b); // "//"
std::optional<Number> power(const Number& a, const Number& b);       // "**"
Number negate(const Number& a);
std::optional<Number> squareRoot(const Number& a); // sqrt

} // namespace tarnivo
