#include "typed_problem.h"

#include "conversions.h"
#include "dictionaries.h"
#include "expression.h"
#include "rounding.h"
#include "unicode.h"

#include <array>
#include <optional>
#include <vector>

namespace tarnivo {

namespace {

// The ASCII operator symbols, longest first so that "**" and "//" stay single symbols. The
// display symbols "×", "÷", "^" and "√" arrive here already in their ASCII form.
constexpr std::array<std::string_view, 8> kSymbols = {"**", "//", "*", "/", "+", "-", "(", ")"};
constexpr std::string_view kSqrt = "sqrt";

// What a plain expression may hold besides the name sqrt.
constexpr std::string_view kExpressionChars = "0123456789.+-*/()";

struct Piece {
    std::string text;
    bool symbol = false;
    bool blankBefore = false; // white space separates it from the piece before
};

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "sqrt" at `pos` as a name of its own, not inside a longer Latin word.
bool sqrtAt(std::string_view text, std::size_t pos, const std::string& word) {
    return text.substr(pos, kSqrt.size()) == kSqrt &&
           (word.empty() || !isAsciiLetter(word.back())) &&
           (pos + kSqrt.size() == text.size() || !isAsciiLetter(text[pos + kSqrt.size()]));
}

std::optional<std::string_view> symbolAt(std::string_view text, std::size_t pos,
                                         const std::string& word) {
    for (const auto symbol : kSymbols) {
        if (text.substr(pos, symbol.size()) == symbol) {
            return symbol;
        }
    }
    if (sqrtAt(text, pos, word)) {
        return kSqrt;
    }
    return std::nullopt;
}

// Words and symbols of an ASCII-ised text, in order.
std::vector<Piece> cutPieces(std::string_view text) {
    std::vector<Piece> pieces;
    std::string word;
    bool wordBlankBefore = false;
    bool blank = false;
    auto endWord = [&] {
        if (!word.empty()) {
            pieces.push_back({std::move(word), false, wordBlankBefore});
            word.clear();
        }
    };
    for (std::size_t pos = 0; pos < text.size();) {
        if (const auto symbol = symbolAt(text, pos, word)) {
            endWord();
            pieces.push_back({std::string(*symbol), true, blank});
            blank = false;
            pos += symbol->size();
            continue;
        }
        const std::size_t start = pos;
        const char32_t c = unicode::decode(text, pos);
        if (unicode::isWhiteSpace(c)) {
            endWord();
            blank = true;
            continue;
        }
        if (word.empty()) {
            wordBlankBefore = blank;
            blank = false;
        }
        word.append(text.substr(start, pos - start));
    }
    endWord();
    return pieces;
}

// Whether a minus after this piece is a sign: it follows an operator symbol, an opening
// parenthesis or an operator word.
bool operatorBefore(const Piece& piece) {
    return piece.symbol ? piece.text != ")" : operatorText(piece.text).has_value();
}

// The first operator word for an operator text; the root words, which open a group of their
// own, are not taken for the power.
std::string_view operatorWord(std::string_view op) {
    for (const auto& row : opdict) {
        if (row.op == op && !isOneOf(row.word, root_words)) {
            return row.word;
        }
    }
    return op;
}

// The translator's token for a symbol. "**" and "sqrt" are no keys of opdict, so they become
// the operator words; "//" becomes two division symbols, which the translator reads as "//".
std::string_view tokenFor(const Piece& piece) {
    if (!piece.symbol) {
        return piece.text;
    }
    if (piece.text == "**" || piece.text == kSqrt) {
        return operatorWord(piece.text);
    }
    if (piece.text == "//") {
        return "/ /";
    }
    return piece.text;
}

std::string joinTokens(const std::vector<Piece>& pieces) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!out.empty()) {
            out += ' ';
        }
        const Piece& piece = pieces[i];
        const bool sign = piece.symbol && piece.text == "-" && i + 1 < pieces.size() &&
                          !pieces[i + 1].symbol && !pieces[i + 1].blankBefore &&
                          (i == 0 || operatorBefore(pieces[i - 1]));
        // Only a whole number takes the sign: the translator skips a token such as -3.5, while
        // a lone minus before 3.5 acts as a sign.
        if (sign && unicode::isNumericText(pieces[i + 1].text)) {
            out += '-';
            out += pieces[++i].text;
            continue;
        }
        out += tokenFor(piece);
    }
    return out;
}

bool holdsParenthesis(const std::vector<Piece>& pieces) {
    for (const auto& piece : pieces) {
        if (piece.symbol && (piece.text == "(" || piece.text == ")")) {
            return true;
        }
    }
    return false;
}

// The text without its white space when it holds only digits, operators, parentheses and
// the name sqrt: an expression text of the evaluator, valid or not.
std::optional<std::string> plainExpression(std::string_view ascii) {
    std::string out;
    for (std::size_t pos = 0; pos < ascii.size();) {
        if (ascii.substr(pos, kSqrt.size()) == kSqrt) {
            out += kSqrt;
            pos += kSqrt.size();
            continue;
        }
        const std::size_t start = pos;
        const char32_t c = unicode::decode(ascii, pos);
        if (unicode::isWhiteSpace(c)) {
            continue;
        }
        if (pos - start != 1 || kExpressionChars.find(ascii[start]) == std::string_view::npos) {
            return std::nullopt;
        }
        out += ascii[start];
    }
    return out;
}

bool longerThan(std::string_view text, std::size_t chars) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        if (count == chars) {
            return true;
        }
        unicode::decode(text, pos);
    }
    return false;
}

} // namespace

std::string SpaceTypedSymbols(std::string_view text) {
    return joinTokens(cutPieces(EnglizeNumber(text)));
}

TypedOutcome SolveTypedProblem(std::string_view text, const Number& prevResult) {
    if (longerThan(text, kMaxTypedProblemChars)) {
        return Refused{TypedRefusal::TooLong};
    }
    const std::string ascii = EnglizeNumber(text);
    const auto plain = plainExpression(ascii);
    if (plain) {
        if (auto value = EvaluateExp(*plain)) {
            if (value->isDouble()) {
                value = Number(RoundResult(value->real()));
            }
            return CalculationResult{*plain, std::move(*value)};
        }
    }
    const std::vector<Piece> pieces = cutPieces(ascii);
    if (holdsParenthesis(pieces)) {
        // Digits and symbols alone that the evaluator cannot take have no result; with words
        // the parentheses would be lost and the sum grouped otherwise than it was typed.
        if (plain) {
            return NoResult{*plain};
        }
        return Refused{TypedRefusal::WordsInParentheses};
    }
    Translation t = SpeechToExp(joinTokens(pieces), prevResult);
    return std::visit([](auto&& outcome) -> TypedOutcome { return std::move(outcome); },
                      std::move(t));
}

} // namespace tarnivo
