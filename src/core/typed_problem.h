// A problem typed by the user rather than spoken: people type sums without blanks ("২+৩",
// "(2+3)*4"), which the translator would take as one unknown word. A typed text that is a plain
// expression is calculated as it stands; any other is made into words for the translator.
#pragma once

#include "number.h"
#include "speech_to_exp.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace tarnivo {

// A longer text is refused: nobody types a sum this long, and refusing keeps the work bounded.
inline constexpr std::size_t kMaxTypedProblemChars = 2000;

enum class TypedRefusal {
    TooLong,            // more than kMaxTypedProblemChars characters
    WordsInParentheses, // parentheses in a problem with words: the translator cannot group
};

struct Refused {
    TypedRefusal reason;
};

// A calculation result, no result, a translation failure or words not understood as for a
// spoken transcript, or a refusal before anything was calculated.
using TypedOutcome =
    std::variant<CalculationResult, NoResult, TranslationFailure, NotUnderstood, Refused>;

// The outcome of a typed problem. A text of digits, operators and parentheses alone (blanks
// aside, calculator notation rewritten: RewriteCalculatorNotation) that the evaluator takes is
// calculated as it stands, a double rounded as the
// translator rounds; one with parentheses that it does not take has no result, with the
// evaluator's reason. Any other goes through SpeechToExp with `prevResult`, whose reading stage
// splits the symbols off the words, so that they act as the operator words do.
TypedOutcome SolveTypedProblem(std::string_view text, const Number& prevResult);

} // namespace tarnivo
