// A count of seconds as the speech client's messages write it (internal to src/speech).
#pragma once

#include <string>

namespace tarnivo::speech {

// As few digits as the value needs ("5", "0.5", "1.25"), for a value to six significant
// digits.
inline constexpr int kShortestSeconds = -1;

// `seconds` with `decimals` digits after the point ("2.50"), or kShortestSeconds.
std::string secondsText(double seconds, int decimals = kShortestSeconds);

} // namespace tarnivo::speech
