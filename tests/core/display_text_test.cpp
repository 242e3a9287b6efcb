#include "core/display_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnivo {
namespace {

std::string repeat(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t k = 0; k < times; ++k) {
        out += piece;
    }
    return out;
}

// A run of `count` digits: 1234567890 over and over, ASCII or Bengali.
std::string digits(std::size_t count, bool bengali = false) {
    static const char* const ascii[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    static const char* const bangla[] = {"১", "২", "৩", "৪", "৫", "৬", "৭", "৮", "৯", "০"};
    std::string out;
    for (std::size_t k = 0; k < count; ++k) {
        out += (bengali ? bangla : ascii)[k % 10];
    }
    return out;
}

// A long run as it is shown: its first and last 20 digits around the count between them.
std::string shortRun(const std::string& run, const std::string& count, bool bengali = false) {
    const std::size_t ends = bengali ? 60 : 20; // a Bengali digit is three bytes
    return run.substr(0, ends) + "…[" + count + " digits]…" + run.substr(run.size() - ends);
}

TEST(ShortenForDisplay, Table) {
    const std::string million = digits(1000000);
    const std::string three = digits(3000);
    struct Case {
        std::string text;
        std::string shown;
    };
    // Filled case by case: GCC 12 destroys the temporaries of a braced array of such cases too
    // early in sanitizer builds, which garbles the strings.
    std::vector<Case> cases;
    const auto add = [&](std::string text, std::string shown) {
        cases.push_back({std::move(text), std::move(shown)});
    };
    add("2×3=6", "2×3=6");
    add(digits(2000), digits(2000)); // at the limit: whole
    add(digits(2001), shortRun(digits(2001), "1961"));
    add("10^999999=" + million, "10^999999=" + shortRun(million, "999960"));
    add(three + "+" + three, shortRun(three, "2960") + "+" + shortRun(three, "2960"));
    add(digits(1000000, true) + "=" + digits(5, true),
        shortRun(digits(1000000, true), "৯৯৯৯৬০", true) + "=১২৩৪৫");
    // Many short numbers: the text as a whole keeps its ends.
    add(repeat("1+", 2500) + "1", repeat("1+", 500) + "…[3001 characters]…" + repeat("+1", 500));
    // Characters are counted, not bytes, and none is cut in two.
    add(repeat("এ", 4001), repeat("এ", 1000) + "…[2001 characters]…" + repeat("এ", 1000));
    for (const auto& c : cases) {
        EXPECT_EQ(shortenForDisplay(c.text), c.shown) << c.text.substr(0, 40);
    }
}

TEST(VisibleControls, Table) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"দুই যোগ তিন", "দুই যোগ তিন"},
        {"\x1b"
         "c\x1b[H\x1b[J",
         "␛c␛[H␛[J"},
        {"a\nb\tc\rd", "a␊b␉c␍d"},
        {std::string("nul\0", 4), "nul␀"},
        {"del\x7f", "del␡"},
        {"c1\xc2\x9b"
         "31m",
         "c1�31m"},                             // U+009B, the one-character CSI
        {"bad\xff\xfe", "bad��"},               // not UTF-8
        {"ok \xef\xbf\xbd", "ok \xef\xbf\xbd"}, // a real U+FFFD stays
        // A sequence cut short is one stand-in, never its bytes: 0x9B alone is a CSI on an
        // 8-bit terminal.
        {"1+\xe2\x9b[31m", "1+�[31m"},
        {"cut \xf0\x9f\x98", "cut �"},
        {"lone \x9b[2J", "lone �[2J"},
        // Overrides and isolates turn the text around on screen; the joiners Bengali needs stay.
        {"ab\u202Ecd", "ab�cd"},
        {"\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069", "��������"},
        {"ক্\u200Cষ ক্\u200Dষ", "ক্\u200Cষ ক্\u200Dষ"},
        // The marks reorder what is drawn as well: a right-to-left mark makes "1+2" read "2+1".
        {"\u200F1+2\u200E\u061C", "�1+2��"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(visibleControls(c.text), c.shown) << c.shown;
        // Text already made visible stays as it is: the window makes a pane's text visible
        // again when it takes it for the history.
        EXPECT_EQ(visibleControls(c.shown), c.shown) << c.shown;
    }
}

} // namespace
} // namespace tarnivo
