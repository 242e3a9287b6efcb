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
    const mpz_class hundredths =
        exponent >= 0 ? mpz_class(scaled << static_cast<mp_bitcnt_t>(exponent))
                      : roundHalfEven(scaled, mpz_class(1) << static_cast<mp_bitcnt_t>(-exponent));
    const double magnitude = *ratioToDouble(hundredths, mpz_class(100));
    return std::copysign(magnitude, x);
}

} // namespace tarnivo
