/*
 * Checks sums, powers, roots, logarithms, angle functions and whole-number functions over whole,
 * double and complex numbers, and the rounding of whole numbers and quotients to doubles. An
 * operation hands back a Computed<Number>, which holds either a number or the reason it failed,
 * and textOf turns both into one string so that value, kind and failure are compared in a single
 * step. The logarithms and angle functions are the exception: they are mostly held to a tolerance
 * instead of an exact text. Operands too large for built-in types are made exactly with GMP by
 * pow2 and pow10.
 */
#include "core/arithmetic.h"
#include "core/failure_text.h"
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace tarnivo {
namespace {

// Exact at any exponent, so the tests can step one unit either side of a rounding edge such as
// 2**1024, which no double can hold.
mpz_class pow2(unsigned long e) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 2, e);
    return p;
}

mpz_class pow10(unsigned long e) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, e);
    return p;
}

// The value's number text, or "fails: " and the code of the reason.
std::string textOf(const Computed<Number>& n) {
    // The number text shows the kind as well as the value: a whole five is "5" and a double two is
    // "2.0". The reason is read only when there is no number.
    return n ? NumberText(*n) : "fails: " + std::string(failureText(n.reason()).code);
}

TEST(WholeToDouble, NearestTiesToEvenAndTheOverflowEdge) {
    const mpz_class two53 = pow2(53);
    // From 2**53 to 2**54 doubles lie 2 apart, so ...993 is halfway between ...992 and ...994, and
    // ...995 halfway between ...994 and ...996. A tie goes to the neighbour with the even
    // significand, which is ...992 for the first and ...996 for the second.
    EXPECT_EQ(wholeToDouble(two53 + 1), 9007199254740992.0); // tie, down to even
    EXPECT_EQ(wholeToDouble(two53 + 3), 9007199254740996.0); // tie, up to even
    EXPECT_EQ(wholeToDouble(-(two53 + 3)), -9007199254740996.0);
    // DBL_MAX is 2**1024 - 2**971 and the doubles below it are 2**971 apart, so the midpoint to
    // the next step is 2**1024 - 2**970. One less than the midpoint still rounds down to DBL_MAX;
    // the midpoint itself would round to 2**1024, and so there is no result.
    EXPECT_EQ(wholeToDouble(pow2(1024) - pow2(971)), DBL_MAX);
    EXPECT_EQ(wholeToDouble(pow2(1024) - pow2(970) - 1), DBL_MAX);
    EXPECT_FALSE(wholeToDouble(pow2(1024) - pow2(970)));
    EXPECT_FALSE(wholeToDouble(-(pow2(1024) - pow2(970))));
    EXPECT_FALSE(wholeToDouble(pow10(400)));
}

TEST(RatioToDouble, CorrectlyRoundedQuotients) {
    // Both operands here, and 1e20 in the next row, are exact doubles, so the built-in division is
    // itself correctly rounded and can serve as the expected value.
    EXPECT_EQ(ratioToDouble(1, 3), 1.0 / 3);
    EXPECT_EQ(ratioToDouble(pow10(20), 3), 1e20 / 3);
    // 2**-1074 is the smallest subnormal, printed as 5e-324.
    EXPECT_EQ(ratioToDouble(1, pow2(1074)), 5e-324);
    EXPECT_EQ(ratioToDouble(1, pow2(1075)), 0.0); // half the smallest subnormal: tie to even
    // This is 0.75 times the smallest subnormal, past the halfway point, so it rounds up and not
    // to zero.
    EXPECT_EQ(ratioToDouble(3, pow2(1076)), 5e-324);
    // The quotient is 1.5 * 2**-1021 plus 2**-2044. The denominator is past the double range, and
    // the tiny excess must not disturb the last bit.
    EXPECT_EQ(ratioToDouble(pow2(1022) * 3 + 1, pow2(2044)), 0x1.8p-1021);
    // The sign bit is tested because -0.0 == 0.0 would hide a lost sign. Here the quotient
    // underflows to zero; in the next row a whole zero takes its sign from the denominator alone.
    EXPECT_TRUE(std::signbit(*ratioToDouble(-1, pow10(400))));
    EXPECT_TRUE(std::signbit(*ratioToDouble(0, -5)));
    // 10**400 / 10**399 is exactly 10 although neither operand is a double
    EXPECT_EQ(ratioToDouble(pow10(400), pow10(399)), 10.0);
    EXPECT_FALSE(ratioToDouble(pow10(400), 3));
}

// The operations run while the table is being built, before the first row is compared; the name is
// there to identify a failing row.
struct OpCase {
    const char* name;
    Computed<Number> result;
    const char* expected; // number text, or "fails: " and the reason's code
};

