// The few Unicode facts the translator needs, on UTF-8 text.
#pragma once

#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnivo::unicode {

// The code point at pos, advancing pos past it. A malformed sequence gives U+FFFD and
// advances past its longest ill-formed prefix (ICU's rule), so any byte string can be walked.
// Inline: the reading stage decodes every character of a problem, most of them more than once.
inline char32_t decode(std::string_view text, std::size_t& pos) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (bytes[pos] < 0x80) {
        return bytes[pos++];
    }
    // U+0800 to U+0FFF, the Bengali block among them: E0, then A0 to BF, then a trail byte.
    if (bytes[pos] == 0xE0 && pos + 2 < text.size() && (bytes[pos + 1] & 0xE0) == 0xA0 &&
        (bytes[pos + 2] & 0xC0) == 0x80) {
        const auto c =
            static_cast<char32_t>(((bytes[pos + 1] & 0x3F) << 6) | (bytes[pos + 2] & 0x3F));
        pos += 3;
        return c;
    }
    UChar32 c = 0;
    U8_NEXT_OR_FFFD(bytes, pos, text.size(), c);
    return static_cast<char32_t>(c);
}

// A letter of the expression language's names (sqrt, sin, gcd): ASCII only.
constexpr bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A character with a Numeric_Type (Decimal, Digit or Numeric): digits of every script, but
// also "½", "²" and other numerals. Of ASCII only the digits are (the unicode tests compare
// both functions with ICU).
bool isNumericBeyondAscii(char32_t c);
inline bool isNumeric(char32_t c) {
    return c < 0x80 ? c >= U'0' && c <= U'9' : isNumericBeyondAscii(c);
}

// The digit value of a decimal digit (general category Nd) of any script, or -1.
int decimalDigitValueBeyondAscii(char32_t c);
inline int decimalDigitValue(char32_t c) {
    if (c < 0x80) {
        return c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : -1;
    }
    return decimalDigitValueBeyondAscii(c);
}

// The decimal digits of any script in the text as ASCII digits, or nothing when some character
// is not a decimal digit.
std::optional<std::string> asciiDigits(std::string_view text);

// Whether every character of the (non-empty) text is numeric.
bool isNumericText(std::string_view text);

// The white space that separates the words of a transcript: ICU's u_isspace (Unicode space
// separators, line and paragraph separators, and the ASCII and Latin-1 control blanks).
bool isWhiteSpace(char32_t c);
bool isWhiteSpaceBeyondAscii(char32_t c);
inline bool isWhiteSpace(char32_t c) {
    if (c < 0x80) {
        // u_isspace's ASCII members: the tab to the carriage return, the four separators of
        // U+001C to U+001F, and the space (the unicode tests compare it with ICU's).
        return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20);
    }
    // Past ASCII, ICU's spaces are U+0085, U+00A0 and from U+1680 on: none in Bengali text.
    if (c < 0x1680 && c != 0x85 && c != 0xA0) {
        return false;
    }
    return isWhiteSpaceBeyondAscii(c);
}

// One word as the reading stage compares it: Unicode NFC (so YYA, RRA and RHA and the two-part
// vowel signs have one encoding), full-width forms as their ASCII ones, the minus sign and the
// en dash as "-", and the invisible format characters (direction marks, joiners, the byte
// order mark, the soft hyphen) taken out. Malformed UTF-8 becomes U+FFFD.
std::string canonicalWord(std::string_view word);
// The same, or nothing when the word is its own canonical form (most words are): a caller that
// keeps words can keep a view of the text instead of a copy.
std::optional<std::string> canonicalWordIfChanged(std::string_view word);

// A word of a text, with what was found of it while it was looked for, so that a reader need
// not go over its characters again for these.
struct Word {
    std::string_view text; // not empty
    // Surely its own canonical form: canonicalWordIfChanged gives nothing for it. (False says
    // only that the quick check, for ASCII and Bengali letters, could not tell.)
    bool canonical = false;
    bool bengaliBlock = false; // every character is of the Bengali block, U+0980 to U+09FF
};

// The next word of the text at or after pos (a run between white space), with pos past it and
// the white space after it; nothing when only white space is left.
std::optional<Word> nextWord(std::string_view text, std::size_t& pos);

// Hands each word of the text to `f` in order (the runs between white space; none empty),
// without a list of them all: a long line of short words costs no more memory than the line. Stops
// early, with false, when `f` returns false.
template <class F> bool forEachWord(std::string_view text, F&& f) {
    std::size_t pos = 0;
    while (const auto word = nextWord(text, pos)) {
        if (!f(word->text)) {
            return false;
        }
    }
    return true;
}

} // namespace tarnivo::unicode
