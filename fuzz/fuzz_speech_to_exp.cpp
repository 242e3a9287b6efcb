// Any transcript, with any previous result, ends in one of the four outcomes; words are named
// only in bounded lists, a problem not understood names at least one, and a result leaves out
// only words that carry no arithmetic.
#include "core/dictionaries.h"
#include "core/number_text.h"
#include "core/speech_to_exp.h"
#include "core/unicode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // An optional first line "prev=VALUE" sets the previous result.
    tarnivo::Number prev(0);
    if (input.substr(0, 5) == "prev=") {
        const std::size_t end = input.find('\n');
        const auto parsed = tarnivo::parseNumberText(input.substr(5, end - 5));
        if (parsed) {
            prev = *parsed;
        }
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    const auto outcome = tarnivo::SpeechToExp(input, prev);
    if (const auto* result = std::get_if<tarnivo::CalculationResult>(&outcome)) {
        if (result->exp.empty() || result->skipped.size() > tarnivo::kMaxNamedWords ||
            result->assumed.size() > tarnivo::kMaxNamedWords) {
            std::abort(); // a result always has its expression text
        }
        for (const auto& word : result->skipped) {
            const tarnivo::WordRow* row =
                tarnivo::lookUpWord(tarnivo::unicode::canonicalWord(word));
            const auto folded = tarnivo::lookUpFolded(tarnivo::unicode::canonicalWord(word));
            const bool noArithmetic =
                (row != nullptr && tarnivo::carriesNoArithmetic(row->kind)) ||
                (folded.size() == 1 && tarnivo::carriesNoArithmetic(folded.front().row->kind));
            if (!noArithmetic) {
                std::abort(); // a word that may carry arithmetic was left out
            }
        }
    }
    if (const auto* none = std::get_if<tarnivo::NoResult>(&outcome)) {
        if (none->position > none->exp.size()) {
            std::abort(); // where the expression breaks is inside it or at its end
        }
    }
    if (const auto* words = std::get_if<tarnivo::NotUnderstood>(&outcome)) {
        if (words->words.empty() || words->words.size() > tarnivo::kMaxNamedWords) {
            std::abort();
        }
    }
    return 0;
}