TEST(Arithmetic, KindsAndSpecialValues) {
    const double inf = HUGE_VAL;
    const double nan = std::nan("");
    // Whole operands are spelled out as Number, while bare doubles and Complex values convert at
    // the call, so each row shows which kinds meet.
    const Number w2(2), w3(3);
    // Overflow depends on the operation: a double product goes quietly to inf, while a power of
    // finite operands fails, and a power too small for a double is plain 0.0. Floor division
    // rounds towards minus infinity, so -7 // 2 is -3.5 taken down to -4.
    const OpCase cases[] = {
        {"whole + whole stays whole", add(w2, w3), "5"},
        {"whole / whole is a double", divide(Number(6), w3), "2.0"},
        {"whole // negative floors", floorDivide(Number(-7), w2), "-4"},
        {"whole // 0", floorDivide(w2, Number(0)), "fails: division-by-zero"},
        {"2 ** -1", power(w2, Number(-1)), "0.5"},
        {"0 ** -1", power(Number(0), Number(-1)), "fails: zero-negative-power"},
        {"2 ** -10000", power(w2, Number(-10000)), "0.0"},
        {"whole + huge whole to double", add(Number(pow10(400)), 1.5), "fails: double-overflow"},
        {"7.5 // 2", floorDivide(7.5, w2), "3.0"},
        {"-7.5 // 2", floorDivide(-7.5, w2), "-4.0"},
        {"0.0 // -3.0", floorDivide(0.0, -3.0), "-0.0"},
        {"1.0 // -0.0", floorDivide(1.0, -0.0), "fails: division-by-zero"},
        {"inf // 2", floorDivide(inf, w2), "nan"},
        {"1e308 * 10 overflows quietly", multiply(1e308, Number(10)), "inf"},
        {"inf - inf", subtract(inf, inf), "nan"},
        {"0 * inf", multiply(0.0, inf), "nan"},
        {"nan ** 0", power(nan, Number(0)), "1.0"},
        {"1.0 ** nan", power(1.0, nan), "1.0"},
        {"-1.0 ** inf", power(-1.0, inf), "1.0"},
        {"0.5 ** -inf", power(0.5, -inf), "inf"},
        {"2.0 ** -inf", power(2.0, -inf), "0.0"},
        {"-inf ** 3", power(-inf, Number(3)), "-inf"},
        {"-inf ** -3", power(-inf, Number(-3)), "-0.0"},
        {"-inf ** 2", power(-inf, Number(2)), "inf"},
        {"0.0 ** -inf", power(0.0, -inf), "inf"},
        {"-0.0 ** -1.5", power(-0.0, -1.5), "fails: zero-negative-power"},
        {"-0.0 ** 3", power(-0.0, Number(3)), "-0.0"},
        {"-0.0 ** 0.5", power(-0.0, 0.5), "0.0"},
        {"(-2.0) ** 2 stays a double", power(-2.0, Number(2)), "4.0"},
        {"10.0 ** 400 overflows", power(10.0, Number(400)), "fails: double-overflow"},
        {"(-2.0) ** 0.5", power(-2.0, 0.5), "(8.659560562354934e-17+1.4142135623730951j)"},
        // Square roots of negative reals: the real part is the length times cos(fl(pi)/2) on
        // every platform, whatever its C library's cos gives near pi/2.
        {"(-4) ** 0.5", power(Number(-4), 0.5), "(1.2246467991473532e-16+2j)"},
        {"(-3) ** 0.5", power(Number(-3), 0.5), "(1.0605752387249068e-16+1.7320508075688772j)"},
        {"(-0.01) ** 0.5", power(-0.01, 0.5), "(6.123233995736766e-18+0.1j)"},
        {"(-1e300) ** 0.5", power(-1e300, 0.5), "(6.123233995736766e+133+1e+150j)"},
        {"(-5e-324) ** 0.5", power(-5e-324, 0.5),
         "(1.3610471939168368e-178+2.2227587494850775e-162j)"},
        {"(-2-0j) ** 0.5 takes the lower root", power(Complex{-2, -0.0}, 0.5),
         "(8.659560562354934e-17-1.4142135623730951j)"},
        {"(-8.0) ** (1/3)", power(-8.0, 1.0 / 3), "(1.0000000000000002+1.7320508075688772j)"},
        {"sqrt(-0.0)", squareRoot(-0.0), "-0.0"},
        {"sqrt(4)", squareRoot(Number(4)), "2.0"},
        {"sqrt(inf)", squareRoot(inf), "inf"},
        {"sqrt(nan)", squareRoot(nan), "nan"},
        {"sqrt(-1)", squareRoot(Number(-1)), "fails: negative-root"},
        {"sqrt(2j)", squareRoot(Complex{0, 2}), "fails: complex-operand"},
        {"sqrt(10**400)", squareRoot(Number(pow10(400))), "fails: double-overflow"},
        {"(1+2j) * 2", multiply(Complex{1, 2}, w2), "(2+4j)"},
        {"(1+2j) / 0", divide(Complex{1, 2}, Number(0)), "fails: division-by-zero"},
        {"(1+2j) / (3-4j)", divide(Complex{1, 2}, Complex{3, -4}), "(-0.2+0.4j)"},
        {"1 / (nan+1j)", divide(w2, Complex{nan, 1}), "(nan+nanj)"},
        {"(1+1j) ** 2", power(Complex{1, 1}, w2), "2j"},
        {"(1+1j) ** -2", power(Complex{1, 1}, Number(-2)), "-0.5j"},
        {"0j ** -1", power(Complex{0, 0}, Number(-1)), "fails: zero-negative-power"},
        {"0j ** 0.5", power(Complex{0, 0}, 0.5), "0j"},
        {"0j ** 1j", power(Complex{0, 0}, Complex{0, 1}), "fails: zero-negative-power"},
        {"(1e-200+0j) ** -2: the power underflows, its inverse overflows",
         power(Complex{1e-200, 0}, Number(-2)), "fails: double-overflow"},
        {"2 ** -(10**400)", power(w2, Number(mpz_class(-pow10(400)))), "fails: double-overflow"},
        {"10 ** (10**30)", power(Number(10), Number(pow10(30))), "fails: too-large"},
        {"2j ** 0j", power(Complex{0, 2}, Complex{0, 0}), "(1+0j)"},
        {"1j ** 1j", power(Complex{0, 1}, Complex{0, 1}), "(0.20787957635076193+0j)"},
        {"(1e200+0j) ** 2 overflows", power(Complex{1e200, 0}, w2), "fails: double-overflow"},
        {"(1e200+1e200j) ** 2 has no infinite part", power(Complex{1e200, 1e200}, w2),
         "(nan+nanj)"},
        {"(1+2j) // 2", floorDivide(Complex{1, 2}, w2), "fails: complex-operand"},
        {"-(0.0)", negate(0.0), "-0.0"},
        {"-(1+2j)", negate(Complex{1, 2}), "(-1-2j)"},
    };
    for (const auto& c : cases) {
        // Comparing texts lets nan match nan and tells -0.0 from 0.0; comparing the doubles would
        // do the opposite in both cases.
        EXPECT_EQ(textOf(c.result), c.expected) << c.name;
    }
}

