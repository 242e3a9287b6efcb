// The ways Bengali speakers phrase arithmetic besides "A op B": "দশ থেকে পাঁচ বিয়োগ",
// "দশকে দুই দিয়ে ভাগ", "পাঁচ আর তিন যোগ", "নয়ের বর্গমূল", "৫০০ এর ২০%", "চার ভাগের তিন",
// "... তারপর গুণ চার". Each is rewritten into the infix order the translator reads, with the
// operands grouped so that they keep their meaning (the square of -3 is 9).
#pragma once

#include "spoken_token.h"
#include "translation.h"

#include <cstddef>
#include <variant>
#include <vector>

namespace tarnivo {

// Forms inside forms, and তারপর after তারপর, group what was said before: past this depth the
// problem is refused, so that no text makes the work grow with the square of its length.
inline constexpr std::size_t kMaxGroupDepth = 64;

// The translator's tokens in infix order; or not understood, naming the numbers with a case
// ending that no form took before a number, or an operation word left without its numbers; or a
// translation failure, NestedTooDeep, for groups nested past kMaxGroupDepth.
using InfixOutcome = std::variant<std::vector<Token>, NotUnderstood, TranslationFailure>;

// Where the reading stage hands the pieces of a problem, one at a time, in the order said.
class PieceSink {
public:
    virtual void push(const Piece& p) = 0;

protected:
    ~PieceSink() = default;
};

// What hands a problem's pieces to a sink, all of them in one call. An interface rather than a
// std::function: the reader's context does not fit a function's own space, and a problem a line
// would otherwise cost an allocation.
class PieceSource {
public:
    virtual void read(PieceSink& sink) = 0;

protected:
    ~PieceSource() = default;
};

// The translator's tokens for the pieces that `source` hands to its sink: the forms take each
// piece as it comes, so the pieces of a long problem are never held together. `expected`: about
// how many pieces there will be. A form word that fits no form is left for the translator as a
// word it does not know, so that the user is told of it.
InfixOutcome InfixTokens(std::size_t expected, PieceSource& source);

// Hands back a token array that InfixTokens made, once its tokens are no longer needed: the
// next problem read on this thread writes its tokens into the same room (a short problem's;
// a long one's is freed), so that a line of tarnivo-calc allocates none for them.
void RecycleTokens(std::vector<Token>&& tokens);

} // namespace tarnivo
