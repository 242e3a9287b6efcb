// One word of a problem as the translator takes it: what kind of word it is, with the value it
// carries. The reading stage makes these from what was said or typed; the translator writes the
// expression from them.
#pragma once

#include <string_view>

namespace tarnivo {

enum class TokenKind {
    Numeric,          // digits
    NumberWord,       // a word for 0 to 99
    HundredsWord,     // a number word joined with a word for hundred: পাঁচশো
    Quantity,         // দেড়, আড়াই
    QuantityBefore,   // সাড়ে, সোয়া, পৌনে
    QuantityHundreds, // দেড়শ, আড়াইশো, সোয়াশ
    Hundred,
    Thousand,
    Lakh,
    Crore,
    DecimalLiteral, // 3.5, .5, 5.
    NegativeNumber, // -5, 5-3, 5-
    Literal,        // a number written as the evaluator reads it: 1e5
    DecimalWord,
    Answer,
    Operator,
    Open,   // the reading stage groups a part of the problem: its value is one number
    Close,  // the end of the group
    Filler, // a verb or unit word that adds nothing ("করো", "কত", "টাকা")
    Unknown,
};

struct Token {
    TokenKind kind = TokenKind::Unknown;
    int value = 0;         // of a number word, a hundreds word's number part, a quantity word
    std::string_view op;   // of an operator word: "+", "-", "*", "/", "sqrt" or "**"
    bool root = false;     // an operator word that opens a root group (মূল, রুট)
    std::string_view text; // digits and number texts as the expression writes them (ASCII)
    std::string_view said; // the word as said or typed, to name it to the user
};

// Whether the token gives a number or a part of one (digits, number, scale and decimal words,
// the answer word, a group).
constexpr bool isNumberPart(TokenKind kind) {
    return kind != TokenKind::Operator && kind != TokenKind::Close && kind != TokenKind::Filler &&
           kind != TokenKind::Unknown;
}

} // namespace tarnivo