TEST(Arithmetic, ZeroTest) {
    EXPECT_TRUE(Number(0).isZero());
    EXPECT_TRUE(Number(-0.0).isZero());
    EXPECT_TRUE(Number(Complex{0.0, -0.0}).isZero());
    // Only a true zero of either sign counts. A nan is not zero, a complex number needs both parts
    // zero, and the smallest subnormal is still a value.
    EXPECT_FALSE(Number(std::nan("")).isZero());
    EXPECT_FALSE(Number(Complex{0.0, 1e-300}).isZero());
    EXPECT_FALSE(Number(5e-324).isZero());
}

// Whole numbers are exact up to a million digits; beyond, the operation fails, and it is refused
// before the huge result is computed.
TEST(Arithmetic, SizeBoundOfWholeNumbers) {
    const Number ten(10);
    const auto largest = power(ten, Number(999999)); // a one and 999999 zeros: 1e6 digits
    // The result is dereferenced below, so the test has to stop here if the power failed.
    ASSERT_TRUE(largest);
    EXPECT_EQ(mpz_sizeinbase(largest->whole().get_mpz_t(), 10), 1000000u);
    const std::string tooLarge = "fails: too-large";
    EXPECT_EQ(textOf(power(ten, Number(1000000))), tooLarge);
    EXPECT_EQ(textOf(multiply(*largest, ten)), tooLarge);
    // The largest whole number of a million digits; one more makes 10**1000000, which has 1000001
    // digits.
    const Number allNines(mpz_class(pow10(1000000) - 1));
    EXPECT_EQ(textOf(add(allNines, Number(1))), tooLarge);
    // The bound is on the digits, not the sign, so it holds equally on the negative side.
    EXPECT_EQ(textOf(subtract(Number(mpz_class(-allNines.whole())), Number(1))), tooLarge);
    // The operands' sizes alone would allow for a carry into one more digit; a sum that really
    // stays within the bound must still be given.
    EXPECT_TRUE(add(allNines, Number(0)));
    EXPECT_EQ(textOf(power(Number(9), Number(387420489))), tooLarge); // 9**9**9
    EXPECT_EQ(textOf(power(ten, Number(pow10(10)))), tooLarge);
    // The product is 10**1999998, almost twice the allowed digits.
    EXPECT_EQ(textOf(multiply(*largest, *largest)), tooLarge);
    // bases whose powers never grow are fine with any exponent
    EXPECT_EQ(textOf(power(Number(1), Number(pow10(1000)))), "1");
    // The exponent fits no machine integer, yet its being odd must still decide the sign.
    EXPECT_EQ(textOf(power(Number(-1), Number(pow10(1000) + 1))), "-1");
    EXPECT_EQ(textOf(power(Number(0), Number(pow10(1000)))), "0");
    EXPECT_EQ(textOf(power(Number(0), Number(0))), "1");
}

