/*
 * Checks the Bengali words for a number mainly by a round trip: NumberWords makes the words,
 * SpeechToExp translates and evaluates them, and NumberText brings both ends to a comparable text.
 * The values come from number_words.tsv, from a list of edge cases and from a seeded random sweep.
 * The last tests compare with fixed strings or word counts instead, because they cover the shorter
 * wording for speech and the words for infinity, nan and complex values.
 */
#include "core/number_text.h"
#include "core/number_words.h"
#include "core/speech_to_exp.h"
#include "table_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace tarnivo {
namespace {

// What the translator makes of the words, in the same one-line form as the value's text.
std::string readBack(const std::string& words) {
    const auto outcome = SpeechToExp(words, Number(0));
    if (const auto* result = std::get_if<CalculationResult>(&outcome)) {
        // A double in res is already rounded to two places, so a value with more decimals would
        // not come back: 0.007 would read as 0.01.
        return NumberText(result->res);
    }
    // Neither text can equal a number's text, so a failed translation always fails the comparison
    // and shows in its message.
    return std::holds_alternative<NoResult>(outcome) ? "no result" : "translation failure";
}

Number value(const std::string& text) {
    const auto parsed = parseNumberText(text);
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function returning a
    // Number cannot do. Unreadable text is recorded as a failure and the test goes on with 0.
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(Number(0));
}

void expectRoundTrip(const Number& v) {
    const std::string words = NumberWords(v);
    // Compared as text, so 7 and 7.0 differ, and so do 0.0 and -0.0.
    EXPECT_EQ(readBack(words), NumberText(v)) << words;
}

TEST(WordsOfValues, TheWordsABengaliSpeakerWrites) {
    const auto rows = test::readTable("number_words.tsv");
    // Without a minimum, an empty table would pass with nothing checked.
    ASSERT_GT(rows.size(), 20u);
    for (const auto& row : rows) {
        // Must stop the test, since both cells are indexed next: the number's text, then its
        // words.
        ASSERT_EQ(row.cells.size(), 2u) << "line " << row.line;
        EXPECT_EQ(NumberWords(value(row.cells[0])), row.cells[1]) << "line " << row.line;
    }
}

TEST(WordsOfValues, ReadBackThroughTheTranslator) {
    for (const auto& row : test::readTable("number_words.tsv")) {
        SCOPED_TRACE("line " + std::to_string(row.line));
        expectRoundTrip(value(row.cells[0]));
    }
    // Around the edges of every group, the word bound, and past it.
    for (const char* text : {"19",
                             "21",
                             "109",
                             "110",
                             "1001",
                             "1099",
                             "99999",
                             "100001",
                             "10000001",
                             "100000000",
                             "10000000000",
                             "99999999999999",
                             "100000000000000",
                             "100000000000001",
                             "999999999999999999",
                             "1000000000000000001",
                             "-1000000000000000000",
                             "123456789012345678901234567890123456789012345",
                             "-123.75",
                             "-0.0",
                             "99999.99",
                             "0.01",
                             "10.1",
                             "7.0",
                             "1e+16",
                             "1.2345e+20",
                             "-7e+25"}) {
        SCOPED_TRACE(text);
        expectRoundTrip(value(text));
    }
}

TEST(WordsOfValues, ReadBackForASweepOfWholeNumbersAndTwoPlaceDecimals) {
    // The fixed seed repeats the same engine output on each run, but how a distribution uses it is
    // up to the standard library. The trace below names the value that failed.
    std::mt19937_64 random(20240612);
    std::uniform_int_distribution<int> length(1, 18);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<std::uint64_t> upTo(0, 1'000'000'000'000'000'000);
    for (int k = 0; k < 3000; ++k) {
        // Half of them uniform up to 10^18, half of every length alike.
        std::string text;
        // About nine in ten uniform draws have 18 digits, so short numbers would hardly occur
        // without the other branch.
        if (k % 2 == 0) {
            text = std::to_string(upTo(random));
        } else {
            for (int n = length(random); n > 0; --n) {
                text += static_cast<char>('0' + digit(random));
            }
            // Drops leading zeros, so "007" becomes "7" and "000" becomes "0". The base must be
            // given: by default GMP takes a leading 0 as the mark of an octal number.
            text = mpz_class(text, 10).get_str(10);
        }
        // A whole zero has no sign, so "0" is left alone. Multiples of 5 are even and odd in turn,
        // so both ways of drawing get negative values.
        if (k % 5 == 0 && text != "0") {
            text.insert(0, "-");
        }
        SCOPED_TRACE(text);
        expectRoundTrip(value(text));
    }
    for (int k = 0; k < 2000; ++k) {
        std::string cents;
        // Gives 1 to 14 digits. With at most 14 significant digits, each amount survives the way
        // through a double.
        for (int n = length(random) % 14 + 1; n > 0; --n) {
            cents += static_cast<char>('0' + digit(random));
        }
        cents = mpz_class(cents, 10).get_str(10);
        // Pads to three digits so that one is left before the point: "7" becomes "007" and then
        // "0.07".
        cents.insert(0, cents.size() < 3 ? 3 - cents.size() : 0, '0');
        std::string text = cents.substr(0, cents.size() - 2) + "." + cents.substr(cents.size() - 2);
        // Zero needs no exception here, as a double has a negative zero.
        if (k % 3 == 0) {
            text.insert(0, "-");
        }
        SCOPED_TRACE(text);
        expectRoundTrip(value(text));
    }
}

TEST(WordsOfValues, LongWholeNumbersAreCutForSpeechOnly) {
    // The two sides of the bound: 40 digits, then 41. The minus sign put before the second is not
    // counted as a digit.
    const std::string forty(40, '9');
    const std::string fortyOne = "1" + std::string(40, '0');
    // Up to 40 digits the voice says every digit, as the reading does.
    EXPECT_EQ(NumberWords(value(forty), WordsFor::Speech), NumberWords(value(forty)));
    // 41 digits: "একচল্লিশ অঙ্কের একটি সংখ্যা", a number of 41 digits.
    EXPECT_EQ(NumberWords(value("-" + fortyOne), WordsFor::Speech),
              "\u09AE\u09BE\u0987\u09A8\u09BE\u09B8 "
              "\u098F\u0995\u099A\u09B2\u09CD\u09B2\u09BF\u09B6 "
              "\u0985\u0999\u09CD\u0995\u09C7\u09B0 \u098F\u0995\u099F\u09BF "
              "\u09B8\u0982\u0996\u09CD\u09AF\u09BE");
    // A million digits are said in full only for reading.
    const Number huge(mpz_class(std::string(1'000'000, '7'), 10));
    // This is a size in bytes, and a Bengali letter takes three of them in UTF-8.
    EXPECT_LT(NumberWords(huge, WordsFor::Speech).size(), 200u);
    const std::string read = NumberWords(huge);
    // One word for each digit: a million words have 999,999 spaces between them.
    EXPECT_EQ(std::count(read.begin(), read.end(), ' '), 999'999);
}

// A mantissa of one is still said, with no zero after a point, and the mantissa and the exponent
// each carry their own minus word.
TEST(WordsOfValues, LongDoublesAreSaidAsAPowerOfTenForSpeech) {
    // এক দশমিক পাঁচ গুণ দশ ঘাত তিনশ
    EXPECT_EQ(NumberWords(value("1.5e+300"), WordsFor::Speech),
              "\u098F\u0995 \u09A6\u09B6\u09AE\u09BF\u0995 \u09AA\u09BE\u0981\u099A "
              "\u0997\u09C1\u09A3 \u09A6\u09B6 \u0998\u09BE\u09A4 \u09A4\u09BF\u09A8\u09B6");
    // মাইনাস এক গুণ দশ ঘাত মাইনাস পঞ্চাশ
    EXPECT_EQ(NumberWords(value("-1e-50"), WordsFor::Speech),
              "\u09AE\u09BE\u0987\u09A8\u09BE\u09B8 \u098F\u0995 \u0997\u09C1\u09A3 \u09A6\u09B6 "
              "\u0998\u09BE\u09A4 \u09AE\u09BE\u0987\u09A8\u09BE\u09B8 "
              "\u09AA\u099E\u09CD\u099A\u09BE\u09B6");
    // For reading, every digit: 301 of the whole part and the zero after the point.
    const std::string read = NumberWords(value("1.5e+300"));
    // 301 digits, the decimal word and one zero are 303 words, so 302 spaces.
    EXPECT_EQ(std::count(read.begin(), read.end(), ' '), 302);
}

// In a complex value each part is named before it is said, the sign of the imaginary part becomes
// the minus word, and a part without a fraction is said as a whole number: -2, not -2.0.
TEST(WordsOfValues, InfinityNanAndComplexValuesAreSaidShortly) {
    const std::string minus = "\u09AE\u09BE\u0987\u09A8\u09BE\u09B8";
    const std::string infinity = "\u0985\u09B8\u09C0\u09AE";
    EXPECT_EQ(NumberWords(value("inf")), infinity);
    EXPECT_EQ(NumberWords(value("-inf")), minus + " " + infinity);
    EXPECT_EQ(NumberWords(value("nan")),
              "\u0985\u09B8\u0982\u099C\u09CD\u099E\u09BE\u09AF\u09BC\u09BF\u09A4");
    // বাস্তব অংশ এক দশমিক পাঁচ, কাল্পনিক অংশ মাইনাস দুই
    EXPECT_EQ(NumberWords(value("(1.5-2j)")),
              "\u09AC\u09BE\u09B8\u09CD\u09A4\u09AC \u0985\u0982\u09B6 \u098F\u0995 "
              "\u09A6\u09B6\u09AE\u09BF\u0995 \u09AA\u09BE\u0981\u099A, "
              "\u0995\u09BE\u09B2\u09CD\u09AA\u09A8\u09BF\u0995 \u0985\u0982\u09B6 " +
                  minus + " \u09A6\u09C1\u0987");
}

} // namespace
} // namespace tarnivo
