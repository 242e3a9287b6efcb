/*
 * Turns a problem typed the way calculators and people write it into the operator text that the
 * evaluator reads. The main path drops white space, cuts the code points into tokens, then runs
 * passes that join comma-grouped digits, insert implied products and expand percentages, and
 * finally strings the token texts together. The passes pass the token vector along by value and
 * depend on their order: percentages look back over finished operands, commas and operators.
 * Notation that makes no sense gives nothing, while unknown words and characters are carried
 * through as tokens. A separate function at the end filters text that should already be a plain
 * expression.
 */
#include "calculator_notation.h"

#include "operators.h"
#include "unicode.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tarnivo {

namespace {

// The kind decides what may follow a token and what a later pass may do with it. Exponent is kept
// apart from Number so that a percent sign after a power, as in 3²%, finds no operand to work on.
enum class Kind {
    Number,   // a literal as the evaluator reads it
    Exponent, // the digits of a superscript power
    Group,    // a rewritten operand, parenthesised or a number: a fraction, a percentage
    Name,     // letters and digits: a function's name, or a word the evaluator refuses
    Operator, // + - * / // **
    Open,
    Close,
    Comma,
    Bang,
    Percent,
    Other, // any other character, kept for the evaluator to refuse
};

struct Token {
    Kind kind;
    std::string text;
    const Operator* op = nullptr; // of an operator: its row
};

// `op` must not be null. Later passes compare this pointer with ops::plus, ops::times and the
// rest, so the row itself matters as well as its symbol.
Token operatorToken(const Operator* op) {
    return {Kind::Operator, std::string(op->symbol), op};
}

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool isLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// The digit a superscript stands for, '-' or '+' for its signs, or 0.
char superscriptOf(char32_t c) {
    switch (c) {
    case U'\u2070':
        return '0';
    case U'\u00B9':
        return '1';
    case U'\u00B2':
        return '2';
    case U'\u00B3':
        return '3';
    case U'\u207A':
        return '+';
    case U'\u207B':
        return '-';
    default:
        // The superscripts 4 to 9 have consecutive code points, unlike 1, 2 and 3, which need
        // their own cases: U+2075 gives '4' + 1, which is '5'. The final 0 is the null character,
        // not the digit '0'.
        return c >= U'\u2074' && c <= U'\u2079' ? static_cast<char>('4' + (c - U'\u2074')) : 0;
    }
}

struct Fraction {
    char32_t c;
    const char* value; // numerator/denominator
};
// The values are bare quotients without parentheses; tokens() adds these, since ½ may also be
// merged with a whole number before it.
constexpr Fraction kFractions[] = {
    {U'\u00BD', "1/2"}, {U'\u00BC', "1/4"},  {U'\u00BE', "3/4"}, {U'\u2153', "1/3"},
    {U'\u2154', "2/3"}, {U'\u2155', "1/5"},  {U'\u2156', "2/5"}, {U'\u2157', "3/5"},
    {U'\u2158', "4/5"}, {U'\u2159', "1/6"},  {U'\u215A', "5/6"}, {U'\u215B', "1/8"},
    {U'\u215C', "3/8"}, {U'\u215D', "5/8"},  {U'\u215E', "7/8"}, {U'\u2150', "1/7"},
    {U'\u2151', "1/9"}, {U'\u2152', "1/10"},
};

const char* fractionOf(char32_t c) {
    for (const auto& f : kFractions) {
        if (f.c == c) {
            return f.value;
        }
    }
    return nullptr;
}

// The comparison is exact, so a name in another case than the table's is not a function here: it
// gets no implied product, and commas in its parentheses may group digits.
bool isFunctionName(std::string_view name) {
    for (const auto& op : kOperators) {
        if (op.fixity == Fixity::Function && op.symbol == name) {
            return true;
        }
    }
    return false;
}

// Whether a token ends an operand, so that what follows it is applied to it.
bool endsOperand(const Token& t) {
    // Percent is left out on purpose of the later passes: 50%(2) gets no implied "*", and
    // withPercentages then refuses it because "(" follows the sign.
    return t.kind == Kind::Number || t.kind == Kind::Exponent || t.kind == Kind::Group ||
           t.kind == Kind::Close || t.kind == Kind::Bang;
}

bool endsOperand(const std::vector<Token>& tokens) {
    return !tokens.empty() && endsOperand(tokens.back());
}

// The code points of the text without its white space.
std::u32string withoutWhiteSpace(std::string_view text) {
    // Because this runs before the cutting, digits parted by spaces become one literal: "1 000" is
    // read as 1000.
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = unicode::decode(text, pos);
        if (!unicode::isWhiteSpace(c)) {
            out += c;
        }
    }
    return out;
}

