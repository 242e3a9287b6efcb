// The service's alternatives and which one Tarnivo solves, for the worker's and tarnivo-calc's
// tests alike: both must choose the same way.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarnivo::rigs {

struct HeardAlternativesCase {
    const char* name;
    std::vector<std::string> alternatives; // in the service's order
    std::size_t used;                      // the one solved
    const char* outcome;                   // tarnivo-calc's name: "result", "no-result", ...
    const char* exp;                       // ASCII, with a result or no result
    const char* value;                     // with a result
};

inline const std::vector<HeardAlternativesCase>& heardAlternativesCases() {
    static const std::vector<HeardAlternativesCase> cases = {
        {"FirstUnderstood", {"দুই যোগ তিন", "দুই জোগ তিন"}, 0, "result", "2+3", "5"},
        {"SecondUnderstood", {"দুই জোগ তিন কি", "দুই যোগ তিন"}, 1, "result", "2+3", "5"},
        // None understood: the first with a result, its word left out.
        {"NoneUnderstoodThirdGivesAResult",
         {"ছয় গোন সাত", "সাত হ্যালো আট", "ছয় গুণ সাত হ্যালো"},
         2,
         "result",
         "6*7",
         "42"},
        // None with a result either: the first, as it was heard.
        {"NoneGivesAResult", {"ছয় গোন সাত", "ছয় গো ন সাত"}, 0, "not-understood", "", ""},
        // A division by zero is understood: the service's first stays, with no result.
        {"FirstHasNoResult", {"পাঁচ ভাগ শূন্য", "পাঁচ ভাগ এক"}, 0, "no-result", "5/0", ""},
    };
    return cases;
}

} // namespace tarnivo::rigs
