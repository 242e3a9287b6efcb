// The translator from a Bengali transcript to an expression text and its value.
#pragma once

#include "number.h"
#include "translation.h"

#include <stop_token>
#include <string_view>

namespace tarnivo {

// A stop request (from any thread) ends the translation or the calculation under way with a
// translation failure or no result, their reason Stopped; the expression's work is bounded as
// EvaluateExp says.
Translation SpeechToExp(std::string_view text, const Number& prevResult, std::stop_token stop = {},
                        ProblemSource source = ProblemSource::Spoken);

} // namespace tarnivo
