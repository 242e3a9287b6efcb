// The result line that both front ends show for a calculation result.
#pragma once

#include "speech_to_exp.h"

#include <string>

namespace tarnivo {

// The expression text, "=" and the value's number text form, in display form: Bengali digits
// when `bangla` is set, else ASCII digits; "**", "*", "/", "sqrt" as "^", "×", "÷", "√" in both.
std::string resultLine(const CalculationResult& result, bool bangla);

// The result line as a pane shows it: resultLine with its long digit runs, and a line still too
// long, shortened as shortenForDisplay does (display_text.h). Only what is shown is converted.
std::string shownResultLine(const CalculationResult& result, bool bangla);

} // namespace tarnivo