// Shorter forms are tried first, each continuation byte carrying six bits. U+00E9 takes two bytes:
// 0xC0 | 3 is C3, and 0x80 | 0x29 is A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The literal at `pos`: digits, a point and digits, an exponent, an imaginary "j".
std::string readLiteral(const std::u32string& s, std::size_t& pos) {
    std::string out;
    const auto digits = [&] {
        while (pos < s.size() && isDigit(s[pos])) {
            out += static_cast<char>(s[pos++]);
        }
    };
    digits();
    if (pos < s.size() && s[pos] == U'.') {
        out += '.';
        ++pos;
        digits();
    }
    if (pos < s.size() && (s[pos] == U'e' || s[pos] == U'E')) {
        std::size_t x = pos + 1;
        if (x < s.size() && (s[x] == U'+' || s[x] == U'-')) {
            ++x;
        }
        // The "e" belongs to the literal only if a digit follows it, after a sign or not. 2e-3 is
        // taken whole, while for "2e" `pos` stays on the "e", which then starts a name.
        if (x < s.size() && isDigit(s[x])) {
            for (std::size_t k = pos; k < x; ++k) {
                out += static_cast<char>(s[k]);
            }
            pos = x;
            digits();
        }
    }
    if (pos < s.size() && (s[pos] == U'j' || s[pos] == U'J')) {
        out += static_cast<char>(s[pos++]);
    }
    return out;
}

bool startsOperand(char32_t c) {
    return isDigit(c) || c == U'.' || c == U'(' || fractionOf(c) != nullptr;
}

// The text cut into tokens, with "x" as times, superscripts as powers and fractions as
// groups; nothing where one of them stands where it means nothing.
std::optional<std::vector<Token>> tokens(const std::u32string& s) {
    std::vector<Token> out;
    for (std::size_t pos = 0; pos < s.size();) {
        const char32_t c = s[pos];
        if (isDigit(c) || c == U'.') {
            out.push_back({Kind::Number, readLiteral(s, pos)});
        } else if ((c == U'x' || c == U'X') && endsOperand(out) && pos + 1 < s.size() &&
                   (startsOperand(s[pos + 1]) ||
                    ((s[pos + 1] == U'-' || s[pos + 1] == U'+') && pos + 2 < s.size() &&
                     startsOperand(s[pos + 2])))) {
            // Reached for 2x3 and also 2x-3, where a sign stands between. A letter does not start
            // an operand here, so 2xsin(1) falls to the next branch and gives the name "xsin".
            out.push_back(operatorToken(ops::times));
            ++pos;
        } else if (isLetter(c)) {
            std::string name;
            // Digits are taken after the first letter, so that a name such as log10 stays in one
            // piece.
            while (pos < s.size() && (isLetter(s[pos]) || isDigit(s[pos]))) {
                name += static_cast<char>(s[pos++]);
            }
            out.push_back({Kind::Name, std::move(name)});
        } else if (superscriptOf(c) != 0) {
            if (!endsOperand(out)) {
                return std::nullopt;
            }
            std::string exponent;
            // Only one leading sign is taken, and digits must follow: 2⁻³ becomes 2**-3, while a
            // superscript sign alone leaves `pos` equal to `digits` and is refused.
            if (superscriptOf(c) == '-' || superscriptOf(c) == '+') {
                exponent += superscriptOf(c);
                ++pos;
            }
            const std::size_t digits = pos;
            while (pos < s.size() && superscriptOf(s[pos]) >= '0' && superscriptOf(s[pos]) <= '9') {
                exponent += superscriptOf(s[pos++]);
            }
            // 3²4 and 2²½ say nothing a calculator would take.
            if (pos == digits || (pos < s.size() && (isDigit(s[pos]) || s[pos] == U'.' ||
                                                     fractionOf(s[pos]) != nullptr))) {
                return std::nullopt;
            }
            out.push_back(operatorToken(ops::power));
            out.push_back({Kind::Exponent, std::move(exponent)});
        } else if (const char* fraction = fractionOf(c)) {
            ++pos;
            if (!out.empty() && out.back().kind == Kind::Number &&
                out.back().text.find_first_not_of("0123456789") == std::string::npos) {
                // The parentheses keep a mixed number together: 2½*4 becomes (2+1/2)*4, which is
                // 10, where 2+1/2*4 would be 4. Only a literal made of digits alone can take a
                // fraction this way.
                out.back() = {Kind::Group, "(" + out.back().text + "+" + fraction + ")"};
            } else if (endsOperand(out)) {
                return std::nullopt; // (2)½, 2.5½
            } else {
                out.push_back({Kind::Group, std::string("(") + fraction + ")"});
            }
            if (pos < s.size() && (isDigit(s[pos]) || s[pos] == U'.')) {
                return std::nullopt; // ½2
            }
        } else {
            ++pos;
            switch (c) {
            case U'(':
                out.push_back({Kind::Open, "("});
                break;
            case U')':
                out.push_back({Kind::Close, ")"});
                break;
            case U',':
                out.push_back({Kind::Comma, ","});
                break;
            case U'!':
                out.push_back({Kind::Bang, "!"});
                break;
            case U'%':
                out.push_back({Kind::Percent, "%"});
                break;
            case U'*':
            case U'/':
            case U'+':
            case U'-': {
                std::string symbol(1, static_cast<char>(c));
                // Just one more equal character is taken, so "***" is cut into "**" and "*". Two
                // plus or minus signs stay two tokens.
                if ((c == U'*' || c == U'/') && pos < s.size() && s[pos] == c) {
                    symbol += symbol; // ** and //
                    ++pos;
                }
                out.push_back(operatorToken(findOperator(symbol, Fixity::Infix)));
                break;
            }
            default: {
                std::string other;
                // The text of this token ends up in the output, so the code point has to go back
                // to UTF-8 bytes.
                appendUtf8(other, c);
                out.push_back({Kind::Other, std::move(other)});
            }
            }
        }
    }
    return out;
}

