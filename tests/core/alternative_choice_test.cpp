// Choosing among the recogniser's alternatives: the rules, and that no alternative is solved
// more often or further down the list than the choice needs.
#include "core/alternative_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tarnivo {
namespace {

// Outcomes by name, so that a row reads as what each alternative came to.
Translation outcome(const std::string& name) {
    if (name == "clear") {
        return calculated("2+3", Number(5));
    }
    if (name == "left-out") {
        return calculated("2+3", Number(5), {"হ্যালো"});
    }
    if (name == "no-result") {
        return NoResult{"5/0", {}, FailureReason::DivisionByZero};
    }
    if (name == "no-result-left-out") {
        return NoResult{"5/0", {"হ্যালো"}, FailureReason::DivisionByZero};
    }
    if (name == "stopped") {
        return TranslationFailure{FailureReason::Stopped};
    }
    if (name == "failure") {
        return TranslationFailure{FailureReason::UnreadableNumber};
    }
    return NotUnderstood{{name}};
}

TEST(AlternativeChoice, TakesTheFirstUnderstoodThenTheFirstResultThenTheFirst) {
    struct Row {
        std::vector<std::string> outcomes; // of the alternatives, in order
        std::size_t chosen;
        std::size_t solved; // how many were solved to choose
    };
    const Row rows[] = {
        {{"clear", "clear"}, 0, 1},
        {{"no-result", "clear"}, 0, 1}, // a division by zero is understood
        {{"unclear", "clear", "clear"}, 1, 2},
        {{"left-out", "no-result"}, 1, 2},
        {{"no-result-left-out", "unclear", "left-out"}, 2, 3},
        {{"unclear", "left-out", "left-out"}, 1, 3},
        {{"failure", "left-out"}, 1, 2},
        {{"unclear", "failure", "no-result-left-out"}, 0, 3},
        {{"unclear"}, 0, 1},
        // A stop ends the choice with what was stopped.
        {{"unclear", "stopped", "clear"}, 1, 2},
    };
    for (const Row& row : rows) {
        std::vector<std::string> texts;
        for (std::size_t k = 0; k < row.outcomes.size(); ++k) {
            texts.push_back(std::to_string(k));
        }
        std::size_t solved = 0;
        const ChosenAlternative chosen = chooseAlternative(texts, [&](std::string_view text) {
            ++solved;
            return outcome(row.outcomes.at(std::stoul(std::string(text))));
        });
        const std::string name = ::testing::PrintToString(row.outcomes);
        EXPECT_EQ(chosen.index, row.chosen) << name;
        EXPECT_EQ(solved, row.solved) << name;
        EXPECT_EQ(chosen.translation.index(), outcome(row.outcomes[row.chosen]).index()) << name;
    }
}

TEST(AlternativeChoice, SolvesRealTranscriptsOnThePreviousResult) {
    const std::vector<std::string> heard = {"উত্তর জোগ তিন কি", "উত্তর যোগ তিন"};
    const ChosenAlternative chosen = chooseAlternative(heard, Number(4));
    EXPECT_EQ(chosen.index, 1u);
    const auto* result = std::get_if<CalculationResult>(&chosen.translation);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->exp, "4+3");
    EXPECT_EQ(result->res, Number(7));

    EXPECT_TRUE(
        std::holds_alternative<NotUnderstood>(chooseAlternative({}, Number(0)).translation));
}

} // namespace
} // namespace tarnivo
