// The operators of the language, one row each: the symbol of the expression text, how it is
// shown, the words that say it, and how the evaluator applies it. The evaluator, the typed
// path, the translator's vocabulary, the display conversion and the words of an answer all
// read this table; adding an operator is adding its row.
#pragma once

#include "arithmetic.h"

#include <optional>
#include <span>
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

// One operator. Precedence: higher binds tighter; prefix operators and functions are only
// ever pushed, so their associativity is never consulted. A sign has no words of its own: the
// translator writes the symbol, and where it stands decides whether it is a sign.
struct Operator {
    std::string_view symbol;
    Fixity fixity;
    int precedence;
    Associativity associativity;
    UnaryFunction unary;         // prefix operators and functions; none: the operand stays as it is
    BinaryFunction binary;       // infix operators
    std::string_view glyph = {}; // shown instead of the symbol; empty: shown as written
    // Words given by their code points and compared exactly, both encodings of YYA listed.
    std::span<const std::string_view> words = {};
    // Further spellings people use (loanwords, what a keyboard writes), compared in their
    // canonical form.
    std::span<const std::string_view> spellings = {};
    std::string_view said = {}; // the word an answer says for it; one of `words`
};

namespace operator_words {

inline constexpr std::string_view kPlus[] = {
    "\u09AF\u09CB\u0997",             // যোগ
    "\u09AA\u09CD\u09B2\u09BE\u09B8", // প্লাস
    "\u09AA\u09BF\u09B2\u09BE\u09B8", // পিলাস
    "\u099A\u09CB\u0996",             // চোখ
    "\u099C\u09CB\u0995",             // জোক
    "+",
};
inline constexpr std::string_view kMinus[] = {
    "\u09AE\u09BE\u0987\u09A8\u09BE\u09B8",       // মাইনাস
    "\u098B\u09A3\u09BE\u09A4\u09CD\u09AE\u0995", // ঋণাত্মক
    "-",
    "\u09AC\u09BF\u09DF\u09CB\u0997",       // বিয়োগ
    "\u09AC\u09BF\u09DF\u09CB\u0995",       // বিয়োক
    "\u09AC\u09BF\u09DF\u0997",             // বিয়গ
    "\u09AC\u09BF\u09AF\u09BC\u09CB\u0997", // বিয়োগ
};
inline constexpr std::string_view kMinusSpellings[] = {"বাদ"};
inline constexpr std::string_view kTimes[] = {
    "*",
    "\u0987\u09A8\u099F\u09C1",       // ইনটু
    "\u0987\u09A8\u09CD\u099F\u09C1", // ইন্টু
    "\u0997\u09C1\u09A8",             // গুন
    "\u0997\u09C1\u09A3",             // গুণ
};
inline constexpr std::string_view kTimesSpellings[] = {"মাল্টিপ্লাই", "মালটিপ্লাই", "মাল্টিপ্লাইড",
                                                       "গুনন"};
inline constexpr std::string_view kDivide[] = {
    "/",
    "\u09AD\u09BE\u0997", // ভাগ
    "\u09AD\u09BE\u0998", // ভাঘ
    "\u09AC\u09BE\u0997", // বাগ
};
inline constexpr std::string_view kDivideSpellings[] = {"ডিভাইড", "ডিভাইডেড"};
inline constexpr std::string_view kSquareRoot[] = {
    "\u09AC\u09B0\u09CD\u0997\u09AE\u09C1\u09B2", // বর্গমুল
    "\u09AC\u09B0\u09CD\u0997\u09AE\u09C2\u09B2", // বর্গমূল
};
inline constexpr std::string_view kSquareRootSpellings[] = {"sqrt"};
// The root words (মূল, রুট...) say "**" too; the translator opens a root group for them.
inline constexpr std::string_view kPower[] = {
    "\u09B8\u09C1\u099A\u0995",                   // সুচক
    "\u09B8\u09C2\u099A\u0995",                   // সূচক
    "\u09B6\u0995\u09CD\u09A4\u09BF",             // শক্তি
    "\u09AA\u09BE\u0993\u09DF\u09BE\u09B0",       // পাওয়ার
    "\u09AA\u09BE\u0993\u09AF\u09BC\u09BE\u09B0", // পাওয়ার
    "\u0998\u09BE\u09A4",                         // ঘাত
    "\u09AE\u09C1\u09B2",                         // মুল
    "\u09AE\u09C2\u09B2",                         // মূল
    "\u09B0\u09C1\u099F",                         // রুট
    "\u09B0\u09C2\u099F",                         // রূট
};

} // namespace operator_words

