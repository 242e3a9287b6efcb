// Reading the recognition service's answer: one JSON object per line.
#pragma once

#include "result.h"

#include <string>
#include <string_view>

namespace tarnivo::speech {

// The first alternative's transcript of the first line whose "result" array is not empty.
// NotUnderstood when no line has one, or its alternatives are empty or lack a transcript;
// ServiceFailed when a line is not such JSON.
Result<std::string> parseServiceAnswer(std::string_view body);

} // namespace tarnivo::speech
