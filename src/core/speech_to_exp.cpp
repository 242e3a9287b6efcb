#include "speech_to_exp.h"

#include "arithmetic.h"
#include "expression.h"
#include "number_text.h"
#include "problem_reading.h"
#include "rounding.h"
#include "unicode.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>

namespace tarnivo {

namespace {

// Room for two recalls of the largest whole number and the words around them: a longer text
// cannot come from speech, and refusing it keeps the time and memory of one line bounded when
// the previous result is a huge whole number recalled again and again.
constexpr std::size_t kMaxExpressionBytes = 2 * kMaxWholeDigits + 100'000;

// An exact decimal number: m / 10^k.
struct Exact {
    mpz_class m;
    std::size_t k = 0;
};

// n is a count of spoken digits and scale zeros, far below the size bound, so it fits GMP's
// unsigned long even where that has 32 bits (Windows).
mpz_class powerOfTen(std::size_t n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return p;
}

bool isAsciiDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// e × 10^zeros. After a scale word (zeros > 0) a whole product is a whole number; otherwise
// the nearest double. Fails past the size bound or the double range.
Computed<Number> valueOf(const Exact& e, std::size_t zeros) {
    if (zeros >= e.k) {
        mpz_class product = e.m * powerOfTen(zeros - e.k);
        if (!withinWholeBound(product)) {
            return FailureReason::TooLarge;
        }
        return Number(std::move(product));
    }
    const mpz_class den = powerOfTen(e.k - zeros);
    if (zeros > 0 && mpz_divisible_p(e.m.get_mpz_t(), den.get_mpz_t())) {
        return Number(mpz_class(e.m / den));
    }
    const auto d = ratioToDouble(e.m, den);
    if (!d) {
        return FailureReason::DoubleOverflow;
    }
    return Number(*d);
}

Computed<std::string> textOf(const Computed<Number>& n) {
    if (!n) {
        return n.failure();
    }
    return NumberText(*n);
}

// A number spoken with a decimal word: the text of the number before the word and the digits
// spoken after it, zeros kept. While open (right after the decimal word) number words and digit
// tokens join its digits; any other known word ends it, and it stays pending until written.
struct SpokenDecimal {
    std::string head;
    std::string digits;
    bool open = true;

    // Written once, with "0" when no digit followed the decimal word: 3.0, 0.05.
    std::string text() const { return head + "." + (digits.empty() ? std::string("0") : digits); }

