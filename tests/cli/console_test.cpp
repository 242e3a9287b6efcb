// The console layer of tarnivo-calc: arguments from UTF-16, and line ends kept as written.
#include "cli/console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tarnivo::cli {
namespace {

TEST(Console, Utf16ArgumentsBecomeUtf8) {
    // Each unpaired surrogate becomes one U+FFFD (EF BF BD) and its neighbours are kept, so a,
    // D835, b gives a, U+FFFD, b. The expected text of that row is split before "b" because a hex
    // escape would take the letter as a further digit. The NUL row gives its length, 3, since a
    // plain literal would end at the NUL.
    const struct {
        const char* name;
        std::u16string in;
        std::string out;
    } cases[] = {
        {"empty", u"", ""},
        {"ASCII", u"--ascii", "--ascii"},
        {"Bengali words", u"\u09A6\u09C1\u0987 \u09AF\u09CB\u0997 \u09E9",
         "\xE0\xA6\xA6\xE0\xA7\x81\xE0\xA6\x87 \xE0\xA6\xAF\xE0\xA7\x8B\xE0\xA6\x97 "
         "\xE0\xA7\xA9"},
        {"a symbol", u"\u00D7", "\xC3\x97"},
        {"a surrogate pair", u"\U0001D7D8", "\xF0\x9D\x9F\x98"},
        {"an unpaired high surrogate", std::u16string{u'a', char16_t(0xD835), u'b'},
         "a\xEF\xBF\xBD"
         "b"},
        {"an unpaired low surrogate at the end", std::u16string{u'1', char16_t(0xDFD8)},
         "1\xEF\xBF\xBD"},
        {"NUL inside", std::u16string{u'a', u'\0', u'b'}, std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8FromUtf16(c.in), c.out) << c.name;
    }
}

TEST(Console, ArgumentsKeepTheirOrderAndTheProgramName) {
    // The array has no null pointer at its end, so the count passed below is the only bound.
    const char16_t* argv[] = {u"tarnivo-calc", u"--ascii", u"\u09E8+\u09E9"};
    const std::vector<std::string> expected = {"tarnivo-calc", "--ascii",
                                               "\xE0\xA7\xA8+\xE0\xA7\xA9"};
    EXPECT_EQ(utf8Arguments(3, argv), expected);
}

// A stream opened for text, as standard output is: after keepLineEnds its "\n" stays "\n".
TEST(Console, LineEndsAreWrittenAsTheyAre) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("tarnivo-console-test-" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    std::FILE* f = std::fopen(path.string().c_str(), "w");
    ASSERT_NE(f, nullptr);
    // Called before the first write, so that no line is written under the old mode.
    keepLineEnds(f);
    std::fputs("2+3 -> 5\n\xE0\xA7\xAB\n", f);
    std::fclose(f);
    // Read in binary: a text stream on Windows would turn "\r\n" back into "\n" and hide the very
    // change looked for.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Closed before the removal, because Windows does not delete a file that is open.
    in.close();
    std::filesystem::remove(path);
    EXPECT_EQ(bytes, "2+3 -> 5\n\xE0\xA7\xAB\n");
}

} // namespace
} // namespace tarnivo::cli
