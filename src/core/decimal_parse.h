// Correctly rounded reading of ASCII decimal text into a double.
#pragma once

#include <string_view>

namespace tarnivo {

// `text` is digits with an optional "." and an optional exponent (e5, E-3), at least one
// digit, no sign: the form the caller has already checked. The nearest double, ties to even;
// too large gives +infinity, too small gives 0.0.
double parseDecimal(std::string_view text);

} // namespace tarnivo
