#include "result_voice.h"

#include "core/number_words.h"
#include "messages.h"

#include <atomic>
#include <ostream>

#ifdef TARNIVO_WITH_SPEECH
#include "speech/voice.h"
#endif

namespace tarnivo::cli {

void ResultVoice::say(const Number& value) {
#ifndef TARNIVO_WITH_SPEECH
    (void)value; // --say is offered only where the speech client is built
#else
    if (unavailable_) {
        return;
    }
    const std::atomic<bool> never{false}; // nothing here interrupts a result being said
    const auto outcome = speech::say(NumberWords(value, WordsFor::Speech), never);
    if (const auto* error = std::get_if<speech::VoiceError>(&outcome)) {
        unavailable_ = true;
        err_ << messages::kProgram << messages::notSaid(error->message) << '\n';
        err_.flush();
    }
#endif
}

} // namespace tarnivo::cli
