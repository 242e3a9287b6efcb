// The expression language: literals, + - * / // **, signs, parentheses, sqrt(...), the
// factorial n!, gcd(a,b), lcm(a,b), ln, log10, sin, cos and tan.
#pragma once

#include "failure.h"
#include "number.h"

#include <cstdint>
#include <stop_token>
#include <string_view>

namespace tarnivo {

// The work one evaluation may do, counted in bits of the whole numbers that its operations and
// literals handle (products, quotients and powers by the size of their operands and result,
// sums at a sixteenth of it, literals at four times their bits, as reading digits is slow), and
// 64 for every token that is read, so that a long text is refused while it is read. About one
// second: some fifteen products or quotients, or four literals, of a million digits, or close to
// a million tokens.
inline constexpr std::uint64_t kEvaluationWork = 60'000'000;

// The value of an expression text (UTF-8), or why it has none: the text is not in the language
// (Malformed, with the byte where it breaks; InfinityOrNaN for inf or nan), an operation in it
// fails (its reason), its work would pass kEvaluationWork (WorkBudget), or `stop` is requested
// (Stopped, checked between operations). No state, no exceptions; any nesting depth.
Computed<Number> EvaluateExp(std::string_view text, std::stop_token stop = {});

} // namespace tarnivo
