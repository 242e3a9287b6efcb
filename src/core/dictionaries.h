// The vocabulary of spoken arithmetic, one table of rows: every word the reading stage reads,
// with its class and its meaning; and the tables that convert between the ASCII form of an
// expression and its display forms. Words are compared in their canonical form
// (unicode::canonicalWord, NFC), so each is listed once, in any encoding: NFC makes one of the
// two encodings of YYA, RRA and RHA.
#pragma once

#include "operators.h"
#include "spoken_token.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnivo {

// The class of a word: what the reading stage makes of it. A switch over it lists every class.
enum class WordClass {
    Number,       // a word for 0 to 99: `value`
    HundredsOnly, // a number part said only joined with a word for hundred (ন'শো): `value`
    Quantity,     // দেড়, আড়াই: a number of its own, `value` in quarters
    QuantityBefore, // সাড়ে, সোয়া, পৌনে: adds `value` quarters to the number said after it
    Scale, // শ, হাজার, লাখ, কোটি: the group times ten to the power `value`
    DecimalWord, // writes the pending number and "."
    Answer,      // the previous result
    // Made from the rows above, not listed (lookUpWord): a number word or quantity word joined
    // with a word for hundred.
    Hundreds, // পাঁচশো, ন'শো: `value` is its number part; adds, multiplies nothing
    QuantityHundreds, // দেড়শ, আড়াইশো, সোয়াশ: `value` is the whole number; adds
    Operator, // says the operator `op`
    Form,     // plays a part in a sentence form: `form`, with `op` and `value` for some
    Filler,   // politeness and fillers (আচ্ছা, প্লিজ): carries no arithmetic
    Ending,   // a case ending or counting word at the end of a word: `role`
    Verb,     // a verb or question word (করো, কত, হবে): carries no arithmetic
    Unit,     // a unit or currency (টাকা, কেজি, জন): carries no arithmetic
    NumberTens, // an English tens word (টোয়েন্টি): `value`; a ones word after it is added
    Counting,    // ডজন, হালি: the number before it times `value`
    Unsupported, // an operation Tarnivo does not do: no result, the word named
};

// Whether words of the class may be left out of a result: Tarnivo knows they carry no
// arithmetic. Any other word that no rule places makes the problem not understood.
constexpr bool carriesNoArithmetic(WordClass kind) {
    return kind == WordClass::Filler || kind == WordClass::Verb || kind == WordClass::Unit;
}

// One word and its meaning. Only the columns of its class are set.
struct WordRow {
    std::string_view word;
    WordClass kind;
    int value = 0;
    const Operator* op = nullptr;
    FormWord form = FormWord::None;
    int denominator = 1; // of an OnNumber form's operand
    Case role = Case::None;
};

// Whether the form word names an operation on its numbers (বর্গ, শতাংশ, ভাগের, গুণফল...), so
// that its form is a number in turn.
constexpr bool namesOperation(FormWord form) {
    switch (form) {
    case FormWord::ResultOf:
    case FormWord::OnNumber:
    case FormWord::Percent:
    case FormWord::PartsOf:
    case FormWord::MoreLess:
    case FormWord::Remainder:
    case FormWord::Mean:
    case FormWord::Degrees:
    case FormWord::Before:
    case FormWord::Than: // "পাঁচের চেয়ে" alone: more or less is not said
        return true;
    case FormWord::None:
    case FormWord::From:
    case FormWord::By:
    case FormWord::And:
    case FormWord::With:
    case FormWord::Then:
    case FormWord::Equals:
    case FormWord::Of:
    case FormWord::Object:
    case FormWord::Separator:
        return false;
    }
    return false;
}

// Whether the general rule of OnNumber forms can apply the row: an operator between the number
// and an operand, and an operand it can write.
constexpr bool appliesToNumber(const WordRow& row) {
    if (row.op != nullptr && row.op->fixity == Fixity::Postfix) { // ফ্যাক্টোরিয়াল: 5!
        return row.op->unary != nullptr;
    }
    return row.op != nullptr && row.op->fixity == Fixity::Infix && row.op->binary != nullptr &&
           row.value > 0 && row.denominator > 0;
}

// ঋণ and ঋণাত্মক: words of the minus sign that, where a sign stands, belong to the number.
constexpr bool isSignWord(const WordRow& row) {
    return row.kind == WordClass::Operator && row.word.starts_with("\u098B\u09A3");
}

// Every word, listed once, in its canonical form.
extern const std::span<const WordRow> vocabulary;
// Its first section: the number words for 0 to 99, with second words for 20 and 80, by value.
extern const std::span<const WordRow> num_dict;
// Its section of operator words and the ASCII operator characters.
extern const std::span<const WordRow> opdict;

// The first listed word of the class with this value: what an answer says.
std::string_view firstWord(WordClass kind, int value = 0);

// The row of a canonical word, if it is one the reading stage knows: a listed word, or a number
// or quantity word joined with a word for hundred (পাঁচশো, দেড়শ). A listed word wins over a
// joined one of the same spelling. Endings are not found here.
const WordRow* lookUpWord(std::string_view canonical);

// A word not in the table, looked up again with Bengali homophones folded together (জ/য,
// শ/ষ/স, ন/ণ, ই/ঈ, উ/ঊ and their vowel signs, ড়/র): the words of the table that fold to
// the same text, one per meaning, canonical. One: the word was misheard for it; several: it
// cannot be told which.
struct FoldedMatch {
    std::string word;
    const WordRow* row;
};
std::vector<FoldedMatch> lookUpFolded(std::string_view canonical);

// The text with Bengali homophones folded together.
std::string foldHomophones(std::string_view canonical);

// A row named for the user of a test: its word, class and meaning.
std::string describeRow(const WordRow& row);

// Two listed rows with the same canonical word, and two joined words of the same spelling with
// different meanings, each pair named by describeRow: none in a sound vocabulary. A joined word
// with the spelling of a listed word is no duplicate: the listed word wins.
std::vector<std::pair<std::string, std::string>> duplicateWords();

// The OnNumber form rows that the general rule cannot apply, named by describeRow: none in a
// sound vocabulary.
std::vector<std::string> formsNotApplied();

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

struct Replacement {
    std::string_view ascii;   // the expression form
    std::string_view display; // what the user sees
};

// The operators shown with a glyph, one row per symbol.
inline constexpr std::size_t kOperatorGlyphCount = [] {
    std::size_t n = 0;
    for (std::size_t k = 0; k < std::size(kOperators); ++k) {
        bool shownBefore = false;
        for (std::size_t j = 0; j < k; ++j) {
            shownBefore = shownBefore || kOperators[j].symbol == kOperators[k].symbol;
        }
        n += kOperators[k].glyph.empty() || shownBefore ? 0 : 1;
    }
    return n;
}();

// Digits and operators to Bengali digits and display symbols; applied in this order.
extern const std::array<Replacement, 10 + kOperatorGlyphCount> rep_dict;
// Operators to display symbols only (the glyphs of kOperators); applied in this order.
extern const std::array<Replacement, kOperatorGlyphCount> eng_rep_dict;

} // namespace tarnivo