inline constexpr Associativity kLeft = Associativity::Left;
inline constexpr Associativity kRight = Associativity::Right;

// Where symbols share a start, the longest one wins, in the evaluator and in the typed path.
// The rows with words come in the order of the translator's dictionary.
inline constexpr Operator kOperators[] = {
    // symbol, fixity, precedence, associativity, unary, binary, glyph, words, spellings, said
    {"+", Fixity::Infix, 1, kLeft, nullptr, add, {}, operator_words::kPlus, {}, {}},
    {"-",
     Fixity::Infix,
     1,
     kLeft,
     nullptr,
     subtract,
     {},
     operator_words::kMinus,
     operator_words::kMinusSpellings,
     operator_words::kMinus[0]},
    {"*", Fixity::Infix, 2, kLeft, nullptr, multiply, "\u00D7", operator_words::kTimes,
     operator_words::kTimesSpellings, operator_words::kTimes[4]},
    {"/",
     Fixity::Infix,
     2,
     kLeft,
     nullptr,
     divide,
     "\u00F7",
     operator_words::kDivide,
     operator_words::kDivideSpellings,
     {}},
    // Floor division has no word; it is typed, and shown as two division signs.
    {"//", Fixity::Infix, 2, kLeft, nullptr, floorDivide, "\u00F7\u00F7", {}, {}, {}},
    // A sign binds looser than "**" on its right and tighter than "*" on its left:
    // -2**2 is -(2**2), and -2*3 is (-2)*3.
    {"-", Fixity::Prefix, 3, kRight, negated, nullptr},
    {"+", Fixity::Prefix, 3, kRight, nullptr, nullptr},
    {"sqrt",
     Fixity::Function,
     0,
     kRight,
     squareRoot,
     nullptr,
     "\u221A",
     operator_words::kSquareRoot,
     operator_words::kSquareRootSpellings,
     {}},
    {"**",
     Fixity::Infix,
     4,
     kRight,
     nullptr,
     power,
     "^",
     operator_words::kPower,
     {},
     operator_words::kPower[5]},
    // Functions without words yet: the factorial binds tightest (2**3! is 2**6, -3! is -6);
    // log10 is the "log" of school and of calculators, ln the natural one; angles in radians.
    {"!", Fixity::Postfix, 5, kLeft, factorial, nullptr},
    {"gcd", Fixity::Function, 0, kRight, nullptr, greatestCommonDivisor},
    {"lcm", Fixity::Function, 0, kRight, nullptr, leastCommonMultiple},
    {"ln", Fixity::Function, 0, kRight, naturalLog, nullptr},
    {"log10", Fixity::Function, 0, kRight, commonLog, nullptr},
    {"sin", Fixity::Function, 0, kRight, sine, nullptr},
    {"cos", Fixity::Function, 0, kRight, cosine, nullptr},
    {"tan", Fixity::Function, 0, kRight, tangent, nullptr},
};

// The first row with this symbol: the infix one where a symbol is also a sign.
constexpr const Operator* findOperator(std::string_view symbol) {
    for (const auto& op : kOperators) {
        if (op.symbol == symbol) {
            return &op;
        }
    }
    return nullptr;
}

// The word an answer says for the operator with this symbol.
constexpr std::string_view saidWord(std::string_view symbol) {
    const Operator* op = findOperator(symbol);
    return op != nullptr ? op->said : std::string_view();
}

} // namespace tarnivo
