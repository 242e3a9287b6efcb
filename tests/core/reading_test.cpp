// The reading stage, by the tables in tests/data/reading: one table per way of saying or
// writing a problem. Each row is said (SpeechToExp) and typed (SolveTypedProblem).
#include "core/number_text.h"
#include "core/problem_reading.h"
#include "core/speech_to_exp.h"
#include "core/typed_problem.h"
#include "outcome_text.h"
#include "table_file.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace tarnivo {
namespace {

using test::describe;

class ReadingTable : public testing::TestWithParam<const char*> {};

TEST_P(ReadingTable, SaidAndTyped) {
    const auto rows = test::readTable(std::string("reading/") + GetParam() + ".tsv");
    ASSERT_GE(rows.size(), 5u);
    for (const auto& row : rows) {
        ASSERT_GE(row.cells.size(), 4u) << "line " << row.line;
        const auto e = test::exampleOf(row);
        ASSERT_TRUE(e) << "line " << row.line;
        EXPECT_EQ(describe(SpeechToExp(e->text, e->prev)), e->expected)
            << "line " << row.line << ": " << e->text;
        const std::string typed = row.cells.size() > 4 ? row.cells[4] : e->expected;
        EXPECT_EQ(describe(SolveTypedProblem(e->text, e->prev)), typed)
            << "typed, line " << row.line << ": " << e->text;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, ReadingTable,
                         testing::Values("spelling", "punctuation", "symbols", "grouped_digits",
                                         "scaled_numbers", "case_endings", "sentence_forms",
                                         "loanwords", "keyboards", "unknown_words", "spoken_forms",
                                         "missing_numbers", "misheard", "library_numbers"));

// The rows of translator_examples.tsv and of the named tables of tests/data/reading, appended
// to `examples` as problems.
void appendRows(std::vector<test::Example>& examples, std::initializer_list<const char*> reading) {
    std::vector<std::string> tables{"translator_examples.tsv"};
    for (const char* name : reading) {
        tables.push_back(std::string("reading/") + name + ".tsv");
    }
    for (const auto& table : tables) {
        for (const auto& row : test::readTable(table)) {
            const auto e = test::exampleOf(row);
            ASSERT_TRUE(e) << table << " line " << row.line;
            examples.push_back(*e);
        }
    }
}

// The outcome's value, or what kept it from one: what stays the same when a problem is
// multiplied by one.
std::string valueOf(const Translation& outcome) {
    if (const auto* result = std::get_if<CalculationResult>(&outcome)) {
        return NumberText(result->res);
    }
    if (const auto* failure = std::get_if<TranslationFailure>(&outcome)) {
        return "translation failure " + std::to_string(static_cast<int>(failure->reason)) + " " +
               failure->word;
    }
    if (const auto* none = std::get_if<NoResult>(&outcome)) {
        return "no result " + std::to_string(static_cast<int>(none->reason));
    }
    return describe(outcome); // not understood, with the words named
}

// A long problem's finished parts are written out as it is read, a few dozen elements at a
// time: what is said after them, or before them, reads as it does beside one such part. Every
// row of the tables, after 30 to 62 "এক গুণ" and before as many "গুণ এক" (so that the writing
// falls at each of its words in turn), has the value (or the words named) it has with one.
TEST(Reading, ALongProblemReadsAsItsParts) {
    // The rows of the tables, and what the end of a problem names of its parts: an operation
    // word without its numbers, a comma between numbers, an angle no function takes, a
    // locative alone, a case ending before a number, a number beside a form.
    std::vector<test::Example> examples;
    for (const char* text : {"বর্গ", "পাঁচের চেয়ে", "তিন, চার", "তিন , , চার", "ত্রিশ ডিগ্রি", "সাতে",
                             "দশকে দুই", "পাঁচ নয়ের বর্গ", "আধা হ্যালো", "হ্যালো"}) {
        examples.push_back({text, Number(0), {}});
    }
    appendRows(examples,
               {"spelling", "punctuation", "symbols", "grouped_digits", "scaled_numbers",
                "case_endings", "sentence_forms", "loanwords", "keyboards", "unknown_words",
                "spoken_forms", "missing_numbers", "misheard", "library_numbers"});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_GT(examples.size(), 300u);
    for (const auto& e : examples) {
        const std::string before = valueOf(SpeechToExp("এক গুণ " + e.text, e.prev));
        const std::string after = valueOf(SpeechToExp(e.text + " গুণ এক", e.prev));
        std::string ones;
        std::string timesOnes;
        for (int k = 0; k < 62; ++k) {
            ones += "এক গুণ ";
            timesOnes += " গুণ এক";
            if (k >= 30) {
                ASSERT_EQ(valueOf(SpeechToExp(ones + e.text, e.prev)), before)
                    << k << " before: " << e.text;
                ASSERT_EQ(valueOf(SpeechToExp(e.text + timesOnes, e.prev)), after)
                    << k << " after: " << e.text;
            }
        }
    }
}

// A problem of numbers and operators alone is passed on by the forms as it came, without
// taking its words one by one; a filler after it makes them take every word. Every row of the
// tables reads the same both ways, and so do plain problems past the most words passed on
// (the forms then take those words after all).
TEST(Reading, WordsPassedOnReadAsTheFormsTakeThem) {
    std::vector<test::Example> examples;
    std::string sum = "এক";
    for (int k = 0; k < 40; ++k) {
        sum += k % 2 == 0 ? " যোগ দুই হাজার পাঁচশো" : " গুণ ৩.৫ ঘাত -২";
        examples.push_back({sum, Number(0), {}});
    }
    appendRows(examples, {"spelling", "punctuation", "symbols", "grouped_digits", "scaled_numbers",
                          "keyboards", "loanwords", "spoken_forms", "library_numbers"});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    std::size_t compared = 0;
    for (const auto& e : examples) {
        const std::string withFiller = describe(SpeechToExp(e.text + " আচ্ছা", e.prev));
        if (withFiller.find("আচ্ছা") != std::string::npos) {
            continue; // a row without numbers, where the filler is named among its words
        }
        EXPECT_EQ(describe(SpeechToExp(e.text, e.prev)), withFiller) << e.text;
        ++compared;
    }
    EXPECT_GT(compared, 150u);
}

// A misheard word read as the one word it folds to is carried with the result, as said and
// as read, so that the window and tarnivo-calc can say so; an exact reading carries none.
TEST(Reading, MisheardWordsAreCarried) {
    const auto result = SpeechToExp("দুই জোগ তিন জোগ সুন্যের বর্গ", 0);
    ASSERT_TRUE(std::holds_alternative<CalculationResult>(result));
    EXPECT_EQ(std::get<CalculationResult>(result).assumed,
              (AssumedWords{{"জোগ", "যোগ"}, {"জোগ", "যোগ"}, {"সুন্যের", "শূন্যের"}}));
    const auto exact = SpeechToExp("দুই যোগ তিন", 0);
    ASSERT_TRUE(std::holds_alternative<CalculationResult>(exact));
    EXPECT_TRUE(std::get<CalculationResult>(exact).assumed.empty());
}

// A missing number names the operator word the problem ends after, as it was said.
TEST(Reading, MissingNumberNamesTheWord) {
    for (const auto& [text, word] :
         {std::pair{"সাত গুণ", "গুণ"}, {"পাঁচ যোগ আচ্ছা", "যোগ"}, {"বর্গমূল", "বর্গমূল"}, {"৫ +", "+"}}) {
        const auto outcome = SpeechToExp(text, 0);
        const auto* failure = std::get_if<TranslationFailure>(&outcome);
        ASSERT_NE(failure, nullptr) << text;
        EXPECT_EQ(failure->reason, FailureReason::MissingNumber) << text;
        EXPECT_EQ(failure->word, word) << text;
    }
}

// A word is left out only when it carries no arithmetic; any other word not placed makes the
// problem not understood, naming each, in order, as they were said.
TEST(Reading, SkippedWordsAreCarried) {
    EXPECT_EQ(describe(SpeechToExp("দুই যোগ হ্যালো তিন ok", 0)), "not understood: ok");
    EXPECT_EQ(describe(SpeechToExp("কলা দুই যোগ তিন আম", 0)), "not understood: কলা, আম");
    // fillers and units are left out and told; the verb and the question word are not told
    const auto result = SpeechToExp("আচ্ছা দুই যোগ হ্যালো তিন কেজি কত বলো তো", 0);
    ASSERT_TRUE(std::holds_alternative<CalculationResult>(result));
    EXPECT_EQ(std::get<CalculationResult>(result).skipped,
              (SkippedWords{"আচ্ছা", "হ্যালো", "কেজি", "তো"}));
    const auto none = SpeechToExp("পাঁচ ভাগ শূন্য আচ্ছা", 0);
    ASSERT_TRUE(std::holds_alternative<NoResult>(none));
    EXPECT_EQ(std::get<NoResult>(none).skipped, SkippedWords{"আচ্ছা"});
    // fillers and punctuation are understood, not skipped
    const auto plain = SpeechToExp("দশকে দুই দিয়ে ভাগ করলে কত?", 0);
    ASSERT_TRUE(std::holds_alternative<CalculationResult>(plain));
    EXPECT_TRUE(std::get<CalculationResult>(plain).skipped.empty());
    // an empty transcript is still 0 = 0
    EXPECT_EQ(describe(SpeechToExp("", 0)), "0 -> 0");
    EXPECT_EQ(describe(SpeechToExp(" \u3000 ", 0)), "0 -> 0");
}

// The forms rewrite whole numbers of any shape: compound numbers, digits, fractions, the
// answer word.
TEST(Reading, FormsTakeAnyNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"দুই হাজার পাঁচশো থেকে পাঁচশো বিয়োগ", "2500-500 -> 2000"},
        {"দেড় হাজার থেকে উত্তর বিয়োগ", "1500-4 -> 1496"},
        {"তিন দশমিক পাঁচ আর দুই যোগ", "3.5+2 -> 5.5"},
        {"১০০ এর ১২.৫%", "100*12.50/100 -> 12.5"},
        {"উত্তর আর উত্তর গুণ", "4*4 -> 16"},
        {"এক লাখের অর্ধেক", "100000/2 -> 50000.0"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(describe(SpeechToExp(text, 4)), expected) << text;
    }
}

} // namespace
} // namespace tarnivo
