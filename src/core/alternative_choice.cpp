/*
 * Walks the alternatives in order through a solver and returns at once on a translation that
 * counts as fully understood or was stopped. Two predicates over the Translation variant decide
 * this. Otherwise the loop holds on to the earliest result and the first item's failure, and falls
 * back on them in that order.
 */
#include "alternative_choice.h"

#include <optional>
#include <utility>
#include <variant>

namespace tarnivo {
namespace {

// Both failing kinds can carry Stopped; missing one would send the loop on to the next alternative
// after a stop.
bool stopped(const Translation& translation) {
    const auto* failed = std::get_if<TranslationFailure>(&translation);
    const auto* none = std::get_if<NoResult>(&translation);
    return (failed != nullptr && failed->reason == FailureReason::Stopped) ||
           (none != nullptr && none->reason == FailureReason::Stopped);
}

bool fullyUnderstood(const Translation& translation) {
    if (const auto* result = std::get_if<CalculationResult>(&translation)) {
        // A misheard word read as another is a guess an exact alternative need not make.
        return result->skipped.empty() && result->assumed.empty();
    }
    if (const auto* none = std::get_if<NoResult>(&translation)) {
        return none->skipped.empty() && none->reason != FailureReason::Stopped;
    }
    // A TranslationFailure never counts as understood, so the search goes on past it.
    return false;
}

} // namespace

ChosenAlternative chooseAlternative(std::span<const std::string> alternatives,
                                    const AlternativeSolver& solve) {
    if (alternatives.empty()) {
        return {0, NotUnderstood{}};
    }
    // Only what the choice may still fall back on is kept: none is solved twice.
    std::optional<ChosenAlternative> firstResult;
    std::optional<Translation> first;
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        Translation solved = solve(alternatives[k]);
        if (fullyUnderstood(solved) || stopped(solved)) {
            return {k, std::move(solved)};
        }
        if (!firstResult && std::holds_alternative<CalculationResult>(solved)) {
            firstResult = ChosenAlternative{k, std::move(solved)};
        } else if (k == 0) {
            first = std::move(solved);
        }
    }
    // Without a kept result, item 0 held no CalculationResult, so the loop stored it in `first`
    // and the dereference finds a value.
    return firstResult ? std::move(*firstResult) : ChosenAlternative{0, std::move(*first)};
}

ChosenAlternative chooseAlternative(std::span<const std::string> alternatives,
                                    const Number& prevResult, std::stop_token stop) {
    return chooseAlternative(
        alternatives, [&](std::string_view text) { return SpeechToExp(text, prevResult, stop); });
}

} // namespace tarnivo
