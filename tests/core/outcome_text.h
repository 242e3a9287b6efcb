// An outcome of the translator or of a typed problem as one line, for the example tables:
// "exp -> value", "exp -> no result", "translation failure", "not understood: a, b" or
// "refused: ...". Skipped words are not part of it; tests that care look at them.
#pragma once

#include "core/number_text.h"
#include "core/speech_to_exp.h"
#include "core/typed_problem.h"
#include "table_file.h"

#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace tarnivo::test {

inline std::string wordList(const SkippedWords& words) {
    std::string out;
    for (const auto& word : words) {
        out += (out.empty() ? "" : ", ") + word;
    }
    return out;
}

template <class Outcome> std::string describe(const Outcome& outcome) {
    return std::visit(
        [](const auto& o) -> std::string {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, CalculationResult>) {
                return o.exp + " -> " + NumberText(o.res);
            } else if constexpr (std::is_same_v<T, NoResult>) {
                return o.exp + " -> no result";
            } else if constexpr (std::is_same_v<T, NotUnderstood>) {
                return "not understood: " + wordList(o.words);
            } else if constexpr (std::is_same_v<T, Refused>) {
                return o.reason == TypedRefusal::TooLong ? "refused: too long"
                                                         : "refused: words in parentheses";
            } else {
                return "translation failure";
            }
        },
        outcome);
}

// One row of an example table (what was said or typed, the previous result, the expression
// text, the outcome) as the problem and the line that describe() gives for it. "(empty)" is an
// empty problem; nothing when the previous result cannot be read.
struct Example {
    std::string text;
    Number prev;
    std::string expected;
};

inline std::optional<Example> exampleOf(const TableRow& row) {
    Example e{row.cells[0] == "(empty)" ? "" : row.cells[0], Number(0), {}};
    if (!row.cells[1].empty()) {
        const auto parsed = parseNumberText(row.cells[1]);
        if (!parsed) {
            return std::nullopt;
        }
        e.prev = *parsed;
    }
    const std::string& outcome = row.cells[3];
    e.expected = row.cells[2].empty() ? outcome : row.cells[2] + " -> " + outcome;
    return e;
}

} // namespace tarnivo::test
