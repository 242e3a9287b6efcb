// Every operator's row holds together: its symbol is read by the evaluator and the typed path,
// its glyph is shown and read back, and its words translate to the symbol.
#include "core/conversions.h"
#include "core/dictionaries.h"
#include "core/expression.h"
#include "core/number_text.h"
#include "core/operators.h"
#include "core/rounding.h"
#include "core/speech_to_exp.h"
#include "core/typed_problem.h"
#include "core/unicode.h"
#include "outcome_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace tarnivo {
namespace {

using test::describe;

// An expression applying the operator to 16 (and 4, for an infix one), and its value.
std::string sampleOf(const Operator& op) {
    switch (op.fixity) {
    case Fixity::Infix:
        return "16" + std::string(op.symbol) + "4";
    case Fixity::Prefix:
        return std::string(op.symbol) + "16";
    case Fixity::Function:
        return std::string(op.symbol) + (op.binary != nullptr ? "(16,4)" : "(16)");
    case Fixity::Postfix:
        return "16" + std::string(op.symbol);
    }
    return {};
}

// The value of sampleOf(op), written out, row by row of kOperators; a double as an answer shows
// it, rounded to two places, so that no row depends on the last bit of the C library.
const std::map<std::pair<std::string_view, Fixity>, std::string> kValues = {
    {{"+", Fixity::Infix}, "20"},         {{"-", Fixity::Infix}, "12"},
    {{"*", Fixity::Infix}, "64"},         {{"/", Fixity::Infix}, "4.0"},
    {{"//", Fixity::Infix}, "4"},         {{"-", Fixity::Prefix}, "-16"},
    {{"+", Fixity::Prefix}, "16"},        {{"sqrt", Fixity::Function}, "4.0"},
    {{"**", Fixity::Infix}, "65536"},     {{"!", Fixity::Postfix}, "20922789888000"},
    {{"gcd", Fixity::Function}, "4"},     {{"lcm", Fixity::Function}, "16"},
    {{"ln", Fixity::Function}, "2.77"},   {{"log10", Fixity::Function}, "1.2"},
    {{"sin", Fixity::Function}, "-0.29"}, {{"cos", Fixity::Function}, "-0.96"},
    {{"tan", Fixity::Function}, "0.3"},
};

std::string shown(const Number& value) {
    return NumberText(value.isDouble() ? Number(RoundResult(value.real())) : value);
}

std::string valueOf(const Operator& op) {
    const auto found = kValues.find({op.symbol, op.fixity});
    return found == kValues.end() ? "(no value written for this row)" : found->second;
}

TEST(Operators, EachSymbolIsEvaluatedByItsFunction) {
    for (const auto& op : kOperators) {
        const auto value = EvaluateExp(sampleOf(op));
        ASSERT_TRUE(value) << op.symbol;
        EXPECT_EQ(shown(*value), valueOf(op)) << op.symbol;
        // The row's own function gives the same value.
        const Number a(16);
        const Number b(4);
        const auto own = op.binary != nullptr  ? op.binary(a, b)
                         : op.unary != nullptr ? op.unary(a)
                                               : Computed<Number>(a);
        ASSERT_TRUE(own) << op.symbol;
        EXPECT_EQ(*own, *value) << op.symbol;
    }
}

// A typed angle is in degrees: the three angle functions' samples as the problem line reads them.
const std::map<std::string_view, std::string> kTypedInDegrees = {
    {"sin", "sin((16)*0.017453292519943295) -> 0.28"},
    {"cos", "cos((16)*0.017453292519943295) -> 0.96"},
    {"tan", "tan((16)*0.017453292519943295) -> 0.29"},
};

TEST(Operators, EachSymbolIsTypedAsItself) {
    for (const auto& op : kOperators) {
        const std::string text = sampleOf(op);
        const auto inDegrees = kTypedInDegrees.find(op.symbol);
        const std::string expected =
            inDegrees != kTypedInDegrees.end() ? inDegrees->second : text + " -> " + valueOf(op);
        EXPECT_EQ(describe(SolveTypedProblem(text, Number(0))), expected) << op.symbol;
        // Typed apart, and shown with its glyph, it is the same problem.
        std::string spaced = text;
        spaced.insert(op.fixity == Fixity::Infix ? 2 : 0, " ");
        EXPECT_EQ(describe(SolveTypedProblem(spaced, Number(0))), expected) << op.symbol;
        EXPECT_EQ(describe(SolveTypedProblem(BengalizeNumber(text), Number(0))), expected)
            << op.symbol;
    }
}

TEST(Operators, EachGlyphIsShownAndReadBack) {
    for (const auto& op : kOperators) {
        const std::string text = sampleOf(op);
        const std::string shown = EnglishPresentable(text);
        // A symbol is shown as the first row with that symbol says.
        const std::string_view glyph = findOperator(op.symbol)->glyph;
        if (!glyph.empty()) {
            EXPECT_NE(shown.find(glyph), std::string::npos) << op.symbol;
            EXPECT_EQ(shown.find(op.symbol), std::string::npos) << op.symbol;
        } else {
            EXPECT_EQ(shown, text) << op.symbol;
        }
        EXPECT_EQ(EnglizeNumber(shown), text) << op.symbol;
        EXPECT_EQ(EnglizeNumber(BengalizeNumber(text)), text) << op.symbol;
    }
}

// Every operator word of the vocabulary is found as its row; the word an answer says for an
// operator is one of its words.
TEST(Operators, EachWordSaysItsRow) {
    for (const auto& row : vocabulary) {
        if (row.kind != WordClass::Operator) {
            continue;
        }
        const WordRow* entry = lookUpWord(unicode::canonicalWord(row.word));
        ASSERT_NE(entry, nullptr) << row.word;
        EXPECT_EQ(entry->op, row.op) << row.word;
    }
    for (const auto& op : kOperators) {
        if (op.said.empty()) {
            continue;
        }
        const WordRow* entry = lookUpWord(op.said);
        ASSERT_NE(entry, nullptr) << op.said;
        EXPECT_EQ(entry->kind, WordClass::Operator) << op.said;
        EXPECT_EQ(entry->op, &op) << op.said;
    }
}

// The word an answer says between two numbers reads back as the operator.
TEST(Operators, EachSaidWordTranslatesToItsSymbol) {
    for (const auto& op : kOperators) {
        if (op.said.empty() || op.fixity != Fixity::Infix) {
            continue;
        }
        const std::string text =
            "\u09B7\u09CB\u09B2 " + std::string(op.said) + " \u099A\u09BE\u09B0";
        EXPECT_EQ(describe(SpeechToExp(text, Number(0))),
                  "16" + std::string(op.symbol) + "4 -> " + valueOf(op))
            << op.said;
    }
}

} // namespace
} // namespace tarnivo
