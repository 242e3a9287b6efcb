/*
 * Checks the line that shows an expression with its value, in Bengali and in English digits. Short
 * results go through resultLine and are compared with lines written out by hand. Large powers of
 * seven go through writeResultLine, whose pieces are collected, joined and compared with the same
 * line converted in one go, so that test checks the splitting rather than the digits.
 */
#include "core/result_line.h"

#include "core/conversions.h"
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tarnivo {
namespace {

// The type of the literal given for value decides the kind of Number, and so the text: 4.0 is
// shown as "4.0", 4 as "4".
struct Case {
    std::string exp;
    Number value;
    std::string bengali;
    std::string english;
};

TEST(ResultLine, ExpressionEqualsValueInEitherDigits) {
    const Case cases[] = {
        {"2500*3", 7500, "\u09E8\u09EB\u09E6\u09E6\u00D7\u09E9=\u09ED\u09EB\u09E6\u09E6",
         "2500\u00D73=7500"},
        {"2/3", 0.67, "\u09E8\u00F7\u09E9=\u09E6.\u09EC\u09ED", "2\u00F73=0.67"},
        // the kind shows: a double keeps its ".0", a whole number has none
        {"sqrt(16)", 4.0, "\u221A(\u09E7\u09EC)=\u09EA.\u09E6", "\u221A(16)=4.0"},
        {"2**2", 4, "\u09E8^\u09E8=\u09EA", "2^2=4"},
        {"5-8", -3, "\u09EB-\u09EE=-\u09E9", "5-8=-3"},
        {"-0.001", -0.0, "-\u09E6.\u09E6\u09E6\u09E7=-\u09E6.\u09E6", "-0.001=-0.0"},
        // an exponent keeps its Latin "e" and sign
        {"10**20/3", 3.333333333333333e+19,
         "\u09E7\u09E6^\u09E8\u09E6\u00F7\u09E9=\u09E9.\u09E9\u09E9\u09E9\u09E9\u09E9\u09E9\u09E9"
         "\u09E9\u09E9\u09E9\u09E9\u09E9\u09E9\u09E9\u09E9e+\u09E7\u09EF",
         "10^20\u00F73=3.333333333333333e+19"},
        {"1e308*10", std::numeric_limits<double>::infinity(),
         "\u09E7e\u09E9\u09E6\u09EE\u00D7\u09E7\u09E6=inf", "1e308\u00D710=inf"},
        {"(1.5-2j)*1", Complex{1.5, -2.0},
         "(\u09E7.\u09EB-\u09E8j)\u00D7\u09E7=(\u09E7.\u09EB-\u09E8j)", "(1.5-2j)\u00D71=(1.5-2j)"},
    };
    for (const auto& c : cases) {
        const CalculationResult result{c.exp, c.value};
        EXPECT_EQ(resultLine(result, true), c.bengali) << c.exp;
        EXPECT_EQ(resultLine(result, false), c.english) << c.exp;
    }
}

// A value of many digits goes out in blocks converted one by one; joined, they are the line
// converted whole, whatever digit or sign stands at a block's edge.
TEST(ResultLine, LongValuesGoOutInBlocksThatJoinToTheLine) {
    for (const unsigned long exponent : {1000ul, 150000ul, 400000ul}) {
        for (const bool negative : {false, true}) {
            mpz_class whole;
            // The base is unsigned, so the sign is put on afterwards. A leading minus also moves
            // each digit of the value one place along the line.
            mpz_ui_pow_ui(whole.get_mpz_t(), 7, exponent);
            if (negative) {
                whole = -whole;
            }
            const Number value(whole);
            for (const bool bangla : {true, false}) {
                std::vector<std::string> pieces;
                writeResultLine("7**" + std::to_string(exponent), value, bangla,
                                [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
                std::string joined;
                for (const auto& piece : pieces) {
                    joined += piece;
                }
                const std::string line = "7**" + std::to_string(exponent) + "=" + NumberText(value);
                EXPECT_EQ(joined, bangla ? BengalizeNumber(line) : EnglishPresentable(line));
                // Joining alone would pass if nothing were ever split. 7**1000 has 846 digits and
                // must come as one piece; 7**150000 has 126765 and must come as several, so a
                // block size outside that range fails here.
                EXPECT_EQ(pieces.size() > 1, exponent > 1000) << exponent;
            }
        }
    }
}

} // namespace
} // namespace tarnivo
