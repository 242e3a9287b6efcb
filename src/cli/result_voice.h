// tarnivo-calc --say: each result read aloud with the window's voice.
#pragma once

#include "core/number.h"

#include <iosfwd>

namespace tarnivo::cli {

class ResultVoice {
public:
    explicit ResultVoice(std::ostream& err) : err_(err) {}

    // Says the value in Bengali words and returns once it has been heard. Where it cannot be
    // said (no Bengali voice, no output device), tells why on `err` the first time and says
    // nothing from then on: the answer itself stands.
    void say(const Number& value);

private:
    std::ostream& err_;
    bool unavailable_ = false;
};

} // namespace tarnivo::cli
