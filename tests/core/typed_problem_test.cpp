#include "core/number_text.h"
#include "core/speech_to_exp.h"
#include "core/typed_problem.h"
#include "table_file.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnivo {
namespace {

// An outcome as one line: "exp -> value", "exp -> no result", "translation failure" or
// "refused: ...".
std::string describe(const TypedOutcome& outcome) {
    if (const auto* r = std::get_if<CalculationResult>(&outcome)) {
        return r->exp + " -> " + NumberText(r->res);
    }
    if (const auto* n = std::get_if<NoResult>(&outcome)) {
        return n->exp + " -> no result";
    }
    if (const auto* refused = std::get_if<Refused>(&outcome)) {
        return refused->reason == TypedRefusal::TooLong ? "refused: too long"
                                                        : "refused: words in parentheses";
    }
    return "translation failure";
}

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
        const std::string typed = row.cells[0] == "(empty)" ? "" : row.cells[0];
        Number prev(0);
        if (!row.cells[1].empty()) {
            const auto parsed = parseNumberText(row.cells[1]);
            ASSERT_TRUE(parsed) << "line " << row.line;
            prev = *parsed;
        }
        const std::string& outcome = row.cells[3];
        const std::string expected =
            row.cells[2].empty() ? outcome : row.cells[2] + " -> " + outcome;
        EXPECT_EQ(describe(SolveTypedProblem(typed, prev)), expected)
            << "line " << row.line << ": " << typed;
    }
}

// The words the translator gets: blanks around the symbols, a minus on the whole number it
// starts after an operator or at the start.
TEST(TypedProblem, SymbolsBecomeWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"-3+5", "-3 + 5"},
        {"5-3", "5 - 3"},
        {"\u09EB -\u09E9", "5 - 3"}, // after a number a minus subtracts
        {"5*-2", "5 * -2"},
        {"(-3)", "( -3 )"},
        {"(2)-3", "( 2 ) - 3"},
        {"\u09A6\u09C1\u0987 \u0997\u09C1\u09A3-\u09E9",
         "\u09A6\u09C1\u0987 \u0997\u09C1\u09A3 -3"},
        {"- 3", "- 3"},              // a minus apart from the number stays an operator
        {"-\u09E9.\u09EB", "- 3.5"}, // the translator skips a token such as -3.5
        {"2^-1", "2 \u09B8\u09C1\u099A\u0995 -1"},
        {"\u221A\u09EF", "\u09AC\u09B0\u09CD\u0997\u09AE\u09C1\u09B2 9"},
        {"sqrt9", "\u09AC\u09B0\u09CD\u0997\u09AE\u09C1\u09B2 9"},
        {"sqrtx", "sqrtx"},
        {"7\u00F7\u00F72", "7 / / 2"},
        {"12\u00D73", "12 * 3"},
        // words keep their joiners and other characters; white space of any kind separates
        {"\u09A6\u09C1\u0987\u200C+\u09A4\u09BF\u09A8",
         "\u09A6\u09C1\u0987\u200C + \u09A4\u09BF\u09A8"},
        {"  \u09A6\u09C1\u0987\u00A0\u00A0+\u3000\u09A4\u09BF\u09A8  ",
         "\u09A6\u09C1\u0987 + \u09A4\u09BF\u09A8"},
        {"", ""},
    };
    for (const auto& [typed, words] : cases) {
        EXPECT_EQ(SpaceTypedSymbols(typed), words) << typed;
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
