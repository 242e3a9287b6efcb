// The result line that both front ends show for a calculation result.
#pragma once

#include "speech_to_exp.h"

#include <string>

namespace tarnivo {

// The expression text, "=" and the value's number text form, in display form: Bengali digits
// when `bangla` is set, else ASCII digits; "**", "*", "/", "sqrt" as "^", "×", "÷", "√" in both.
std::string resultLine(const CalculationResult& result, bool bangla);

} // namespace tarnivo
