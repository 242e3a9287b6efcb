#include "rounding.h"

#include "number.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace tarnivo {

double RoundResult(double x) {
    if (!std::isfinite(x)) {
        return x;
    }
    // From 2^52 on every double is a whole number: nothing to round.
    if (std::fabs(x) >= 0x1p52) {
        return x;
    }
    // x = m * 2^e exactly, m a 53-bit integer; round 100*x = 100*m / 2^-e to a whole number.
    // A normal double's m and e are its own bits (frexp and ldexp cost two calls a result);
    // zero and the subnormals take them from frexp.
    const auto bits = std::bit_cast<std::uint64_t>(std::fabs(x));
    const auto biased = static_cast<int>(bits >> 52);
    std::uint64_t m = 0;
    int exponent = 0;
    if (biased != 0) {
        m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        exponent = biased - 1075;
    } else {
        const double fraction = std::frexp(std::fabs(x), &exponent);
        exponent -= 53;
        m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    }
    if (exponent >= 0) {
        return x; // a whole number already
    }
    // The same steps in 64 bits while 100*m (below 2^60) and the hundredths are exact: no
    // allocation for the values of everyday lines.
    const std::uint64_t scaled100 = m * 100;
    std::uint64_t hundredths = 0;
    if (-exponent < 62) {
        const int shift = -exponent;
        const std::uint64_t remainder = scaled100 & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        hundredths = scaled100 >> shift;
        if (remainder > half || (remainder == half && hundredths % 2 == 1)) {
            ++hundredths;
        }
    } // else 100*m / 2^-e is below a half: no hundredths
    if (hundredths <= (std::uint64_t{1} << 53)) {
        // Both exact as doubles, so the division rounds once, as the quotient's own rounding.
        return std::copysign(static_cast<double>(hundredths) / 100.0, x);
    }
    // Past 2^53 hundredths the quotient is rounded by GMP's arithmetic instead.
    mpz_class exact;
    mpz_import(exact.get_mpz_t(), 1, 1, sizeof hundredths, 0, 0, &hundredths);
    const double magnitude = *ratioToDouble(exact, mpz_class(100));
    return std::copysign(magnitude, x);
}

} // namespace tarnivo
