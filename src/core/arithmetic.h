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
// n!, of a whole number from 0 up; refused before the work when it would pass the size bound.
Computed<Number> factorial(const Number& a);
// Of two whole numbers, never negative; gcd(0,0) is 0, and lcm with 0 is 0.
Computed<Number> greatestCommonDivisor(const Number& a, const Number& b); // gcd(a,b)
Computed<Number> leastCommonMultiple(const Number& a, const Number& b);   // lcm(a,b)
// Logarithms of a positive number, as doubles; a whole number past the double range is taken
// exactly by its binary exponent, so ln(10**400) is 921.03...
Computed<Number> naturalLog(const Number& a); // ln
Computed<Number> commonLog(const Number& a);  // log10
// Of an angle in radians, as doubles (C99 sin, cos, tan).
Computed<Number> sine(const Number& a);    // sin
Computed<Number> cosine(const Number& a);  // cos
Computed<Number> tangent(const Number& a); // tan

} // namespace tarnivo
