// The translator's writer: how loosely what it wrote binds, recorded from the operator rows as
// it writes, and the parentheses a group gets from the operators beside it.
#include "core/expression.h"
#include "core/expression_writer.h"
#include "core/number_text.h"
#include "core/operators.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarnivo {
namespace {

WrittenGroup groupOf(const std::function<void(ExpressionWriter&)>& write) {
    ExpressionWriter w;
    write(w);
    return std::move(w).finished();
}

// A group's binding as recorded, in cases where a sign, a joined symbol or a number's minus
// decides it.
TEST(ExpressionWriter, RecordsTheLoosestOperatorOutsideParentheses) {
    const Operator& sign = asSign(*ops::minus);
    const struct {
        const char* text;
        int binding;
        std::function<void(ExpressionWriter&)> write;
    } cases[] = {
        {"2+3", ops::plus->precedence,
         [](ExpressionWriter& w) {
             w.number("2");
             w.op(*ops::plus);
             w.number("3");
         }},
        {"2*3**2", ops::times->precedence,
         [](ExpressionWriter& w) {
             w.number("2");
             w.op(*ops::times);
             w.number("3");
             w.op(*ops::power);
             w.number("2");
         }},
        {"-3", sign.precedence, [](ExpressionWriter& w) { w.number("-3"); }},
        {"5-3", ops::minus->precedence,
         [](ExpressionWriter& w) {
             w.number("5");
             w.number("-3");
         }},
        // two multiplication words make a power: 5**2
        {"5**2", ops::power->precedence,
         [](ExpressionWriter& w) {
             w.number("5");
             w.op(*ops::times);
             w.op(*ops::times);
             w.number("2");
         }},
        {"5*-2", ops::times->precedence,
         [](ExpressionWriter& w) {
             w.number("5");
             w.op(*ops::times);
             w.op(*ops::minus);
             w.number("2");
         }},
        {"sqrt(2+3)", kAtomBinding,
         [](ExpressionWriter& w) {
             w.op(*ops::squareRoot);
             w.open();
             w.number("2");
             w.op(*ops::plus);
             w.number("3"), w.close();
         }},
        {"1e-05", kAtomBinding, [](ExpressionWriter& w) { w.number("1e-05"); }},
        {"(1-2j)", kAtomBinding, [](ExpressionWriter& w) { w.number("(1-2j)"); }},
    };
    for (const auto& c : cases) {
        const WrittenGroup g = groupOf(c.write);
        EXPECT_EQ(g.text, c.text);
        EXPECT_EQ(g.binding, c.binding) << c.text;
    }
}

// A group is written in parentheses exactly where the operators beside it would take its
// parts; each text keeps the value of the group's own value put in its place.
TEST(ExpressionWriter, ParenthesesWhereTheOperatorsBesideAGroupNeedThem) {
    const WrittenGroup sum = groupOf([](ExpressionWriter& w) {
        w.number("2");
        w.op(*ops::plus);
        w.number("3");
    });
    const WrittenGroup product = groupOf([](ExpressionWriter& w) {
        w.number("2");
        w.op(*ops::times);
        w.number("3");
    });
    const WrittenGroup negative = groupOf([](ExpressionWriter& w) { w.number("-3"); });
    const struct {
        const Operator* before;
        const WrittenGroup* group;
        const Operator* next;
        const char* text;
        const char* value;
    } cases[] = {
        {ops::times, &sum, nullptr, "4*(2+3)", "20"},
        {ops::plus, &sum, nullptr, "4+2+3", "9"},
        {ops::minus, &sum, nullptr, "4-(2+3)", "-1"},
        {ops::minus, &product, nullptr, "4-2*3", "-2"},
        {ops::divide, &product, nullptr, "4/(2*3)", "0.6666666666666666"},
        {ops::times, &product, nullptr, "4*2*3", "24"},
        {ops::power, &negative, nullptr, "4**-3", "0.015625"},
        {ops::power, &sum, nullptr, "4**(2+3)", "1024"},
        {nullptr, &sum, ops::times, "(2+3)*4", "20"},
        {nullptr, &product, ops::power, "(2*3)**4", "1296"},
        {nullptr, &product, ops::plus, "2*3+4", "10"},
    };
    for (const auto& c : cases) {
        ExpressionWriter w;
        if (c.before != nullptr) {
            w.number("4");
            w.op(*c.before);
        }
        w.group(*c.group, c.next, false);
        if (c.next != nullptr) {
            w.op(*c.next);
            w.number("4");
        }
        EXPECT_EQ(w.text(), c.text);
        const auto value = EvaluateExp(w.text());
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(NumberText(*value), c.value) << c.text;
    }
    // Written against something that is no operator, only an operand goes without them.
    ExpressionWriter w;
    w.group(product, nullptr, true);
    EXPECT_EQ(w.text(), "(2*3)");
}

// Going back to a mark forgets what was written after it, and how it bound.
TEST(ExpressionWriter, BackToAMark) {
    ExpressionWriter w;
    w.number("5");
    const auto mark = w.mark();
    w.op(*ops::minus);
    w.number("3");
    EXPECT_EQ(w.binding(), ops::minus->precedence);
    w.backTo(mark);
    EXPECT_EQ(w.text(), "5");
    EXPECT_EQ(w.binding(), kAtomBinding);
    w.number("-3.5");
    EXPECT_EQ(w.text(), "5-3.5");
    EXPECT_EQ(w.binding(), ops::minus->precedence);
}

} // namespace
} // namespace tarnivo
