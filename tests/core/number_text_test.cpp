/*
 * Checks numbers and their texts in both directions: values to canonical text, that text back to a
 * value, and strings of digits to wholes and doubles. Round trips go through parseNumberText,
 * which accepts inf and nan, and through EvaluateExp, which refuses them. The search for shortest
 * digits is compared with std::to_chars over many generated doubles and their neighbours.
 */
#include "core/expression.h"
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace tarnivo {
namespace {

struct TextCase {
    Number value;
    std::string text;
};

TEST(NumberText, CanonicalForms) {
    const double inf = std::numeric_limits<double>::infinity();
    // The text tells the kinds apart: a whole zero is 0, a double 0.0 and a complex one 0j. Inside
    // a complex number the parts drop a trailing .0, and a real part of positive zero is left out,
    // while a negative zero is kept: (-0+2j).
    const TextCase cases[] = {
        {Number(mpz_class("12345678901234567890")), "12345678901234567890"},
        {Number(mpz_class("-42")), "-42"},
        {Number(0), "0"},
        {4.0, "4.0"},
        {2003.5, "2003.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {1e20 / 3, "3.333333333333333e+19"},
        {std::ldexp(1.0, 63), "9.223372036854776e+18"},
        {5e-324, "5e-324"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        // the switch between positional and exponent form
        {9999999999999998.0, "9999999999999998.0"},
        {1000000000000000.0, "1000000000000000.0"},
        {1e16, "1e+16"},
        {0.0001, "0.0001"},
        {0.00015, "0.00015"},
        {9.999e-05, "9.999e-05"},
        {1e-05, "1e-05"},
        {-1.5e300, "-1.5e+300"},
        {1e100, "1e+100"},
        {inf, "inf"},
        {-inf, "-inf"},
        {std::nan(""), "nan"},
        {Complex{0.0, 0.0}, "0j"},
        {Complex{0.0, -0.0}, "-0j"},
        {Complex{0.0, 2.0}, "2j"},
        {Complex{1.0, 2.0}, "(1+2j)"},
        {Complex{1.5, -2.0}, "(1.5-2j)"},
        {Complex{-0.0, 2.0}, "(-0+2j)"},
        {Complex{1e16, 0.5}, "(1e+16+0.5j)"},
        {Complex{1.0, std::nan("")}, "(1+nanj)"},
        {Complex{1.0, -inf}, "(1-infj)"},
        {Complex{0.10024047601897793, -0.9949632390030743},
         "(0.10024047601897793-0.9949632390030743j)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value), c.text);
        const auto back = parseNumberText(c.text);
        ASSERT_TRUE(back) << c.text;
        // For the nan rows to pass, Number's == has to treat one NaN as equal to another, unlike
        // == on doubles.
        EXPECT_TRUE(*back == c.value) << c.text << " reads back as " << NumberText(*back);
    }
}

// The text of a finite value is an expression that gives the value back, up to a zero's sign.
TEST(NumberText, EvaluatesBackToTheSameValue) {
    const Number values[] = {Number(mpz_class("-98765432109876543210")),
                             2.5,
                             -1e-05,
                             1e+16,
                             5e-324,
                             1.7976931348623157e308,
                             0.1,
                             Complex{0.5, -2.0},
                             Complex{0.0, 3.0},
                             Complex{-1e-300, 1e300}};
    for (const auto& v : values) {
        const std::string text = NumberText(v);
        // Some of these texts are worked rather than just read: (0.5-2j) subtracts 2j from 0.5,
        // and -1e-05 is a sign before a literal.
        const auto back = EvaluateExp(text);
        ASSERT_TRUE(back) << text;
        // Comparing texts checks the kind as well as the value.
        EXPECT_EQ(NumberText(*back), text);
    }
    for (const char* name : {"inf", "-inf", "nan", "(1+nanj)"}) {
        const auto value = EvaluateExp(name);
        // The reason is read only once the evaluation is known to have failed.
        ASSERT_FALSE(value) << name;
        EXPECT_EQ(value.reason(), FailureReason::InfinityOrNaN) << name;
    }
}

// The shortest digits that read back, as to_chars gives them: the digits without a point and
// the exponent of the first.
ShortestDigits toCharsDigits(double magnitude) {
    ShortestDigits out;
    // The longest shortest form of a positive double has 17 digits, a point and an exponent such
    // as e-308, so 64 characters are ample and the error code is not looked at.
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
    const char* e = buffer;
    // Scientific format always writes an exponent, so the loop is sure to meet an e. For 25.0 the
    // buffer holds 2.5e+01, which gives the digits 25 and the exponent 1.
    for (; *e != 'e'; ++e) {
        if (*e != '.') {
            out.digits += *e;
        }
    }
    // from_chars accepts a minus but no plus, so a plus is stepped over: e+01 is read from 01, and
    // e-05 from -05.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, out.exponent);
    return out;
}

// Decimals of few digits are found without to_chars: they, the doubles beside them (whose
// shortest digits are long) and the values where the short way stops (m near 2^50, 17
// decimals) give what to_chars gives.
TEST(NumberText, ShortestDigitsOfShortDecimalsAndTheirNeighbours) {
    std::vector<double> values;
    // 1125899906842624 is 2^50, listed with the wholes on either side of it; 9007199254740991 is
    // 2^53 - 1.
    for (const double m :
         {1.0, 3.0, 5.0, 25.0, 99.0, 125.0, 4096.0, 123456789.0, 999999999999999.0,
          1125899906842623.0, 1125899906842624.0, 1125899906842625.0, 9007199254740991.0}) {
        // Going to 20 decimals passes the 17 at which the short way stops.
        for (int k = 0; k <= 20; ++k) {
            values.push_back(m / std::pow(10.0, k));
            values.push_back(m * std::pow(10.0, k));
        }
    }
    for (int k = 0; k < 5000; ++k) {
        values.push_back(k / 100.0);
        // Fractions over 1024 are exact in binary, while most of the reciprocals below are not and
        // need many digits.
        values.push_back(k / 1024.0);
        values.push_back(1.0 / (k + 1));
    }
    // The loop runs over a copy because push_back may reallocate values and invalidate iterators
    // into it.
    for (const double v : std::vector<double>(values)) {
        values.push_back(std::nextafter(v, 0.0));
        values.push_back(std::nextafter(v, 1e300));
    }
    for (const double v : values) {
        // k = 0 above yields zeros, which are skipped here. Their upper neighbour, the smallest
        // positive double 5e-324, is still compared.
        if (v <= 0.0 || !std::isfinite(v)) {
            continue;
        }
        const ShortestDigits got = shortestDigits(v);
        const ShortestDigits want = toCharsDigits(v);
        EXPECT_EQ(got.digits, want.digits) << v;
        EXPECT_EQ(got.exponent, want.exponent) << v;
    }
}

TEST(NumberText, ParseRejectsWhatIsNoNumberText) {
    // This is stricter than the evaluator: +5, --1 and (1+2) work as expressions but are not
    // number texts.
    for (const char* text : {"", "-", "+5", "1,5", "(1+2)", "(1+2j", "j", "1 2", "0x10", "--1",
                             "(1+-2j)", "infinity", "e5", "1e"}) {
        EXPECT_FALSE(parseNumberText(text)) << text;
    }
}

TEST(ReadWhole, DecimalDigitsOfEveryScript) {
    EXPECT_EQ(readWhole("007"), mpz_class(7));
    EXPECT_EQ(readWhole("\u09E7\u09E8\u09E9"), mpz_class(123)); // Bengali
    EXPECT_EQ(readWhole("\u0967\u0968"), mpz_class(12));        // Devanagari
    EXPECT_EQ(readWhole("\uFF19"), mpz_class(9));               // fullwidth
    EXPECT_EQ(readWhole("000"), mpz_class(0));
    // One half and superscript two are numeric characters but not decimal digits, and one such
    // character refuses the whole text, as in the case of 1 followed by a superscript. Signs,
    // points and spaces are refused too.
    for (const char* bad : {"", "\u00BD", "\u00B2", "1\u00B2", "12a", "-5", "1.0", " 1"}) {
        EXPECT_FALSE(readWhole(bad)) << bad;
    }
}

TEST(ReadWhole, SizeBound) {
    EXPECT_TRUE(readWhole(std::string(kMaxWholeDigits, '9')));
    EXPECT_TRUE(readWhole("000" + std::string(kMaxWholeDigits, '9'))); // leading zeros are free
    // A 1 followed by kMaxWholeDigits zeros is the smallest whole with one digit too many.
    EXPECT_FALSE(readWhole("1" + std::string(kMaxWholeDigits, '0')));
}

TEST(ReadDouble, OnePointAndDigits) {
    EXPECT_EQ(readDouble("3.5"), 3.5);
    EXPECT_EQ(readDouble(".5"), 0.5);
    EXPECT_EQ(readDouble("5."), 5.0);
    EXPECT_EQ(readDouble("\u09E9.\u09EB"), 3.5);
    // 9007199254740993 is 2^53 + 1, halfway between the doubles ending in 992 and 994.
    EXPECT_EQ(readDouble("9007199254740993.0"), 9007199254740992.0); // a tie goes to even
    // Values out of range are not failures: too large gives infinity, and 1e-401 below gives zero.
    EXPECT_EQ(readDouble(std::string(400, '9') + "."), HUGE_VAL);
    EXPECT_EQ(readDouble("0." + std::string(400, '0') + "1"), 0.0);
    // The point is required, so 35 is refused here although readWhole takes such text; signs and
    // exponents are refused as well.
    for (const char* bad : {".", "", "35", "1.2.3", "1e5.", "\u00BD.", "-1.5"}) {
        EXPECT_FALSE(readDouble(bad)) << bad;
    }
}

} // namespace
} // namespace tarnivo
