// One word of a problem as the translator takes it: what kind of word it is, with the value it
// carries, and the part it plays in a sentence form. The reading stage makes these from what was
// said or typed; the forms put them in infix order; the translator writes the expression.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarnivo {

struct Operator;
struct WordRow;

enum class TokenKind : std::uint8_t {
    Numeric,          // digits
    NumberWord,       // a word for 0 to 99
    HundredsWord,     // a number word joined with a word for hundred: পাঁচশো
    Quantity,         // দেড়, আড়াই
    QuantityBefore,   // সাড়ে, সোয়া, পৌনে
    QuantityHundreds, // দেড়শ, আড়াইশো, সোয়াশ
    Scale, // শ, হাজার, লাখ, কোটি: the group times ten to the power `value`
    DecimalLiteral, // 3.5, .5, 5.
    NegativeNumber, // -5, 5-3, 5-
    Literal,        // a number written as the evaluator reads it: 1e5
    DecimalWord,
    Answer,
    Operator,
    Open,  // the reading stage groups a part of the problem: its value is one number
    Close, // the end of the group
    Filler, // a word that carries no arithmetic ("আচ্ছা", "করো", "কত", "টাকা")
    Separator, // between the two arguments of a function the forms write: gcd(a, b)
    Counting,  // ডজন, হালি: the number before it times `value`
    Unknown,
};

// The part a word plays in a sentence form.
enum class FormWord : std::uint8_t {
    None,
    From, // থেকে: A থেকে B বিয়োগ
    By,   // দিয়ে: A-কে B দিয়ে ভাগ
    And,  // আর, এবং, ও: A আর B যোগ
    With, // সাথে, সঙ্গে: A-এর সাথে B যোগ
    ResultOf, // যোগফল, গুণফল...: A ও B-এর গুণফল; `op` is the operation
    // Does one thing to the number before it: A `op` (value / denominator). বর্গ is ** 2,
    // ঘনমূল ** (1/3), অর্ধেক / 2, দ্বিগুণ * 2.
    OnNumber,
    Percent,   // শতাংশ, পার্সেন্ট, %
    PartsOf,   // ভাগের: B ভাগের A
    Then,      // তারপর: what was said so far is one number
    Equals,    // =, সমান, ইকুয়াল: the problem ends here
    Of,        // এর, র, টাকার written apart: the number before is a genitive
    Object,    // কে written apart
    Than,      // চেয়ে, চাইতে: A-এর চেয়ে B বেশি
    MoreLess,  // বেশি, কম: `op` adds B to A or takes it away
    Remainder, // ভাগশেষ: what a division of whole parts leaves
    Mean,      // গড়: A, B ও C-এর গড়
    Degrees,   // ডিগ্রি: the number before is an angle in degrees
    Before, // শতকরা, কিউব রুট: does its row's thing to the number said after it
    Separator, // a comma between two numbers: one item of a list ends there
};

// The case ending that a number carries: -এর, -র, -য়ের, -ের (Of), -কে (Object), or the
// locative -এ, -তে, -য়ে (At) of the multiplication table ("ছয় সাতে").
enum class Case : std::uint8_t { None, Of, Object, At };

// The zeros of the words for hundred (শ, শত, শো): unlike the larger scale words they multiply
// only the group being spoken, never a finished part before it.
inline constexpr int kHundredZeros = 2;

// The small members first, so that a token takes 48 bytes: a long problem holds one a word.
struct Token {
    TokenKind kind = TokenKind::Unknown;
    bool tens = false; // an English tens word (টোয়েন্টি): a ones word after it is added
    bool told = false; // a filler or unit word: left out, and named beside the answer
    int value = 0;     // of a number word, a hundreds word's number part, a quantity word, a scale
    const Operator* op = nullptr; // of an operator word: its row of kOperators
    std::string_view text;        // digits and number texts as the expression writes them (ASCII)
    std::string_view said;        // the word as said or typed, to name it to the user
};
static_assert(sizeof(Token) <= 48);

// One word, or one part of a word, of the problem, as the reading stage hands it to the forms.
struct Piece {
    Token token;                    // Unknown for a form word and for a word not known
    FormWord form = FormWord::None; // the part it plays in a sentence form
    Case role = Case::None;         // the case ending a number carries
    const WordRow* row = nullptr;   // of a form word: its row, with the operation it names
};

// Whether the token gives a number or a part of one (digits, number, scale and decimal words,
// the answer word, a group).
constexpr bool isNumberPart(TokenKind kind) {
    return kind != TokenKind::Operator && kind != TokenKind::Close && kind != TokenKind::Filler &&
           kind != TokenKind::Separator && kind != TokenKind::Unknown;
}

} // namespace tarnivo