bool allDigits(std::string_view text, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
        if (text[k] < '0' || text[k] > '9') {
            return false;
        }
    }
    // An empty range is no number, which refuses a group such as "345." with nothing after its
    // point.
    return to > from;
}

// Whether the groups of digits between commas make one number, grouped in the Western way
// (1,234,567) or the Indian way (12,34,567); the last group may carry a fraction (12,345.5).
bool groupsOneNumber(const std::vector<std::string>& groups) {
    if (groups.size() < 2) {
        return false;
    }
    const std::string& last = groups.back();
    // find gives npos when there is no point; min turns that into the length, so `point` is the
    // length of the whole part either way.
    const std::size_t point = std::min(last.find('.'), last.size());
    if (!allDigits(groups.front(), 0, groups.front().size()) || groups.front().size() > 3 ||
        !allDigits(last, 0, point) || point != 3 ||
        (point < last.size() && !allDigits(last, point + 1, last.size()))) {
        return false;
    }
    bool western = true;
    // Both styles end in a group of three and differ in the middle ones. 12,34,567 fails the
    // Western test at "34" but passes the Indian one; 123,45,678 fails both, as its first group is
    // too long for the Indian way. With two groups the loop does not run, and 123,456 passes as
    // Western.
    bool indian = groups.front().size() <= 2;
    for (std::size_t k = 1; k + 1 < groups.size(); ++k) {
        western = western && groups[k].size() == 3 && allDigits(groups[k], 0, 3);
        indian = indian && groups[k].size() == 2 && allDigits(groups[k], 0, 2);
    }
    return western || indian;
}

// Digits grouped with commas as one number, except inside a call of a function, where a
// comma parts the arguments.
std::vector<Token> withGroupedDigitsJoined(std::vector<Token> in) {
    std::vector<Token> out;
    std::vector<bool> inFunction; // for each open parenthesis: whether it opens a call
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Token& t = in[i];
        if (t.kind == Kind::Open) {
            // The innermost parenthesis decides. gcd(12,345) keeps its two arguments, while in
            // gcd((1,234),5) the inner pair opens no call and gives 1234.
            inFunction.push_back(!out.empty() && out.back().kind == Kind::Name &&
                                 isFunctionName(out.back().text));
        } else if (t.kind == Kind::Close && !inFunction.empty()) {
            // The check for an empty stack lets an unmatched ")" through unchanged instead of
            // popping nothing.
            inFunction.pop_back();
        }
        const bool separatesArguments = !inFunction.empty() && inFunction.back();
        if (t.kind == Kind::Number && !separatesArguments) {
            std::vector<std::string> groups{t.text};
            std::size_t j = i + 1;
            while (j + 1 < in.size() && in[j].kind == Kind::Comma &&
                   in[j + 1].kind == Kind::Number) {
                groups.push_back(in[j + 1].text);
                j += 2;
            }
            // The longest run of groups that makes one number.
            while (groups.size() >= 2 && !groupsOneNumber(groups)) {
                // Groups are dropped from the end until the rest fits: 1,234,56 becomes 1234, then
                // the comma and 56 are handled as ordinary tokens.
                groups.pop_back();
            }
            if (groups.size() >= 2) {
                std::string joined;
                for (const auto& g : groups) {
                    joined += g;
                }
                out.push_back({Kind::Number, std::move(joined)});
                // Each joined group after the first used up a comma and a number. The loop's own
                // increment then steps past the last of them.
                i += 2 * (groups.size() - 1);
                continue;
            }
        }
        out.push_back(t);
    }
    return out;
}