    // The exact value when the head is a plain whole number; nothing for a head that came from a
    // double previous result or an earlier decimal word, or for digits of no decimal value.
    std::optional<Exact> exact() const {
        std::string_view whole = head;
        const bool negative = !whole.empty() && whole.front() == '-';
        whole.remove_prefix(negative ? 1 : 0);
        const std::string fraction = digits.empty() ? std::string("0") : digits;
        if (!isAsciiDigits(whole) || !isAsciiDigits(fraction)) {
            return std::nullopt;
        }
        Exact e{mpz_class(std::string(whole) + fraction, 10), fraction.size()};
        if (negative) {
            e.m = -e.m;
        }
        return e;
    }
};

// A number of quarters as a finished decimal number: 14 is 3.5, -1 is -0.25.
SpokenDecimal fromQuarters(const mpz_class& quarters) {
    static const char* const fractions[] = {"0", "25", "5", "75"};
    const mpz_class a = abs(quarters);
    const mpz_class whole = a / 4;
    const mpz_class rest = a % 4;
    return {(quarters < 0 ? "-" : "") + whole.get_str(10), fractions[rest.get_ui()], false};
}

// How loosely the expression text binds as an operand: its loosest operator outside
// parentheses. A sign at its start binds tighter than "*" and looser than "**" (-3**2 is -9).
enum Binding { kSum = 1, kProduct = 2, kSigned = 3, kPower = 4, kAtom = 9 };

int bindingOf(std::string_view exp) {
    int loosest = kAtom;
    int depth = 0;
    bool operandBefore = false;
    for (std::size_t k = 0; k < exp.size(); ++k) {
        const char c = exp[k];
        if (c == '(' || c == ')') {
            depth += c == '(' ? 1 : -1;
            operandBefore = c == ')';
        } else if (depth > 0) {
            continue;
        } else if (c == '+' || c == '-') {
            const bool exponent =
                k >= 2 && (exp[k - 1] == 'e' || exp[k - 1] == 'E') &&
                (std::isdigit(static_cast<unsigned char>(exp[k - 2])) || exp[k - 2] == '.');
            if (!exponent) {
                loosest = std::min(loosest, operandBefore ? int(kSum) : int(kSigned));
                operandBefore = false;
            }
        } else if (c == '*' || c == '/') {
            const bool power = c == '*' && k + 1 < exp.size() && exp[k + 1] == '*';
            loosest = std::min(loosest, power ? int(kPower) : int(kProduct));
            k += (k + 1 < exp.size() && exp[k + 1] == c) ? 1 : 0; // ** and //
            operandBefore = false;
        } else {
            operandBefore = true;
        }
    }
    return loosest;
}

// Whether a group of the given binding needs parentheses between the operator written before
// it (`before`, the end of the text so far) and the one that will follow (`next`; empty at the
// end or before a closing parenthesis).
bool needsParentheses(int binding, std::string_view before, std::string_view next) {
    bool needs = false;
    if (before.ends_with("**")) {
        needs = binding < kSigned; // 2**-3 is 2**(-3)
    } else if (before.ends_with("/") || before.ends_with("-")) {
        needs = binding <= (before.back() == '-' ? int(kSum) : int(kProduct));
    } else if (before.ends_with("*")) {
        needs = binding < kProduct;
    }
    if (next == "**") {
        needs = needs || binding < kPower;
    } else if (next == "*" || next == "/") {
        needs = needs || binding < kProduct;
    } else if (next != "+" && next != "-" && !next.empty()) {
        needs = needs || binding != kAtom; // anything else written against it
    }
    return needs;
}

// The words left out of a problem, those that stopped it as not understood, and why the
// translation failed: one record for the translator of the whole problem and those of its
// groups.
struct Unplaced {
    SkippedWords skipped;
    SkippedWords notUnderstood;
    FailureReason failure = FailureReason::UnreadableNumber;
};

// One call's state, or one group's, fed the reading stage's tokens in order. `temp_num` is kept
// as its decimal digits (empty for 0), since digits and number words join onto it by their text;
// a spoken decimal number takes its place as the group being spoken. Each step returns false
// on a translation failure, its reason recorded.
class Translator {
public:
    Translator(const Number& prevResult, Unplaced& unplaced)
        : prevResult_(prevResult), unplaced_(unplaced) {}

    bool token(const Token& t, long i);
    // The expression text of a group, pending as one number; parentheses are put around it
    // when it is written, where the operators beside it need them.
    bool group(std::string text);
    bool finish();
    std::string& exp() { return exp_; }

private:
    bool fail(FailureReason reason) {
        unplaced_.failure = reason;
        return false;
    }
    bool append(std::string_view text) {
        exp_ += text;
        return exp_.size() <= kMaxExpressionBytes || fail(FailureReason::ExpressionTooLong);
    }
    bool tempIsZero() const { return tempDigits_.empty(); }
    Number temp() const { return tempIsZero() ? Number(0) : Number(mpz_class(tempDigits_, 10)); }
    std::string tempText() const { return tempIsZero() ? "0" : tempDigits_; }
    bool somethingPending() const {
        return !tempIsZero() || !tot_num.isZero() || decimal_ || group_;
    }
    bool fractionOpen() const { return decimal_ && decimal_->open; }

    // Joins decimal digits onto temp_num by text; false past the size bound.
    bool joinDigits(std::string_view asciiDigits) {
        tempDigits_ += asciiDigits;
        return tempDigits_.size() <= kMaxWholeDigits || fail(FailureReason::TooLarge);
    }
    bool joinFraction(std::string_view digits) {
        decimal_->digits += digits;
        return decimal_->digits.size() <= kMaxWholeDigits || fail(FailureReason::TooLarge);
    }
    bool setTemp(const mpz_class& value) {
        tempDigits_ = value == 0 ? std::string() : value.get_str(10);
        return true;
    }