// The logarithms and angle functions are the C library's, whose last bit may differ between
// platforms: each is within two units in the last place of the true value.
TEST(RealFunctions, CloseToTheTrueValues) {
    const struct {
        Computed<Number> (*f)(const Number&);
        double x;
        // The function's value at the exact double x, not at the number x stands near: the double
        // 2.718281828459045 is slightly below e, so its logarithm is slightly below 1.
        long double truth;
    } cases[] = {
        {naturalLog, 2.0, 0.693147180559945309417L},
        {naturalLog, 2.718281828459045, 0.999999999999999946818L},
        {naturalLog, 1e-300, -690.775527898213705180L},
        {commonLog, 2.0, 0.301029995663981195214L},
        {commonLog, 0.01, -1.99999999999999999096L},
        {commonLog, 12345.678, 4.09151494550920127056L},
        {sine, 1.0, 0.841470984807896506653L},
        {sine, -0.5, -0.479425538604203000273L},
        {cosine, 1.0, 0.540302305868139717401L},
        {cosine, 3.141592653589793, -1.0L},
        {tangent, 1.0, 1.55740772465490223051L},
        {tangent, 0.7853981633974483, 0.999999999999999938768L},
    };
    for (const auto& c : cases) {
        const auto value = c.f(Number(c.x));
        ASSERT_TRUE(value) << c.x;
        ASSERT_TRUE(value->isDouble()) << c.x;
        const double truth = static_cast<double>(c.truth);
        // The gap from the true value's size to the next double up. Absolute values are used
        // because stepping from -1.0 towards infinity would give the smaller gap on the inner
        // side. For a truth of 1.0 the gap is 2**-52, so an error of about 4.4e-16 is allowed.
        const double ulp = std::nextafter(std::fabs(truth), INFINITY) - std::fabs(truth);
        EXPECT_LE(std::fabs(value->real() - truth), 2 * ulp) << c.x << " gives " << value->real();
    }
    // A whole argument is taken as its double; a whole number past the double range by its
    // size, not refused.
    EXPECT_EQ(textOf(sine(Number(0))), "0.0");
    EXPECT_EQ(textOf(commonLog(Number(pow10(400)))), "400.0");
    // 10**22 is the largest power of ten that is exactly a double, and its logarithm must come out
    // exact.
    EXPECT_EQ(textOf(commonLog(Number(pow10(22)))), "22.0");
    EXPECT_EQ(textOf(sine(Number(pow10(400)))), "fails: double-overflow");
}

// gcd and lcm by GMP, never negative; factorials exact up to the size bound.
TEST(WholeFunctions, ExactAndBounded) {
    // 10**30 is 2**30 * 5**30, so the only factor shared with 2**100 is 2**30.
    EXPECT_EQ(textOf(greatestCommonDivisor(Number(pow2(100)), Number(pow10(30)))),
              NumberText(Number(pow2(30))));
    EXPECT_EQ(textOf(leastCommonMultiple(Number(-21), Number(6))), "42");
    EXPECT_EQ(textOf(greatestCommonDivisor(Number(0), Number(-5))), "5");
    // The kind decides, not the value: 4.0 is refused although it has no fraction, as 3.0 is by
    // the factorial below.
    EXPECT_EQ(textOf(greatestCommonDivisor(Number(4.0), Number(2))), "fails: not-whole");
    EXPECT_EQ(textOf(factorial(Number(0))), "1");
    // 21! is the first factorial past 64 bits.
    EXPECT_EQ(textOf(factorial(Number(21))), "51090942171709440000");
    EXPECT_EQ(textOf(factorial(Number(-1))), "fails: factorial-domain");
    EXPECT_EQ(textOf(factorial(Number(3.0))), "fails: factorial-domain");
    // 205023! has just over a million digits. The next argument is itself past any machine integer
    // and must be refused for its size, not wrapped round to a small one.
    EXPECT_EQ(textOf(factorial(Number(205023))), "fails: too-large");
    EXPECT_EQ(textOf(factorial(Number(pow10(30)))), "fails: too-large");
}

} // namespace
} // namespace tarnivo