// A "*" wherever a number, ")" or "!" stands right before "(" or a function's name.
std::vector<Token> withImplicitProducts(std::vector<Token> in) {
    std::vector<Token> out;
    for (auto& t : in) {
        const bool opens = t.kind == Kind::Open || (t.kind == Kind::Name && isFunctionName(t.text));
        // This covers 2(3), (1)(2) and 3!(2). The test looks at `out`, so a "*" just added or an
        // operator already there does not lead to a second one. A number after ")" gets no
        // product.
        if (opens && endsOperand(out)) {
            out.push_back(operatorToken(ops::times));
        }
        out.push_back(std::move(t));
    }
    return out;
}

std::string joined(const std::vector<Token>& tokens, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t k = from; k < to; ++k) {
        out += tokens[k].text;
    }
    return out;
}

// Where the operand that ends the tokens starts: a number or group, or a parenthesised sum
// with the function's name before it; nothing for any other.
std::optional<std::size_t> lastOperandStart(const std::vector<Token>& out) {
    if (out.empty()) {
        return std::nullopt;
    }
    const Kind last = out.back().kind;
    // Exponent and Bang are not accepted, so 3²% and 3!% make withPercentages give nothing.
    if (last == Kind::Number || last == Kind::Group) {
        return out.size() - 1;
    }
    if (last != Kind::Close) {
        return std::nullopt;
    }
    int depth = 0;
    // Walks back to the "(" that matches the last ")", counting nested pairs, and includes a name
    // right before it, so that sin(30)% applies to the whole call. Without a match there is no
    // operand.
    for (std::size_t k = out.size(); k-- > 0;) {
        if (out[k].kind == Kind::Close) {
            ++depth;
        } else if (out[k].kind == Kind::Open && --depth == 0) {
            return k > 0 && out[k - 1].kind == Kind::Name ? k - 1 : k;
        }
    }
    return std::nullopt;
}

// Where the sum that ends at `end` starts: after the "(" or "," of its group, or at 0.
std::size_t sumStart(const std::vector<Token>& out, std::size_t end) {
    int depth = 0;
    // `end` itself is not looked at. Parenthesised parts are stepped over by depth, so a comma or
    // "(" inside them does not cut the sum short. In 2*(50+10%) the sum starts at 50, just after
    // the "(".
    for (std::size_t k = end; k-- > 0;) {
        if (out[k].kind == Kind::Close) {
            ++depth;
        } else if (out[k].kind == Kind::Open) {
            if (depth == 0) {
                return k + 1;
            }
            --depth;
        } else if (out[k].kind == Kind::Comma && depth == 0) {
            return k + 1;
        }
    }
    return 0;
}

