// The ways Bengali speakers phrase arithmetic besides "A op B": "দশ থেকে পাঁচ বিয়োগ",
// "দশকে দুই দিয়ে ভাগ", "পাঁচ আর তিন যোগ", "নয়ের বর্গমূল", "৫০০ এর ২০%", "চার ভাগের তিন",
// "... তারপর গুণ চার". Each is rewritten into the infix order the translator reads, with the
// operands grouped so that they keep their meaning (the square of -3 is 9).
#pragma once

#include "spoken_token.h"
#include "translation.h"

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

// The translator's tokens for the pieces of a problem. A form word that fits no form is left
// for the translator as a word it does not know, so that the user is told of it.
InfixOutcome InfixTokens(std::vector<Piece> pieces);

} // namespace tarnivo
