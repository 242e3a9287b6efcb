#include "core/number_text.h"
#include "core/speech_to_exp.h"
#include "outcome_text.h"
#include "table_file.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarnivo {
namespace {

std::string translate(const std::string& text, const Number& prev = Number(0)) {
    return test::describe(SpeechToExp(text, prev));
}

// One transcript, the previous result in number text form (empty: 0), and the translation.
struct Case {
    const char* transcript;
    const char* prev;
    const char* expected;
};

template <std::size_t N> void checkCases(const Case (&cases)[N]) {
    for (const auto& c : cases) {
        const auto prev = *c.prev ? parseNumberText(c.prev) : std::optional<Number>(Number(0));
        ASSERT_TRUE(prev) << c.prev;
        EXPECT_EQ(translate(c.transcript, *prev), c.expected) << c.transcript;
    }
}

TEST(SpeechToExp, WorkedExamples) {
    const auto rows = test::readTable("translator_examples.tsv");
    ASSERT_GT(rows.size(), 50u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
        const auto e = test::exampleOf(row);
        ASSERT_TRUE(e) << "line " << row.line;
        EXPECT_EQ(translate(e->text, e->prev), e->expected) << "line " << row.line;
    }
}

TEST(SpeechToExp, TheThreeOutcomesAreTold) {
    EXPECT_TRUE(std::holds_alternative<CalculationResult>(SpeechToExp("\u09A6\u09C1\u0987", 0)));
    EXPECT_TRUE(std::holds_alternative<NoResult>(SpeechToExp("\u0997\u09C1\u09A3 5", 0)));
    EXPECT_TRUE(std::holds_alternative<TranslationFailure>(SpeechToExp("\u00BD", 0)));
}

TEST(SpeechToExp, FurtherCases) {
    const std::pair<const char*, const char*> cases[] = {
        // one crore times one crore stays an exact whole number
        {"\u098F\u0995 \u0995\u09CB\u099F\u09BF \u0997\u09C1\u09A3 \u098F\u0995 "
         "\u0995\u09CB\u099F\u09BF",
         "10000000*10000000 -> 100000000000000"},
        // a hundreds word whose number word holds শ is found with শো and শত, not with শ
        {"\u09A6\u09B6\u09B6\u09CB", "1000 -> 1000"},
        {"\u09A6\u09B6\u09B6\u09A4", "1000 -> 1000"},
        // a hundreds word is a number word and a word for hundred at its end: চল্লিশশ is 4000
        {"\u099A\u09B2\u09CD\u09B2\u09BF\u09B6\u09B6", "4000 -> 4000"},
        {"\u09A8\u09AF\u09BC\u09B6\u09CB", "900 -> 900"},
        // five, then three hundred as one word: 305
        {"\u09AA\u09BE\u0981\u099A \u09A4\u09BF\u09A8\u09B6\u09CB", "305 -> 305"},
        // a zero first leaves the group empty; after a decimal word the digits go in as they are
        {"0 5", "5 -> 5"},
        {"\u09B6\u09C2\u09A8\u09CD\u09AF \u09AA\u09BE\u0981\u099A", "5 -> 5"},
        // the decimal word in both encodings of YYA
        {"3 \u09AA\u09AF\u09BC\u09C7\u09A8\u09CD\u099F 5", "3.5 -> 3.5"},
        {"3 \u09AA\u09DF\u09C7\u09A8\u09CD\u099F 5", "3.5 -> 3.5"}, // the fraction, written once
        // a root word first, or right after an operator word, is a bare power
        {"\u09AE\u09C2\u09B2 2", "**2 -> no result"},
        {"2 \u09AF\u09CB\u0997 \u09B0\u09C1\u099F 3", "2+**3 -> no result"},
        // both groups open at the end: the square-root group closes, the text fails
        {"\u09AC\u09B0\u09CD\u0997\u09AE\u09C2\u09B2 8 \u09AE\u09C2\u09B2 3",
         "sqrt(8**(3) -> no result"},
        // Unicode white space separates words; a joiner at a word's end is invisible
        {"\u09A6\u09C1\u0987\u00A0\u09AF\u09CB\u0997\u3000\u09A4\u09BF\u09A8\u2029", "2+3 -> 5"},
        {"\u09A6\u09C1\u0987\u200C \u09AF\u09CB\u0997 \u09A4\u09BF\u09A8", "2+3 -> 5"},
        // other scripts' digits are numbers too
        {"\u0967\u0968 \u0997\u09C1\u09A3 2", "12*2 -> 24"},
        // a decimal literal with a scale group and a further group pending continues the group
        {"\u09A6\u09C1\u0987 \u09B9\u09BE\u099C\u09BE\u09B0 \u09AA\u09BE\u0981\u099A .\u09EB",
         "2005.50 -> 2005.5"},
        {"\u09A6\u09C1\u0987 \u09B9\u09BE\u099C\u09BE\u09B0 .\u09EB", "2000.50 -> 2000.5"},
        // a number spoken after a negative number token joins it by text
        {"\u09EB -\u09E9 \u09E8", "5-32 -> -27"},
        {"\u09EB -\u09E9", "5-3 -> 2"},
        // a huge whole group cannot be multiplied into a double previous result
        {"\u0989\u09A4\u09CD\u09A4\u09B0 \u09AF\u09CB\u0997 1", "1.5+1 -> 2.5"},
    };
    for (const auto& [text, expected] : cases) {
        const Number prev = 1.5;
        EXPECT_EQ(translate(text, prev), expected) << text;
    }
}

// After a decimal word the number words and digits are the fraction; the first other known
// word ends it, and it is written once where the pending number is written.
TEST(SpeechToExp, FractionsEndAtTheFirstOtherWord) {
    const Case cases[] = {
        {"তিন দশমিক পাঁচ যোগ ২", "", "3.5+2 -> 5.5"},
        {"৩ দশমিক ১ যোগ ২", "", "3.1+2 -> 5.1"},
        {"৩ দশমিক ১", "", "3.1 -> 3.1"},
        {"বর্গমূল দুই দশমিক পাঁচ যোগ এক", "", "sqrt(2.5)+1 -> 2.58"},
        {"তিন দশমিক যোগ দুই", "", "3.0+2 -> 5.0"},
        {"তিন দশমিক", "", "3.0 -> 3.0"},
        {"দশমিক পাঁচ গুণ দুই", "", "0.5*2 -> 1.0"},
        // a word not known inside it makes its digits a guess
        {"তিন দশমিক hello পাঁচ যোগ ২", "", "not understood: hello"},
        // the answer word beside a fraction
        {"উত্তর যোগ তিন দশমিক পাঁচ", "2", "2+3.5 -> 5.5"},
        {"তিন দশমিক পাঁচ গুণ উত্তর", "2", "3.5*2 -> 7.0"},
        {"উত্তর দশমিক পাঁচ", "7", "7.5 -> 7.5"},
        // ended by the answer word, it stays the group and is added, as দুই উত্তর is
        {"তিন দশমিক পাঁচ উত্তর", "10", "13.5 -> 13.5"},
        // negative number tokens: one after a fraction, and one that a fraction continues
        {"তিন দশমিক পাঁচ -২", "", "3.5-2 -> 1.5"},
        {"-৩ দশমিক পাঁচ যোগ ২", "", "-3.5+2 -> -1.5"},
        {"৫ -৩ দশমিক পাঁচ", "", "5-3.5 -> 1.5"},
        {"৫- দশমিক পাঁচ", "", "5-0.5 -> 4.5"},
        // a second decimal word or a decimal literal makes a number that cannot be read
        {"তিন দশমিক পাঁচ দশমিক দুই", "", "3.5.2 -> no result"},
        {"তিন দশমিক পাঁচ ২.৫", "", "3.52.50 -> no result"},
        // a square-root word after a fraction takes it as its argument
        {"দুই দশমিক পাঁচ বর্গমূল", "", "sqrt(2.5) -> 1.58"},
        // the index of a root
        {"আট মূল দুই দশমিক পাঁচ", "", "8**(1/2.5) -> 2.3"},
        {"আট মূল দুই দশমিক পাঁচ যোগ এক", "", "8**(0.4)+1 -> 3.3"},
        {"দুই দশমিক পাঁচ মূল দুই", "", "2.5**(1/2) -> 1.58"},
    };
    checkCases(cases);
}

// Inside a fraction every number word gives the digits of its value, zeros kept; a scale word
// that ends it multiplies the decimal number, exactly.
TEST(SpeechToExp, FractionsKeepTheirZerosAndTakeAScale) {
    const Case cases[] = {
        {"তিন দশমিক শূন্য পাঁচ", "", "3.05 -> 3.05"},
        {"শূন্য দশমিক শূন্য শূন্য সাত", "", "0.007 -> 0.01"},
        {"৩ দশমিক ১ ৪", "", "3.14 -> 3.14"},
        {"তিন দশমিক পঁচিশ", "", "3.25 -> 3.25"},
        {"তিন দশমিক এক শূন্য", "", "3.10 -> 3.1"},
        {"৩ দশমিক ০ পাঁচ", "", "3.05 -> 3.05"},
        // a scale word: a whole product is a whole number, otherwise a double
        {"দুই দশমিক পাঁচ লাখ", "", "250000 -> 250000"},
        {"দুই দশমিক শূন্য পাঁচ হাজার", "", "2050 -> 2050"},
        {"দুই দশমিক পাঁচ শ", "", "250 -> 250"},
        {"দুই দশমিক পাঁচশ", "", "250 -> 250"},
        {"এক দশমিক দুই তিন চার শ", "", "123.4 -> 123.4"},
        {"দুই দশমিক পাঁচ লাখ পঁচিশ হাজার", "", "275000 -> 275000"},
        {"দুই দশমিক পাঁচ কোটি গুণ দুই", "", "25000000*2 -> 50000000"},
        {"উত্তর গুণ দুই দশমিক পাঁচ হাজার", "2", "2*2500 -> 5000"},
        // many fraction digits: the counts of digits and zeros are sizes, not longs
        {"এক দশমিক ১২৩৪৫ কোটি", "", "11234500 -> 11234500"},
        {"এক দশমিক ১২৩৪৫৬৭৮৯০১২৩৪৫৬৭৮৯ কোটি", "", "11234567.890123457 -> 11234567.89"},
        {"এক দশমিক ০০০০০০০০০০০০০০০০০০০০০০০০০০০০০০০০০০০০০০০০১ কোটি", "", "10000000.0 -> 10000000.0"},
        // a scale after a negative number token that the fraction continues
        {"-২ দশমিক পাঁচ হাজার যোগ এক", "", "-2500+1 -> -2499"},
        // a fraction that cannot be read stays as it is
        {"উত্তর দশমিক পাঁচ হাজার", "2.5", "2.5.50 -> no result"},
    };
    checkCases(cases);
}

// The thousand, lakh and crore words multiply a finished part smaller than themselves together
// with the group: that is how amounts of a hundred crore and more are said.
TEST(SpeechToExp, LargerScaleWordsMultiplyWhatCameBefore) {
    const Case cases[] = {
        {"এক হাজার কোটি", "", "10000000000 -> 10000000000"},
        {"একশ কোটি", "", "1000000000 -> 1000000000"},
        {"পাঁচ হাজার তিনশ কোটি", "", "53000000000 -> 53000000000"},
        {"এক হাজার দুই কোটি", "", "10020000000 -> 10020000000"},
        {"দশ লাখ কোটি", "", "10000000000000 -> 10000000000000"},
        // a scale word that would multiply nothing is not understood (it was left out)
        {"এক লাখ হাজার", "", "not understood: হাজার"},
        {"দুই দশমিক পাঁচ হাজার কোটি", "", "25000000000 -> 25000000000"},
        {"এক হাজার কোটি পাঁচ লাখ", "", "10000500000 -> 10000500000"},
        // unchanged: a finished part as large as the scale, or none
        {"এক কোটি পঞ্চাশ লাখ", "", "15000000 -> 15000000"},
        {"দুই লাখ পাঁচ হাজার", "", "205000 -> 205000"},
        // a scale word said with nothing before it is one of it (it was 0, a wrong value)
        {"হাজার", "", "1000 -> 1000"},
        {"হাজার কোটি", "", "10000000000 -> 10000000000"},
        {"পাঁচশ শ", "", "not understood: শ"}, // the hundreds words multiply the group only
        // the answer word: a whole previous result is a finished part, a double is not
        {"উত্তর হাজার", "5", "5000 -> 5000"},
        {"উত্তর কোটি", "2.5", "not understood: কোটি"},
        {"এক হাজার কোটি গুণ উত্তর", "3", "10000000000*3 -> 30000000000"},
        // a negative number token
        {"দুই হাজার কোটি -৩", "", "20000000000-3 -> 19999999997"},
        {"-৩ যোগ এক হাজার কোটি", "", "-3+10000000000 -> 9999999997"},
    };
    checkCases(cases);
}

// The translator adds and multiplies the parts of a number in machine words while they fit:
// at the edge of 64 bits and past it the values stay exact.
TEST(SpeechToExp, NumbersAtAndPastAMachineWordStayExact) {
    const Case cases[] = {
        // 92233720368547758 hundred and seven is 2^63 - 1; and eight is one past it
        {"৯২২৩৩৭২০৩৬৮৫৪৭৭৫৮ শ সাত", "", "9223372036854775807 -> 9223372036854775807"},
        {"৯২২৩৩৭২০৩৬৮৫৪৭৭৫৮ শ আট", "", "9223372036854775808 -> 9223372036854775808"},
        // a group of 18 digits times a thousand, and a crore's crores said again
        {"৯২২৩৩৭২০৩৬৮৫৪৭৭৫৮০ হাজার", "", "922337203685477580000 -> 922337203685477580000"},
        {"নয় লাখ কোটি কোটি", "", "90000000000000000000 -> 90000000000000000000"},
        {"৯২২৩৩৭২ কোটি কোটি এক", "", "922337200000000000001 -> 922337200000000000001"},
        {"৯০০০০০০০০০০০০০০০০০ হাজার তিনশ", "", "900000000000000000300 -> 900000000000000000300"},
        // digits joined past 18 and a negative one past 2^63
        {"৯২২৩৩৭২০৩৬৮৫৪৭৭৫৮ দশ", "", "9223372036854775810 -> 9223372036854775810"},
        {"-৯২২৩৩৭২০৩৬৮৫৪৭৭৫৮০৮ হাজার", "", "-9223372036854775808000 -> -9223372036854775808000"},
        {"৯২২৩৩৭২০৩৬ কোটি ৮৫৪৭৭৫৮০৮", "", "92233721214775808 -> 92233721214775808"},
    };
    checkCases(cases);
}

// A square-root word spoken after its number closes before the next operator word.
TEST(SpeechToExp, ASquareRootAfterItsNumberClosesBeforeTheOperator) {
    const Case cases[] = {
        {"নয় বর্গমূল যোগ এক", "", "sqrt(9)+1 -> 4.0"},
        {"নয় বর্গমূল ঘাত দুই", "", "sqrt(9)**2 -> 9.0"},
        {"নয় বর্গমূল গুণ বিয়োগ দুই", "", "sqrt(9)*-2 -> -6.0"},
        {"নয় বর্গমূল মূল দুই", "", "sqrt(9)**(1/2) -> 1.73"},
        {"দুই দশমিক পাঁচ বর্গমূল যোগ এক", "", "sqrt(2.5)+1 -> 2.58"},
        // unchanged: the root word first, no number before it, or a number after it
        {"বর্গমূল নয় যোগ এক", "", "sqrt(9)+1 -> 4.0"},
        {"বর্গমূল যোগ পাঁচ", "", "sqrt(+5) -> 2.24"},
        // a number on both sides: the one before multiplies the root, as in 2√9
        {"চার বর্গমূল নয়", "", "4*sqrt(9) -> 12.0"},
        {"চার যোগ নয় বর্গমূল", "", "4+sqrt(9) -> 7.0"},
        {"নয় বর্গমূল আচ্ছা যোগ এক", "", "sqrt(9)+1 -> 4.0"},
        {"নয় বর্গমূল hello যোগ এক", "", "not understood: hello"},
        // the answer word as the argument
        {"উত্তর বর্গমূল গুণ দুই", "16", "sqrt(16)*2 -> 8.0"},
        {"উত্তর গুণ নয় বর্গমূল যোগ এক", "2", "2*sqrt(9)+1 -> 7.0"},
        // negative number tokens: one after the group, and one that is no pending number
        {"নয় বর্গমূল যোগ -৩", "", "sqrt(9)+-3 -> 0.0"},
        {"নয় বর্গমূল -৩", "", "sqrt(9)-3 -> 0.0"},
        {"-৯ বর্গমূল যোগ এক", "", "-9sqrt(+1) -> no result"},
    };
    checkCases(cases);
}

// দেড় and আড়াই are numbers of their own; সাড়ে, সোয়া and পৌনে add to the number after them.
// With a scale word or a hundred suffix the value is exact, and whole when it is a whole number.
TEST(SpeechToExp, QuantityWords) {
    const Case cases[] = {
        {"দেড়", "", "1.5 -> 1.5"},
        {"দেড়শ", "", "150 -> 150"},
        {"দেড়শো", "", "150 -> 150"},
        {"দেড়শত", "", "150 -> 150"},
        {"দেড় হাজার", "", "1500 -> 1500"},
        {"দেড় লাখ", "", "150000 -> 150000"},
        {"আড়াই", "", "2.5 -> 2.5"},
        {"আড়াইশ", "", "250 -> 250"},
        {"আড়াইশো", "", "250 -> 250"},
        {"আড়াই হাজার", "", "2500 -> 2500"},
        {"আড়াই কোটি", "", "25000000 -> 25000000"},
        {"সাড়ে তিন", "", "3.5 -> 3.5"},
        {"সাড়ে তিন হাজার", "", "3500 -> 3500"},
        {"সাড়ে তিনশ", "", "350 -> 350"},
        {"সাড়ে তিন শ", "", "350 -> 350"},
        {"সাড়ে সাত লাখ", "", "750000 -> 750000"},
        {"সাড়ে ১২ হাজার", "", "12500 -> 12500"},
        {"সোয়া দুই", "", "2.25 -> 2.25"},
        {"সোয়া লাখ", "", "125000 -> 125000"},
        {"সোয়া তিনশ", "", "325 -> 325"},
        {"সোয়াশো", "", "125 -> 125"},
        {"পৌনে তিন", "", "2.75 -> 2.75"},
        {"পৌনে দুই হাজার", "", "1750 -> 1750"},
        {"পৌনে এক কোটি", "", "7500000 -> 7500000"},
        {"পৌনে লাখ", "", "75000 -> 75000"},
        {"পৌনে এক হাজার", "", "750 -> 750"},
        // in sums, with the answer word
        {"সাড়ে তিন হাজার যোগ দেড়শ", "", "3500+150 -> 3650"},
        {"উত্তর গুণ আড়াই", "4", "4*2.5 -> 10.0"},
        {"উত্তর যোগ সাড়ে তিন হাজার", "500", "500+3500 -> 4000"},
        {"দেড় লাখ ভাগ তিন", "", "150000/3 -> 50000.0"},
        {"মাইনাস সাড়ে তিন যোগ এক", "", "-3.5+1 -> -2.5"},
        {"বর্গমূল সোয়া দুই", "", "sqrt(2.25) -> 1.5"},
        {"সোয়া দুই বর্গমূল যোগ এক", "", "sqrt(2.25)+1 -> 2.5"},
        {"আট মূল আড়াই", "", "8**(1/2.5) -> 2.3"},
        {"সাড়ে তিন -২", "", "3.5-2 -> 1.5"},
        // within larger amounts
        {"দুই হাজার দেড়শ", "", "2150 -> 2150"},
        {"দুই হাজার সাড়ে তিনশ", "", "2350 -> 2350"},
        {"এক লাখ সাড়ে তিন হাজার", "", "103500 -> 103500"},
        {"দেড় হাজার কোটি", "", "15000000000 -> 15000000000"},
        {"আড়াইশ কোটি", "", "2500000000 -> 2500000000"},
        {"সাড়ে তিন হাজার কোটি", "", "35000000000 -> 35000000000"},
        {"দেড় লাখ পঁচিশ হাজার", "", "175000 -> 175000"},
        {"দুই হাজার দেড়", "", "2001.5 -> 2001.5"},
        // odd combinations: a word before nothing counts one; numbers in a row without an
        // operator add up; a corrected word counts once; a decimal word after one cannot be read
        {"সাড়ে", "", "1.5 -> 1.5"},
        {"সাড়ে যোগ দুই", "", "1.5+2 -> 3.5"},
        {"দুই যোগ পৌনে", "", "2+0.75 -> 2.75"},
        {"দেড় দেড়", "", "3.0 -> 3.0"},
        {"দেড় দুই", "", "3.5 -> 3.5"},
        {"সাড়ে সাড়ে তিন", "", "3.5 -> 3.5"},
        {"সাড়ে সোয়া দুই", "", "2.25 -> 2.25"},
        {"সাড়ে এক দুই", "", "12.5 -> 12.5"},
        {"পৌনে শূন্য", "", "-0.25 -> -0.25"},
        {"সাড়ে তিন উত্তর", "2", "5.5 -> 5.5"},
        {"সাড়ে তিন দশমিক পাঁচ", "", "3.5.5 -> no result"},
        {"দেড় দশমিক পাঁচ", "", "1.5.5 -> no result"},
        {"তিন দশমিক পাঁচ দেড়", "", "5.0 -> 5.0"},
    };
    checkCases(cases);
}

// RRA and YYA in either encoding: U+09DC or U+09A1 U+09BC, U+09DF or U+09AF U+09BC.
TEST(SpeechToExp, QuantityWordsInBothEncodings) {
    const Case cases[] = {
        {"\u09A6\u09C7\u09DC \u09B9\u09BE\u099C\u09BE\u09B0", "", "1500 -> 1500"},
        {"\u09A6\u09C7\u09A1\u09BC \u09B9\u09BE\u099C\u09BE\u09B0", "", "1500 -> 1500"},
        {"\u09A6\u09C7\u09DC\u09B6", "", "150 -> 150"},
        {"\u09A6\u09C7\u09A1\u09BC\u09B6\u09CB", "", "150 -> 150"},
        {"\u0986\u09DC\u09BE\u0987", "", "2.5 -> 2.5"},
        {"\u0986\u09A1\u09BC\u09BE\u0987", "", "2.5 -> 2.5"},
        {"\u0986\u09DC\u09BE\u0987\u09B6", "", "250 -> 250"},
        {"\u09B8\u09BE\u09DC\u09C7 \u09A4\u09BF\u09A8", "", "3.5 -> 3.5"},
        {"\u09B8\u09BE\u09A1\u09BC\u09C7 \u09A4\u09BF\u09A8", "", "3.5 -> 3.5"},
        {"\u09B8\u09CB\u09DF\u09BE \u09B2\u09BE\u0996", "", "125000 -> 125000"},
        {"\u09B8\u09CB\u09AF\u09BC\u09BE \u09B2\u09BE\u0996", "", "125000 -> 125000"},
        {"\u09AA\u09CC\u09A8\u09C7 \u09A4\u09BF\u09A8", "", "2.75 -> 2.75"},
        // a near miss is no quantity word, and is not left out
        {"\u09A6\u09C7\u09A1 \u09B9\u09BE\u099C\u09BE\u09B0", "",
         "not understood: \u09A6\u09C7\u09A1"},
    };
    checkCases(cases);
}

TEST(SpeechToExp, PreviousResultsInEveryForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"1e+16", "1e+16*2 -> 2e+16"},
        {"-0.0", "0.0*2 -> 0.0"}, // -0.0 + 0 is 0.0 when the number is written
        {"(0.10024047601897793-0.9949632390030743j)",
         "(0.10024047601897793-0.9949632390030743j)*2 -> "
         "(0.20048095203795585-1.9899264780061485j)"},
        {"nan", "nan*2 -> no result"},
    };
    const std::string timesTwo =
        "\u0989\u09A4\u09CD\u09A4\u09B0 \u0997\u09C1\u09A3 \u09A6\u09C1\u0987";
    for (const auto& [prev, expected] : cases) {
        EXPECT_EQ(translate(timesTwo, *parseNumberText(prev)), expected) << prev;
    }
    // a zero previous result stays out of a negative number token's text: 5-3, not 5.0-3
    const std::string answerFiveMinusThree =
        "\u0989\u09A4\u09CD\u09A4\u09B0 \u09AA\u09BE\u0981\u099A -\u09E9";
    EXPECT_EQ(translate(answerFiveMinusThree, -0.0), "5-3 -> 2");
    EXPECT_EQ(translate(answerFiveMinusThree, 2.5), "7.5-3 -> 4.5");
    // a group too large for a double cannot be added to a double previous result
    const std::string huge = "\u0989\u09A4\u09CD\u09A4\u09B0 " + std::string(400, '9');
    EXPECT_EQ(translate(huge, 1.5), "translation failure");
}

