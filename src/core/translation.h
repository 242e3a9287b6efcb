// What a translation ends in, and the words it names: the outcomes every stage of the
// translator and its callers share.
#pragma once

#include "failure.h"
#include "number.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarnivo {

// Words of the problem that Tarnivo could not place and left out, as they were said or typed,
// in order. The user is told them beside the answer.
using SkippedWords = std::vector<std::string>;

// Naming a few words tells the user enough; a list is not made longer than this.
inline constexpr std::size_t kMaxNamedWords = 20;

inline void nameWord(SkippedWords& words, std::string_view word) {
    if (words.size() < kMaxNamedWords) {
        words.emplace_back(word);
    }
}

// A word not in the table read as the one word of the table it folds to as a homophone
// ("জোগ" as "যোগ"); the result says so.
struct AssumedWord {
    std::string said;
    std::string read;
    friend bool operator==(const AssumedWord&, const AssumedWord&) = default;
};
using AssumedWords = std::vector<AssumedWord>;

// A calculation result: the expression text and its value as shown (a double rounded to two
// places). The value before that rounding is what "উত্তর" recalls, so 2÷3 then ×3 gives 2.
struct CalculationResult {
    std::string exp;
    Number res;
    SkippedWords skipped = {};
    std::optional<Number> unrounded = {}; // set only where the rounding changed the value
    AssumedWords assumed = {};            // misheard words read as words of the table

    // The value kept as the previous result.
    const Number& kept() const { return unrounded ? *unrounded : res; }
};

// The result of an evaluated expression: a double value is shown rounded and kept whole. The
// parts are taken over where they lie (most lines' answers pass here), not moved into
// parameters first.
CalculationResult calculated(std::string&& exp, Number&& value, SkippedWords&& skipped = {});

// An expression text was built but cannot be evaluated (5/0, sqrt(-4), *5): EvaluateExp's
// reason, and with Malformed the byte of `exp` where it breaks.
struct NoResult {
    std::string exp;
    SkippedWords skipped = {};
    FailureReason reason = FailureReason::Malformed;
    std::size_t position = 0;
};

// An operation failed while the expression text was being built: digits that read as no number
// (½), a root of index zero, a number or the text past its bound, a problem too long or nested
// too deep, a stop, or an arithmetic reason of the numbers put together on the way.
struct TranslationFailure {
    FailureReason reason = FailureReason::UnreadableNumber;
    std::string word = {}; // with MissingNumber: the operator word the problem ends after
};

// Words that make any answer a guess: no word of the problem is a number, an operator or the
// answer word ("hello world"), an unknown word stands between two numbers that would be joined
// ("সাত হ্যালো আট"), or a token holds digits that read as no number ("১,২", "1_000"). `words`
// names them, as they were said or typed.
struct NotUnderstood {
    SkippedWords words;
    // A word that folds, as a misheard word, to several words of the table: those words.
    SkippedWords suggested = {};
};

using Translation = std::variant<CalculationResult, NoResult, TranslationFailure, NotUnderstood>;

// Where a problem comes from. A typed minus apart from the number before it subtracts even
// inside a root group ("আট মূল তিন -১"), where a transcript's negative number is the index.
enum class ProblemSource { Spoken, Typed };

} // namespace tarnivo
