// The result line that both front ends show for a calculation result.
#pragma once

#include "speech_to_exp.h"

#include <functional>
#include <string>
#include <string_view>

namespace tarnivo {

// The expression text, "=" and the value's number text form, in display form: Bengali digits
// when `bangla` is set, else ASCII digits; "**", "*", "/", "sqrt" as "^", "×", "÷", "√" in both.
std::string resultLine(const CalculationResult& result, bool bangla);

// The same line handed to `write` in pieces that make it up in order: an everyday line in one
// piece; a whole number of many digits as GMP wrote them once, converted a block at a time, so
// that no second copy of them is made.
using TextSink = std::function<void(std::string_view)>;
void writeResultLine(std::string_view exp, const Number& value, bool bangla, const TextSink& write);

// The result line as a pane shows it: resultLine with its long digit runs, and a line still too
// long, shortened as shortenForDisplay does (display_text.h). Only what is shown is converted.
std::string shownResultLine(const CalculationResult& result, bool bangla);

} // namespace tarnivo
