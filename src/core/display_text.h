// Text shown to a person rather than read by a program: a number of a million digits is
// shortened so that a pane or a terminal stays usable, and control characters that would act on
// a terminal are shown as visible stand-ins.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnivo {

// A run of more digits than this is shortened.
inline constexpr std::size_t kShortenDigitsPast = 2000;
// How many digits a shortened run keeps at each end.
inline constexpr std::size_t kShortenedDigitEnds = 20;
// A text of more characters than this (after its digit runs are shortened) keeps only its ends.
inline constexpr std::size_t kShortenTextPast = 4000;
// How many characters a shortened text keeps at each end.
inline constexpr std::size_t kShortenedTextEnds = 1000;

// The text with every run of more than kShortenDigitsPast digits (ASCII or Bengali) written as
// its first and last kShortenedDigitEnds digits around the count of digits between them, in the
// run's own digits: "12345678901234567890…[999960 digits]…12345678901234567890". A text still
// longer than kShortenTextPast characters keeps its first and last kShortenedTextEnds characters
// around the count of characters left out. A short text comes back as it is. UTF-8 in and out;
// no character is cut in two.
std::string shortenForDisplay(std::string_view text);

// The text with every control character (U+0000 to U+001F, U+007F and U+0080 to U+009F) shown
// as a visible stand-in: the control pictures U+2400 to U+241F for the first 32 ("␛" for ESC,
// "␊" for a line break), "␡" for DEL and "�" for the others; the direction embeddings,
// overrides and isolates (U+202A to U+202E, U+2066 to U+2069) and bytes that are not UTF-8 (a
// sequence cut short as one) become "�" as well. Everything else stays, so the result is valid
// UTF-8.
std::string visibleControls(std::string_view text);

} // namespace tarnivo
