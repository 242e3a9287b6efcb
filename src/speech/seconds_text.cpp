/*
 * Writes seconds as text through snprintf: 2.5 gives "2.5" in the shortest form and "2.50" with
 * two decimals.
 */
#include "seconds_text.h"

#include <array>
#include <cstdio>

namespace tarnivo::speech {

std::string secondsText(double seconds, int decimals) {
    std::array<char, 64> buffer{};
    if (decimals == kShortestSeconds) {
        std::snprintf(buffer.data(), buffer.size(), "%g", seconds);
    } else {
        std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, seconds);
    }
    return buffer.data();
}

} // namespace tarnivo::speech
