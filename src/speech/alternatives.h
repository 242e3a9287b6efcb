// What a recognition service heard in one recording.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarnivo::speech {

// The transcripts a service offers for one recording, in its own order: the first is its best
// guess, and a service that gives one text gives only that. Never empty when it is a result;
// no two alike.
using Alternatives = std::vector<std::string>;

// More are not read: when the first is not understood each is solved in turn, and a user
// chooses among a few, not among dozens.
inline constexpr std::size_t kMaxAlternatives = 8;

// Adds `text` unless it is there already or the list is full.
inline void addAlternative(Alternatives& alternatives, std::string text) {
    if (alternatives.size() >= kMaxAlternatives) {
        return;
    }
    for (const auto& known : alternatives) {
        if (known == text) {
            return;
        }
    }
    alternatives.push_back(std::move(text));
}

} // namespace tarnivo::speech
