/*
 * Checks rounding to two decimal places, decided by the binary value a double really holds and not
 * by its printed digits. Results are compared as text, which shows the sign of a zero and lets nan
 * match.
 */
#include "core/number_text.h"
#include "core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>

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

} // namespace
} // namespace tarnivo
