// The JSON line of an answer against nlohmann's own object for the same members: the same
// members and texts for plain text, for text that needs escaping, and for bytes that are not
// UTF-8, and no control or direction character raw in the line; and the texts that name words
// for a person.
#include "cli/answer.h"
#include "cli/messages.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tarnivo::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string dumped(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// What a program reading the library's own line gets.
Json reread(const Json& j) {
    return Json::parse(dumped(j));
}

TEST(AnswerJson, IsWhatTheLibraryMakesOfTheSameMembers) {
    const std::string texts[] = {
        "2+3", "", "a\"b", "back\\slash", "tab\there", "\x01\x1f\x7f", "২+৩", "\xff\xfe", "é\xc3",
    };
    for (const std::string& text : texts) {
        Answer noResult;
        noResult.outcome = Outcome::NoResult;
        noResult.exp = text;
        noResult.skipped = {text};
        noResult.reason = FailureReason::Malformed;
        noResult.position = text.size();
        EXPECT_EQ(Json::parse(jsonLine(noResult)), reread(Json{{"outcome", "no-result"},
                                                               {"exp", text},
                                                               {"reason", "malformed"},
                                                               {"position", text.size()},
                                                               {"skipped", Json::array({text})}}))
            << text;

        Answer spoken;
        spoken.outcome = Outcome::Result;
        spoken.exp = text;
        spoken.value = Number(5);
        spoken.details().transcript = text;
        EXPECT_EQ(Json::parse(jsonLine(spoken)), reread(Json{{"transcript", text},
                                                             {"outcome", "result"},
                                                             {"exp", text},
                                                             {"value", "5"},
                                                             {"kind", "whole"},
                                                             {"skipped", Json::array()}}))
            << text;

        Answer failed;
        failed.outcome = Outcome::SpeechFailure;
        failed.details().speechError = "no-phrase";
        failed.details().speechMessage = text;
        EXPECT_EQ(
            Json::parse(jsonLine(failed)),
            reread(Json{{"outcome", "speech-failure"}, {"error", "no-phrase"}, {"message", text}}))
            << text;
        // Plain text stands as the library writes it.
        if (text.find_first_of("\x01\x7f") == std::string::npos) {
            EXPECT_EQ(jsonLine(failed), dumped(Json{{"outcome", "speech-failure"},
                                                    {"error", "no-phrase"},
                                                    {"message", text}}))
                << text;
        }
    }
}

