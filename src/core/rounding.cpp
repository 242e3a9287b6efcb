#include "rounding.h"

#include "number.h"

#include <cmath>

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
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(x), &exponent);
    exponent -= 53;
    mpz_class scaled(std::ldexp(fraction, 53)); // exact: a whole number below 2^53
    scaled *= 100;
    mpz_class hundredths;
    if (exponent >= 0) {
        hundredths = scaled << static_cast<mp_bitcnt_t>(exponent);
    } else {
        const auto shift = static_cast<mp_bitcnt_t>(-exponent);
        mpz_class remainder;
        mpz_fdiv_q_2exp(hundredths.get_mpz_t(), scaled.get_mpz_t(), shift);
        mpz_fdiv_r_2exp(remainder.get_mpz_t(), scaled.get_mpz_t(), shift);
        // Compare the remainder with half of 2^shift: above rounds up, a tie goes to even.
        remainder <<= 1;
        mpz_class one(1);
        const int half = cmp(remainder, mpz_class(one << shift));
        if (half > 0 || (half == 0 && mpz_odd_p(hundredths.get_mpz_t()))) {
            ++hundredths;
        }
    }
    const double magnitude = *ratioToDouble(hundredths, mpz_class(100));
    return std::copysign(magnitude, x);
}

} // namespace tarnivo
