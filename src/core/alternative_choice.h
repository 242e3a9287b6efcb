// Which of a recogniser's alternatives to solve: a misheard operator word is the commonest
// failure of spoken arithmetic, and the service often has the right words a little further
// down its list.
#pragma once

#include "number.h"
#include "speech_to_exp.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tarnivo {

// The alternative chosen and what it came to.
struct ChosenAlternative {
    std::size_t index = 0;
    Translation translation;
};

using AlternativeSolver = std::function<Translation(std::string_view)>;

// The first alternative when it is fully understood (every word placed: a result, or a problem
// without one such as 5÷0, with no word left out); else the first later one that is; else
// the first that gives a result, words left out or not; else the first. Alternatives are
// solved in order and no further than needed, so a clear first costs one translation. A
// stopped translation ends the choice at once with that alternative. No alternatives at all
// are not understood.
ChosenAlternative chooseAlternative(std::span<const std::string> alternatives,
                                    const AlternativeSolver& solve);

// The same with SpeechToExp on the previous result.
ChosenAlternative chooseAlternative(std::span<const std::string> alternatives,
                                    const Number& prevResult, std::stop_token stop = {});

} // namespace tarnivo
