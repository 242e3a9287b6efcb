#include "number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tarnivo {

namespace {

// 2^3321928 < 10^1000000 < 2^3321929: the bit lengths that decide the bound without digits.
constexpr std::size_t kSafeBits = 3'321'928;

const mpz_class& firstWholeTooLong() {
    static const mpz_class limit = [] {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), 10, kMaxWholeDigits);
        return p;
    }();
    return limit;
}

bool sameDouble(double a, double b) {
    if (std::isnan(a) && std::isnan(b)) {
        return true;
    }
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

bool Number::isZero() const {
    switch (kind()) {
    case Kind::Whole:
        return whole() == 0;
    case Kind::Double:
        return real() == 0.0;
    case Kind::Complex:
        return complex().re == 0.0 && complex().im == 0.0;
    }
    return false;
}

bool operator==(const Number& a, const Number& b) {
    if (a.kind() != b.kind()) {
        return false;
    }
    switch (a.kind()) {
    case Number::Kind::Whole:
        return a.whole() == b.whole();
    case Number::Kind::Double:
        return sameDouble(a.real(), b.real());
    case Number::Kind::Complex:
        return sameDouble(a.complex().re, b.complex().re) &&
               sameDouble(a.complex().im, b.complex().im);
    }
    return false;
}

bool withinWholeBound(const mpz_class& n) {
    const std::size_t bits = mpz_sizeinbase(n.get_mpz_t(), 2);
    if (bits <= kSafeBits) {
        return true;
    }
    if (bits > kSafeBits + 1) {
        return false;
    }
    return mpz_cmpabs(n.get_mpz_t(), firstWholeTooLong().get_mpz_t()) < 0;
}

std::optional<double> ratioToDouble(const mpz_class& num, const mpz_class& den) {
    const bool negative = (sgn(num) < 0) != (sgn(den) < 0);
    if (num == 0) {
        return negative ? -0.0 : 0.0;
    }
    // Both exact as doubles: IEEE division rounds the true quotient once, ties to even, and a
    // quotient of such whole numbers is neither subnormal nor infinite.
    constexpr std::size_t kExactBits = 53;
    if (mpz_sizeinbase(num.get_mpz_t(), 2) <= kExactBits &&
        mpz_sizeinbase(den.get_mpz_t(), 2) <= kExactBits) {
        return num.get_d() / den.get_d();
    }
    mpz_class a = abs(num);
    mpz_class b = abs(den);
    // Bit counts in 64 bits: long has 32 on Windows.
    const auto na = static_cast<std::int64_t>(mpz_sizeinbase(a.get_mpz_t(), 2));
    const auto nb = static_cast<std::int64_t>(mpz_sizeinbase(b.get_mpz_t(), 2));
    const std::int64_t d = na - nb;
    // 2^(d-1) < a/b < 2^(d+1): far outside the double range there is nothing to compute.
    if (d > 1025) {
        return std::nullopt;
    }
    if (d < -1100) {
        return negative ? -0.0 : 0.0;
    }
    // e = floor(log2(a/b)).
    const int order = d >= 0 ? cmp(a, mpz_class(b << static_cast<mp_bitcnt_t>(d)))
                             : cmp(mpz_class(a << static_cast<mp_bitcnt_t>(-d)), b);
    const std::int64_t e = order >= 0 ? d : d - 1;
    // Round a/b to a multiple of 2^u, the spacing of doubles at this magnitude (subnormals
    // included), so there is one rounding only.
    const std::int64_t u = std::max<std::int64_t>(e - 52, -1074);
    if (u < 0) {
        a <<= static_cast<mp_bitcnt_t>(-u);
    } else {
        b <<= static_cast<mp_bitcnt_t>(u);
    }
    const mpz_class q = roundHalfEven(a, b);
    // q <= 2^53, so it converts exactly; ldexp scales without a second rounding.
    const double magnitude = std::ldexp(q.get_d(), static_cast<int>(u));
    if (std::isinf(magnitude)) {
        return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}

mpz_class roundHalfEven(const mpz_class& num, const mpz_class& den) {
    if (num.fits_ulong_p() && den.fits_ulong_p()) {
        const unsigned long n = num.get_ui();
        const unsigned long d = den.get_ui();
        unsigned long q = n / d;
        const unsigned long r = n % d;
        // r against d - r rather than 2r against d, which could overflow.
        if (r > d - r || (r == d - r && q % 2 == 1)) {
            ++q;
        }
        return mpz_class(q);
    }
    mpz_class q;
    mpz_class r;
    mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    // Twice the remainder against the divisor: above half rounds up, a tie goes to even.
    r <<= 1;
    const int half = cmp(r, den);
    if (half > 0 || (half == 0 && mpz_odd_p(q.get_mpz_t()))) {
        ++q;
    }
    return q;
}

std::optional<double> wholeToDouble(const mpz_class& n) {
    if (mpz_sizeinbase(n.get_mpz_t(), 2) <= 53) {
        return n.get_d(); // exact
    }
    static const mpz_class one(1);
    return ratioToDouble(n, one);
}

} // namespace tarnivo
