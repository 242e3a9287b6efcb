#include "alternative_choice.h"

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace tarnivo {
namespace {

bool stopped(const Translation& translation) {
    const auto* failed = std::get_if<TranslationFailure>(&translation);
    const auto* none = std::get_if<NoResult>(&translation);
    return (failed != nullptr && failed->reason == FailureReason::Stopped) ||
           (none != nullptr && none->reason == FailureReason::Stopped);
}

} // namespace

bool fullyUnderstood(const Translation& translation) {
    if (const auto* result = std::get_if<CalculationResult>(&translation)) {
        return result->skipped.empty();
    }
    if (const auto* none = std::get_if<NoResult>(&translation)) {
        return none->skipped.empty() && none->reason != FailureReason::Stopped;
    }
    return false;
}

ChosenAlternative chooseAlternative(std::span<const std::string> alternatives,
                                    const AlternativeSolver& solve) {
    if (alternatives.empty()) {
        return {0, NotUnderstood{}};
    }
    // Kept until the choice is made, so that none is solved twice.
    std::vector<Translation> solved;
    solved.reserve(alternatives.size());
    std::optional<std::size_t> firstResult;
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        solved.push_back(solve(alternatives[k]));
        if (fullyUnderstood(solved[k]) || stopped(solved[k])) {
            return {k, std::move(solved[k])};
        }
        if (!firstResult && std::holds_alternative<CalculationResult>(solved[k])) {
            firstResult = k;
        }
    }
    const std::size_t chosen = firstResult.value_or(0);
    return {chosen, std::move(solved.at(chosen))};
}

ChosenAlternative chooseAlternative(std::span<const std::string> alternatives,
                                    const Number& prevResult, std::stop_token stop) {
    return chooseAlternative(
        alternatives, [&](std::string_view text) { return SpeechToExp(text, prevResult, stop); });
}

} // namespace tarnivo
