// What people type on a calculator's line beside the evaluator's own symbols: "x" for times,
// a number or ")" right before "(" as a product, percentages as calculators take them,
// superscript powers and the vulgar fractions. Rewritten into an expression text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnivo {

// `text` (UTF-8, digits already ASCII, white space anywhere) as an expression text without
// white space, with
// - "x" or "X" between two numbers as "*" (3x4, 3 X 4, (2)x(3));
// - "*" put between a number, ")" or "!" and a "(" or a function's name right after it
//   (2(3), (1+2)(3), 2sqrt(9));
// - "A+B%" as A*(100+B)/100 and "A-B%" as A*(100-B)/100, A being the sum before the sign in
//   its group (100-10% is 90, 200+5% is 210); "A*B%" as A*B/100, "A/B%" as A/(B/100), and B%
//   anywhere else as (B/100); B a number or a parenthesised group;
// - superscript digits after a number, ")" or "!" as a power (3² is 3**2, 2⁻¹ is 2**-1);
// - digits grouped with commas, the Western or the Indian way, as one number (1,000 and
//   1,00,000), but inside a function's parentheses, where a comma parts the arguments;
// - ½ ¼ ¾ ⅓ ⅔ ⅕ … ⅞ ⅐ ⅑ ⅒ as (1/2) and so on, after the digits of a whole number as a mixed
//   number (2½ is (2+1/2)).
// Nothing when the text holds one of them where it has no such meaning (7%2, 3²4, (2)½,
// 2.5½): the caller then reads it as before.
std::optional<std::string> RewriteCalculatorNotation(std::string_view text);

// The text without its white space when it holds only digits, parentheses, commas and the
// symbols and names of the operators: an expression text of the evaluator, valid or not.
std::optional<std::string> PlainExpression(std::string_view ascii);

} // namespace tarnivo
