// The operators of the language, one row each: the symbol of the expression text, how it is
// shown, how it binds and how the evaluator applies it. The evaluator, the typed path, the
// translator, the display conversion and the words of an answer all read this table; the
// words that say an operator are rows of the vocabulary that point at its row here.
#pragma once

#include "arithmetic.h"

#include <iterator>
#include <string_view>

namespace tarnivo {

using UnaryFunction = Computed<Number> (*)(const Number&);
using BinaryFunction = Computed<Number> (*)(const Number&, const Number&);

enum class Fixity {
    Infix,    // left operand, symbol, right operand
    Prefix,   // symbol, operand
    Function, // name, "(" sum ")"; with a binary function, name "(" sum "," sum ")"
    Postfix,  // operand, symbol
};

enum class Associativity { Left, Right };

inline Computed<Number> negated(const Number& a) {
    return negate(a);
}

// What the translator opens at a word of the operator, besides writing its symbol.
enum class Opens {
    Nothing,
    SquareRootGroup, // "sqrt(", "log10(": the number pending, or the one said next, is its
                     // argument
    RootGroup,       // "**(": the number pending is the base, the one said next the index
};

// One operator. Precedence: higher binds tighter; prefix operators and functions are only
// ever pushed, so their associativity is never consulted. `rightBinding`: the loosest group the
// translator writes right after the symbol without parentheses (a precedence; 0 for a
// function, whose argument has parentheses of its own). A sign has no words of its own: the
// translator writes the symbol, and where it stands decides whether it is a sign.
struct Operator {
    std::string_view symbol;
    Fixity fixity;
    int precedence;
    Associativity associativity;
    UnaryFunction unary;   // prefix operators and functions; none: the operand stays as it is
    BinaryFunction binary; // infix operators
    int rightBinding;
    std::string_view glyph = {}; // shown instead of the symbol; empty: shown as written
    Opens opens = Opens::Nothing;
    // Its symbol or glyph, typed inside a spoken problem ("৫×৩", "২^৩"), is read as the
    // operator. A minus is not: it is read with the number after it.
    bool typedAmongWords = false;
    std::string_view said = {}; // the word an answer says for it; a word of its vocabulary row
};

// How loosely a group binds that holds no operator outside parentheses.
inline constexpr int kAtomBinding = 9;

inline constexpr Associativity kLeft = Associativity::Left;
inline constexpr Associativity kRight = Associativity::Right;

// Where symbols share a start, the longest one wins, in the evaluator and in the typed path;
// where two rows share a symbol, the first is the one the evaluator and the typed path read.
// The words of each row are rows of the vocabulary (dictionaries.cpp).
inline constexpr Operator kOperators[] = {
    // symbol, fixity, precedence, associativity, unary, binary, rightBinding, glyph, opens,
    // typedAmongWords, said
    {"+", Fixity::Infix, 1, kLeft, nullptr, add, 1, {}, Opens::Nothing, true},
    {"-",
     Fixity::Infix,
     1,
     kLeft,
     nullptr,
     subtract,
     2,
     {},
     Opens::Nothing,
     false,
     "\u09AE\u09BE\u0987\u09A8\u09BE\u09B8"}, // মাইনাস
    {"*", Fixity::Infix, 2, kLeft, nullptr, multiply, 2, "\u00D7", Opens::Nothing, true,
     "\u0997\u09C1\u09A3"}, // গুণ
    {"/", Fixity::Infix, 2, kLeft, nullptr, divide, 3, "\u00F7", Opens::Nothing, true},
    // Floor division has no word; it is typed, and shown as two division signs.
    {"//", Fixity::Infix, 2, kLeft, nullptr, floorDivide, 3, "\u00F7\u00F7"},
    // A sign binds looser than "**" on its right and tighter than "*" on its left:
    // -2**2 is -(2**2), and -2*3 is (-2)*3. After it a group is written as after the infix
    // operator of its symbol.
    {"-", Fixity::Prefix, 3, kRight, negated, nullptr, 2},
    {"+", Fixity::Prefix, 3, kRight, nullptr, nullptr, 1},
    {"sqrt", Fixity::Function, 0, kRight, squareRoot, nullptr, 0, "\u221A", Opens::SquareRootGroup,
     true},
    {"**", Fixity::Infix, 4, kRight, nullptr, power, 3, "^", Opens::Nothing, true,
     "\u0998\u09BE\u09A4"}, // ঘাত
    // The functions: the factorial binds tightest (2**3! is 2**6, -3! is -6); log10 is the
    // "log" of school and of calculators, ln the natural one; angles in radians here (the
    // reading stage converts a problem's angles from degrees, ডিগ্রি said or not). A
    // function's word opens its group as the square root's does: "লগ একশো" is log10(100), and
    // the number pending, or the one said next, is its argument.
    {"!", Fixity::Postfix, 5, kLeft, factorial, nullptr, kAtomBinding},
    {"gcd",
     Fixity::Function,
     0,
     kRight,
     nullptr,
     greatestCommonDivisor,
     0,
     {},
     Opens::SquareRootGroup},
    {"lcm",
     Fixity::Function,
     0,
     kRight,
     nullptr,
     leastCommonMultiple,
     0,
     {},
     Opens::SquareRootGroup},
    {"ln", Fixity::Function, 0, kRight, naturalLog, nullptr, 0, {}, Opens::SquareRootGroup},
    {"log10", Fixity::Function, 0, kRight, commonLog, nullptr, 0, {}, Opens::SquareRootGroup},
    {"sin", Fixity::Function, 0, kRight, sine, nullptr, 0, {}, Opens::SquareRootGroup},
    {"cos", Fixity::Function, 0, kRight, cosine, nullptr, 0, {}, Opens::SquareRootGroup},
    {"tan", Fixity::Function, 0, kRight, tangent, nullptr, 0, {}, Opens::SquareRootGroup},
    // The root words (মূল, রুট) write "**" too, and open a root group: "আট মূল তিন" is
    // 8**(1/3). The row above is the one the evaluator reads and the display shows.
    {"**", Fixity::Infix, 4, kRight, nullptr, power, 3, {}, Opens::RootGroup},
};

// The first row with this symbol: the infix one where a symbol is also a sign.
// π / 180: an angle in degrees times it is the angle in radians, as the evaluator reads it.
inline constexpr std::string_view kRadiansPerDegree = "0.017453292519943295";

constexpr const Operator* findOperator(std::string_view symbol) {
    for (const auto& op : kOperators) {
        if (op.symbol == symbol) {
            return &op;
        }
    }
    return nullptr;
}

// The row of the given fixity with this symbol, if any.
constexpr const Operator* findOperator(std::string_view symbol, Fixity fixity) {
    for (const auto& op : kOperators) {
        if (op.symbol == symbol && op.fixity == fixity) {
            return &op;
        }
    }
    return nullptr;
}

// The rows that words, forms and the reading stage name.
namespace ops {
inline constexpr const Operator* plus = findOperator("+");
inline constexpr const Operator* minus = findOperator("-");
inline constexpr const Operator* times = findOperator("*");
inline constexpr const Operator* divide = findOperator("/");
inline constexpr const Operator* floorDivide = findOperator("//");
inline constexpr const Operator* squareRoot = findOperator("sqrt");
inline constexpr const Operator* power = findOperator("**");
inline constexpr const Operator* factorial = findOperator("!");
inline constexpr const Operator* gcd = findOperator("gcd");
inline constexpr const Operator* lcm = findOperator("lcm");
inline constexpr const Operator* ln = findOperator("ln");
inline constexpr const Operator* log10 = findOperator("log10");
inline constexpr const Operator* sin = findOperator("sin");
inline constexpr const Operator* cos = findOperator("cos");
inline constexpr const Operator* tan = findOperator("tan");
inline constexpr const Operator* root = [] {
    for (const auto& op : kOperators) {
        if (op.opens == Opens::RootGroup) {
            return &op;
        }
    }
    return static_cast<const Operator*>(nullptr);
}();
static_assert(root->opens == Opens::RootGroup);
} // namespace ops

// The row that `op` is where it stands as a sign (nothing before it): its prefix row, or itself.
constexpr const Operator& asSign(const Operator& op) {
    const Operator* sign = findOperator(op.symbol, Fixity::Prefix);
    return sign != nullptr ? *sign : op;
}

} // namespace tarnivo
