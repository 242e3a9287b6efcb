/*
 * Feeds expression texts to EvaluateExp and checks either the resulting number or the fact that
 * evaluation fails. Most tests turn the result into text first, so that one string comparison
 * covers both value and kind; the tests on machine words and on one-pass reading compare Number
 * values directly. Cases come from a table file, from lists inside the tests, and from texts built
 * in loops to reach the bounds on depth, size and work. Two tests also pass a stop token that has
 * already been triggered.
 */
#include "core/expression.h"
#include "core/number_text.h"
#include "table_file.h"

#include <gtest/gtest.h>

namespace tarnivo {
namespace {

// A failure of whatever reason becomes the word "fails", so values and failures share one expected
// column. The reason itself is lost here.
std::string evaluate(const std::string& text) {
    const auto value = EvaluateExp(text);
    return value ? NumberText(*value) : "fails";
}

// The expected text also fixes the kind: 4 is whole, 4.0 a double, 4j complex.
TEST(EvaluateExp, WorkedExamples) {
    const auto rows = test::readTable("expressions.tsv");
    // With no rows the loop below would pass without checking anything.
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        // Both cells are indexed below, so a row of another width has to end the test first.
        ASSERT_EQ(row.cells.size(), 2u) << "line " << row.line;
        EXPECT_EQ(evaluate(row.cells[0]), row.cells[1]) << row.cells[0];
    }
}

TEST(EvaluateExp, PrecedenceSignsAndAssociativity) {
    // Powers group from the right and a sign in an exponent covers the power after it: 2**-3**2 is
    // 2**-(3**2), or 1/512. A leading sign binds more loosely than a power, so -3**2 is -9, while
    // the other operators group from the left. A single / gives a double even when it divides
    // evenly, hence 2.0 for 100/10/5.
    const std::pair<const char*, const char*> cases[] = {
        {"2**3**2", "512"},
        {"5*-2", "-10"},
        {"10+-3", "7"},
        {"5--3", "8"},
        {"--5", "5"},
        {"+-+5", "-5"},
        {"-2**2", "-4"},
        {"2**-3**2", "0.001953125"},
        {"2**-2*3", "0.75"},
        {"2*3**2", "18"},
        {"-3**2", "-9"},
        {"10-2-3", "5"},
        {"100/10/5", "2.0"},
        {"7//2*2", "6"},
        {"(2+3)*4", "20"},
        {"sqrt(16)+1", "5.0"},
        {"sqrt(sqrt(16))", "2.0"},
        {"-(2)**2", "-4"},
        {"(-2)**2", "4"},
        {"2**(1+1)", "4"},
        {"sqrt(+91)", "9.539392014169456"},
        {"3.50+2", "5.5"},
        {"8**(3-11/0)", "fails"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(evaluate(text), expected) << text;
    }
}

TEST(EvaluateExp, Literals) {
    // Literals past the range of a double do not fail: 1e400 becomes inf and 1e-400 becomes 0.0. A
    // product of imaginaries stays complex even when its imaginary part is zero, as in (-4+0j).
    const std::pair<const char*, const char*> cases[] = {
        {"5.", "5.0"},      {".5", "0.5"},       {"1E5", "100000.0"},
        {"1e-05", "1e-05"}, {"1.e2", "100.0"},   {"2.5e+300", "2.5e+300"},
        {"1e400", "inf"},   {"1e-400", "0.0"},   {"2j", "2j"},
        {"0.5J", "0.5j"},   {"1e5j", "100000j"}, {"05j", "5j"},
        {"000", "0"},       {"05e1", "50.0"},    {"2j*2j", "(-4+0j)"},
        {"1+2j", "(1+2j)"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(evaluate(text), expected) << text;
    }
    // The point makes this a double, and 400 nines lie beyond the largest double, about 1.8e308.
    // Without the point the digits would be read as an exact whole number.
    EXPECT_EQ(evaluate(std::string(400, '9') + ".0"), "inf");
}

TEST(EvaluateExp, TextsOutsideTheLanguageFail) {
    // Spaces and tabs are refused, as are digits of other scripts, and two operands side by side
    // never mean a product: 2(3) fails.
    for (const char* text :
         {"",       " ",          "5 + 3",      "5***2",  "5///2",    "*5",      "/5",
          "//5",    "**5",        "()",         "(5",     "5)",       ")(",      "sqrt",
          "sqrt 9", "sqrt(9)(1)", "3.5sqrt(4)", "3..5",   ".",        ".e5",     "1e",
          "1e+",    "2jj",        "nan",        "nanj",   "inf",      "SQRT(4)", "sqrt2(4)",
          "x",      "\u00BD",     "\u0967",     "\u09E7", "5\u00D73", "5,5",     "1_000",
          "2(3)",   "(2)3",       "5=5",        "-",      "+",        "5+*2",    "\t5"}) {
        EXPECT_EQ(evaluate(text), "fails") << text;
    }
}

TEST(EvaluateExp, DeepNestingAndLongTextsDoNotOverflowTheStack) {
    const std::size_t depth = 200000;
    EXPECT_EQ(evaluate(std::string(depth, '(') + "7" + std::string(depth, ')')), "7");
    EXPECT_EQ(evaluate(std::string(depth, '(') + "7" + std::string(depth - 1, ')')), "fails");
    // The number of signs is even, so they cancel in pairs and leave 7.
    EXPECT_EQ(evaluate(std::string(depth, '-') + "7"), "7");
    // The parenthesis belonging to sqrt needs its own closing one, hence depth + 1.
    EXPECT_EQ(evaluate("sqrt(" + std::string(depth, '(') + "4" + std::string(depth + 1, ')')),
              "2.0");
    // Because powers group from the right, none of these can be worked before the last operand is
    // read, so all 100000 are pending at once. The sum below groups from the left instead.
    std::string powers = "1";
    for (int k = 0; k < 100000; ++k) {
        powers += "**1";
    }
    EXPECT_EQ(evaluate(powers), "1");
    std::string sum = "0";
    for (int k = 0; k < 100000; ++k) {
        sum += "+1";
    }
    EXPECT_EQ(evaluate(sum), "100000");
}

// The bound is a million decimal digits for a whole number, results in between included.
// 10**999999 has exactly a million digits and passes, while 10**1000000 has one more and fails.
TEST(EvaluateExp, SizeBoundFailsFastInsteadOfComputing) {
    EXPECT_EQ(evaluate("9**9**9"), "fails");
    EXPECT_EQ(evaluate("10**10**10"), "fails");
    EXPECT_EQ(evaluate("(10**999999)*(10**999999)*(10**999999)"), "fails");
    EXPECT_EQ(evaluate("10**1000000"), "fails");
    // Both operands are at or just under the bound, and only their small quotient is left to
    // write.
    EXPECT_EQ(evaluate("10**999999//10**999998"), "10");
    EXPECT_EQ(evaluate(std::string(1000000, '9') + "+0").size(), 1000000u);
    EXPECT_EQ(evaluate(std::string(1000001, '9')), "fails");
    // Adding 1 carries through every nine and gives 10**1000000, one digit too long.
    EXPECT_EQ(evaluate(std::string(1000000, '9') + "+1"), "fails");
}

TEST(EvaluateExp, WorkIsBoundedAndAStopEndsIt) {
    // One hard step on numbers of a million digits is calculated; forty of them would keep the
    // caller busy for seconds, and fail instead.
    const std::string step = "7**1183000//3**1000000";
    // Multiplying by 0 keeps the expected text short, while the power and division before it still
    // have to be worked.
    EXPECT_EQ(evaluate(step + "*0"), "0");
    std::string many = step;
    for (int k = 0; k < 40; ++k) {
        many += "+" + step;
    }
    EXPECT_EQ(evaluate(many), "fails");
    // A power of 1 to an exponent past 32 bits is easy but counts as the largest power: five
    // are calculated and twenty fail, on every platform whatever the width of its long.
    const std::string onePower = "1**1099511627776";
    std::string five = onePower;
    std::string twenty = onePower;
    for (int k = 1; k < 20; ++k) {
        // The first copy is already in both texts, so k from 1 to 4 brings this one to five, and
        // the full loop brings the other to twenty.
        five += k < 5 ? "+" + onePower : "";
        twenty += "+" + onePower;
    }
    EXPECT_EQ(evaluate(five), "5");
    EXPECT_EQ(evaluate(twenty), "fails");
    std::stop_source stop;
    // The same text succeeds before the stop is requested, which shows that the failure after it
    // comes from the stop.
    EXPECT_TRUE(EvaluateExp("2**10", stop.get_token()));
    stop.request_stop();
    EXPECT_FALSE(EvaluateExp("2**10", stop.get_token()));
}

// Whole sums, differences, products, powers and signs are worked in machine words while they
// fit: around the edges of a long (on every platform: 32 or 64 bits) each must give GMP's answer.
TEST(EvaluateExp, MachineWordWholesAgreeWithGmp) {
    // Negative operands stand in parentheses so that a following ** applies to the whole value.
    // 46341 is the smallest whole whose square passes 2147483647; the square of 3037000499 still
    // fits a signed 64-bit word, and that of 3037000500 does not. Larger values are given to
    // mpz_class as text because a long may have only 32 bits.
    const std::pair<const char*, mpz_class> operands[] = {
        {"0", 0},
        {"1", 1},
        {"(-1)", -1},
        {"2", 2},
        {"(-2)", -2},
        {"46341", 46341},
        {"(-46341)", -46341},
        {"2147483647", 2147483647},
        {"(-2147483647-1)", mpz_class("-2147483648")},
        {"4294967296", mpz_class("4294967296")},
        {"3037000499", mpz_class("3037000499")},
        {"(-3037000500)", mpz_class("-3037000500")},
        {"999999999999999999", mpz_class("999999999999999999")},
        {"(9223372036854775806+1)", mpz_class("9223372036854775807")},
        {"(-9223372036854775807-1)", mpz_class("-9223372036854775808")},
    };
    // ASSERT_TRUE returns only from this lambda, so one failing text does not keep the remaining
    // combinations from running.
    const auto expectWhole = [](const std::string& text, const mpz_class& expected) {
        const auto value = EvaluateExp(text);
        ASSERT_TRUE(value) << text;
        EXPECT_TRUE(*value == Number(expected)) << text << " gives " << NumberText(*value);
    };
    for (const auto& [a, x] : operands) {
        // Negating the smallest 64-bit value gives 9223372036854775808, which no signed 64-bit
        // word can hold.
        expectWhole(std::string("-") + a, -x);
        for (const auto& [b, y] : operands) {
            expectWhole(std::string(a) + "+" + b, x + y);
            expectWhole(std::string(a) + "-" + b, x - y);
            expectWhole(std::string(a) + "*" + b, x * y);
        }
        // These exponents bring powers of 2 and -2 to the word edges: (-2)**63 just fits a signed
        // 64-bit word and 2**63 does not. 0**0 is expected to be 1, as mpz_pow_ui gives it.
        for (const unsigned long exponent : {0, 1, 2, 3, 30, 31, 32, 62, 63, 64}) {
            mpz_class power;
            mpz_pow_ui(power.get_mpz_t(), x.get_mpz_t(), exponent);
            expectWhole(std::string(a) + "**" + std::to_string(exponent), power);
        }
    }
}

// A short text of whole numbers joined by +, - and * is read and worked in one pass; in
// parentheses it goes through the parser and its steps. Both must give the same: a value of the
// same kind, or a failure.
TEST(EvaluateExp, SumsOfProductsReadInOnePassAgreeWithTheParser) {
    // The list mixes sums that fit a word, sums that pass it by one, and texts with other
    // operators, doubles, imaginaries or errors.
    const char* const texts[] = {
        "2+3",
        "123",
        "0",
        "0*2",
        "5*-2",
        "-5+2",
        "5--3",
        "-3+5",
        "2*3+4*5-6",
        "10-2-3",
        "1-2*3-4",
        "999999999999999999*9",
        "999999999999999999*999999999999999999",
        "9223372036854775806+1",
        "9223372036854775807+1",
        "-9223372036854775807-1",
        "-9223372036854775807-2",
        "3037000499*3037000499",
        "3037000500*3037000500",
        "-3037000500*3037000500",
        "4294967296*2147483648",
        "2147483647+1",
        "1000000000*10",
        "05+1",
        "00+1",
        "1+",
        "+5",
        "--5",
        "5**2",
        "2*3**2",
        "3.5+2",
        "2+3j",
        "5/2",
        "1e3+1",
        "2 + 3",
        "",
    };
    for (const std::string text : texts) {
        const auto alone = EvaluateExp(text);
        const auto grouped = EvaluateExp("(" + text + ")");
        // Two failures count as agreement, as for the empty text and its grouped form (). Only
        // when both succeed are there values to compare.
        ASSERT_EQ(static_cast<bool>(alone), static_cast<bool>(grouped)) << text;
        if (alone) {
            EXPECT_TRUE(*alone == *grouped)
                << text << ": " << NumberText(*alone) << " and " << NumberText(*grouped);
        }
    }
    // Agreement alone would miss a mistake that both ways share, so two results are also fixed by
    // their text.
    EXPECT_EQ(evaluate("9223372036854775807+1"), "9223372036854775808");
    EXPECT_EQ(evaluate("5--3"), "8");
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(EvaluateExp("2+3", stop.get_token())); // a stop ends even a short sum
}

} // namespace
} // namespace tarnivo
