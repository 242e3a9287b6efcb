// The JSON line of an answer against nlohmann's own object for the same members: the same
// bytes for plain text, for text that needs escaping, and for bytes that are not UTF-8.
#include "cli/answer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tarnivo::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string dumped(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

TEST(AnswerJson, IsWhatTheLibraryMakesOfTheSameMembers) {
    const std::string texts[] = {
        "2+3", "", "a\"b", "back\\slash", "tab\there", "\x01\x1f\x7f", "২+৩", "\xff\xfe", "é\xc3",
    };
    for (const std::string& text : texts) {
        Answer noResult;
        noResult.outcome = Outcome::NoResult;
        noResult.exp = text;
        EXPECT_EQ(jsonLine(noResult), dumped(Json{{"outcome", "no-result"}, {"exp", text}}))
            << text;

        Answer spoken;
        spoken.outcome = Outcome::Result;
        spoken.exp = text;
        spoken.value = Number(5);
        spoken.transcript = text;
        EXPECT_EQ(jsonLine(spoken), dumped(Json{{"transcript", text},
                                                {"outcome", "result"},
                                                {"exp", text},
                                                {"value", "5"},
                                                {"kind", "whole"}}))
            << text;

        Answer failed;
        failed.outcome = Outcome::SpeechFailure;
        failed.speechError = "no-phrase";
        failed.speechMessage = text;
        EXPECT_EQ(
            jsonLine(failed),
            dumped(Json{{"outcome", "speech-failure"}, {"error", "no-phrase"}, {"message", text}}))
            << text;
    }
}

} // namespace
} // namespace tarnivo::cli
