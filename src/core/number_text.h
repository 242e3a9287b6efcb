// The one canonical text of a Number, and reading numbers back from text.
#pragma once

#include "number.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnivo {

// Whole numbers in plain decimal; doubles in their shortest round-trip digits, positional from
// 1e-4 to below 1e16 (always with a digit after the point), else in exponent form (1e+16);
// "inf", "-inf", "nan"; complex values as 2j or (1.5-2j).
std::string NumberText(const Number& n);
// The same text appended to `out`; a whole number's digits are written by GMP straight into it.
void appendNumberText(std::string& out, const Number& n);
void appendWholeText(std::string& out, const mpz_class& whole);

// The shortest digits that read back as a finite double `magnitude` >= 0, and the decimal
// exponent E of the first digit: magnitude = d1.d2...dn x 10^E. Zero is "0", exponent 0.
struct ShortestDigits {
    std::string digits;
    int exponent = 0;
};
ShortestDigits shortestDigits(double magnitude);

// The Number that a number text form denotes: the inverse of NumberText, so it also takes
// "inf", "-inf", "nan" and complex forms with such parts. Nothing for any other text.
std::optional<Number> parseNumberText(std::string_view text);

// A whole number from UTF-8 text made only of decimal digits of any script (leading zeros
// allowed). Fails on any other character, on empty text and past the size bound.
std::optional<mpz_class> readWhole(std::string_view utf8);

// A double from UTF-8 text of decimal digits of any script with exactly one "."; at least one
// digit. Correctly rounded; too large gives +infinity.
std::optional<double> readDouble(std::string_view utf8);

} // namespace tarnivo
