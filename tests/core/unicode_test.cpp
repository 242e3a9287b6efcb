#include "core/unicode.h"

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnivo {
namespace {

std::vector<char32_t> decodeAll(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < text.size();) {
        out.push_back(unicode::decode(text, pos));
    }
    return out;
}

// What a keyboard or a recogniser sends in place of the canonical characters is changed, and
// said to be; a canonical word is not.
TEST(Unicode, CanonicalWordFoldsAndDrops) {
    const std::pair<std::string, std::string> cases[] = {
        {"\u2212\u09EB", "-\u09EB"},            // minus sign
        {"\uFF15\uFF0B\uFF13", "5+3"},          // full-width
        {"\u09A6\u09B6\u200C", "\u09A6\u09B6"}, // zero width non-joiner dropped
        {"\u09AF\u09BC", "\u09AF\u09BC"},       // YA+NUKTA stands: NFC keeps it
        {"\u09DF", "\u09AF\u09BC"},             // YYA is YA+NUKTA under NFC
        {"\u09C7\u09BE", "\u09CB"},             // the two parts of O
        {"a\xff", "a\uFFFD"},                   // not UTF-8
    };
    for (const auto& [word, canonical] : cases) {
        EXPECT_EQ(unicode::canonicalWord(word), canonical) << word;
        const auto changed =
            canonical == word ? std::nullopt : std::optional<std::string>(canonical);
        EXPECT_EQ(unicode::canonicalWordIfChanged(word), changed) << word;
    }
}

// Any byte string is walked to its end; each ill-formed piece is one U+FFFD.
TEST(Unicode, DecodeTakesIllFormedBytesAsReplacementCharacters) {
    constexpr char32_t R = 0xFFFD;
    const std::pair<std::string, std::vector<char32_t>> cases[] = {
        {"a\u09E7\U0001F600", {U'a', 0x09E7, 0x1F600}},
        {"\xff", {R}},
        {"\xe2\x82", {R}}, // cut short at the end
        {"\xe2\x82"
         "a",
         {R, U'a'}},                        // cut short before ASCII, which is kept
        {"\xe0\x80\x80", {R, R, R}},        // overlong
        {"\xc0\xaf", {R, R}},               // overlong "/"
        {"\xed\xa0\x80", {R, R, R}},        // a surrogate
        {"\xf4\x90\x80\x80", {R, R, R, R}}, // past U+10FFFF
        {"\x80\x80", {R, R}},               // continuation bytes alone
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(decodeAll(text), expected) << text;
    }
}

TEST(Unicode, WordsSplitAtUnicodeSpacesOnly) {
    using Words = std::vector<std::string_view>;
    const std::pair<std::string, Words> cases[] = {
        {" a\tb\nc\r\n", {"a", "b", "c"}},
        {"a\u00A0b\u0085c\u1680d\u2007e\u202Ff\u205Fg\u3000h\u2028i\u2029j",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
        {"a\x1f"
         "b",
         {"a", "b"}},
        // zero-width and joining characters are not spaces
        {"a\u200Bb\u200Dc\uFEFFd\u180Ee", {"a\u200Bb\u200Dc\uFEFFd\u180Ee"}},
        {"", {}},
        {" \u3000 ", {}},
        {"a\xe2\x82 b", {"a\xe2\x82", "b"}},
        // a word that starts with E0, of the Bengali block or malformed
        {" \xe0\xa6\x8f\xe0\xa6\x95 \xe0\x80 \xe0", {"\u098F\u0995", "\xe0\x80", "\xe0"}},
    };
    for (const auto& [text, expected] : cases) {
        Words words;
        EXPECT_TRUE(unicode::forEachWord(text, [&words](std::string_view word) {
            words.push_back(word);
            return true;
        }));
        EXPECT_EQ(words, expected) << text;
    }
}

// The white space test answers for ASCII on its own; it must agree with ICU everywhere.
TEST(Unicode, WhiteSpaceIsIcusSpace) {
    for (char32_t c = 0; c <= 0x3000; ++c) {
        EXPECT_EQ(unicode::isWhiteSpace(c), u_isspace(static_cast<UChar32>(c)) != 0)
            << static_cast<std::uint32_t>(c);
    }
}

// ASCII and the Bengali block are answered from a table made once; everywhere the answers
// are ICU's.
TEST(Unicode, NumericFactsAreIcus) {
    for (char32_t c = 0; c <= 0x3000; ++c) {
        const auto cp = static_cast<UChar32>(c);
        const int digit = u_charType(cp) == U_DECIMAL_DIGIT_NUMBER ? u_charDigitValue(cp) : -1;
        EXPECT_EQ(unicode::decimalDigitValue(c), digit) << static_cast<std::uint32_t>(c);
        EXPECT_EQ(unicode::isNumeric(c), u_getIntPropertyValue(cp, UCHAR_NUMERIC_TYPE) != U_NT_NONE)
            << static_cast<std::uint32_t>(c);
    }
}

std::string utf8(char32_t c) {
    std::string out;
    icu::UnicodeString(static_cast<UChar32>(c)).toUTF8String(out);
    return out;
}

// Words of ASCII and Bengali letters skip ICU's normaliser when nothing can change: every pair
// of such characters (marks in and out of order, the two-part vowel signs whole and in parts,
// the nukta letters) still comes out as NFC makes it.
TEST(Unicode, CanonicalWordIsNfcOfBengaliPairs) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    ASSERT_TRUE(U_SUCCESS(status));
    std::vector<char32_t> characters = {U'a', U'1', U'-'};
    for (char32_t c = 0x0980; c <= 0x09FF; ++c) {
        characters.push_back(c);
    }
    int canonicalFound = 0;
    for (const char32_t a : characters) {
        for (const char32_t b : characters) {
            const std::string word = utf8(a) + utf8(b);
            std::string expected;
            nfc->normalize(icu::UnicodeString::fromUTF8(word), status).toUTF8String(expected);
            ASSERT_TRUE(U_SUCCESS(status));
            // Nothing is made for a word that is its own canonical form, and the word found
            // in a text says so only of such a word.
            EXPECT_EQ(unicode::canonicalWordIfChanged(word).has_value(), expected != word);
            std::size_t pos = 0;
            const std::string text = " " + word + " ";
            const auto found = unicode::nextWord(text, pos);
            ASSERT_TRUE(found);
            EXPECT_EQ(found->text, word);
            EXPECT_FALSE(found->canonical && expected != word) << word;
            EXPECT_EQ(found->bengaliBlock, a >= 0x0980 && b >= 0x0980) << word;
            canonicalFound += found->canonical ? 1 : 0;
            EXPECT_EQ(unicode::canonicalWord(word), expected)
                << std::hex << static_cast<std::uint32_t>(a) << " "
                << static_cast<std::uint32_t>(b);
        }
    }
    EXPECT_GT(canonicalFound, 10000); // most pairs: the letters and ASCII
}

} // namespace
} // namespace tarnivo
