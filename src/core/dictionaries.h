// The vocabulary of spoken arithmetic and the tables that convert between the ASCII form of an
// expression and its display forms. Every word is given by its code points: words are compared
// exactly, without normalisation, so both encodings of YYA are listed where both are accepted.
#pragma once

#include "operators.h"

#include <array>
#include <optional>
#include <string_view>

namespace tarnivo {

struct NumberWord {
    std::string_view word;
    int value;
};

struct OperatorWord {
    std::string_view word;
    std::string_view op; // the symbol of a row of kOperators
};

// দেড় and আড়াই are numbers of their own; সাড়ে, সোয়া and পৌনে are spoken before a number
// (or a scale word, standing for one of it) and add to it. In quarters, so that every value is
// exact: দেড় is 6 (1.5), সোয়া adds 1 (a quarter), পৌনে adds -1.
struct QuantityWord {
    std::string_view word;
    int quarters;
    bool beforeNumber;
};

struct Replacement {
    std::string_view ascii;   // the expression form
    std::string_view display; // what the user sees
};

// Bengali number words for 0 to 99, with second words for 20 and 80.
extern const std::array<NumberWord, 102> num_dict;
// The quantity words, each with RRA and YYA in both encodings.
extern const std::array<QuantityWord, 9> quantity_words;
inline constexpr std::size_t kOperatorWordCount = [] {
    std::size_t n = 0;
    for (const auto& op : kOperators) {
        n += op.words.size();
    }
    return n;
}();
inline constexpr std::size_t kOperatorGlyphCount = [] {
    std::size_t n = 0;
    for (const auto& op : kOperators) {
        n += op.glyph.empty() ? 0 : 1;
    }
    return n;
}();

// Operator words, their variants, and the ASCII operator characters: the words of kOperators.
extern const std::array<OperatorWord, kOperatorWordCount> opdict;
// Digits and operators to Bengali digits and display symbols; applied in this order.
extern const std::array<Replacement, 10 + kOperatorGlyphCount> rep_dict;
// Operators to display symbols only (the glyphs of kOperators); applied in this order.
extern const std::array<Replacement, kOperatorGlyphCount> eng_rep_dict;

// The translator's own keywords.
extern const std::array<std::string_view, 3> hundred_words;  // the group times 100
extern const std::array<std::string_view, 2> thousand_words; // times 1000
extern const std::array<std::string_view, 3> lakh_words;     // times 100000
extern const std::array<std::string_view, 3> crore_words;    // times 10000000
extern const std::array<std::string_view, 3> decimal_words;  // write the number and "."
extern const std::string_view answer_word;                   // the previous result
extern const std::array<std::string_view, 4> root_words;     // open a root group

// Whole-text lookups.
std::optional<int> numberWordValue(std::string_view word);
std::optional<std::string_view> operatorText(std::string_view word);
std::optional<QuantityWord> quantityWord(std::string_view word);

template <std::size_t N>
bool isOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
    for (const auto w : words) {
        if (w == word) {
            return true;
        }
    }
    return false;
}

} // namespace tarnivo
