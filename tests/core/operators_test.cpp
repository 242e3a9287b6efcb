// Every operator's row holds together: its symbol is read by the evaluator and the typed path,
// its glyph is shown and read back, and its words translate to the symbol.
#include "core/conversions.h"
#include "core/dictionaries.h"
#include "core/expression.h"
#include "core/lexicon.h"
#include "core/number_text.h"
#include "core/operators.h"
#include "core/rounding.h"
#include "core/speech_to_exp.h"
#include "core/typed_problem.h"
#include "core/unicode.h"
#include "outcome_text.h"

#include <gtest/gtest.h>

#include <algorithm>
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

Number valueOf(const Operator& op) {
    const Number a(16);
    const Number b(4);
    if (op.binary != nullptr) {
        return *op.binary(a, b);
    }
    return op.unary != nullptr ? *op.unary(a) : a;
}

TEST(Operators, EachSymbolIsEvaluatedByItsFunction) {
    for (const auto& op : kOperators) {
        const auto value = EvaluateExp(sampleOf(op));
        ASSERT_TRUE(value) << op.symbol;
        EXPECT_EQ(*value, valueOf(op)) << op.symbol;
    }
}

TEST(Operators, EachSymbolIsTypedAsItself) {
    for (const auto& op : kOperators) {
        const std::string text = sampleOf(op);
        // Typed, a double is rounded as a spoken answer is.
        const Number value = valueOf(op);
        const std::string expected =
            text + " -> " +
            NumberText(value.isDouble() ? Number(RoundResult(value.real())) : value);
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
        if (!op.glyph.empty()) {
            EXPECT_NE(shown.find(op.glyph), std::string::npos) << op.symbol;
            EXPECT_EQ(shown.find(op.symbol), std::string::npos) << op.symbol;
        } else {
            EXPECT_EQ(shown, text) << op.symbol;
        }
        EXPECT_EQ(EnglizeNumber(shown), text) << op.symbol;
        EXPECT_EQ(EnglizeNumber(BengalizeNumber(text)), text) << op.symbol;
    }
}

TEST(Operators, EachWordSaysItsSymbol) {
    for (const auto& op : kOperators) {
        for (const auto word : op.words) {
            EXPECT_EQ(operatorText(word), op.symbol) << word;
        }
        for (const auto spellings : {op.words, op.spellings}) {
            for (const auto word : spellings) {
                const auto entry = lookUpWord(unicode::canonicalWord(word));
                ASSERT_TRUE(entry) << word;
                EXPECT_EQ(entry->token.kind, TokenKind::Operator) << word;
                EXPECT_EQ(entry->token.op, op.symbol) << word;
            }
        }
        if (!op.said.empty()) {
            EXPECT_NE(std::find(op.words.begin(), op.words.end(), op.said), op.words.end())
                << op.said;
        }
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
                  "16" + std::string(op.symbol) + "4 -> " + NumberText(valueOf(op)))
            << op.said;
    }
}

} // namespace
} // namespace tarnivo