// A double is shown rounded to two places, and kept whole for the next problem: 2÷3 then ×3
// is 2, not 0.67×3. A value the rounding leaves alone (whole numbers, -0.0, nan) keeps no
// second copy.
TEST(SpeechToExp, RoundedResultsKeepTheirWholeValue) {
    struct Row {
        const char* exp;
        Number value;
        const char* shown;
        const char* kept;
    };
    const Row rows[] = {
        {"2/3", Number(2.0 / 3.0), "0.67", "0.6666666666666666"},
        {"1/8", Number(0.125), "0.12", "0.125"},
        {"5/2", Number(2.5), "2.5", "2.5"},
        {"-0.0", Number(-0.0), "-0.0", "-0.0"},
        {"7", Number(7), "7", "7"},
    };
    for (const Row& row : rows) {
        const CalculationResult result = calculated(row.exp, Number(row.value));
        EXPECT_EQ(NumberText(result.res), row.shown) << row.exp;
        EXPECT_EQ(NumberText(result.kept()), row.kept) << row.exp;
        EXPECT_EQ(result.unrounded.has_value(), std::string(row.shown) != row.kept) << row.exp;
    }
    const auto twoThirds = std::get<CalculationResult>(
        SpeechToExp("\u09A6\u09C1\u0987 \u09AD\u09BE\u0997 \u09A4\u09BF\u09A8", Number(0)));
    const std::string answerTimesThree =
        "\u0989\u09A4\u09CD\u09A4\u09B0 \u0997\u09C1\u09A3 \u09A4\u09BF\u09A8";
    EXPECT_EQ(translate(answerTimesThree, twoThirds.kept()), "0.6666666666666666*3 -> 2.0");
}

