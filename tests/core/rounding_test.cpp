#include "core/number_text.h"
#include "core/rounding.h"

#include <gtest/gtest.h>

#include <gmpxx.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace tarnivo {
namespace {

TEST(RoundResult, RoundsTheExactValueOfTheDouble) {
    // 0.025 is stored just above its decimal value and goes up; 1.005 is stored just below and
    // goes down.
    const struct {
        double x;
        const char* rounded;
    } cases[] = {
        {2.675, "2.67"}, // stored just below 2.675
        {0.125, "0.12"}, // an exact tie goes to the even digit
        {0.375, "0.38"},
        {-0.125, "-0.12"},
        {2.5, "2.5"},
        {1.005, "1.0"},
        {0.015, "0.01"},
        {0.025, "0.03"},
        {-0.005, "-0.01"},
        {-0.001, "-0.0"},
        {0.3333333333333333, "0.33"},
        {1e+300, "1e+300"},
        {123456789.125, "123456789.12"},
        {4503599627370495.5, "4503599627370495.5"},
        {5e-324, "0.0"},
        {-0.0, "-0.0"},
        {HUGE_VAL, "inf"},
        {-HUGE_VAL, "-inf"},
        {std::nan(""), "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(RoundResult(c.x)), c.rounded) << NumberText(c.x);
    }
}

// The hundredths nearest to x (ties to even), worked out in exact rationals, then read back
// from their decimal text by strtod: the rounding that RoundResult must give, by other means.
double roundedByText(double x) {
    const mpq_class hundredfold = mpq_class(x) * 100;
    mpz_class whole = hundredfold.get_num() / hundredfold.get_den(); // towards zero
    const mpq_class rest = abs(hundredfold - mpq_class(whole));
    const int half = cmp(rest, mpq_class(1, 2));
    if (half > 0 || (half == 0 && mpz_odd_p(whole.get_mpz_t()))) {
        whole += sgn(hundredfold);
    }
    mpz_class magnitude = abs(whole);
    const std::string text = (x < 0 ? "-" : "") + mpz_class(magnitude / 100).get_str() + "." +
                             std::to_string(mpz_class(magnitude % 100).get_ui() + 100).substr(1);
    return std::strtod(text.c_str(), nullptr);
}

// Doubles of every size from far below a hundredth to 2^52, ties and near-ties among them,
// against the exact rounding.
TEST(RoundResult, AgreesWithExactRationalsAtEveryMagnitude) {
    std::mt19937_64 random(36);
    std::vector<double> values = {0.005, 0.015, 0.125, 1.005, 2.675, 0x1p52 - 0.5, 0x1p-60};
    for (int k = 0; k < 20000; ++k) {
        const double mantissa = std::uniform_real_distribution<double>(1.0, 2.0)(random);
        const int exponent = std::uniform_int_distribution<int>(-70, 51)(random);
        const double x = std::ldexp(mantissa, exponent);
        values.push_back(k % 2 == 0 ? x : -x);
        // A whole number of eighths or thousandths: many ties, and many of the nearest misses.
        values.push_back(static_cast<double>(random() % 100000000) / 8.0);
        values.push_back(static_cast<double>(random() % 100000000000) / 1000.0);
    }
    for (const double x : values) {
        const double rounded = RoundResult(x);
        EXPECT_EQ(rounded, roundedByText(x)) << NumberText(x);
        EXPECT_EQ(std::signbit(rounded), std::signbit(x)) << NumberText(x);
    }
}

} // namespace
} // namespace tarnivo
