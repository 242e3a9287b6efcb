// The reading stage: a problem as it was said or typed (recogniser punctuation, digits with
// grouping commas, symbols inside words, case endings, spellings of every keyboard, the verb
// last) made into the tokens the translator takes, in the infix order it understands.
#pragma once

#include "lexicon.h"
#include "speech_to_exp.h"
#include "spoken_token.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tarnivo {

// A problem of more words and symbols than this is no problem anyone says or types; refusing
// it keeps the time and memory of one line of tarnivo-calc bounded (a million digits said one
// group of ten at a time is 100,000 words).
inline constexpr std::size_t kMaxProblemPieces = 250'000;

// One word, or one part of a word, of the problem.
struct Piece {
    Token token;                    // Unknown for a form word and for a word not known
    FormWord form = FormWord::None; // the part it plays in a sentence form
    Case role = Case::None;         // the case ending a number carries
};

// The words of the problem read. The tokens refer to texts held here, so a Reading is moved,
// never copied.
class Reading {
public:
    Reading() = default;
    Reading(Reading&&) = default;
    Reading& operator=(Reading&&) = default;
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    std::vector<Token> tokens;  // for the translator, in infix order
    SkippedWords notUnderstood; // not empty: the problem cannot be answered without a guess
    bool blank = true;          // the text holds no word at all
    bool tooLong = false;       // more than kMaxProblemPieces: not read
    bool tooDeep = false;       // forms nested past kMaxGroupDepth: not read

    // Keeps a text for as long as the reading lives; the view stays valid.
    std::string_view keep(std::string text) { return texts_.emplace_back(std::move(text)); }

private:
    std::deque<std::string> texts_;
};

// The problem read. Words after "=" (or a word for it) are not read.
Reading ReadProblem(std::string_view text, ProblemSource source = ProblemSource::Spoken);

} // namespace tarnivo
