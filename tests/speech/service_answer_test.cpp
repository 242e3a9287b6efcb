// Reading the service's answer: the transcript, "not understood", and answers we cannot read.
#include "speech/service_answer.h"

#include <gtest/gtest.h>

namespace tarnivo::speech {
namespace {

TEST(ServiceAnswer, TakesTheAlternativesOfTheFirstNonEmptyResult) {
    struct Case {
        std::string body;
        Alternatives transcripts;
    };
    const Case cases[] = {
        {"{\"result\":[]}\n{\"result\":[{\"alternative\":[{\"transcript\":\"দুই যোগ তিন\","
         "\"confidence\":0.93},{\"transcript\":\"২ যোগ ৩\"}],\"final\":true}],"
         "\"result_index\":0}\n",
         {"দুই যোগ তিন", "২ যোগ ৩"}},
        // A later alternative without words, or with words that are no text, is passed over;
        // the same words twice are offered once.
        {"{\"result\":[{\"alternative\":[{\"transcript\":\"দুই জোগ তিন কি\",\"confidence\":0.6},"
         "{\"confidence\":0.2},{\"transcript\":5},\"x\",{\"transcript\":\"\"},"
         "{\"transcript\":\"দুই জোগ তিন কি\"},{\"transcript\":\"দুই যোগ তিন\"}]}]}",
         {"দুই জোগ তিন কি", "দুই যোগ তিন"}},
        // Without the empty first line, with CR LF, blank lines and a later result ignored.
        {"{\"result\":[{\"alternative\":[{\"transcript\":\"এক\"}]}]}", {"এক"}},
        {"\r\n{\"result\":[]}\r\n\r\n{\"result\":[{\"alternative\":[{\"transcript\":\"দুই\"}]}]}"
         "\r\n{\"result\":[{\"alternative\":[{\"transcript\":\"তিন\"}]}]}\r\n",
         {"দুই"}},
        // Unchanged: spaces, digits and escapes as the service wrote them.
        {"{\"result\":[{\"alternative\":[{\"transcript\":\" ২ \\u0995 x\"}]}]}", {" ২ ক x"}},
        // Exactly 4 KB is still speech.
        {"{\"result\":[{\"alternative\":[{\"transcript\":\"" + std::string(4096, 'x') + "\"}]}]}",
         {std::string(4096, 'x')}},
        // Whatever follows the chosen line is not read.
        {"{\"result\":[{\"alternative\":[{\"transcript\":\"চার\"}]}]}\n<garbage", {"চার"}},
    };
    for (const Case& c : cases) {
        auto text = parseServiceAnswer(c.body);
        ASSERT_TRUE(text.ok()) << c.body << ": " << text.error().message;
        EXPECT_EQ(text.value(), c.transcripts);
    }
}

TEST(ServiceAnswer, ReadsNoMoreThanAFewAlternatives) {
    std::string body = "{\"result\":[{\"alternative\":[";
    for (int k = 0; k < 1000; ++k) {
        body += (k > 0 ? "," : "") + ("{\"transcript\":\"" + std::to_string(k) + "\"}");
    }
    body += "]}]}";
    const auto text = parseServiceAnswer(body);
    ASSERT_TRUE(text.ok());
    ASSERT_EQ(text.value().size(), kMaxAlternatives);
    EXPECT_EQ(text.value().front(), "0");
    EXPECT_EQ(text.value().back(), std::to_string(kMaxAlternatives - 1));
}

TEST(ServiceAnswer, TellsNotUnderstoodFromAnAnswerItCannotRead) {
    struct Case {
        std::string body;
        ErrorKind kind;
    };
    const auto N = ErrorKind::NotUnderstood;
    const auto F = ErrorKind::ServiceFailed;
    const std::vector<Case> cases = {
        {"", N},
        {"\n\n", N},
        {"{\"result\":[]}\n", N},
        {"{\"result\":[]}\n{\"result\":[]}", N},
        {"{\"result\":[{\"final\":true}]}", N},
        {"{\"result\":[{\"alternative\":[]}]}", N},
        {"{\"result\":[{\"alternative\":[{\"confidence\":0.5}]}]}", N},
        {"{\"result\":[{\"alternative\":[{\"transcript\":\"\"}]}]}", N},
        {"<html>Error 502</html>", F},
        {"{\"result\":[]}\nnot json", F},
        {"{\"result\":[", F},
        {"[]", F},
        {"{}", F},
        {"{\"result\":{}}", F},
        {"{\"result\":[1]}", F},
        {"{\"result\":[{\"alternative\":{}}]}", F},
        {"{\"result\":[{\"alternative\":[\"x\"]}]}", F},
        {"{\"result\":[{\"alternative\":[{\"transcript\":5}]}]}", F},
        {"{\"result\":[{\"alternative\":[{\"transcript\":\"\xff\xfe\"}]}]}", F}, // not UTF-8
        {std::string(100000, '[') + std::string(100000, ']'), F},                // deep nesting
        {std::string("{\"result\":[]}\0{\"result\":[]}", 27), F},
        // Longer than anything spoken: a transcript of more than 4 KB.
        {"{\"result\":[{\"alternative\":[{\"transcript\":\"" + std::string(4097, 'x') + "\"}]}]}",
         N},
    };
    for (const Case& c : cases) {
        auto text = parseServiceAnswer(c.body);
        ASSERT_FALSE(text.ok()) << c.body.substr(0, 80);
        EXPECT_EQ(text.error().kind, c.kind) << c.body.substr(0, 80);
        EXPECT_FALSE(text.error().message.empty());
    }
}

} // namespace
} // namespace tarnivo::speech