// Percentages as calculators take them.
std::optional<std::vector<Token>> withPercentages(std::vector<Token> in) {
    std::vector<Token> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i].kind != Kind::Percent) {
            out.push_back(std::move(in[i]));
            continue;
        }
        // After it only what takes a finished operand: 7%2 and 10%**2 are no percentages.
        if (i + 1 < in.size()) {
            const Token& next = in[i + 1];
            const bool fits = next.kind == Kind::Close || next.kind == Kind::Comma ||
                              (next.kind == Kind::Operator && next.op != ops::power);
            if (!fits) {
                return std::nullopt;
            }
        }
        const auto b = lastOperandStart(out);
        if (!b) {
            return std::nullopt;
        }
        const std::string percent = joined(out, *b, out.size());
        // Points into `out`, so its text must be read before `out` is resized or appended to.
        const Token* before = *b > 0 ? &out[*b - 1] : nullptr;
        // The sign must have an operand on its left. In -10% it has none, so the sign stays where
        // it is and the result is -10/100.
        const bool binarySign = before != nullptr && before->kind == Kind::Operator &&
                                (before->op == ops::plus || before->op == ops::minus) && *b >= 2 &&
                                endsOperand(out[*b - 2]);
        if (binarySign) {
            // A + B% is A increased by B per cent: A*(100+B)/100, one rounding at the end.
            const std::size_t a = sumStart(out, *b - 1);
            std::string base = joined(out, a, *b - 1);
            // A base of more than one token needs parentheses for the product to cover all of it:
            // 50+20+10% becomes (50+20)*(100+10)/100, which is 77.
            if (*b - 1 - a > 1) {
                base = "(" + base + ")";
            }
            const std::string text = base + "*(100" + before->text + percent + ")/100";
            // The whole sum so far is replaced by one group, so a following percentage builds on
            // it: 100+10%+10% becomes 100*(100+10)/100*(100+10)/100, which is 121.
            out.resize(a);
            out.push_back({Kind::Group, text});
        } else if (before != nullptr && before->op == ops::times) {
            // 200*10% becomes 200*10/100, worked from left to right to 20. The product comes
            // before the division, so no rounded 10/100 enters it.
            out.push_back(operatorToken(ops::divide));
            out.push_back({Kind::Number, "100"});
        } else {
            // After these operators a bare quotient would be read wrongly: 50/10% must be
            // 50/(10/100), which is 500, as 50/10/100 would be 0.05.
            const bool grouped =
                before != nullptr && (before->op == ops::divide || before->op == ops::floorDivide ||
                                      before->op == ops::power);
            const std::string text = grouped ? "(" + percent + "/100)" : percent + "/100";
            out.resize(*b);
            out.push_back({Kind::Group, text});
        }
    }
    return out;
}

} // namespace

// Nothing means refused notation; an empty or blank text is not refused and gives an empty string.
std::optional<std::string> RewriteCalculatorNotation(std::string_view text) {
    auto cut = tokens(withoutWhiteSpace(text));
    if (!cut) {
        return std::nullopt;
    }
    // Innermost first: digits are joined before percentages because sumStart stops at a comma, so
    // 1,200+10% must already read 1200+10%. Products come before percentages so that 2(3)% meets
    // the "*" and becomes 2*(3)/100.
    auto rewritten =
        withPercentages(withImplicitProducts(withGroupedDigitsJoined(std::move(*cut))));
    if (!rewritten) {
        return std::nullopt;
    }
    return joined(*rewritten, 0, rewritten->size());
}

namespace {

// The longest operator symbol of kOperators that `rest` starts with, or nothing.
std::string_view operatorSymbolAt(std::string_view rest) {
    std::string_view found;
    for (const auto& op : kOperators) {
        // Taking the longest match keeps "**" from being read as two "*", whatever the order of
        // the table. Function names are in the table too, so they are matched here as whole
        // symbols.
        if (op.symbol.size() > found.size() && rest.starts_with(op.symbol)) {
            found = op.symbol;
        }
    }
    return found;
}

bool isLiteralOrGroupChar(char c) {
    // Letters are absent, so a letter gets through PlainExpression only as part of a symbol in
    // kOperators.
    return (c >= '0' && c <= '9') || c == '.' || c == '(' || c == ')' || c == ',';
}

} // namespace

// Copies operator symbols, digits, points, parentheses and commas, drops white space, and gives
// nothing on any other character. It does not check the grammar: ")(" passes as it is.
std::optional<std::string> PlainExpression(std::string_view ascii) {
    std::string out;
    for (std::size_t pos = 0; pos < ascii.size();) {
        if (const std::string_view symbol = operatorSymbolAt(ascii.substr(pos)); !symbol.empty()) {
            out += symbol;
            pos += symbol.size();
            continue;
        }
        const std::size_t start = pos;
        const char32_t c = unicode::decode(ascii, pos);
        if (unicode::isWhiteSpace(c)) {
            continue;
        }
        // A character that took more than one byte is not ASCII and is refused before its first
        // byte is looked at.
        if (pos - start != 1 || !isLiteralOrGroupChar(ascii[start])) {
            return std::nullopt;
        }
        out += ascii[start];
    }
    return out;
}

} // namespace tarnivo
