// The few Unicode facts the translator needs, on UTF-8 text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnivo::unicode {

// The code point at pos, advancing pos past it. A malformed sequence gives U+FFFD and
// advances past its longest ill-formed prefix (ICU's rule), so any byte string can be walked.
char32_t decode(std::string_view text, std::size_t& pos);

// A character with a Numeric_Type (Decimal, Digit or Numeric): digits of every script, but
// also "½", "²" and other numerals.
bool isNumeric(char32_t c);

// The digit value of a decimal digit (general category Nd) of any script, or -1.
int decimalDigitValue(char32_t c);

// The decimal digits of any script in the text as ASCII digits, or nothing when some character
// is not a decimal digit.
std::optional<std::string> asciiDigits(std::string_view text);

// Whether every character of the (non-empty) text is numeric.
bool isNumericText(std::string_view text);

// The white space that separates the words of a transcript: ICU's u_isspace (Unicode space
// separators, line and paragraph separators, and the ASCII and Latin-1 control blanks).
bool isWhiteSpace(char32_t c);

// One word as the reading stage compares it: Unicode NFC (so YYA, RRA and RHA and the two-part
// vowel signs have one encoding), full-width forms as their ASCII ones, the minus sign and the
// en dash as "-", and the invisible format characters (direction marks, joiners, the byte
// order mark, the soft hyphen) taken out. Malformed UTF-8 becomes U+FFFD.
std::string canonicalWord(std::string_view word);

// Hands each word of the text to `f` in order (the runs between white space; none empty),
// without a list of them all: a long line of short words costs no more memory than the line. Stops
// early, with false, when `f` returns false.
template <class F> bool forEachWord(std::string_view text, F&& f) {
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t here = pos;
        if (isWhiteSpace(decode(text, pos))) {
            if (here > start && !f(text.substr(start, here - start))) {
                return false;
            }
            start = pos;
        }
    }
    return pos <= start || f(text.substr(start, pos - start));
}

} // namespace tarnivo::unicode