// A terminal that shows --json is driven by no text in it: every control character, DEL, C1
// control and direction mark, embedding, override or isolate is written as its \uXXXX escape,
// which reads back to the same character; the joiners Bengali needs stay as they are.
TEST(AnswerJson, KeepsEveryCharacterButWritesNoControlRaw) {
    struct Case {
        std::string text;
        std::string written; // as the JSON string holds it
    };
    const Case cases[] = {
        {"\x1b[2J", R"("\u001b[2J")"},
        {"a\nb\tc", R"("a\nb\tc")"},
        {"del\x7f", R"("del\u007f")"},
        {"\u009b"
         "31m",
         R"("\u009b31m")"},
        {"\u202e\u09e7\u09e8+\u09e9\u09ea\u202c", "\"\\u202e\u09e7\u09e8+\u09e9\u09ea\\u202c\""},
        {"\u200e\u200f\u061c", R"("\u200e\u200f\u061c")"},
        {"\u2066\u2067\u2068\u2069\u202a\u202b\u202d",
         R"("\u2066\u2067\u2068\u2069\u202a\u202b\u202d")"},
        {"\u0995\u09cd\u200c\u09b7\u200d", "\"\u0995\u09cd\u200c\u09b7\u200d\""},
        {"bad\xff", "\"bad\uFFFD\""},
    };
    for (const auto& c : cases) {
        Answer failed;
        failed.outcome = Outcome::SpeechFailure;
        failed.details().speechError = "no-phrase";
        failed.details().speechMessage = c.text;
        const std::string line = jsonLine(failed);
        EXPECT_EQ(line,
                  R"({"outcome":"speech-failure","error":"no-phrase","message":)" + c.written + "}")
            << c.written;
        if (c.text != "bad\xff") {
            EXPECT_EQ(Json::parse(line)["message"], c.text) << c.written;
        }
    }
}

// The words left out and the words not understood: an array of strings in every answer to a
// problem, escaped as the library escapes them; none for an expression or a speech failure.
TEST(AnswerJson, NamesTheWordsLeftOutAndNotUnderstood) {
    const SkippedWords words = {"hello", "a\"b", "\x1b[2J", "\xff", "হ্যালো"};
    struct Case {
        const char* name;
        Answer answer;
        Json expected;
    };
    Answer result;
    result.outcome = Outcome::Result;
    result.exp = "2+3";
    result.value = Number(5);
    result.skipped = words;
    Answer noResult;
    noResult.outcome = Outcome::NoResult;
    noResult.exp = "5/0";
    noResult.skipped = {"x"};
    noResult.reason = FailureReason::DivisionByZero;
    Answer failure;
    failure.outcome = Outcome::TranslationFailure;
    failure.reason = FailureReason::ZeroRootIndex;
    Answer unclear;
    unclear.outcome = Outcome::NotUnderstood;
    unclear.details().unclear = words;
    Answer refused;
    refused.outcome = Outcome::Refused;
    refused.refusal = TypedRefusal::WordsInParentheses;
    Answer expression;
    expression.outcome = Outcome::Result;
    expression.expressionInput = true;
    expression.exp = "2+3";
    expression.value = Number(5);
    const Case cases[] = {
        {"result", result,
         Json{{"outcome", "result"},
              {"exp", "2+3"},
              {"value", "5"},
              {"kind", "whole"},
              {"skipped", words}}},
        {"no result", noResult,
         Json{{"outcome", "no-result"},
              {"exp", "5/0"},
              {"reason", "division-by-zero"},
              {"skipped", SkippedWords{"x"}}}},
        {"translation failure", failure,
         Json{{"outcome", "translation-failure"},
              {"reason", "zero-root-index"},
              {"skipped", Json::array()}}},
        {"not understood", unclear,
         Json{{"outcome", "not-understood"}, {"words", words}, {"skipped", Json::array()}}},
        {"refused", refused,
         Json{{"outcome", "refused"},
              {"reason", "words-in-parentheses"},
              {"skipped", Json::array()}}},
        {"an expression has no words", expression,
         Json{{"outcome", "result"}, {"value", "5"}, {"kind", "whole"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonLine(c.answer), dumped(c.expected)) << c.name;
    }
}

// What a person reads: the result line alone on standard output, the words left out in a note
// beside it, the words not understood in the reason; every word quoted, its control characters
// visible, a long one cut, and only the first five of many.
TEST(AnswerText, NamesTheWordsForAPerson) {
    Answer result;
    result.outcome = Outcome::Result;
    result.exp = "2+3";
    result.value = Number(5);
    result.skipped = {"হ্যালো"};
    EXPECT_EQ(outputLine(result, true), "2+3=5");
    EXPECT_EQ(errorMessage(result, true), "");
    EXPECT_EQ(skippedNote(result), "note: left out, carrying no arithmetic: \"হ্যালো\"");

    Answer noResult;
    noResult.outcome = Outcome::NoResult;
    noResult.exp = "5/0";
    noResult.skipped = {"x", "y"};
    EXPECT_EQ(skippedNote(noResult), "note: left out, carrying no arithmetic: \"x\", \"y\"");
    noResult.skipped.clear();
    EXPECT_EQ(skippedNote(noResult), "");

    Answer unclear;
    unclear.outcome = Outcome::NotUnderstood;
    unclear.details().unclear = {"hello", "world"};
    EXPECT_EQ(outputLine(unclear, true), "");
    EXPECT_EQ(skippedNote(unclear), "");
    EXPECT_EQ(errorMessage(unclear, true).rfind("not understood: \"hello\", \"world\": ", 0), 0u)
        << errorMessage(unclear, true);

    Answer refused;
    refused.outcome = Outcome::Refused;
    refused.refusal = TypedRefusal::TooLong;
    EXPECT_NE(errorMessage(refused, false).find("2000 characters"), std::string::npos);
    refused.refusal = TypedRefusal::WordsInParentheses;
    EXPECT_NE(errorMessage(refused, false).find("parentheses"), std::string::npos);
}

TEST(AnswerText, WordListsStayShort) {
    // "ক্ষ" is three code points (KA, virama, SSA) that a cut must not part.
    const std::string ksha = "\u0995\u09CD\u09B7";
    const std::string kshaWord = std::string(39, 'a') + ksha + "bbb";
    struct Case {
        const char* name;
        SkippedWords words;
        std::string shown;
    };
    const Case cases[] = {
        {"one", {"hello"}, "\"hello\""},
        {"none", {}, ""},
        {"control characters", {"\x1b[2J", "a\nb"}, "\"\u241b[2J\", \"a\u240ab\""},
        {"not UTF-8", {"\xff"}, "\"\uFFFD\""},
        {"five of them", {"a", "b", "c", "d", "e"}, "\"a\", \"b\", \"c\", \"d\", \"e\""},
        {"the first five of many",
         {"a", "b", "c", "d", "e", "f", "g"},
         "\"a\", \"b\", \"c\", \"d\", \"e\" and 2 more"},
        {"forty characters stand", {std::string(40, 'x')}, "\"" + std::string(40, 'x') + "\""},
        {"a longer word is cut", {std::string(41, 'x')}, "\"" + std::string(40, 'x') + "\u2026\""},
        {"a vowel sign stays on its letter",
         {std::string(39, 'a') + "\u0995\u09BE" + "b"},
         "\"" + std::string(39, 'a') + "\u0995\u09BE\u2026\""},
        {"a conjunct is not parted", {kshaWord}, "\"" + std::string(39, 'a') + ksha + "\u2026\""},
        // Shortened first, then cut: the count of digits still shows how long it was.
        {"a million digits",
         {std::string(1000000, '7')},
         "\"" + std::string(20, '7') + "\u2026[999960 digits]\u2026777\u2026\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messages::quotedWords(c.words), c.shown) << c.name;
    }
}

} // namespace
} // namespace tarnivo::cli
