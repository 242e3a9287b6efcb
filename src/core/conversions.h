// Rewriting digits and operators between the ASCII form of an expression and its display forms.
#pragma once

#include <string>
#include <string_view>

namespace tarnivo {

// ASCII digits to Bengali digits; "**", "*", "/", "sqrt" to "^", "×", "÷", "√".
std::string BengalizeNumber(std::string_view text);
// "**", "*", "/", "sqrt" to "^", "×", "÷", "√"; digits stay ASCII.
std::string EnglishPresentable(std::string_view text);
// Bengali digits to ASCII digits; "^", "×", "÷", "√" to "**", "*", "/", "sqrt".
std::string EnglizeNumber(std::string_view text);

} // namespace tarnivo
