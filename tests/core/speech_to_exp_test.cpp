#include "core/number_text.h"
#include "core/speech_to_exp.h"
#include "table_file.h"

#include <gtest/gtest.h>

namespace tarnivo {
namespace {

// A translation as one line: "exp -> value", "exp -> no result" or "translation failure".
std::string describe(const Translation& t) {
    if (const auto* r = std::get_if<CalculationResult>(&t)) {
        return r->exp + " -> " + NumberText(r->res);
    }
    if (const auto* n = std::get_if<NoResult>(&t)) {
        return n->exp + " -> no result";
    }
    return "translation failure";
}

std::string translate(const std::string& text, const Number& prev = Number(0)) {
    return describe(SpeechToExp(text, prev));
}

TEST(SpeechToExp, WorkedExamples) {
    const auto rows = test::readTable("translator_examples.tsv");
    ASSERT_GT(rows.size(), 50u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
        const std::string transcript = row.cells[0] == "(empty)" ? "" : row.cells[0];
        Number prev(0);
        if (!row.cells[1].empty()) {
            const auto parsed = parseNumberText(row.cells[1]);
            ASSERT_TRUE(parsed) << "line " << row.line;
            prev = *parsed;
        }
        const std::string& outcome = row.cells[3];
        const std::string expected =
            outcome == "translation failure" ? outcome : row.cells[2] + " -> " + outcome;
        EXPECT_EQ(translate(transcript, prev), expected) << "line " << row.line;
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
        {"\u099A\u09B2\u09CD\u09B2\u09BF\u09B6\u09B6", "0 -> 0"},
        {"\u09A8\u09AF\u09BC\u09B6\u09CB", "900 -> 900"},
        // five, then three hundred as one word: 305
        {"\u09AA\u09BE\u0981\u099A \u09A4\u09BF\u09A8\u09B6\u09CB", "305 -> 305"},
        // a zero first leaves the group empty; after a decimal word the digits go in as they are
        {"0 5", "5 -> 5"},
        {"\u09B6\u09C2\u09A8\u09CD\u09AF \u09AA\u09BE\u0981\u099A", "5 -> 5"},
        // the decimal word with YA+NUKTA is not the decimal word
        {"3 \u09AA\u09AF\u09BC\u09C7\u09A8\u09CD\u099F 5", "35 -> 35"},
        {"3 \u09AA\u09DF\u09C7\u09A8\u09CD\u099F 5", "3.50 -> 3.5"},
        // a root word first, or right after an operator word, is a bare power
        {"\u09AE\u09C2\u09B2 2", "**2 -> no result"},
        {"2 \u09AF\u09CB\u0997 \u09B0\u09C1\u099F 3", "2+**3 -> no result"},
        // both groups open at the end: the square-root group closes, the text fails
        {"\u09AC\u09B0\u09CD\u0997\u09AE\u09C2\u09B2 8 \u09AE\u09C2\u09B2 3",
         "sqrt(8**(3) -> no result"},
        // Unicode white space separates words; the zero-width joiners do not
        {"\u09A6\u09C1\u0987\u00A0\u09AF\u09CB\u0997\u3000\u09A4\u09BF\u09A8\u2029", "2+3 -> 5"},
        {"\u09A6\u09C1\u0987\u200C \u09AF\u09CB\u0997 \u09A4\u09BF\u09A8", "+3 -> 3"},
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
    EXPECT_EQ(translate(words), "0 -> 0");
    // a huge previous result recalled again and again stays within bounds
    mpz_class big;
    mpz_ui_pow_ui(big.get_mpz_t(), 10, 999999);
    std::string recalls;
    for (int k = 0; k < 100; ++k) {
        recalls += "\u0989\u09A4\u09CD\u09A4\u09B0 \u09AF\u09CB\u0997 ";
    }
    EXPECT_EQ(translate(recalls, Number(big)), "translation failure");
}

} // namespace
} // namespace tarnivo
