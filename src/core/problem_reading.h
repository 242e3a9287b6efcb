// The reading stage: a problem as it was said or typed (recogniser punctuation, digits with
// grouping commas, symbols inside words, case endings, spellings of every keyboard, the verb
// last) made into the tokens the translator takes, in the infix order it understands.
#pragma once

#include "spoken_token.h"
#include "translation.h"

#include <forward_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarnivo {

// A problem of more words and symbols than this is no problem anyone says or types; refusing
// it keeps the time and memory of one line of tarnivo-calc bounded (a million digits said one
// group of ten at a time is 100,000 words).
inline constexpr std::size_t kMaxProblemPieces = 250'000;

// The tokens of a problem read, for the translator, in infix order. They refer to texts held
// here and to the problem's text, so a Reading is moved, never copied, and lives no longer than
// the text it was read from.
class Reading {
public:
    Reading() = default;
    Reading(Reading&&) = default;
    Reading& operator=(Reading&&) = default;
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    std::vector<Token> tokens;
    AssumedWords assumed; // misheard words read as the one word of the table they fold to

    // Keeps a text for as long as the reading lives; the view stays valid.
    std::string_view keep(std::string text) { return texts_.emplace_front(std::move(text)); }

private:
    // A list, not a deque: most readings keep no text, and an empty list (unlike a deque)
    // allocates nothing, even when moved.
    std::forward_list<std::string> texts_;
};

// The problem read; or no result, naming an operation Tarnivo does not do; or not understood,
// naming the words that make any answer a guess; or a translation failure: ProblemTooLong past
// kMaxProblemPieces, NestedTooDeep for forms nested too deep. No result, with UnsupportedOperation,
// for a word of an operation Tarnivo does not do.
using ReadOutcome = std::variant<Reading, NotUnderstood, TranslationFailure, NoResult>;

// The problem read. Words after "=" (or a word for it) are not read.
ReadOutcome ReadProblem(std::string_view text, ProblemSource source = ProblemSource::Spoken);

} // namespace tarnivo
