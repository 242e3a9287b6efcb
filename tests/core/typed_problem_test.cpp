#include "core/number_text.h"
#include "core/speech_to_exp.h"
#include "core/typed_problem.h"
#include "outcome_text.h"
#include "table_file.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnivo {
namespace {

using test::describe;

std::string repeat(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t k = 0; k < times; ++k) {
        out += piece;
    }
    return out;
}

TEST(TypedProblem, Examples) {
    const auto rows = test::readTable("typed_problems.tsv");
    ASSERT_GT(rows.size(), 40u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
        const auto e = test::exampleOf(row);
        ASSERT_TRUE(e) << "line " << row.line;
        EXPECT_EQ(describe(SolveTypedProblem(e->text, e->prev)), e->expected)
            << "line " << row.line << ": " << e->text;
    }
}

// Symbols typed inside or between words act as the operator words do; a minus keeps a whole
// number's sign after an operator or at the start.
TEST(TypedProblem, SymbolsActAsOperatorWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"\u09EB -\u09E9", "5-3 -> 2"}, // after a number a minus subtracts
        {"\u09A6\u09C1\u0987 \u0997\u09C1\u09A3-\u09E9", "2*-3 -> -6"},
        {"- \u09A6\u09C1\u0987", "-2 -> -2"},
        {"\u09A6\u09C1\u0987^-1", "2**-1 -> 0.5"},
        {"\u221A\u09EF \u09AF\u09CB\u0997 \u098F\u0995", "sqrt(9)+1 -> 4.0"},
        {"sqrt9 \u09AF\u09CB\u0997 \u098F\u0995", "sqrt(9)+1 -> 4.0"},
        {"sqrtx", "not understood: sqrtx"},
        {"\u09A6\u09B6\u00F7\u00F7\u09A4\u09BF\u09A8", "10//3 -> 3"},
        {"\u09AC\u09BE\u09B0\u09CB\u00D7\u09A4\u09BF\u09A8", "12*3 -> 36"},
        // joiners at a word's end are invisible; white space of any kind separates
        {"\u09A6\u09C1\u0987\u200C+\u09A4\u09BF\u09A8", "2+3 -> 5"},
        {"  \u09A6\u09C1\u0987\u00A0\u00A0+\u3000\u09A4\u09BF\u09A8  ", "2+3 -> 5"},
    };
    for (const auto& [typed, outcome] : cases) {
        EXPECT_EQ(describe(SolveTypedProblem(typed, 0)), outcome) << typed;
    }
}

// A typed transcript of words and digits, without symbols, is translated as the spoken one.
TEST(TypedProblem, WordsAsSpoken) {
    const auto rows = test::readTable("translator_examples.tsv");
    int compared = 0;
    for (const auto& row : rows) {
        const std::string transcript = row.cells[0] == "(empty)" ? "" : row.cells[0];
        const bool hasBengaliLetter = transcript.find("\xE0\xA6") != std::string::npos;
        const bool hasSymbol = transcript.find_first_of("+-*/^().") != std::string::npos ||
                               transcript.find("\u00D7") != std::string::npos;
        if (!hasBengaliLetter || hasSymbol) {
            continue;
        }
        Number prev(0);
        if (!row.cells[1].empty()) {
            prev = parseNumberText(row.cells[1]).value();
        }
        const TypedOutcome spoken =
            std::visit([](auto o) -> TypedOutcome { return o; }, SpeechToExp(transcript, prev));
        EXPECT_EQ(describe(SolveTypedProblem(transcript, prev)), describe(spoken))
            << "line " << row.line << ": " << transcript;
        ++compared;
    }
    EXPECT_GE(compared, 40);
}

// Characters, not bytes, are counted: 2,000 Bengali digits are calculated, one more is refused.
TEST(TypedProblem, LengthLimit) {
    const std::string ones = repeat("\u09E7", kMaxTypedProblemChars);
    const auto atLimit = SolveTypedProblem(ones, 0);
    ASSERT_TRUE(std::holds_alternative<CalculationResult>(atLimit));
    EXPECT_EQ(std::get<CalculationResult>(atLimit).exp, repeat("1", kMaxTypedProblemChars));
    EXPECT_EQ(describe(SolveTypedProblem(ones + "\u09E7", 0)), "refused: too long");
    EXPECT_EQ(describe(SolveTypedProblem(repeat("\u09A6\u09C1\u0987 ", 1000) + "x", 0)),
              "refused: too long");
    // Malformed bytes count as characters and do not stop the count.
    EXPECT_EQ(describe(SolveTypedProblem(repeat("\xFF", kMaxTypedProblemChars + 1), 0)),
              "refused: too long");
}

} // namespace
} // namespace tarnivo
