// Every failure gives its own reason: the example table of tests/data/failure_reasons.tsv, the
// bounds too large for a table, a stop, and the words for each reason.
#include "core/expression.h"
#include "core/failure_text.h"
#include "core/number_text.h"
#include "core/problem_reading.h"
#include "core/sentence_forms.h"
#include "core/speech_to_exp.h"
#include "core/typed_problem.h"
#include "table_file.h"

#include <gtest/gtest.h>

#include <set>

namespace tarnivo {
namespace {

std::string code(FailureReason reason) {
    return std::string(failureText(reason).code);
}

std::string withPlace(FailureReason reason, std::size_t position) {
    return code(reason) +
           (reason == FailureReason::Malformed ? " at " + std::to_string(position) : "");
}

// An evaluation as the table writes its outcome: the value's number text, or the reason.
std::string evaluated(std::string_view text, std::stop_token stop = {}) {
    const auto value = EvaluateExp(text, stop);
    return value ? "value " + NumberText(*value)
                 : withPlace(value.reason(), value.failure().position);
}

// A problem's outcome as the table writes it.
template <class Outcome> std::string outcomeOf(const Outcome& outcome) {
    if (const auto* none = std::get_if<NoResult>(&outcome)) {
        return "no result: " + withPlace(none->reason, none->position);
    }
    if (const auto* failure = std::get_if<TranslationFailure>(&outcome)) {
        return "translation failure: " + code(failure->reason);
    }
    if (const auto* result = std::get_if<CalculationResult>(&outcome)) {
        return "result " + result->exp;
    }
    return "another outcome";
}

TEST(FailureReasons, EachFailureOfTheTableGivesItsReason) {
    const auto rows = test::readTable("failure_reasons.tsv");
    ASSERT_GT(rows.size(), 80u);
    std::set<std::string> seen;
    for (const auto& row : rows) {
        ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
        const std::string& source = row.cells[0];
        const std::string text = row.cells[2] == "(empty)" ? "" : row.cells[2];
        const std::string& expected = row.cells[3];
        Number prev(0);
        if (!row.cells[1].empty()) {
            const auto parsed = parseNumberText(row.cells[1]);
            ASSERT_TRUE(parsed) << "line " << row.line;
            prev = *parsed;
        }
        std::string outcome;
        if (source == "expression") {
            outcome = evaluated(text);
        } else if (source == "spoken") {
            outcome = outcomeOf(SpeechToExp(text, prev));
        } else {
            ASSERT_EQ(source, "typed") << "line " << row.line;
            outcome = outcomeOf(SolveTypedProblem(text, prev));
        }
        EXPECT_EQ(outcome, expected) << "line " << row.line << ": " << text.substr(0, 60);
        seen.insert(expected.substr(
            expected.find(": ") == std::string::npos ? 0 : expected.find(": ") + 2));
    }
    // Every reason that a text alone can give has a row.
    for (const auto reason :
         {FailureReason::DivisionByZero, FailureReason::NegativeRoot, FailureReason::ComplexOperand,
          FailureReason::ZeroToNegativePower, FailureReason::TooLarge,
          FailureReason::DoubleOverflow, FailureReason::WorkBudget, FailureReason::InfinityOrNaN,
          FailureReason::UnreadableNumber, FailureReason::ZeroRootIndex,
          FailureReason::LogOfNonPositive, FailureReason::FactorialDomain, FailureReason::NotWhole,
          FailureReason::ComplexFunction, FailureReason::UnsupportedOperation,
          FailureReason::MissingNumber, FailureReason::TangentUndefined}) {
        EXPECT_TRUE(seen.count(code(reason))) << code(reason);
    }
}

// The bounds, whose texts are too long for the table.
TEST(FailureReasons, ABoundPassedGivesItsReason) {
    const std::string tooLarge = code(FailureReason::TooLarge);
    EXPECT_EQ(evaluated(std::string(1000001, '9')), tooLarge);
    EXPECT_EQ(evaluated(std::string(1000000, '9') + "+1"), tooLarge);
    // Five literals of a million digits are more work than reading one may take.
    std::string literals = std::string(1000000, '7');
    for (int k = 0; k < 4; ++k) {
        literals += "+" + std::string(1000000, '7');
    }
    EXPECT_EQ(evaluated(literals), code(FailureReason::WorkBudget));
    // The largest factorial within the bound has a million digits; a sum of many is refused
    // by its work, counted by the size of each result.
    const auto largest = EvaluateExp("205022!");
    ASSERT_TRUE(largest);
    EXPECT_EQ(NumberText(*largest).size(), 1000000u);
    std::string factorials = "150000!";
    for (int k = 0; k < 40; ++k) {
        factorials += "+150000!";
    }
    EXPECT_EQ(evaluated(factorials), code(FailureReason::WorkBudget));

    // Texts of millions of tokens are refused while they are read, each a cheap token
    // repeated: before, the signs were all stored and applied (2.8 GB for 50 million).
    const std::string workBudget = code(FailureReason::WorkBudget);
    const auto repeated = [](std::string_view piece, std::size_t times, std::string_view last) {
        std::string text;
        text.reserve(piece.size() * times + last.size());
        for (std::size_t k = 0; k < times; ++k) {
            text += piece;
        }
        return text += last;
    };
    struct Long {
        const char* name;
        std::string text;
    };
    const Long longTexts[] = {
        {"50 million minus signs", std::string(50'000'000, '-') + "1"},
        {"20 million plus signs", std::string(20'000'000, '+') + "1"},
        {"1+1+... of 3.9 million terms", repeated("1+", 3'900'000, "1")},
        {"a million terms of 0", repeated("0-", 1'000'000, "0")},
        {"10 million parentheses",
         std::string(10'000'000, '(') + "1" + std::string(10'000'000, ')')},
        {"2 million square roots", repeated("sqrt(", 2'000'000, "1") + std::string(2'000'000, ')')},
    };
    for (const auto& t : longTexts) {
        EXPECT_EQ(evaluated(t.text), workBudget) << t.name;
    }

    // Spoken digits joined past a million, and a scale word that takes them past it.
    std::string digits;
    for (int k = 0; k < 100000; ++k) {
        digits += "1234567890 ";
    }
    EXPECT_EQ(outcomeOf(SpeechToExp(digits + "1", 0)), "translation failure: " + tooLarge);
    EXPECT_EQ(outcomeOf(SpeechToExp(digits + "\u09B9\u09BE\u099C\u09BE\u09B0", 0)),
              "translation failure: " + tooLarge); // হাজার
    // A huge previous result recalled until the expression text passes its bound.
    mpz_class big;
    mpz_ui_pow_ui(big.get_mpz_t(), 10, 999999);
    std::string recalls = "\u0989\u09A4\u09CD\u09A4\u09B0"; // উত্তর
    for (int k = 0; k < 3; ++k) {
        recalls += " \u09AF\u09CB\u0997 \u0989\u09A4\u09CD\u09A4\u09B0"; // যোগ উত্তর
    }
    EXPECT_EQ(outcomeOf(SpeechToExp(recalls, Number(big))),
              "translation failure: " + code(FailureReason::ExpressionTooLong));
    // More words and symbols than a problem may have.
    std::string pieces;
    for (std::size_t k = 0; k <= kMaxProblemPieces; ++k) {
        pieces += "+ ";
    }
    EXPECT_EQ(outcomeOf(SpeechToExp("\u09A6\u09C1\u0987 " + pieces, 0)),
              "translation failure: " + code(FailureReason::ProblemTooLong));
    // তারপর after তারপর, each grouping all said before it, past the depth bound.
    const std::string thenPlusOne =
        " \u09A4\u09BE\u09B0\u09AA\u09B0 \u09AF\u09CB\u0997 \u098F\u0995";
    std::string nested = "\u09A6\u09C1\u0987"; // দুই
    for (std::size_t k = 0; k < kMaxGroupDepth; ++k) {
        nested += thenPlusOne;
    }
    EXPECT_EQ(outcomeOf(SpeechToExp(nested, 0)).substr(0, 7), "result ");
    EXPECT_EQ(outcomeOf(SpeechToExp(nested + thenPlusOne, 0)),
              "translation failure: " + code(FailureReason::NestedTooDeep));
}

TEST(FailureReasons, AStopGivesItsReason) {
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(evaluated("2**10", stop.get_token()), code(FailureReason::Stopped));
    const std::string twoPlusThree = "\u09A6\u09C1\u0987 \u09AF\u09CB\u0997 \u09A4\u09BF\u09A8";
    EXPECT_EQ(outcomeOf(SpeechToExp(twoPlusThree, 0, stop.get_token())),
              "translation failure: " + code(FailureReason::Stopped));
}

// One row of words per reason: a code that programs can rely on, a Bengali line for the user
// and an English phrase, none of them shared with another reason.
TEST(FailureReasons, EachReasonHasItsOwnWords) {
    const auto rows = failureTexts();
    ASSERT_EQ(rows.size(), kFailureReasonCount);
    std::set<std::string_view> codes;
    std::set<std::string_view> bengali;
    std::set<std::string_view> english;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const FailureText& row = rows[k];
        EXPECT_EQ(static_cast<std::size_t>(row.reason), k);
        EXPECT_EQ(&failureText(row.reason), &row);
        EXPECT_EQ(failureFromCode(row.code), row.reason) << row.code;
        EXPECT_FALSE(row.code.empty());
        EXPECT_EQ(row.code.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string::npos)
            << row.code;
        // Bengali letters are U+0980..U+09FF, whose UTF-8 starts with E0 A6 or E0 A7.
        EXPECT_NE(row.bengali.find("\xE0\xA6"), std::string_view::npos) << row.code;
        EXPECT_FALSE(row.english.empty()) << row.code;
        EXPECT_TRUE(codes.insert(row.code).second) << row.code;
        EXPECT_TRUE(bengali.insert(row.bengali).second) << row.code;
        EXPECT_TRUE(english.insert(row.english).second) << row.code;
    }
    EXPECT_FALSE(failureFromCode("too-long")); // a refusal of --typed, not a failure reason
    EXPECT_FALSE(failureFromCode(""));
}

} // namespace
} // namespace tarnivo
