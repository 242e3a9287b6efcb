// The option table: flags, values that begin with "-", problem texts, and what does not fit.
#include "cli/options.h"
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tarnivo::cli {
namespace {

// Runs command lines through parseOptions and checks which alternative comes back: filled Options,
// or a UsageError with its message. The cases are lists of words already split, without the
// program's name, so no shell or process takes part. Longer tests keep the result in a variable,
// assert its alternative and then read fields by reference; the short checks call std::get on a
// temporary, which throws and fails the test if the line was refused. The sound options are
// checked only when TARNIVO_WITH_SPEECH is defined.
std::variant<Options, UsageError> parse(const std::vector<std::string_view>& args) {
    return parseOptions(args);
}

TEST(Options, FlagsValuesAndTheProblemText) {
    // "-7" needs no "--" because it follows --prev and is taken as its value; the last text also
    // begins with "-", and only the "--" before it keeps it from being read as an option.
    const auto parsed = parse({"--ascii", "--chain", "--prev", "-7", "--json", "--", "-৩ যোগ ৫"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const auto& o = std::get<Options>(parsed);
    EXPECT_TRUE(o.ascii && o.chain && o.json);
    EXPECT_FALSE(o.expression || o.help);
    EXPECT_EQ(NumberText(o.prev), "-7");
    EXPECT_EQ(o.texts, std::vector<std::string>{"-৩ যোগ ৫"});

    EXPECT_TRUE(std::get<Options>(parse({"--words", "দুই"})).words);
    EXPECT_TRUE(std::get<Options>(parse({"--typed", "২+৩"})).typed);
    EXPECT_FALSE(o.typed);
    EXPECT_TRUE(std::get<Options>(parse({"-h"})).help);
    // A lone "-" names no option, so it counts as problem text even without "--".
    EXPECT_EQ(std::get<Options>(parse({"-"})).texts, std::vector<std::string>{"-"});
    // After "--" everything is a problem text.
    EXPECT_EQ(std::get<Options>(parse({"--", "--json"})).texts, std::vector<std::string>{"--json"});
    EXPECT_TRUE(std::get<Options>(parse({"--version"})).version);
}

// The words of one problem, as the shell splits an unquoted problem, wherever the options stand.
TEST(Options, SeveralWordsAreOneProblem) {
    const struct {
        std::vector<std::string_view> args;
        std::string problem;
    } cases[] = {
        {{"দুই", "যোগ", "তিন"}, "দুই যোগ তিন"},
        {{"দুই", "--ascii", "যোগ", "তিন"}, "দুই যোগ তিন"},
        {{"দুই যোগ", "তিন"}, "দুই যোগ তিন"},
        {{"--", "-৫", "যোগ", "২"}, "-৫ যোগ ২"},
        {{"পাঁচ", "--", "-", "--json"}, "পাঁচ - --json"},
        {{"-", "২"}, "- ২"},
    };
    for (const auto& c : cases) {
        const auto parsed = parse(c.args);
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << c.problem;
        // The words are joined by single spaces into one text, with options and the first "--"
        // removed: "দুই", "--ascii", "যোগ", "তিন" gives "দুই যোগ তিন".
        EXPECT_EQ(std::get<Options>(parsed).texts, std::vector<std::string>{c.problem});
    }
}

TEST(Options, ValueOfPrevIsNeverTakenForAnOption) {
    const auto parsed = parse({"--prev", "--7"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    // The message must quote "--7" as the value of --prev, which shows that it failed as a number
    // and not as an unknown option.
    EXPECT_NE(std::get<UsageError>(parsed).message.find("--prev: \"--7\""), std::string::npos)
        << std::get<UsageError>(parsed).message;
}

TEST(Options, RefuseWhatDoesNotFit) {
    // A dash word is refused even after problem text, as in "দুই", "-৫", and --version accepts no
    // "=1".
    const std::vector<std::vector<std::string_view>> refused = {
        {"--prev"},   {"--prev", "twelve"}, {"--frobnicate"},
        {"-V"},       {"-x", "দুই"},         {"-৩ যোগ ৫"},
        {"দুই", "-৫"}, {"--version=1"},      {"--typed", "--expression", "2+3"},
    };
    for (const auto& line : refused) {
        EXPECT_TRUE(std::holds_alternative<UsageError>(parse(line))) << line.back();
    }
}

#ifdef TARNIVO_WITH_SPEECH
TEST(AudioOptions, AreTakenFromTheArgumentsAmongTheOthers) {
    const auto parsed =
        parse({"--ascii", "--audio", "a.wav", "--limit", "5", "--prev", "-7", "--json"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const auto& o = std::get<Options>(parsed);
    EXPECT_EQ(o.wavFile, "a.wav");
    EXPECT_FALSE(o.listen);
    // 5.0 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(o.phraseLimit, 5.0);
    EXPECT_TRUE(o.ascii && o.json);
    EXPECT_EQ(NumberText(o.prev), "-7");
    EXPECT_TRUE(o.texts.empty());
    EXPECT_FALSE(o.say);
    // --say goes with a spoken problem and with a typed one alike.
    EXPECT_TRUE(std::get<Options>(parse({"--listen", "--say"})).say);
    EXPECT_TRUE(std::get<Options>(parse({"--say", "দুই"})).say);
    const auto chosen = parse({"--listen", "--service", "openai", "--service-url", "http://[::1]"});
    ASSERT_TRUE(std::holds_alternative<Options>(chosen));
    EXPECT_EQ(std::get<Options>(chosen).service, "openai");
    EXPECT_EQ(std::get<Options>(chosen).serviceUrl, "http://[::1]");
}

TEST(AudioOptions, RefuseWhatDoesNotFit) {
    // Two sources of a problem exclude each other, whether two sounds or a sound and a text, and
    // --limit, --service and --service-url need a sound source. A limit of 0, -3, 500 or nan is
    // refused although each parses as a number.
    const std::vector<std::vector<std::string_view>> refused = {
        {"--audio"},
        {"--audio", "a.wav", "--listen"},
        {"--audio", "a.wav", "--audio", "b.wav"},
        {"--limit", "5"},
        {"--listen", "--limit"},
        {"--listen", "--limit", "0"},
        {"--listen", "--limit", "-3"},
        {"--listen", "--limit", "five"},
        {"--listen", "--limit", "500"},
        {"--listen", "--limit", "nan"},
        {"--listen", "দুই"},
        {"--listen", "--expression"},
        {"--audio", "a.wav", "--typed"},
        {"--listen", "--service"},
        {"--listen", "--service", "whisper"},
        {"--listen", "--service-url"},
        {"--service", "openai", "দুই"},
        {"--service-url", "http://127.0.0.1:8080", "দুই"},
    };
    for (const auto& line : refused) {
        EXPECT_TRUE(std::holds_alternative<UsageError>(parse(line))) << line.back();
    }
    // After "--" everything is a problem text.
    const auto taken = parse({"--", "--listen"});
    ASSERT_TRUE(std::holds_alternative<Options>(taken));
    // Behind "--" the word "--listen" is text, so no sound source is chosen.
    EXPECT_FALSE(std::get<Options>(taken).fromSound());
}
#endif

} // namespace
} // namespace tarnivo::cli
