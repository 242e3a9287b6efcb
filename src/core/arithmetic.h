// Arithmetic between Numbers. Each operation gives a Number, or the reason it has none
// (a division by zero, an overflowing power, a whole number past the size bound, ...).
#pragma once

#include "failure.h"
#include "number.h"

namespace tarnivo {

Computed<Number> add(const Number& a, const Number& b);
Computed<Number> subtract(const Number& a, const Number& b);
Computed<Number> multiply(const Number& a, const Number& b);
Computed<Number> divide(const Number& a, const Number& b);      // "/"
Computed<Number> floorDivide(const Number& a, const Number& b); // "//"
Computed<Number> power(const Number& a, const Number& b);       // "**"
Number negate(const Number& a);
Computed<Number> squareRoot(const Number& a); // sqrt

} // namespace tarnivo
