// Every word the reading stage knows, in every spelling it accepts: the translator's vocabulary,
// the spellings people use besides the standard ones, loanwords, the words of the sentence forms
// ("থেকে", "দিয়ে", "এর বর্গ"), and verbs and units that add nothing. Words are compared in their
// canonical form (unicode::canonicalWord), so either encoding of YYA, RRA and RHA is found.
#pragma once

#include "spoken_token.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tarnivo {

// The part a word plays in a sentence form. Words without one are translator tokens.
enum class FormWord {
    None,
    From, // থেকে: A থেকে B বিয়োগ
    By,   // দিয়ে: A-কে B দিয়ে ভাগ
    And,  // আর, এবং, ও: A আর B যোগ
    With, // সাথে, সঙ্গে: A-এর সাথে B যোগ
    ResultOf, // যোগফল, গুণফল...: A ও B-এর গুণফল; the operator is in the token
    Square,   // বর্গ: A-এর বর্গ
    Cube,     // ঘন
    CubeRoot, // ঘনমূল: A-এর ঘনমূল
    Percent,  // শতাংশ, পার্সেন্ট, %
    PartsOf,  // ভাগের: B ভাগের A
    Half,     // অর্ধেক
    Double,   // দ্বিগুণ
    Triple,   // তিনগুণ
    Then,     // তারপর: what was said so far is one number
    Equals,   // =, সমান, ইকুয়াল: the problem ends here
    Of,       // এর, র, টাকার written apart: the number before is a genitive
    Object,   // কে written apart
};

// Whether the form word names an operation on its numbers (বর্গ, শতাংশ, ভাগের, গুণফল...), so
// that its form is a number in turn.
constexpr bool namesOperation(FormWord form) {
    switch (form) {
    case FormWord::Square:
    case FormWord::Cube:
    case FormWord::CubeRoot:
    case FormWord::Percent:
    case FormWord::PartsOf:
    case FormWord::Half:
    case FormWord::Double:
    case FormWord::Triple:
    case FormWord::ResultOf:
        return true;
    default:
        return false;
    }
}

// The case ending that a number carries: -এর, -র, -য়ের, -ের (Of) or -কে (Object).
enum class Case { None, Of, Object };

struct WordEntry {
    Token token; // kind, value, op and root; Unknown for a form word
    FormWord form = FormWord::None;
};

// The entry of a canonical word, if it is one the reading stage knows.
std::optional<WordEntry> lookUpWord(std::string_view canonical);

// The case endings (or counting words, "টা", which mark nothing) that `canonical` ends with,
// the longest first: the length of the stem before each and its case. The stem may be
// anything; the caller checks that it is a number ("নয়ের" ends with "য়ের" and with "ের").
struct Ending {
    std::size_t stemLength;
    Case role;
};
std::vector<Ending> endingsOf(std::string_view canonical);

// Whether the text is one of the endings by itself ("এর", "কে" after a hyphen).
std::optional<Case> endingAlone(std::string_view canonical);

} // namespace tarnivo