    bool addToTotal(const Number& n) {
        auto sum = add(tot_num, n);
        if (!sum) {
            return fail(sum.reason());
        }
        tot_num = std::move(*sum);
        return true;
    }
    // The text of the pending number. A spoken decimal keeps its spoken digits (3.05, 3.0)
    // unless a previous result stands before it, when the two are added.
    // `next` is the operator that will be written after it, which decides whether a group
    // needs its parentheses.
    Computed<std::string> pendingText(std::string_view next = {}) const {
        if (group_) {
            return needsParentheses(group_->binding, exp_, next) ? "(" + group_->text + ")"
                                                                 : group_->text;
        }
        if (!decimal_) {
            return textOf(add(tot_num, temp()));
        }
        if (tot_num.isZero()) {
            return decimal_->text();
        }
        const auto exact = decimal_->exact();
        if (!exact) { // cannot be evaluated either way: written as it stands
            return NumberText(tot_num) + decimal_->text();
        }
        const auto value = valueOf(*exact, 0);
        if (!value) {
            return value.failure();
        }
        return textOf(add(tot_num, *value));
    }
    // A number spoken after a finished decimal number starts a group of its own, which is added
    // to it as a group is added to the finished part.
    bool settleDecimal() {
        const auto exact = decimal_->exact();
        if (!exact) { // cannot be evaluated anyway: written as it stands
            return writePending();
        }
        const auto value = valueOf(*exact, 0);
        decimal_.reset();
        return value ? addToTotal(*value) : fail(value.reason());
    }
    // The number after সাড়ে, সোয়া or পৌনে is complete: with it, or with one when none was
    // spoken, the pair is a finished decimal number, the group being spoken.
    void endQuarters() {
        if (!quarters_) {
            return;
        }
        const mpz_class n = quarters_->numberAfter ? mpz_class(temp().whole()) : mpz_class(1);
        decimal_ = fromQuarters(4 * n + quarters_->quarters);
        tempDigits_.clear();
        quarters_.reset();
    }
    // What is pending becomes the finished part, so that a quantity word adds to it.
    bool settleGroup() {
        if (decimal_) {
            return settleDecimal();
        }
        const bool ok = addToTotal(temp());
        tempDigits_.clear();
        return ok;
    }
    void clearPending() {
        group_.reset();
        tempDigits_.clear();
        tot_num = Number(0);
        decimal_.reset();
    }
    bool writePending(std::string_view next = {}) {
        const auto text = pendingText(next);
        clearPending();
        return text ? append(*text) : fail(text.reason());
    }
    // The pending number as a value, for a root's index; a group is left to the evaluator.
    Computed<Number> pendingValue() const {
        if (!decimal_) {
            return add(tot_num, temp());
        }
        const auto exact = decimal_->exact();
        if (!exact) {
            return FailureReason::UnreadableNumber;
        }
        const auto value = valueOf(*exact, 0);
        if (!value) {
            return value.failure();
        }
        return add(tot_num, *value);
    }
    // Closes the square-root group and those opened inside it right away (√√16).
    bool closeSquareRoot() {
        const std::string closing(1 + squareRoot_->nested, ')');
        squareRoot_.reset();
        return writePending(")") && append(closing);
    }
    bool closeRootAtOperator() {
        rootGroupOpen_ = false;
        if (group_ || (decimal_ && !decimal_->exact())) { // left to the evaluator
            return append("1/") && writePending(")") && append(")");
        }
        const auto index = pendingValue();
        if (!index) {
            return fail(index.reason());
        }
        auto reciprocal = divide(Number(1), *index);
        if (!reciprocal) {
            return fail(reciprocal.reason() == FailureReason::DivisionByZero
                            ? FailureReason::ZeroRootIndex
                            : reciprocal.reason());
        }
        clearPending();
        return append(NumberText(*reciprocal)) && append(")");
    }
    bool closeRootAtEnd() {
        rootGroupOpen_ = false;
        return append("1/") && writePending(")") && append(")");
    }
    bool scale(std::size_t zeros, bool multipliesFinished);

    bool decimalWord(long i);
    bool decimalLiteral(std::string_view token);
    bool negativeNumber(std::string_view token, long i);
    bool operatorWord(const Token& t, long i);
    std::optional<bool> fractionToken(const Token& t);
    std::optional<bool> quartersToken(const Token& t);
    bool apply(const Token& t, long i);
    bool joinsAcrossWords(const Token& t) const;

