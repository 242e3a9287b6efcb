#include "problem_reading.h"

#include "dictionaries.h"
#include "operators.h"
#include "sentence_forms.h"
#include "unicode.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <type_traits>

namespace tarnivo {

namespace {

// Sentence punctuation that a recogniser or a keyboard puts around words; it separates words
// and is otherwise ignored. "." is not here: it is the decimal point.
bool isPunctuation(char32_t c) {
    switch (c) {
    case U'\u0964': // দাঁড়ি
    case U'\u0965': // double danda
    case U'?':
    case U'!':
    case U',':
    case U';':
    case U':':
    case U'"':
    case U'\'':
    case U'\u2018':
    case U'\u2019':
    case U'\u201C':
    case U'\u201D':
    case U'\u00AB':
    case U'\u00BB':
    case U'\u2026': // ellipsis
        return true;
    default:
        return false;
    }
}

bool isDigit(char32_t c) {
    return unicode::decimalDigitValue(c) >= 0;
}

bool holdsDigit(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (isDigit(unicode::decode(text, pos))) {
            return true;
        }
    }
    return false;
}

bool isApostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2019';
}

bool isLetter(char32_t c) {
    return c > 0x7F ? !isDigit(c) && !isPunctuation(c) : (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// An apostrophe between letters joins them: দু'শো is দুশো. Others separate words.
bool hasApostrophe(std::string_view text) {
    return text.find('\'') != std::string_view::npos ||
           text.find("\u2019") != std::string_view::npos;
}

std::string withoutInnerApostrophes(std::string text) {
    if (!hasApostrophe(text)) {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = unicode::decode(text, pos);
        std::size_t next = pos;
        if (isApostrophe(c) && isLetter(previous) && pos < text.size() &&
            isLetter(unicode::decode(text, next))) {
            continue;
        }
        out.append(text, start, pos - start);
        previous = c;
    }
    return out;
}

// The operator or form word that a symbol inside a word stands for.
// The first operator typed among words whose symbol or glyph is `said`, the one character c.
// Every character of a problem is asked, so the characters that are such symbols are found
// once, in the operators' order, and a character is looked for among them.
const Operator* symbolOperator(char32_t c, std::string_view said) {
    struct Symbol {
        char32_t c;
        const Operator* op;
    };
    static const std::vector<Symbol> symbols = [] {
        std::vector<Symbol> out;
        for (const auto& op : kOperators) {
            if (!op.typedAmongWords) {
                continue;
            }
            for (const std::string_view text :
                 {std::string_view(op.symbol), std::string_view(op.glyph)}) {
                std::size_t pos = 0;
                const char32_t first = text.empty() ? 0 : unicode::decode(text, pos);
                const bool known = std::any_of(out.begin(), out.end(),
                                               [first](const Symbol& s) { return s.c == first; });
                if (!text.empty() && pos == text.size() && !known) {
                    out.push_back({first, &op});
                }
            }
        }
        return out;
    }();
    if (c == U'\uFFFD') { // malformed text reads as U+FFFD: compared as it stands
        for (const auto& op : kOperators) {
            if (op.typedAmongWords && (op.symbol == said || op.glyph == said)) {
                return &op;
            }
        }
        return nullptr;
    }
    // ASCII by index; the few other symbols looked for one by one.
    static const std::array<const Operator*, 128> ascii = [] {
        std::array<const Operator*, 128> out{};
        for (const Symbol& s : symbols) {
            if (s.c < out.size()) {
                out[s.c] = s.op;
            }
        }
        return out;
    }();
    static const std::vector<Symbol> others = [] {
        std::vector<Symbol> out;
        std::copy_if(symbols.begin(), symbols.end(), std::back_inserter(out),
                     [](const Symbol& s) { return s.c >= ascii.size(); });
        return out;
    }();
    if (c < ascii.size()) {
        return ascii[c];
    }
    for (const Symbol& s : others) {
        if (s.c == c) {
            return s.op;
        }
    }
    return nullptr;
}

// The Bengali block: letters, signs and digits, and no symbol or punctuation.
constexpr char32_t kBengaliFirst = 0x0980;
constexpr char32_t kBengaliLast = 0x09FF;
constexpr bool symbolInBengaliBlock() {
    for (const auto& op : kOperators) {
        for (const std::string_view text : {op.symbol, op.glyph}) {
            if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xE0 &&
                (static_cast<unsigned char>(text[1]) == 0xA6 ||
                 static_cast<unsigned char>(text[1]) == 0xA7)) {
                return true;
            }
        }
    }
    return false;
}
static_assert(!symbolInBengaliBlock(), "Reader::word passes the Bengali block's characters by");

std::optional<Piece> symbolPiece(char32_t c, std::string_view said) {
    // An operator's symbol or glyph that is one character; a minus is read with the number
    // after it, and floor division is two signs in a row.
    const Operator* op = symbolOperator(c, said);
    if (!op && c != U'=' && c != U'%' && c != U'(' && c != U')') {
        return std::nullopt; // most characters, looked at before any piece is made
    }
    Piece p;
    p.token.said = said;
    if (op) {
        p.token.kind = TokenKind::Operator;
        p.token.op = op;
        return p;
    }
    switch (c) {
    case U'=':
    case U'%': // their form words
        p.row = lookUpWord(said);
        p.form = p.row->form;
        return p;
    case U'(': // grouped as in the problem line; a typed one with words is refused before
        p.token.kind = TokenKind::Open;
        return p;
    case U')':
        p.token.kind = TokenKind::Close;
        return p;
    default:
        return std::nullopt;
    }
}

// What the reading stage makes of a word of the vocabulary; nothing for a word that is no
// word of its own.
std::optional<Piece> pieceOf(const WordRow& row) {
    Piece p;
    Token& t = p.token;
    t.value = row.value;
    switch (row.kind) {
    case WordClass::Number:
        t.kind = TokenKind::NumberWord;
        return p;
    case WordClass::HundredsOnly: // said only joined with a word for hundred
    case WordClass::Ending:       // found at the end of a word, not as one
        return std::nullopt;
    case WordClass::Quantity:
        t.kind = TokenKind::Quantity;
        return p;
    case WordClass::QuantityBefore:
        t.kind = TokenKind::QuantityBefore;
        return p;
    case WordClass::Scale:
        t.kind = TokenKind::Scale;
        return p;
    case WordClass::DecimalWord:
        t.kind = TokenKind::DecimalWord;
        return p;
    case WordClass::Answer:
        t.kind = TokenKind::Answer;
        return p;
    case WordClass::Hundreds:
        t.kind = TokenKind::HundredsWord;
        return p;
    case WordClass::QuantityHundreds:
        t.kind = TokenKind::QuantityHundreds;
        return p;
    case WordClass::Operator:
        t.kind = TokenKind::Operator;
        t.op = row.op;
        p.row = &row;
        return p;
    case WordClass::Form:
        t.value = 0;
        p.form = row.form;
        p.row = &row;
        return p;
    case WordClass::Filler: // আচ্ছা, কেজি: left out, and named beside the answer
    case WordClass::Unit:
        t.kind = TokenKind::Filler;
        t.told = true;
        return p;
    case WordClass::Verb: // the verb of the problem: left out silently
        t.kind = TokenKind::Filler;
        return p;
    case WordClass::NumberTens:
        t.kind = TokenKind::NumberWord;
        t.tens = true;
        return p;
    case WordClass::Counting:
        t.kind = TokenKind::Counting;
        return p;
    case WordClass::Unsupported: // named by the reader
        t.kind = TokenKind::Unknown;
        p.row = &row;
        return p;
    }
    return std::nullopt;
}

// Every decimal digit of any script as its ASCII digit; other characters stay.
std::string asciiNumber(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const int digit = unicode::decimalDigitValue(unicode::decode(text, pos));
        if (digit >= 0) {
            out.push_back(static_cast<char>('0' + digit));
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

// The text with its first `c` replaced by the digit 1 is numeric; `c` occurs at least once.
// Both are one ASCII byte, so the characters around it read the same either way: every
// character but that one is numeric.
bool numericWithOne(std::string_view text, char c) {
    const std::size_t at = text.find(c);
    if (at == std::string_view::npos) {
        return false;
    }
    for (std::size_t pos = 0; pos < text.size();) {
        if (pos == at) {
            ++pos;
        } else if (!unicode::isNumeric(unicode::decode(text, pos))) {
            return false;
        }
    }
    return true;
}

bool isNegativeNumberText(std::string_view text) {
    std::size_t pos = 0;
    unicode::decode(text, pos);
    return pos < text.size() && numericWithOne(text, '-'); // more than one character
}

// Digits with an exponent, as typed: 1e5, 2.5E-3.
bool isExponentNumber(std::string_view ascii) {
    const std::size_t e = ascii.find_first_of("eE");
    if (e == std::string_view::npos || e == 0) {
        return false;
    }
    std::string_view mantissa = ascii.substr(0, e);
    std::string_view exponent = ascii.substr(e + 1);
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        exponent.remove_prefix(1);
    }
    const auto digits = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    return !exponent.empty() && digits(exponent) && digits(whole) && digits(fraction) &&
           whole.size() + fraction.size() > 0;
}

// Digits grouped with commas, in the Indian pattern (১২,৩৪,৫৬৭) or the Western one
// (1,234,567), with a decimal part or not: the number without its commas, ASCII. Nothing when
// the commas fit neither pattern.
std::optional<std::string> ungrouped(std::string_view ascii) {
    const std::size_t point = ascii.find('.');
    const std::string_view whole = ascii.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : ascii.substr(point);
    if (fraction.find_first_not_of("0123456789", 1) != std::string_view::npos) {
        return std::nullopt;
    }
    std::vector<std::size_t> sizes;
    std::string digits;
    for (std::size_t start = 0;;) {
        const std::size_t comma = whole.find(',', start);
        const std::string_view group = whole.substr(start, comma - start);
        if (group.empty() || group.find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        sizes.push_back(group.size());
        digits += group;
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    const auto middleOf = [&sizes](std::size_t size) {
        return std::all_of(sizes.begin() + 1, sizes.end() - 1,
                           [size](std::size_t s) { return s == size; });
    };
    const bool western = sizes.front() <= 3 && sizes.back() == 3 && middleOf(3);
    const bool indian = sizes.front() <= 2 && sizes.back() == 3 && middleOf(2);
    if (sizes.size() < 2 || (!western && !indian)) {
        return std::nullopt;
    }
    return digits + std::string(fraction);
}

Piece numberPiece(TokenKind kind, std::string_view text, std::string_view said) {
    Piece p;
    p.token.kind = kind;
    p.token.text = text;
    p.token.said = said;
    return p;
}

bool says(const Piece& p, std::string_view word) {
    return p.token.said == word;
}

bool isOperatorPiece(const Piece& p) {
    return p.token.kind == TokenKind::Operator && p.form == FormWord::None;
}

// A symbol typed among the words ("/", "÷"), not a word.
bool isSymbolPiece(const Piece& p) {
    return isOperatorPiece(p) &&
           (p.token.said == p.token.op->symbol || p.token.said == p.token.op->glyph);
}

// Room for a value that is not made until one is put there: most lines never fill the windows
// and the list of words below, so they are not cleared for every line.
template <class T> union Slot {
    Slot() {}
    T value;
};
static_assert(std::is_trivially_copyable_v<Piece> && std::is_trivially_destructible_v<Piece>);

// The few pieces a pass looks at before it hands the first of them on.
template <std::size_t N> class Window {
public:
    std::size_t size() const { return size_; }
    bool full() const { return size_ == N; }
    bool empty() const { return size_ == 0; }
    const Piece& operator[](std::size_t k) const { return items_[k].value; }
    const Piece* at(std::size_t k) const { return k < size_ ? &items_[k].value : nullptr; }
    void push(const Piece& p) { items_[size_++].value = p; }
    void drop(std::size_t count) {
        for (std::size_t k = count; k < size_; ++k) {
            items_[k - count].value = items_[k].value;
        }
        size_ -= count;
    }

private:
    std::array<Slot<Piece>, N> items_;
    std::size_t size_ = 0;
};

// A pass that hands a piece on at once unless it may begin a rewrite: such a piece waits in
// the window, with the pieces after it, until the pass can tell. `Pass` says which pieces may
// begin one (begins), hands a piece on as it stands (pass) and takes the window's first piece
// (step).
template <typename Pass, std::size_t N> class WindowedPass {
public:
    void push(const Piece& p) {
        if (window_.empty() && !Pass::begins(p)) {
            self().pass(p);
            return;
        }
        window_.push(p);
        while (window_.full() || (!window_.empty() && !Pass::begins(window_[0]))) {
            self().step();
        }
    }
    void finish() {
        while (!window_.empty()) {
            self().step();
        }
        self().next_.finish();
    }

protected:
    Window<N> window_;

private:
    Pass& self() { return static_cast<Pass&>(*this); }
};

// The passes below take the pieces one at a time, as the reader finds them, and hand them on
// to the next: each looks at most two pieces ahead and remembers what it needs of those behind,
// so a long problem's pieces are never held together.

// ঋণ and ঋণাত্মক said where a sign stands are the sign of the number after them, which is one
// number with it: "ঋণ পাঁচের বর্গ" is the square of -5, "ঋণ সাত শত" is -700.
class SignedNumbers {
public:
    explicit SignedNumbers(PieceSink& forms) : forms_(forms) {}

    void push(const Piece& p) {
        if (signed_ && !joinSigned(p)) {
            return;
        }
        if (pending_) {
            const Piece sign = *pending_;
            pending_.reset();
            if (signAt(sign, p)) {
                passed(sign);
                Piece open;
                open.token.kind = TokenKind::Open;
                open.token.said = "(";
                forms_.push(open);
                forms_.push(sign);
                signed_ = true;
                joinSigned(p); // the number after it, which signAt has seen is one
                return;
            }
            passed(sign);
            forms_.push(sign);
        }
        // Only a sign word waits for the piece after it; every other piece goes on at once.
        if (signWord(p)) {
            pending_ = p;
            return;
        }
        passed(p);
        forms_.push(p);
    }
    void finish() {
        if (pending_) {
            passed(*pending_);
            forms_.push(*pending_);
        }
        if (signed_) {
            close(Case::None);
        }
    }

private:
    static bool signWord(const Piece& p) {
        return p.token.kind == TokenKind::Operator && p.row != nullptr && isSignWord(*p.row);
    }
    bool signAt(const Piece& p, const Piece& next) const {
        const bool signPlace = !before_ || *before_ == TokenKind::Operator ||
                               *before_ == TokenKind::Open; // fillers passed over
        return signWord(p) && signPlace && isNumberPart(next.token.kind) &&
               next.token.kind != TokenKind::Open && next.form == FormWord::None;
    }
    // The piece after a sign word, or after a number it goes on with: false when it is no part
    // of the signed number, which ends before it.
    bool joinSigned(const Piece& p) {
        if (!isNumberPart(p.token.kind) || p.token.kind == TokenKind::Open ||
            p.form != FormWord::None) {
            close(Case::None);
            return true;
        }
        passed(p);
        Piece part = p;
        part.role = Case::None;
        forms_.push(part);
        if (p.role != Case::None) {
            close(p.role); // the case ending the number carried is the group's
        }
        return false;
    }
    void close(Case role) {
        Piece close;
        close.token.kind = TokenKind::Close;
        close.token.said = ")";
        close.role = role;
        forms_.push(close);
        signed_ = false;
    }
    void passed(const Piece& p) {
        if (p.token.kind != TokenKind::Filler) {
            before_ = p.token.kind;
        }
    }

    PieceSink& forms_;
    std::optional<Piece> pending_;    // a sign word, waiting for the piece after it
    std::optional<TokenKind> before_; // the last piece read but fillers
    bool signed_ = false;             // within a number a sign word began
};

// Numbers written with a point or a sign and then spoken on: "৩.৫ লাখ" is three point five
// lakh, "-৫ হাজার" minus five thousand; after a square-root word "-৪" is its argument.
// Typed, a minus after a number subtracts, as the symbol does between two numbers.
class SpokenOn : public WindowedPass<SpokenOn, 2> {
public:
    SpokenOn(SignedNumbers& next, ProblemSource source) : next_(next), source_(source) {}

private:
    friend WindowedPass;
    // Only a number with a point or a sign is ever rewritten, and only it waits for the piece
    // after it.
    static bool begins(const Piece& p) {
        return p.token.kind == TokenKind::DecimalLiteral ||
               p.token.kind == TokenKind::NegativeNumber;
    }
    void pass(const Piece& p) {
        last_.any = true;
        last_.kind = p.token.kind;
        last_.role = p.role;
        last_.root =
            p.token.kind == TokenKind::Operator && p.token.op->opens == Opens::SquareRootGroup;
        next_.push(p);
    }
    void step() {
        const Piece p = window_[0];
        window_.drop(1);
        if (!begins(p)) {
            pass(p);
            return;
        }
        const Piece* following = window_.at(0);
        const bool scaleNext = following && (following->token.kind == TokenKind::Scale ||
                                             following->token.kind == TokenKind::Counting);
        const bool afterRoot = last_.any && last_.root;
        const std::string_view text = p.token.text;
        if (p.token.kind == TokenKind::DecimalLiteral && scaleNext && p.role == Case::None &&
            text.find_first_not_of("0123456789.") == std::string_view::npos) {
            const std::size_t point = text.find('.');
            if (point > 0) {
                pass(numberPiece(TokenKind::Numeric, text.substr(0, point), p.token.said));
            }
            pass(numberPiece(TokenKind::DecimalWord, {}, p.token.said));
            if (point + 1 < text.size()) {
                pass(numberPiece(TokenKind::Numeric, text.substr(point + 1), p.token.said));
            }
            return;
        }
        if (p.token.kind == TokenKind::NegativeNumber && p.role == Case::None && text.size() > 1 &&
            text.back() == '-' && text.front() != '-') {
            // "৫- বর্গমূল ৯": a minus after the number, the operator before what follows
            pass(numberPiece(TokenKind::Numeric, text.substr(0, text.size() - 1), p.token.said));
            Piece sign;
            sign.token.kind = TokenKind::Operator;
            sign.token.op = ops::minus;
            sign.token.said = ops::minus->symbol;
            pass(sign);
            return;
        }
        const bool afterNumber = last_.any && isNumberPart(last_.kind) && last_.role == Case::None;
        const bool subtracts = source_ == ProblemSource::Typed && afterNumber;
        if (p.token.kind == TokenKind::NegativeNumber && (scaleNext || afterRoot || subtracts) &&
            text.front() == '-') {
            Piece sign;
            sign.token.kind = TokenKind::Operator;
            sign.token.op = ops::minus;
            sign.token.said = p.token.said;
            pass(sign);
            Piece number = numberPiece(TokenKind::Numeric, text.substr(1), p.token.said);
            number.role = p.role;
            pass(number);
            return;
        }
        pass(p);
    }

    SignedNumbers& next_;
    ProblemSource source_;
    struct {
        bool any = false;
        TokenKind kind = TokenKind::Unknown;
        Case role = Case::None;
        bool root = false; // a square-root word
    } last_;               // what is read of the last piece handed on
};

// The loanwords said as two or three words: স্কয়ার রুট (অফ) is √, কিউব রুট (অফ) the cube
// root, ন্যাচারাল লগ ln, "টু দ্য পাওয়ার" the power; ডিভাইডেড বাই and মাল্টিপ্লাইড বাই one
// operator each. Two division words in a row are one division, never "//", which is only
// ever typed.
class Compounds : public WindowedPass<Compounds, 3> {
public:
    explicit Compounds(SpokenOn& next) : next_(next) {}

private:
    friend WindowedPass;
    // Whether the piece may begin a compound, and so waits for the two after it.
    static bool begins(const Piece& p) {
        return (p.form == FormWord::OnNumber && p.row != nullptr && p.row->op == ops::power &&
                p.role == Case::None) ||
               says(p, "ন্যাচারাল") || says(p, "টু");
    }
    void keep(const Piece& p) {
        const bool op = isOperatorPiece(p);
        lastOp_ = op ? p.token.op : nullptr;
        lastSymbol_ = op && isSymbolPiece(p);
        next_.push(p);
    }
    // A piece that begins no compound: kept, unless it is the second word of a division.
    void pass(const Piece& p) {
        if (lastOp_ != nullptr && isOperatorPiece(p) && !lastSymbol_ &&
            lastOp_->fixity == Fixity::Infix &&
            (says(p, "বাই") ||
             (p.token.op == ops::divide && lastOp_ == ops::divide && !isSymbolPiece(p)))) {
            return; // ডিভাইডেড বাই, মাল্টিপ্লাইড বাই, ভাগ ভাগ
        }
        keep(p);
    }
    void step() {
        const Piece p = window_[0];
        const Piece* next = window_.at(1);
        const bool rootNext = next && isOperatorPiece(*next) && next->token.op == ops::root &&
                              next->role == Case::None;
        const bool square = p.form == FormWord::OnNumber && p.row != nullptr &&
                            p.row->op == ops::power && p.row->value == 2 &&
                            p.row->denominator == 1 && p.role == Case::None;
        const bool cube = p.form == FormWord::OnNumber && p.row != nullptr &&
                          p.row->op == ops::power && p.row->value == 3 && p.role == Case::None;
        if ((square || cube) && rootNext &&
            (says(p, "স্কয়ার") || says(p, "স্কোয়ার") || says(p, "কিউব"))) {
            Piece root = p;
            if (square) {
                root = Piece{};
                root.token.kind = TokenKind::Operator;
                root.token.op = ops::squareRoot;
            } else {
                root.row = lookUpWord("কিউবরুট");
                root.form = root.row->form;
            }
            root.token.said = p.token.said;
            const Piece* after = window_.at(2);
            window_.drop(after && says(*after, "অফ") ? 3 : 2);
            keep(root);
            return;
        }
        if (says(p, "ন্যাচারাল") && next && isOperatorPiece(*next) && next->token.op == ops::log10) {
            Piece ln = *next;
            ln.token.op = ops::ln;
            window_.drop(2);
            keep(ln);
            return;
        }
        const Piece* third = window_.at(2);
        if (says(p, "টু") && next && (says(*next, "দ্য") || says(*next, "দা")) && third &&
            isOperatorPiece(*third) && third->token.op == ops::power) {
            window_.drop(2); // "টু দ্য": the power word after them says it
            return;
        }
        window_.drop(1);
        pass(p);
    }

    SpokenOn& next_;
    // Of the last piece kept: its operator when it is an operator word or symbol, and whether
    // that is a symbol.
    const Operator* lastOp_ = nullptr;
    bool lastSymbol_ = false;
};

// The passes in their order, from the reader's pieces to the forms.
class Passes {
public:
    Passes(PieceSink& forms, ProblemSource source)
        : signedNumbers_(forms), spokenOn_(signedNumbers_, source), compounds_(spokenOn_) {}
    void push(const Piece& p) { compounds_.push(p); }
    void finish() { compounds_.finish(); }

private:
    SignedNumbers signedNumbers_;
    SpokenOn spokenOn_;
    Compounds compounds_;
};

// What a piece of a word is, looked up whole. Bad: digits that read as no number.
enum class Found { Piece, Bad, None };

class Reader {
public:
    explicit Reader(Reading& reading) : reading_(reading) {}

    // Reads the problem's words, handing each piece on to the passes and the forms as it is
    // found, and what the reading itself needs of it kept.
    void read(std::string_view text, PieceSink& forms, ProblemSource source);
    bool placed() const { return placed_; }
    bool tooLong() const { return tooLong_; }
    bool blank() const { return blank_; }
    SkippedWords& notUnderstood() { return notUnderstood_; }
    SkippedWords& unsupported() { return unsupported_; }
    SkippedWords& suggested() { return suggested_; }
    AssumedWords& assumed() { return assumed_; }
    // The words of the pieces read, the first kMaxNamedWords of them.
    std::vector<std::string_view> said() const {
        std::vector<std::string_view> out;
        for (std::size_t k = 0; k < saidCount_; ++k) {
            out.push_back(said_[k].value);
        }
        return out;
    }
    // Parentheses unbalanced, or empty ones: the word to name, else nothing.
    std::optional<std::string_view> unbalanced() const {
        if (depth_ != 0 || emptyGroup_) {
            return depth_ < 0 ? ")" : depth_ > 0 ? "(" : "()";
        }
        return std::nullopt;
    }

private:
    // Reads one word; false once the problem has ended ("=").
    bool word(const unicode::Word& word);
    void run(std::string_view run);
    // The last piece but fillers is a number: "৫০০ টাকা," ends a number.
    bool endsWithNumber() const { return endsWithNumber_; }
    void push(const Piece& p);
    // The piece before is complete: nothing more of it can change.
    void handOn(const Piece& p);
    Found lookUp(std::string_view text, Piece& p);
    std::string_view keptDigits(std::string_view text, std::string digits);
    bool lookUpMisheard(std::string_view text, Piece& p);
    void classify(std::string_view text);

    Reading& reading_;
    Passes* passes_ = nullptr;
    // The last piece read, held back: a case ending after a hyphen is still its own (২৫-এর).
    std::optional<Piece> last_;
    std::size_t count_ = 0; // pieces read
    std::array<Slot<std::string_view>, kMaxNamedWords> said_;
    std::size_t saidCount_ = 0;
    long depth_ = 0;                  // parentheses open, until one closes that none opened
    bool emptyGroup_ = false;         // "()", which would stand for a 0 nobody said
    std::optional<TokenKind> before_; // the kind of the last piece but fillers, for "()"
    bool endsWithNumber_ = false;
    SkippedWords notUnderstood_; // not empty: the problem cannot be answered without a guess
    SkippedWords unsupported_;   // operations Tarnivo does not do
    SkippedWords suggested_;     // the words a misheard word may have been
    AssumedWords assumed_;       // misheard words read as the one word they fold to
    bool placed_ = false;        // some word is a number, an operator or the answer word
    bool ended_ = false;
    bool tooLong_ = false; // more than kMaxProblemPieces: not read
    bool blank_ = true;    // the text holds no word at all
};

void Reader::read(std::string_view text, PieceSink& forms, ProblemSource source) {
    Passes passes(forms, source);
    passes_ = &passes;
    std::size_t pos = 0;
    while (const auto found = unicode::nextWord(text, pos)) {
        if (!word(*found)) {
            break;
        }
    }
    if (last_) {
        handOn(*last_);
    }
    passes.finish();
    passes_ = nullptr;
}

void Reader::push(const Piece& p) {
    if (count_ == kMaxProblemPieces) {
        tooLong_ = true;
        ended_ = true;
        return;
    }
    placed_ = placed_ || isNumberPart(p.token.kind) || p.token.kind == TokenKind::Operator;
    if (p.row != nullptr && p.row->kind == WordClass::Unsupported) {
        nameWord(unsupported_, p.token.said);
    }
    ended_ = ended_ || p.form == FormWord::Equals;
    if (ended_) {
        return;
    }
    ++count_;
    if (p.token.kind != TokenKind::Filler) {
        endsWithNumber_ = isNumberPart(p.token.kind) && p.form == FormWord::None;
    }
    if (last_) {
        handOn(*last_);
    }
    last_ = p;
}

void Reader::handOn(const Piece& p) {
    if (saidCount_ < said_.size()) {
        said_[saidCount_++].value = p.token.said;
    }
    // Parentheses group as in the problem line; they are checked up to one that closes
    // none.
    if (depth_ >= 0) {
        const TokenKind kind = p.token.kind;
        depth_ += kind == TokenKind::Open ? 1 : kind == TokenKind::Close ? -1 : 0;
        emptyGroup_ = emptyGroup_ || (kind == TokenKind::Close && before_ == TokenKind::Open);
        if (depth_ >= 0 && kind != TokenKind::Filler) {
            before_ = kind;
        }
    }
    passes_->push(p);
}

Found Reader::lookUp(std::string_view text, Piece& p) {
    p = Piece{};
    p.token.said = text;
    if (const WordRow* row = lookUpWord(text)) {
        if (auto piece = pieceOf(*row)) {
            p = *piece;
            p.token.said = text;
            return Found::Piece;
        }
    }
    // Only numbers from here on; anything else is no ASCII digit away from a letter.
    const auto first = static_cast<unsigned char>(text.front());
    if (first > '9' && first < 0x80) {
        return Found::None;
    }
    if (unicode::isNumericText(text)) {
        p.token.kind = TokenKind::Numeric;
        auto digits = unicode::asciiDigits(text);
        p.token.text = digits ? keptDigits(text, std::move(*digits)) : text; // "½" as it stands
        return Found::Piece;
    }
    // What follows reads a number with a grouping comma, a point, a sign or an exponent: a text
    // with none of them (a word with a case ending, mostly) is none of those.
    if (std::none_of(text.begin(), text.end(), [](char c) {
            return c == ',' || c == '.' || c == '-' || c == 'e' || c == 'E';
        })) {
        return Found::None;
    }
    const std::string ascii = asciiNumber(text);
    if (ascii.find(',') != std::string::npos) {
        const bool negative = ascii.front() == '-';
        auto number = ungrouped(std::string_view(ascii).substr(negative ? 1 : 0));
        if (!number) {
            return Found::Bad;
        }
        const bool fraction = number->find('.') != std::string::npos;
        // -1,234.5 is written as it stands, as a negative number token is.
        p.token.kind = negative   ? (fraction ? TokenKind::Literal : TokenKind::NegativeNumber)
                       : fraction ? TokenKind::DecimalLiteral
                                  : TokenKind::Numeric;
        p.token.text = reading_.keep((negative ? "-" : "") + *number);
        return Found::Piece;
    }
    if (numericWithOne(text, '.')) {
        p.token.kind = TokenKind::DecimalLiteral;
        p.token.text = reading_.keep(ascii);
        return Found::Piece;
    }
    if (isNegativeNumberText(text)) {
        p.token.kind = TokenKind::NegativeNumber;
        p.token.text = reading_.keep(ascii);
        return Found::Piece;
    }
    if (isExponentNumber(ascii)) {
        p.token.kind = TokenKind::Literal;
        p.token.text = reading_.keep(ascii);
        return Found::Piece;
    }
    return Found::None;
}

// A number's ASCII digits, for as long as the reading lives: the text itself when it is
// written in them, a single digit as one of the program's own texts (most numbers typed among
// words are one digit), else a text kept by the reading.
std::string_view Reader::keptDigits(std::string_view text, std::string digits) {
    static constexpr std::string_view kDigits = "0123456789";
    if (digits == text) {
        return text;
    }
    if (digits.size() == 1) {
        return kDigits.substr(static_cast<std::size_t>(digits[0] - '0'), 1);
    }
    return reading_.keep(std::move(digits));
}

// What a case ending can be attached to: a number, and the words of a form whose result is a
// number ("নয়ের বর্গমূলের দ্বিগুণ"). A counting word ("টা") only follows a number.
bool takesEnding(const Piece& p) {
    if (p.form == FormWord::None) {
        return isNumberPart(p.token.kind) ||
               (p.token.kind == TokenKind::Operator && p.token.op->opens == Opens::SquareRootGroup);
    }
    return namesOperation(p.form) && p.form != FormWord::PartsOf; // ভাগের has its ending
}

// A word found in no other way, looked up as a misheard word: when it folds, whole or as the
// stem of a case ending, to exactly one word of the table, it is read as that word. When it
// folds to several, the problem is not understood and the words are suggested.
bool Reader::lookUpMisheard(std::string_view text, Piece& out) {
    Piece p;
    const auto asPiece = [&](const FoldedMatch& match, std::string_view said) {
        auto piece = pieceOf(*match.row);
        if (!piece) {
            return false;
        }
        p = *piece;
        p.token.said = said;
        if (assumed_.size() < kMaxNamedWords) {
            assumed_.push_back({std::string(said), match.word});
        }
        return true;
    };
    auto matches = lookUpFolded(text);
    if (matches.size() == 1) {
        if (asPiece(matches.front(), text)) {
            out = p;
            return true;
        }
        return false;
    }
    if (matches.size() > 1) {
        for (const auto& m : matches) {
            nameWord(suggested_, m.word);
        }
        return false;
    }
    for (const Ending& ending : endingsOf(text)) {
        const auto stem = lookUpFolded(text.substr(0, ending.stemLength));
        if (stem.size() == 1 && asPiece(stem.front(), text)) {
            if (ending.role == Case::None ? isNumberPart(p.token.kind) && p.form == FormWord::None
                                          : takesEnding(p)) {
                p.role = ending.role;
                assumed_.back().read += text.substr(ending.stemLength); // সুন্যের: শুন্যের
                out = p;
                return true;
            }
            assumed_.pop_back();
        }
    }
    return false;
}

// A piece of a word: looked up whole, then as a number with a case ending, then as a misheard
// word.
void Reader::classify(std::string_view text) {
    Piece p;
    Found found = lookUp(text, p);
    if (found != Found::Piece) {
        for (const Ending& ending : endingsOf(text)) {
            std::string_view stemText = text.substr(0, ending.stemLength);
            if (stemText.size() > 1 && stemText.back() == '-') { // ১,০০০-এর
                stemText.remove_suffix(1);
            }
            Piece stem;
            const bool numberOnly = ending.role == Case::None || ending.role == Case::At;
            if (lookUp(stemText, stem) != Found::Piece) {
                continue;
            }
            if (numberOnly ? isNumberPart(stem.token.kind) && stem.form == FormWord::None
                           : takesEnding(stem)) {
                stem.role = ending.role;
                stem.token.said = text;
                p = stem;
                found = Found::Piece;
                break;
            }
            // কেজির, টাকাকে: a unit's case ending is its number's, as if said apart (দশ কেজির
            // অর্ধেক: দশের অর্ধেক).
            const WordRow* unit = stem.token.told ? lookUpWord(stemText) : nullptr;
            if (unit != nullptr && unit->kind == WordClass::Unit &&
                (ending.role == Case::Of || ending.role == Case::Object)) {
                p.row = lookUpWord(ending.role == Case::Of ? "এর" : "কে");
                p.form = p.row->form;
                found = Found::Piece;
                break;
            }
        }
    }
    // A digit in a word that reads as no number: leaving the word out would make a number of
    // what is left ("৳৫", "1_000", "7%2").
    if (found == Found::None && holdsDigit(text)) {
        found = Found::Bad;
    }
    if (found == Found::None && lookUpMisheard(text, p)) {
        found = Found::Piece;
    }
    if (found == Found::Bad) {
        nameWord(notUnderstood_, text);
        return;
    }
    push(p);
}

// A run of a word between symbols and punctuation. A minus inside it is an operator, unless
// the run is a negative number (৫-৩, -৫) or the minus joins a case ending (২৫-এর).
void Reader::run(std::string_view text) {
    // "sqrt9" as typed: the name, then its number.
    const std::string_view name = ops::squareRoot->symbol;
    if (text.size() > name.size() && text.starts_with(name) &&
        !isLetter(static_cast<char32_t>(text[name.size()]))) {
        Piece root;
        root.token.kind = TokenKind::Operator;
        root.token.op = ops::squareRoot;
        root.token.said = text.substr(0, name.size());
        push(root);
        text.remove_prefix(name.size());
    }
    if (text.find('-') == std::string_view::npos || isNegativeNumberText(text) ||
        text.find(',') != std::string_view::npos) {
        classify(text);
        return;
    }
    std::size_t previousStart = 0;
    bool previousNumber = false; // the part before the minus was read as a number
    for (std::size_t start = 0;;) {
        const std::size_t minus = text.find('-', start);
        const std::string_view part = text.substr(start, minus - start);
        const auto role = start > 0 ? endingAlone(part) : std::nullopt;
        if (role && previousNumber) { // the minus was a hyphen: ২৫-এর
            last_->role = *role;
            last_->token.said = text.substr(previousStart, minus - previousStart);
            previousNumber = false;
        } else {
            if (start > 0) {
                Piece sign;
                sign.token.kind = TokenKind::Operator;
                sign.token.op = ops::minus;
                sign.token.said = ops::minus->symbol;
                push(sign);
            }
            const std::size_t before = count_;
            if (!part.empty()) {
                classify(part);
            }
            previousNumber = count_ > before && isNumberPart(last_->token.kind);
        }
        if (minus == std::string_view::npos) {
            return;
        }
        previousStart = start;
        start = minus + 1;
    }
}

bool Reader::word(const unicode::Word& word) {
    if (ended_) {
        return false;
    }
    blank_ = false;
    // Most words are their own canonical form: those are read where they stand in the line.
    const std::string_view raw = word.text;
    std::string_view text = raw;
    bool apostrophesOut = false; // text is without its inner apostrophes
    if (auto changed = word.canonical ? std::nullopt : unicode::canonicalWordIfChanged(raw)) {
        text = reading_.keep(withoutInnerApostrophes(std::move(*changed)));
        apostrophesOut = true;
    } else if (word.bengaliBlock) {
        // The loop below passes every such character by, and run finds no minus and no
        // "sqrt" in it: the word is classified whole.
        classify(text);
        return !ended_;
    }
    std::size_t start = 0;
    char32_t previous = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t here = pos;
        // Most characters are of the Bengali block (E0, A6 or A7, a trail byte), and none of
        // what follows: passed by from their bytes.
        if (bytes[pos] == 0xE0 && pos + 2 < text.size() &&
            (bytes[pos + 1] == 0xA6 || bytes[pos + 1] == 0xA7) && (bytes[pos + 2] & 0xC0) == 0x80) {
            previous = kBengaliFirst + ((bytes[pos + 1] & 1U) << 6) + (bytes[pos + 2] & 0x3FU);
            pos += 3;
            continue;
        }
        const char32_t c = unicode::decode(text, pos);
        // A word as it stands is rid of its inner apostrophes when the first apostrophe comes
        // (or a percent sign, which names the whole word): the text before it is the same in
        // both, so reading goes on from here.
        if (!apostrophesOut && (isApostrophe(c) || c == U'%')) {
            apostrophesOut = true;
            if (hasApostrophe(raw)) {
                text = reading_.keep(withoutInnerApostrophes(std::string(raw)));
                bytes = reinterpret_cast<const unsigned char*>(text.data());
                pos = here;
                continue;
            }
        }
        std::size_t next = pos; // the character after a comma is read only for a comma
        if (c == U',' && isDigit(previous) && pos < text.size() &&
            isDigit(unicode::decode(text, next))) {
            previous = c;
            continue; // a grouping comma
        }
        if (c == U'%' && (pos < text.size() || (here > 0 && here == start))) {
            // A percent sign ends a number ("২০%"); inside a word it is no operator ("7%2").
            nameWord(notUnderstood_, text);
            return !ended_;
        }
        const std::string_view symbolText = text.substr(here, pos - here);
        const auto symbol = symbolPiece(c, symbolText);
        if (symbol || isPunctuation(c)) {
            if (here > start) {
                run(text.substr(start, here - start));
            }
            if (symbol) {
                push(*symbol);
            }
            // A comma after a number ends it: "তিন, চার" is two numbers, never 34.
            if (c == U',' && endsWithNumber()) {
                Piece separator;
                separator.form = FormWord::Separator;
                separator.token.said = symbolText;
                push(separator);
            }
            start = pos;
        }
        previous = c;
    }
    if (start < text.size()) {
        run(text.substr(start));
    }
    return !ended_;
}

} // namespace

ReadOutcome ReadProblem(std::string_view text, ProblemSource source) {
    Reading reading;
    Reader reader(reading);
    // The forms take the pieces as they are read; what they make of them counts only when the
    // reading itself finds nothing to refuse.
    // About one piece a word: a long problem's are counted, so that its token array is made
    // once at about its size rather than grown by doubling.
    const std::size_t expected =
        text.size() < 4096
            ? text.size() / 6 + 1
            : static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')) + 1;
    struct Source final : PieceSource {
        Source(Reader& r, std::string_view t, ProblemSource s) : reader(r), text(t), source(s) {}
        void read(PieceSink& forms) override { reader.read(text, forms, source); }
        Reader& reader;
        std::string_view text;
        ProblemSource source;
    } pieces(reader, text, source);
    auto infix = InfixTokens(expected, pieces);
    if (reader.tooLong()) {
        return TranslationFailure{FailureReason::ProblemTooLong};
    }
    if (!reader.unsupported().empty()) { // whatever else was said, no answer leaves it out
        NoResult none;
        none.skipped = std::move(reader.unsupported());
        none.reason = FailureReason::UnsupportedOperation;
        return none;
    }
    SkippedWords& notUnderstood = reader.notUnderstood();
    if (!notUnderstood.empty()) {
        return NotUnderstood{std::move(notUnderstood), std::move(reader.suggested())};
    }
    if (!reader.placed()) {
        // Words, but none that is a number, an operator or the answer word: all of them are
        // named rather than an answer of 0 made up.
        for (const std::string_view said : reader.said()) {
            nameWord(notUnderstood, said);
        }
        if (notUnderstood.empty() && !reader.blank()) { // punctuation alone
            unicode::forEachWord(text, [&notUnderstood](std::string_view word) {
                nameWord(notUnderstood, word);
                return true;
            });
        }
        if (notUnderstood.empty()) { // nothing said: 0
            return reading;
        }
        return NotUnderstood{std::move(notUnderstood), std::move(reader.suggested())};
    }
    // Parentheses group as in the problem line; unbalanced, what they group is a guess.
    if (const auto unbalanced = reader.unbalanced()) {
        nameWord(notUnderstood, *unbalanced);
        return NotUnderstood{std::move(notUnderstood)};
    }
    if (auto* tokens = std::get_if<std::vector<Token>>(&infix)) {
        // A word that no rule places, wherever it stands: leaving it out could change the
        // answer, so none is given. Only the words that carry no arithmetic are left out.
        for (const Token& t : *tokens) {
            if (t.kind == TokenKind::Unknown) {
                nameWord(notUnderstood, t.said);
            }
        }
        if (!notUnderstood.empty()) {
            return NotUnderstood{std::move(notUnderstood), std::move(reader.suggested())};
        }
        reading.tokens = std::move(*tokens);
        reading.assumed = std::move(reader.assumed());
        return reading;
    }
    if (auto* unclear = std::get_if<NotUnderstood>(&infix)) {
        return std::move(*unclear);
    }
    return std::get<TranslationFailure>(infix);
}

} // namespace tarnivo