TEST(SpeechToExp, LongAndHugeInputsEndInAnOutcome) {
    // a million digits joined is the largest whole number; one more fails
    std::string digits;
    for (int k = 0; k < 100000; ++k) {
        digits += "1234567890 ";
    }
    const auto joined = SpeechToExp(digits, 0);
    ASSERT_TRUE(std::holds_alternative<CalculationResult>(joined));
    EXPECT_EQ(std::get<CalculationResult>(joined).exp.size(), 1000000u);
    EXPECT_EQ(translate(digits + "1"), "translation failure");
    // many words, none of them known
    std::string words;
    for (int k = 0; k < 200000; ++k) {
        words += "hello ";
    }
    EXPECT_EQ(translate(words).substr(0, 22), "not understood: hello,");
    // a huge previous result recalled again and again stays within bounds
    mpz_class big;
    mpz_ui_pow_ui(big.get_mpz_t(), 10, 999999);
    std::string recalls;
    for (int k = 0; k < 100; ++k) {
        recalls += "\u0989\u09A4\u09CD\u09A4\u09B0 \u09AF\u09CB\u0997 ";
    }
    EXPECT_EQ(translate(recalls, Number(big)), "translation failure");
}

TEST(SpeechToExp, AHugePreviousResultIsRecalledAtMostTwice) {
    mpz_class big;
    mpz_ui_pow_ui(big.get_mpz_t(), 10, 999999);
    const std::string recall = "\u0989\u09A4\u09CD\u09A4\u09B0";
    const std::string plus = " \u09AF\u09CB\u0997 ";
    const auto twice = SpeechToExp(recall + plus + recall, Number(big));
    ASSERT_TRUE(std::holds_alternative<CalculationResult>(twice));
    EXPECT_EQ(std::get<CalculationResult>(twice).res, Number(mpz_class(2 * big)));
    EXPECT_EQ(translate(recall + plus + recall + plus + recall, Number(big)),
              "translation failure");
}

TEST(SpeechToExp, AStopEndsTheTranslation) {
    std::stop_source stop;
    stop.request_stop();
    EXPECT_TRUE(std::holds_alternative<TranslationFailure>(SpeechToExp(
        "\u09A6\u09C1\u0987 \u09AF\u09CB\u0997 \u09A4\u09BF\u09A8", 0, stop.get_token())));
}

} // namespace
} // namespace tarnivo
