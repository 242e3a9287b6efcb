#include "arithmetic.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace tarnivo {

namespace {

using Result = Computed<Number>;
using R = FailureReason;

// ---- whole numbers -------------------------------------------------------------------------

Result boundedWhole(mpz_class n) {
    // The exact check on a finished value; the bit estimates below only spare the work of building
    // one that is hopelessly long.
    if (!withinWholeBound(n)) {
        return R::TooLarge;
    }
    return Number(std::move(n));
}

// Bits of a product or power past which the size bound is surely broken: decided before the
// (possibly huge) result is computed.
constexpr double kBitsSurelyTooLong = 3'321'930.0;

Result wholeMultiply(const mpz_class& a, const mpz_class& b) {
    const auto bits =
        static_cast<double>(mpz_sizeinbase(a.get_mpz_t(), 2) + mpz_sizeinbase(b.get_mpz_t(), 2));
    // A product has bits or bits - 1 bits, so the smaller count is tested: 4 * 4 adds 3 + 3 bits,
    // and 16 has 5. Zero is exempt because mpz_sizeinbase counts it as one bit, while a huge
    // number times 0 is still 0.
    if (bits - 1 > kBitsSurelyTooLong && a != 0 && b != 0) {
        return R::TooLarge;
    }
    return boundedWhole(a * b);
}

Result doublePower(double x, double y);

Result wholePower(const mpz_class& base, const mpz_class& exponent) {
    // A negative exponent leaves the whole numbers: 2 ** -1 becomes 0.5. Base 0 is refused inside
    // doublePower.
    if (exponent < 0) {
        const auto x = wholeToDouble(base);
        const auto y = wholeToDouble(exponent);
        if (!x || !y) {
            return R::DoubleOverflow;
        }
        return doublePower(*x, *y);
    }
    // Tested before base 0, so 0 ** 0 is 1. This and the next two cases also accept exponents too
    // big for unsigned long, since the answer does not grow.
    if (exponent == 0 || base == 1) {
        return Number(1);
    }
    if (base == 0) {
        return Number(0);
    }
    if (base == -1) {
        return Number(mpz_odd_p(exponent.get_mpz_t()) ? -1 : 1);
    }
    // Here |base| is at least 2, so an exponent beyond unsigned long could only give an impossibly
    // long number.
    if (!exponent.fits_ulong_p()) {
        return R::TooLarge;
    }
    const unsigned long e = exponent.get_ui();
    // log2|base| from its leading bits; the result has about e * log2|base| bits.
    long exp2 = 0;
    // The mantissa's magnitude lies in [0.5, 1), so a base too big for a double still has a usable
    // logarithm. For 10 it is 0.625 with exp2 = 4, giving 4 - 0.678 = 3.322; an exponent of 1000
    // then means about 3322 bits.
    const double mantissa = mpz_get_d_2exp(&exp2, base.get_mpz_t());
    const double log2Base = static_cast<double>(exp2) + std::log2(std::fabs(mantissa));
    if (static_cast<double>(e) * log2Base > kBitsSurelyTooLong) {
        return R::TooLarge;
    }
    mpz_class result;
    mpz_pow_ui(result.get_mpz_t(), base.get_mpz_t(), e);
    return boundedWhole(std::move(result));
}

// ---- doubles -------------------------------------------------------------------------------

bool isOddInteger(double y) {
    // fmod keeps the sign of y, so -3 leaves -1 and both signs are compared; 2.5 leaves 0.5 and is
    // not odd.
    return std::fmod(y, 2.0) == 1.0 || std::fmod(y, 2.0) == -1.0;
}

Result complexPower(Complex a, Complex c);

Result doublePower(double x, double y) {
    // The special cases run in a fixed order. A zero exponent gives 1 even for a NaN base, and
    // base 1 gives 1 even for a NaN exponent, so both are settled before NaN spreads.
    if (y == 0.0) {
        return Number(1.0);
    }
    if (std::isnan(x)) {
        return Number(x);
    }
    if (std::isnan(y)) {
        return Number(x == 1.0 ? 1.0 : y);
    }
    if (std::isinf(y)) {
        const double ax = std::fabs(x);
        if (ax == 1.0) {
            return Number(1.0);
        }
        // Infinity when the power grows, as in 2 ** inf or 0.5 ** -inf, otherwise 0. A zero base
        // with exponent -inf also ends here as infinity, ahead of the zero-base test below.
        return Number((ax > 1.0) == (y > 0.0) ? HUGE_VAL : 0.0);
    }
    if (std::isinf(x)) {
        // Only an odd whole exponent keeps the sign of an infinite base: (-inf) ** 3 is -inf, and
        // (-inf) ** -3 is -0.0.
        const bool odd = isOddInteger(y);
        if (y > 0.0) {
            return Number(odd ? x : std::fabs(x));
        }
        return Number(odd ? std::copysign(0.0, x) : 0.0);
    }
    if (x == 0.0) {
        if (y < 0.0) {
            return R::ZeroToNegativePower;
        }
        return Number(isOddInteger(y) ? x : 0.0);
    }
    // std::pow would give NaN for this pair, whereas the complex numbers have an answer.
    if (x < 0.0 && y != std::floor(y)) {
        return complexPower(Complex{x, 0.0}, Complex{y, 0.0});
    }
    const double r = std::pow(x, y);
    // Both operands are finite by now, so an infinity can only come from overflow.
    if (std::isinf(r)) {
        return R::DoubleOverflow;
    }
    return Number(r);
}

// Floored division as Python computes it: the remainder's sign follows the divisor.
double doubleFloorDivide(double a, double b) {
    // The caller has already refused b == 0. For -7 and 2, mod is -1 and div is -3; the signs of
    // mod and b differ, so div drops to -4.
    const double mod = std::fmod(a, b);
    double div = (a - mod) / b;
    if (mod != 0.0 && ((b < 0.0) != (mod < 0.0))) {
        div -= 1.0;
    }
    if (div == 0.0) {
        // Keeps the sign of a zero quotient: 0.0 divided by -2.0 gives -0.0.
        return std::copysign(0.0, a / b);
    }
    double floored = std::floor(div);
    // div should be whole but may carry a rounding error; one lying just under a whole number is
    // raised to it rather than floored a full step too low.
    if (div - floored > 0.5) {
        floored += 1.0;
    }
    return floored;
}

// ---- complex values ------------------------------------------------------------------------

Complex cAdd(Complex a, Complex b) {
    return {a.re + b.re, a.im + b.im};
}
Complex cSub(Complex a, Complex b) {
    return {a.re - b.re, a.im - b.im};
}
Complex cMul(Complex a, Complex b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// Smith's method; fails on a zero divisor.
std::optional<Complex> cDiv(Complex a, Complex b) {
    const double absRe = std::fabs(b.re);
    const double absIm = std::fabs(b.im);
    // Dividing by the larger part keeps |ratio| at or below 1 and avoids squaring the parts, which
    // could overflow. For 1 / 2i the second branch has ratio 0 and denom 2, giving -0.5i.
    if (absRe >= absIm) {
        if (absRe == 0.0) {
            return std::nullopt;
        }
        const double ratio = b.im / b.re;
        const double denom = b.re + b.im * ratio;
        return Complex{(a.re + a.im * ratio) / denom, (a.im - a.re * ratio) / denom};
    }
    if (absIm >= absRe) {
        const double ratio = b.re / b.im;
        const double denom = b.re * ratio + b.im;
        return Complex{(a.re * ratio + a.im) / denom, (a.im * ratio - a.re) / denom};
    }
    return Complex{NAN, NAN}; // a part of b is NaN
}

// Binary powering: square runs through x, x^2, x^4 and so on, and the set bits of n choose the
// factors. For n = 5 these are x and x^4. The mask > 0 test ends the loop if the shift drops the
// last bit.
Complex cPowUnsigned(Complex x, unsigned n) {
    Complex result{1.0, 0.0};
    Complex square = x;
    for (unsigned mask = 1; mask > 0 && n >= mask; mask <<= 1) {
        if (n & mask) {
            result = cMul(result, square);
        }
        square = cMul(square, square);
    }
    return result;
}

// cos(fl(pi) / 2), correctly rounded: fl(pi) is a little below pi, so it is not 0.
constexpr double kCosHalfPi = 0x1.1a62633145c07p-54;

Result complexPower(Complex a, Complex c) {
    Complex result;
    // Small whole exponents are multiplied out, which avoids the rounding of the polar form: i **
    // 2 comes to exactly -1. The limit of 100 also guarantees that the exponent fits an int.
    if (c.im == 0.0 && c.re == std::floor(c.re) && std::fabs(c.re) <= 100.0) {
        const int n = static_cast<int>(c.re);
        if (n >= 0) {
            result = cPowUnsigned(a, static_cast<unsigned>(n));
        } else {
            const auto inverse =
                cDiv(Complex{1.0, 0.0}, cPowUnsigned(a, static_cast<unsigned>(-n)));
            if (!inverse) { // the power is zero: a zero base, or one that underflowed
                return a.re == 0.0 && a.im == 0.0 ? R::ZeroToNegativePower : R::DoubleOverflow;
            }
            result = *inverse;
        }
    } else if (c.re == 0.0 && c.im == 0.0) {
        result = Complex{1.0, 0.0};
    } else if (a.re == 0.0 && a.im == 0.0) {
        // A zero base has a power here only for a positive real exponent, such as 0 ** 0.5 = 0.
        if (c.im != 0.0 || c.re < 0.0) {
            return R::ZeroToNegativePower;
        }
        result = Complex{0.0, 0.0};
    } else if (a.im == 0.0 && a.re < 0.0 && c.im == 0.0 && c.re == 0.5) {
        // The square root of a negative real: a quarter turn. cos and sin of the half of the
        // double nearest pi are known exactly, and some C libraries (mingw-w64's) miss them.
        const double length = std::pow(-a.re, 0.5);
        // copysign takes the side from a.im, so an imaginary part of -0.0 turns the root
        // downwards.
        result = Complex{length * kCosHalfPi, std::copysign(length, a.im)};
    } else {
        // Polar form: the modulus is raised to c.re and the angle multiplied by it. For (-8) **
        // (1/3) the length is 2 and the phase pi/3, giving about 1 + 1.732i. An imaginary exponent
        // part shrinks or stretches the length through the angle and turns the phase by the log of
        // the modulus.
        const double modulus = std::hypot(a.re, a.im);
        double length = std::pow(modulus, c.re);
        const double angle = std::atan2(a.im, a.re);
        double phase = angle * c.re;
        if (c.im != 0.0) {
            length /= std::exp(angle * c.im);
            phase += c.im * std::log(modulus);
        }
        result = Complex{length * std::cos(phase), length * std::sin(phase)};
    }
    if (std::isinf(result.re) || std::isinf(result.im)) {
        return R::DoubleOverflow;
    }
    return Number(result);
}

// ---- kind dispatch -------------------------------------------------------------------------

std::optional<double> toDouble(const Number& n) {
    if (n.isWhole()) {
        return wholeToDouble(n.whole());
    }
    return n.real();
}

std::optional<Complex> toComplex(const Number& n) {
    if (n.isComplex()) {
        return n.complex();
    }
    const auto d = toDouble(n);
    if (!d) {
        return std::nullopt;
    }
    return Complex{*d, 0.0};
}

enum class Op { Add, Subtract, Multiply, Divide, FloorDivide, Power };

Result onWholes(Op op, const mpz_class& a, const mpz_class& b) {
    switch (op) {
    case Op::Add:
        return boundedWhole(a + b);
    case Op::Subtract:
        return boundedWhole(a - b);
    case Op::Multiply:
        return wholeMultiply(a, b);
    case Op::Divide: {
        if (b == 0) {
            return R::DivisionByZero;
        }
        // Divides the whole numbers directly instead of converting each first, so operands too big
        // for a double can still have a quotient. The result is a double even when exact: 6 / 3 is
        // 2.0.
        const auto q = ratioToDouble(a, b);
        return q ? Result(Number(*q)) : Result(R::DoubleOverflow);
    }
    case Op::FloorDivide: {
        if (b == 0) {
            return R::DivisionByZero;
        }
        mpz_class q;
        // Rounds towards minus infinity, so -7 // 2 is -4, in step with doubleFloorDivide. The
        // quotient is never larger in magnitude than a, so no bound check follows.
        mpz_fdiv_q(q.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
        return Number(std::move(q));
    }
    case Op::Power:
        return wholePower(a, b);
    }
    return R::Malformed; // not reached
}

Result onDoubles(Op op, double a, double b) {
    switch (op) {
    case Op::Add:
        return Number(a + b);
    case Op::Subtract:
        return Number(a - b);
    case Op::Multiply:
        return Number(a * b);
    case Op::Divide:
        if (b == 0.0) {
            return R::DivisionByZero;
        }
        return Number(a / b);
    case Op::FloorDivide:
        if (b == 0.0) {
            return R::DivisionByZero;
        }
        return Number(doubleFloorDivide(a, b));
    case Op::Power:
        return doublePower(a, b);
    }
    return R::Malformed; // not reached
}

Result onComplex(Op op, Complex a, Complex b) {
    switch (op) {
    case Op::Add:
        return Number(cAdd(a, b));
    case Op::Subtract:
        return Number(cSub(a, b));
    case Op::Multiply:
        return Number(cMul(a, b));
    case Op::Divide: {
        const auto q = cDiv(a, b);
        return q ? Result(Number(*q)) : Result(R::DivisionByZero);
    }
    case Op::FloorDivide:
        return R::ComplexOperand;
    case Op::Power:
        return complexPower(a, b);
    }
    return R::Malformed; // not reached
}

Result binary(Op op, const Number& a, const Number& b) {
    // Two wholes must be caught first to stay exact; any other pairing goes through double, and a
    // whole too big for one fails there.
    if (a.isWhole() && b.isWhole()) {
        return onWholes(op, a.whole(), b.whole());
    }
    if (a.isComplex() || b.isComplex()) {
        const auto x = toComplex(a);
        const auto y = toComplex(b);
        if (!x || !y) {
            return R::DoubleOverflow;
        }
        return onComplex(op, *x, *y);
    }
    const auto x = toDouble(a);
    const auto y = toDouble(b);
    if (!x || !y) {
        return R::DoubleOverflow;
    }
    return onDoubles(op, *x, *y);
}

} // namespace

Computed<Number> add(const Number& a, const Number& b) {
    return binary(Op::Add, a, b);
}
Computed<Number> subtract(const Number& a, const Number& b) {
    return binary(Op::Subtract, a, b);
}
Computed<Number> multiply(const Number& a, const Number& b) {
    return binary(Op::Multiply, a, b);
}
Computed<Number> divide(const Number& a, const Number& b) {
    return binary(Op::Divide, a, b);
}
Computed<Number> floorDivide(const Number& a, const Number& b) {
    return binary(Op::FloorDivide, a, b);
}
Computed<Number> power(const Number& a, const Number& b) {
    return binary(Op::Power, a, b);
}

Number negate(const Number& a) {
    switch (a.kind()) {
    case Number::Kind::Whole:
        return Number(mpz_class(-a.whole()));
    case Number::Kind::Double:
        return Number(-a.real());
    case Number::Kind::Complex:
        return Number(Complex{-a.complex().re, -a.complex().im});
    }
    return a;
}

// Gives a double even for a perfect square: 9 becomes 3.0. A negative operand is refused here,
// although power with exponent 0.5 gives it a complex root.
Computed<Number> squareRoot(const Number& a) {
    if (a.isComplex()) {
        return R::ComplexOperand;
    }
    const auto x = toDouble(a);
    if (!x) {
        return R::DoubleOverflow;
    }
    if (*x < 0.0) {
        return R::NegativeRoot;
    }
    return Number(std::sqrt(*x));
}

namespace {

// The double that a real function takes, or why it has none.
Computed<double> realArgument(const Number& a) {
    if (a.isComplex()) {
        return R::ComplexFunction;
    }
    const auto x = toDouble(a);
    if (!x) {
        return R::DoubleOverflow;
    }
    return *x;
}

Result realFunction(const Number& a, double (*f)(double)) {
    const auto x = realArgument(a);
    if (!x) {
        return x.failure();
    }
    return Number(f(*x));
}

constexpr long double kLn2 = 0.693147180559945309417232121458176568L;
constexpr long double kLog10Of2 = 0.301029995663981195213738894724493027L;

// The logarithm of a positive whole number past the double range, as its binary exponent and
// mantissa: log(m * 2^e) = log(m) + e * log(2), in long double so that the sum keeps the
// double's digits (ln(10**400) is the double nearest to 921.03403719761827...).
double wholeLog(const mpz_class& n, long double logOf2) {
    long exponent = 0;
    const long double mantissa = mpz_get_d_2exp(&exponent, n.get_mpz_t());
    const long double logOfMantissa = logOf2 == kLn2 ? std::log(mantissa) : std::log10(mantissa);
    return static_cast<double>(logOfMantissa + static_cast<long double>(exponent) * logOf2);
}

// The natural logarithm of a positive number; a whole number of any size by its binary
// exponent, which loses nothing a double could hold.
Computed<double> positiveLog(const Number& a) {
    if (a.isWhole()) {
        if (sgn(a.whole()) <= 0) {
            return R::LogOfNonPositive;
        }
        if (const auto x = wholeToDouble(a.whole())) {
            return std::log(*x);
        }
        return wholeLog(a.whole(), kLn2);
    }
    const auto x = realArgument(a);
    if (!x) {
        return x.failure();
    }
    if (*x <= 0.0) { // -0.0 too: no logarithm, rather than C's -inf
        return R::LogOfNonPositive;
    }
    return std::log(*x);
}

// gcd and lcm of two whole numbers, by GMP.
Result wholePair(const Number& a, const Number& b, void (*f)(mpz_ptr, mpz_srcptr, mpz_srcptr)) {
    if (!a.isWhole() || !b.isWhole()) {
        return R::NotWhole;
    }
    mpz_class out;
    f(out.get_mpz_t(), a.whole().get_mpz_t(), b.whole().get_mpz_t());
    return boundedWhole(std::move(out));
}

// The largest n whose n! keeps within the size bound (it has 1,000,000 digits, 205023! has
// 1,000,005): a larger one is refused before GMP is asked.
constexpr unsigned long kLargestFactorial = 205'022;
static_assert(kMaxWholeDigits == 1'000'000, "kLargestFactorial follows the size bound");

} // namespace

Computed<Number> factorial(const Number& a) {
    if (!a.isWhole() || sgn(a.whole()) < 0) {
        return R::FactorialDomain;
    }
    if (a.whole() > kLargestFactorial) {
        return R::TooLarge;
    }
    mpz_class out;
    mpz_fac_ui(out.get_mpz_t(), a.whole().get_ui());
    return boundedWhole(std::move(out));
}

Computed<Number> greatestCommonDivisor(const Number& a, const Number& b) {
    return wholePair(a, b, mpz_gcd);
}

Computed<Number> leastCommonMultiple(const Number& a, const Number& b) {
    return wholePair(a, b, mpz_lcm);
}

Computed<Number> naturalLog(const Number& a) {
    const auto x = positiveLog(a);
    if (!x) {
        return x.failure();
    }
    return Number(*x);
}

Computed<Number> commonLog(const Number& a) {
    if (a.isComplex()) {
        return R::ComplexFunction;
    }
    // Powers of ten within the double range come out exact through log10 itself.
    if (const auto x = toDouble(a)) {
        if (*x <= 0.0) {
            return R::LogOfNonPositive;
        }
        return Number(std::log10(*x));
    }
    if (sgn(a.whole()) <= 0) {
        return R::LogOfNonPositive;
    }
    return Number(wholeLog(a.whole(), kLog10Of2));
}

Computed<Number> sine(const Number& a) {
    return realFunction(a, [](double x) { return std::sin(x); });
}

Computed<Number> cosine(const Number& a) {
    return realFunction(a, [](double x) { return std::cos(x); });
}

Computed<Number> tangent(const Number& a) {
    const auto x = realArgument(a);
    if (!x) {
        return x.failure();
    }
    // At 90° and its odd multiples the tangent has no value. The double nearest to such an
    // angle lies within a few units of its last place of the pole, and tan there gives a huge
    // number that says only how the angle was rounded (1.6e16 for 90°).
    const double nearPole =
        4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::abs(*x));
    if (std::abs(std::cos(*x)) <= nearPole) {
        return R::TangentUndefined;
    }
    return Number(std::tan(*x));
}

} // namespace tarnivo
