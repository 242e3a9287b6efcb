/*
 * Lets std::from_chars do the reading and steps in only when the value is out of range. That
 * report does not say whether the number was too large or too small, so the text itself is
 * examined to choose between infinity and zero.
 */
#include "decimal_parse.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tarnivo {

namespace {

// The decimal exponent of the first significant digit, saturated far outside the double
// range: only its sign matters once the exact reading has reported an out-of-range value.
long long significantExponent(std::string_view text) {
    const std::size_t ePos = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, ePos);
    long long exponent = 0;
    if (ePos != std::string_view::npos) {
        std::size_t k = ePos + 1;
        bool negative = false;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
            negative = text[k] == '-';
            ++k;
        }
        for (; k < text.size(); ++k) {
            // Capped at every digit, so an exponent of any length cannot overflow the sum.
            exponent = std::min<long long>(exponent * 10 + (text[k] - '0'), INT64_C(1) << 40);
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos) {
        // In "1234" the first digit stands for thousands, giving 4 - 0 - 1 = 3.
        return exponent + static_cast<long long>(whole.size() - firstNonZero) - 1;
    }
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    const std::size_t firstInFraction = fraction.find_first_not_of('0');
    // "0.00012" has three zeros first, giving -3 - 1 = -4. A non-zero digit must exist, since zero
    // is never out of range.
    return exponent - static_cast<long long>(firstInFraction) - 1;
}

} // namespace

double parseDecimal(std::string_view text) {
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        return significantExponent(text) > 0 ? HUGE_VAL : 0.0;
    }
    return value;
}

} // namespace tarnivo
