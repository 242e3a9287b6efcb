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

// The words of a text: the runs between white space; none empty.
std::vector<std::string_view> splitWords(std::string_view text);

} // namespace tarnivo::unicode
