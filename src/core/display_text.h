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

// The one rule for text from outside (a transcript, an alternative, a word not understood, a
// settings value, a service's error body) before a person sees it: every control character
// (U+0000 to U+001F, U+007F and U+0080 to U+009F) shown as a visible stand-in, the control
// pictures U+2400 to U+241F for the first 32 ("␛" for ESC, "␊" for a line break), "␡" for DEL
// and "�" for the others; the direction marks, embeddings, overrides and isolates (U+200E,
// U+200F, U+061C, U+202A to U+202E, U+2066 to U+2069), which reorder what is drawn, and bytes
// that are not UTF-8 (a sequence cut short as one) become "�" as well. The joiners U+200C and
// U+200D, which Bengali needs, stay, and so does everything else: the result is valid UTF-8,
// and text already made visible comes back unchanged.
std::string visibleControls(std::string_view text);

// Whether visibleControls() replaces the character `c`.
bool needsStandIn(char32_t c);

// Appends the text as one JSON string, for a program that reads it: every character kept, and
// each one visibleControls() would replace written as a \uXXXX escape (lower-case hex; "\n",
// "\t", "\r", "\b" and "\f" as JSON writes them), never raw, so that a terminal that shows the
// output is not driven by it; '"' and '\\' escaped; bytes that are not UTF-8 as \ufffd.
void appendJsonText(std::string& out, std::string_view text);

} // namespace tarnivo