    const Number& prevResult_;
    Unplaced& unplaced_;
    std::string exp_;
    struct Group {
        std::string text;
        int binding;
    };
    // A square-root group: "sqrt(" written, its ")" not yet.
    struct SquareRoot {
        std::size_t nested = 0; // square-root groups opened inside it, closed with it
        long wordAt;            // the token of the last square-root word
        bool afterArgument;     // a number was pending when that word came
    };
    // The last negative number token wrote its number ("-3") and nothing has been joined to
    // it by an operator yet. Where the number after its minus starts in exp_, and that number
    // in ASCII (empty when it has no digit value), so that a decimal word right after it can
    // continue it.
    struct NegativeNumber {
        long tokenAt;
        std::size_t numberAt;
        std::string number;
    };
    // সাড়ে, সোয়া or পৌনে was spoken: the quarters it adds to the number spoken after it.
    struct QuartersBefore {
        int quarters;
        bool numberAfter = false; // a number has been spoken after the word
    };

    // The state between tokens. Invariants:
    // - a pending number is one of: a group (group_), a spoken decimal (decimal_, with
    //   tempDigits_ empty), or the finished part and the group being spoken (tot_num and
    //   tempDigits_); quarters_ is set only while the number after its word is spoken;
    // - a square-root group and a root group ("**(" written, for মূল) may be open at once, the
    //   root group then opened inside the square root; the root group is closed first at an
    //   operator, the square root first at the end;
    // - negative_ lasts from a negative number token, whose number is written, not pending, to
    //   the next operator word or the decimal word that continues that number.
    std::optional<Group> group_; // a group or a literal, pending as one number
    // Words not placed (fillers and words not known) since the last word that was, and
    // whether a word not known is among them.
    SkippedWords between_;
    bool unknownBetween_ = false;
    bool operatorLast_ = false; // the last word placed was an operator word
    Number tot_num{0};
    std::string tempDigits_;
    std::optional<SpokenDecimal> decimal_; // open while its fraction is being spoken
    bool numberSeen_ = false;              // a token other than an operator came
    std::optional<long> lastOperatorAt_;
    std::optional<SquareRoot> squareRoot_;
    bool rootGroupOpen_ = false;
    std::optional<NegativeNumber> negative_;
    std::optional<QuartersBefore> quarters_;
};

// Whether the number word or digits would be joined by text to a number said before them.
bool Translator::joinsAcrossWords(const Token& t) const {
    const bool digitsOrWord = t.kind == TokenKind::Numeric || t.kind == TokenKind::NumberWord;
    return (digitsOrWord && (!tempIsZero() || (negative_ && !somethingPending()))) ||
           (fractionOpen() && (digitsOrWord || t.kind == TokenKind::HundredsWord));
}

bool Translator::token(const Token& t, long i) {
    if (t.kind == TokenKind::Unknown || t.kind == TokenKind::Filler) {
        if (t.kind == TokenKind::Unknown) {
            nameWord(unplaced_.skipped, t.said);
            unknownBetween_ = true;
        }
        nameWord(between_, t.said);
        return true; // changes nothing, and does not end a fraction
    }
    // "সাত হ্যালো আট" as 78 would be a guess at what the word between was.
    if (!between_.empty() && joinsAcrossWords(t)) {
        unplaced_.notUnderstood = std::move(between_);
        return false;
    }
    between_.clear();
    unknownBetween_ = false;
    operatorLast_ = t.kind == TokenKind::Operator;
    if (t.kind == TokenKind::Literal) {
        return group(std::string(t.text));
    }
    if (group_ && isNumberPart(t.kind) && !writePending("(")) { // juxtaposed: refused later
        return false;
    }
    numberSeen_ = numberSeen_ || t.kind != TokenKind::Operator;
    if (fractionOpen()) {
        if (const auto done = fractionToken(t)) {
            return *done;
        }
    }
    if (quarters_) {
        if (const auto done = quartersToken(t)) {
            return *done;
        }
    }
    const bool startsGroup = t.kind == TokenKind::Numeric || t.kind == TokenKind::NumberWord ||
                             t.kind == TokenKind::HundredsWord;
    if (decimal_ && startsGroup && !settleDecimal()) {
        return false;
    }
    return apply(t, i);
}

// A token while the fraction of a spoken decimal is open: its digits join the fraction, or it
// ends the fraction and is taken as any token (nothing returned).
std::optional<bool> Translator::fractionToken(const Token& t) {
    const std::string_view token = t.text;
    switch (t.kind) {
    case TokenKind::Numeric: { // its digits, or as it stands when it has no digit value
        const auto digits = unicode::asciiDigits(token);
        return joinFraction(digits ? *digits : std::string(token));
    }
    case TokenKind::NumberWord: // the digits of its value: শূন্য is "0"
        return joinFraction(std::to_string(t.value));
    case TokenKind::HundredsWord: // two point five-hundred: as the number word, then শ
        decimal_->open = false;
        return joinFraction(std::to_string(t.value)) && scale(2, false);
    default:
        decimal_->open = false; // any other word ends the fraction, which stays pending
        return std::nullopt;
    }
}

// A token after সাড়ে, সোয়া or পৌনে: it may complete the pair, which is taken as it (a value
// returned), or it is taken as any token (nothing returned).
std::optional<bool> Translator::quartersToken(const Token& t) {
    if (t.kind == TokenKind::Numeric || t.kind == TokenKind::NumberWord) {
        quarters_->numberAfter = true; // joins the group as any number does
    } else if (t.kind == TokenKind::HundredsWord && !quarters_->numberAfter) {
        // সাড়ে তিনশ: three and a half hundred
        const int hundreds = (4 * t.value + quarters_->quarters) * 25;
        quarters_.reset();
        return addToTotal(Number(hundreds));
    } else if (t.kind == TokenKind::QuantityBefore && !quarters_->numberAfter) {
        quarters_.reset(); // সাড়ে সোয়া দুই: the speaker corrected the word
    } else {
        endQuarters();
    }
    return std::nullopt;
}

// A token as the pending number and the open groups stand once fractions and quarters are
// settled.
bool Translator::apply(const Token& t, long i) {
    const std::string_view token = t.text;
    switch (t.kind) {
    case TokenKind::Numeric:
        if (tempIsZero()) { // a new group; "½" cannot be read, and fails
            if (const auto value = readWhole(token)) {
                return setTemp(*value);
            }
            const auto digits = unicode::asciiDigits(token);
            return fail(digits && !digits->empty() ? FailureReason::TooLarge
                                                   : FailureReason::UnreadableNumber);
        } else { // joined by text; a token that is not all decimal digits joins nothing
            const auto digits = unicode::asciiDigits(token);
            return !digits || joinDigits(*digits);
        }
    case TokenKind::NumberWord: // joined by text: twenty then five is 205
        return tempIsZero() ? setTemp(mpz_class(t.value)) : joinDigits(std::to_string(t.value));
    case TokenKind::HundredsWord: { // adds, multiplies nothing
        const bool ok = addToTotal(temp()) && addToTotal(Number(t.value * 100));
        tempDigits_.clear();
        return ok;
    }
    case TokenKind::Quantity: // a number of its own, added to what is pending
        if (!settleGroup()) {
            return false;
        }
        decimal_ = fromQuarters(t.value);
        return true;
    case TokenKind::QuantityBefore:
        quarters_ = QuartersBefore{t.value};
        return settleGroup();
    case TokenKind::QuantityHundreds: // adds, as a hundreds word does
        return settleGroup() && addToTotal(Number(t.value));
    case TokenKind::Hundred:
        return scale(2, false);
    case TokenKind::Thousand:
        return scale(3, true);
    case TokenKind::Lakh:
        return scale(5, true);
    case TokenKind::Crore:
        return scale(7, true);
    case TokenKind::DecimalLiteral:
        return decimalLiteral(token);
    case TokenKind::NegativeNumber:
        return negativeNumber(token, i);
    case TokenKind::DecimalWord:
        return decimalWord(i);
    case TokenKind::Answer: // replaces the finished part, keeps the group
        tot_num = prevResult_;
        return true;
    case TokenKind::Operator: {
        const bool ok = operatorWord(t, i);
        lastOperatorAt_ = i;
        return ok;
    }
    case TokenKind::Literal: // taken above
    case TokenKind::Open:    // groups are the caller's
    case TokenKind::Close:
    case TokenKind::Filler:
    case TokenKind::Unknown:
        break;
    }
    return true;
}

bool Translator::group(std::string text) {
    numberSeen_ = true;
    between_.clear();
    unknownBetween_ = false;
    operatorLast_ = false;
    endQuarters();
    // Something pending before it is written first; the two side by side are refused by the
    // evaluator rather than guessed at.
    if (somethingPending() && !writePending("(")) {
        return false;
    }
    const int binding = bindingOf(text);
    group_ = Group{std::move(text), binding};
    return true;
}

// A scale word multiplies the group being spoken, a spoken decimal number included. The
// thousand, lakh and crore words multiply a smaller finished part with it: এক হাজার কোটি is a
// thousand crore, and একশ কোটি a hundred crore.
bool Translator::scale(std::size_t zeros, bool multipliesFinished) {
    Exact group{tempIsZero() ? mpz_class(0) : mpz_class(tempDigits_, 10), 0};
    if (decimal_) {
        const auto exact = decimal_->exact();
        if (!exact) { // cannot be evaluated anyway: written as it stands
            return writePending();
        }
        group = *exact;
    }
    decimal_.reset();
    tempDigits_.clear();
    if (multipliesFinished && tot_num.isWhole() && tot_num.whole() > 0 &&
        tot_num.whole() < powerOfTen(zeros)) {
        group.m += tot_num.whole() * powerOfTen(group.k);
        tot_num = Number(0);
    }
    const auto product = valueOf(group, zeros);
    return product ? addToTotal(*product) : fail(product.reason());
}

bool Translator::decimalWord(long i) {
    SpokenDecimal d;
    if (negative_ && !somethingPending() && negative_->tokenAt == i - 1 &&
        !negative_->number.empty()) {
        // Right after -3 the decimal word continues that number: -3.5, not -30.5.
        exp_.resize(negative_->numberAt);
        d.head = std::move(negative_->number);
        negative_.reset();
    } else {
        const auto head = pendingText();
        if (!head) {
            return fail(head.reason());
        }
        d.head = *head;
    }
    clearPending();
    decimal_ = std::move(d);
    return true;
}

bool Translator::decimalLiteral(std::string_view token) {
    if (decimal_) { // joined by text, as a group would be: cannot be evaluated
        return writePending(".") && append(token);
    }
    if (tempIsZero() && tot_num.isZero()) {
        return append(token);
    }
    if (tot_num.isZero()) {
        const bool ok = append(tempText()) && append(token);
        tempDigits_.clear();
        return ok;
    }
    // With only the finished part pending, the token's value is added to it. With a group
    // pending as well (two thousand five, then .5), the group is joined to the token by text
    // first, as when it stands alone, so the result is 2005.5.
    const auto value =
        readDouble(tempIsZero() ? std::string(token) : tempText() + std::string(token));
    if (!value) {
        return fail(FailureReason::UnreadableNumber);
    }
    if (!addToTotal(Number(*value))) {
        return false;
    }
    tempDigits_.clear();
    const bool ok = append(NumberText(tot_num));
    tot_num = Number(0);
    return ok;
}

bool Translator::negativeNumber(std::string_view token, long i) {
    if (squareRoot_ && !closeSquareRoot()) {
        return false;
    }
    bool ok = true;
    if (decimal_) {
        ok = writePending("-");
    } else if (!tempIsZero() && tot_num.isZero()) { // a zero previous result stays out: 5-3
        ok = append(tempText());
        tempDigits_.clear();
    } else if (!tempIsZero()) {
        ok = addToTotal(temp()) && append(NumberText(tot_num));
        tempDigits_.clear();
        tot_num = Number(0);
    } else if (!tot_num.isZero()) {
        ok = append(NumberText(tot_num));
        tot_num = Number(0);
    }
    if (!ok) {
        return false;
    }
    const std::size_t minus = token.rfind('-');
    const auto digits = unicode::asciiDigits(token.substr(minus + 1));
    negative_ = NegativeNumber{i, exp_.size() + minus,
                               digits && !digits->empty() ? "-" + *digits : std::string()};
    return append(token);
}

bool Translator::operatorWord(const Token& t, long i) {
    const std::string_view op = t.op;
    if (squareRoot_ && squareRoot_->wordAt == i - 1 && squareRoot_->afterArgument && op != "sqrt") {
        // নয় বর্গমূল যোগ এক: the root word followed its argument, so the group is closed
        // before the operator, which then applies to it: sqrt(9)+1.
        if (!closeSquareRoot()) {
            return false;
        }
        if (t.root) { // the root of the square root
            rootGroupOpen_ = true;
            return append("**(");
        }
        return append(op);
    }
    if ((lastOperatorAt_ == i - 1 || !numberSeen_) && op != "sqrt") { // a sign
        return append(op);
    }
    if (op == "sqrt") { // what is pending becomes the argument
        const std::size_t nested = squareRoot_ ? squareRoot_->nested + 1 : 0;
        squareRoot_ = SquareRoot{nested, i, somethingPending()};
        return append("sqrt(");
    }
    if (t.root) { // the pending number is the base
        rootGroupOpen_ = true;
        return writePending("**") && append("**(");
    }
    if (rootGroupOpen_) { // the root group first, when both are open
        return closeRootAtOperator() && append(op);
    }
    if (squareRoot_) {
        return closeSquareRoot() && append(op);
    }
    if (negative_) { // the negative number token wrote its number already
        negative_.reset();
        // A spoken decimal after it is pending all the same, and is written here.
        return (!decimal_ || writePending(op)) && append(op);
    }
    return writePending(op) && append(op);
}

bool Translator::finish() {
    endQuarters();
    if (squareRoot_) { // the square-root group first, when both are open
        return closeSquareRoot();
    }
    if (rootGroupOpen_) {
        return closeRootAtEnd();
    }
    if (negative_) {
        // The negative number token wrote its number. A number spoken after it (5 -3 2)
        // is written too, joined to it by text like any digits spoken in a row: 5-32.
        return !somethingPending() || writePending();
    }
    // "বাইশ গুণ কলা": the last operator's number would be a 0 standing for a word not known,
    // a guess at what was said there.
    if (unknownBetween_ && operatorLast_) {
        unplaced_.notUnderstood = std::move(between_);
        return false;
    }
    return writePending(); // "0" when nothing is pending: 5+ becomes 5+0
}

} // namespace

namespace {

// Ends the innermost group and hands its expression to the translator around it.
bool closeGroup(std::vector<Translator>& levels) {
    if (!levels.back().finish()) {
        return false;
    }
    std::string inner = std::move(levels.back().exp());
    levels.pop_back();
    return levels.back().group(std::move(inner));
}

} // namespace

Translation SpeechToExp(std::string_view text, const Number& prevResult, std::stop_token stop,
                        ProblemSource source) {
    Reading reading = ReadProblem(text, source);
    if (reading.tooLong) {
        return TranslationFailure{FailureReason::ProblemTooLong};
    }
    if (reading.tooDeep) {
        return TranslationFailure{FailureReason::NestedTooDeep};
    }
    if (!reading.notUnderstood.empty()) {
        return NotUnderstood{std::move(reading.notUnderstood)};
    }
    Unplaced unplaced;
    std::vector<Translator> levels;
    levels.emplace_back(prevResult, unplaced);
    long i = 0;
    bool translated = true;
    for (const Token& t : reading.tokens) {
        if (stop.stop_requested()) {
            unplaced.failure = FailureReason::Stopped;
            translated = false;
        } else if (t.kind == TokenKind::Open) {
            levels.emplace_back(prevResult, unplaced);
        } else if (t.kind == TokenKind::Close) {
            translated = levels.size() == 1 || closeGroup(levels);
        } else {
            translated = levels.back().token(t, i++);
        }
        if (!translated) {
            break;
        }
    }
    while (translated && levels.size() > 1) {
        translated = closeGroup(levels);
    }
    translated = translated && levels.front().finish();
    if (!unplaced.notUnderstood.empty()) {
        return NotUnderstood{std::move(unplaced.notUnderstood)};
    }
    if (!translated) {
        return TranslationFailure{unplaced.failure};
    }
    const std::string& exp = levels.front().exp();
    auto value = EvaluateExp(exp, stop);
    if (!value) {
        return NoResult{exp, std::move(unplaced.skipped), value.reason(), value.failure().position};
    }
    return calculated(exp, std::move(*value), std::move(unplaced.skipped));
}

CalculationResult calculated(std::string exp, Number value, SkippedWords skipped) {
    CalculationResult result{std::move(exp), std::move(value), std::move(skipped)};
    if (result.res.isDouble()) {
        const double shown = RoundResult(result.res.real());
        // Compared bit for bit: -0.0 and a NaN stay what they are.
        if (std::bit_cast<std::uint64_t>(shown) !=
            std::bit_cast<std::uint64_t>(result.res.real())) {
            result.unrounded = std::exchange(result.res, Number(shown));
        }
    }
    return result;
}

} // namespace tarnivo
