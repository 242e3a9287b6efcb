// Rewriting digits and operators between the ASCII form of an expression and its display forms.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnivo {

// ASCII digits to Bengali digits; "**", "*", "/", "sqrt" to "^", "×", "÷", "√".
std::string BengalizeNumber(std::string_view text);
// "**", "*", "/", "sqrt" to "^", "×", "÷", "√"; digits stay ASCII.
std::string EnglishPresentable(std::string_view text);
// Bengali digits to ASCII digits; "^", "×", "÷", "√" to "**", "*", "/", "sqrt".
std::string EnglizeNumber(std::string_view text);

// BengalizeNumber (`bangla`) or EnglishPresentable of `text`, appended to `out`.
void appendDisplayForm(std::string& out, std::string_view text, bool bangla);
// The same conversion of text[from...] in place, for a tail that no row matches across the
// start of (a number text after "="): a number of a million digits is not copied to convert it.
void rewriteTailForDisplay(std::string& text, std::size_t from, bool bangla);

} // namespace tarnivo
