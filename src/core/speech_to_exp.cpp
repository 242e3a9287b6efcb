#include "speech_to_exp.h"

#include "arithmetic.h"
#include "calculator_notation.h"
#include "checked_arithmetic.h"
#include "conversions.h"
#include "expression.h"
#include "expression_writer.h"
#include "number_text.h"
#include "operators.h"
#include "problem_reading.h"
#include "sentence_forms.h"
#include "unicode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace tarnivo {

namespace {

// Room for two recalls of the largest whole number and the words around them: a longer text
// cannot come from speech, and refusing it keeps the time and memory of one line bounded when
// the previous result is a huge whole number recalled again and again.
constexpr std::size_t kMaxExpressionBytes = 2 * kMaxWholeDigits + 100'000;

constexpr std::size_t kCroreZeros = 7;

// Whole numbers in machine words: the translator's everyday values (a group of a few digits, a
// finished part of lakhs and crores) fit one, and GMP's parsing, allocating and printing cost
// more than the rest of a number's steps. Every step falls back to GMP when a value might not
// fit, so the results are the same.
using Small = std::int64_t;

// The decimal digits of an int appended.
void appendDigits(std::string& out, int value) {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Digits of up to 18 characters (a sign allowed) as GMP's parser reads them; nothing for any
// other text, which is left to GMP.
std::optional<Small> smallDigits(std::string_view text) {
    Small value = 0;
    const char* const end = text.data() + text.size();
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

// A whole number of the machine word GMP converts from (long: 32 bits on Windows).
std::optional<Small> smallWhole(const Number& n) {
    if (!n.isWhole() || mpz_fits_slong_p(n.whole().get_mpz_t()) == 0) {
        return std::nullopt;
    }
    return static_cast<Small>(mpz_get_si(n.whole().get_mpz_t()));
}
bool fitsLong(Small value) {
    return value >= std::numeric_limits<long>::min() && value <= std::numeric_limits<long>::max();
}
std::optional<Number> wholeOf(Small value) {
    if (!fitsLong(value)) {
        return std::nullopt;
    }
    return Number(static_cast<long>(value));
}

// The finished part of the number being spoken: a whole number of a machine word as that
// word, made a Number only when a step asks for one (adding and multiplying small parts
// allocate nothing then), or any Number.
class Total {
public:
    Total& operator=(Number n) {
        small_.reset();
        number_ = std::move(n);
        return *this;
    }
    void setSmall(Small value) { // a value that fits GMP's long (fitsLong)
        small_ = value;
        number_.reset();
    }
    // The value as a machine word, if it is a whole number that fits one.
    std::optional<Small> small() const { return small_ ? small_ : smallWhole(*number_); }
    const Number& number() const {
        if (!number_) {
            number_ = Number(static_cast<long>(*small_));
        }
        return *number_;
    }
    operator const Number&() const { return number(); }
    bool isZero() const { return small_ ? *small_ == 0 : number_->isZero(); }
    bool isWhole() const { return small_ || number_->isWhole(); }
    const mpz_class& whole() const { return number().whole(); }

private:
    std::optional<Small> small_ = 0;       // the value, when it is kept as a machine word
    mutable std::optional<Number> number_; // the value as a Number, made when asked for
};

constexpr std::array<Small, 19> kSmallPowersOfTen = [] {
    std::array<Small, 19> powers{};
    powers[0] = 1;
    for (std::size_t k = 1; k < powers.size(); ++k) {
        powers[k] = powers[k - 1] * 10;
    }
    return powers;
}();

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

// Digits of a whole number that fits a machine word, with no zero before them: the text the
// number is written with.
bool plainDigits(std::string_view digits) {
    return digits.size() <= 18 && isAsciiDigits(digits) && digits.front() != '0';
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
    int headBinding = kAtomBinding; // of a head that is a group written as it stands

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

// The words left out of a problem, those that stopped it as not understood, and why the
// translation failed: one record for the translator of the whole problem and those of its
// groups.
struct Unplaced {
    SkippedWords skipped;
    SkippedWords notUnderstood;
    FailureReason failure = FailureReason::UnreadableNumber;
    std::string failureWord; // with MissingNumber: the operator word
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
    bool group(WrittenGroup g, bool multipliesPending = false);
    // The first argument of a function is complete: gcd(12, then the second.
    bool separator() {
        if (!writePendingAgainst()) {
            return false;
        }
        exp_.separator();
        return written();
    }
    bool finish();
    ExpressionWriter& exp() { return exp_; }

private:
    bool fail(FailureReason reason) {
        unplaced_.failure = reason;
        return false;
    }
    // Whether the text is still within its bound, after each piece written.
    bool written() {
        return exp_.size() <= kMaxExpressionBytes || fail(FailureReason::ExpressionTooLong);
    }
    bool number(std::string_view text, int binding = kAtomBinding) {
        exp_.number(text, binding);
        return written();
    }
    bool op(const Operator& row) {
        exp_.op(row);
        return written();
    }
    bool opening(const Operator& row) { // "sqrt(", "**("
        exp_.op(row);
        exp_.open();
        return written();
    }
    bool close(std::size_t count = 1) {
        for (std::size_t k = 0; k < count; ++k) {
            exp_.close();
        }
        return written();
    }
    bool tempIsZero() const { return tempDigits_.empty(); }
    Number temp() const {
        if (tempIsZero()) {
            return Number(0);
        }
        if (const auto small = smallDigits(tempDigits_)) {
            if (auto whole = wholeOf(*small)) {
                return std::move(*whole);
            }
        }
        return Number(mpz_class(tempDigits_, 10));
    }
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
    // Digits of any script as the group being spoken, written as GMP would write their value
    // back (setTemp(readWhole(digits))) without reading them into GMP; false, with nothing
    // changed, for a text readWhole would not read.
    bool setTempDigits(std::string_view digits) {
        if (isAsciiDigits(digits)) { // as the reading keeps them: no conversion to make
            const std::size_t first = digits.find_first_not_of('0'); // 007 is 7
            if (first == std::string_view::npos) {
                tempDigits_.clear(); // zero
                return true;
            }
            if (digits.size() - first > kMaxWholeDigits) {
                return false;
            }
            tempDigits_.assign(digits.substr(first));
            return true;
        }
        const auto ascii = unicode::asciiDigits(digits);
        if (!ascii || ascii->empty()) {
            return false;
        }
        const std::size_t first = ascii->find_first_not_of('0'); // 007 is 7
        if (first == std::string::npos) {
            tempDigits_.clear(); // zero
            return true;
        }
        if (ascii->size() - first > kMaxWholeDigits) {
            return false;
        }
        tempDigits_.assign(*ascii, first);
        return true;
    }
    bool setTemp(int value) { // a number word's value, written as GMP would write it
        tempDigits_.clear();
        if (value != 0) {
            appendDigits(tempDigits_, value);
        }
        return true;
    }

    // Adds a whole number of a machine word to the total without GMP; false, with nothing
    // changed, when the total or the sum does not fit one.
    bool addSmallToTotal(Small value) {
        const auto total = tot_num.small();
        const auto sum = total ? checkedSum(*total, value) : std::nullopt;
        if (!sum || !fitsLong(*sum)) {
            return false;
        }
        tot_num.setSmall(*sum);
        return true;
    }
    // A whole number given as an int, or the group being spoken, added to the total.
    bool addWholeToTotal(int value) { return addSmallToTotal(value) || addToTotal(Number(value)); }
    bool addTempToTotal() {
        const auto value = tempIsZero() ? std::optional<Small>(0) : smallDigits(tempDigits_);
        return (value && addSmallToTotal(*value)) || addToTotal(temp());
    }
    bool addToTotal(const Number& n) {
        if (const auto value = smallWhole(n); value && addSmallToTotal(*value)) {
            return true;
        }
        auto sum = add(tot_num, n);
        if (!sum) {
            return fail(sum.reason());
        }
        tot_num = std::move(*sum);
        return true;
    }
    // The finished part and the group being spoken added in a machine word, when both and the
    // sum fit one and no decimal is open; nothing else.
    std::optional<Small> smallPending() const {
        if (decimal_) {
            return std::nullopt;
        }
        const auto total = tot_num.small();
        const auto group = tempIsZero() ? std::optional<Small>(0) : smallDigits(tempDigits_);
        return total && group ? checkedSum(*total, *group) : std::nullopt;
    }
    // The text of the pending number that is no group. A spoken decimal keeps its spoken digits
    // (3.05, 3.0) unless a previous result stands before it, when the two are added.
    Computed<std::string> pendingText() const {
        if (!decimal_) {
            if (tot_num.isWhole() && tot_num.isZero() && plainDigits(tempDigits_)) {
                return tempDigits_; // a number said alone is its own digits: no GMP needed
            }
            if (const auto sum = smallPending()) {
                char digits[24];
                return std::string(digits, std::to_chars(digits, digits + sizeof digits, *sum).ptr);
            }
            return textOf(add(tot_num, temp()));
        }
        if (tot_num.isZero()) {
            return decimal_->text();
        }
        const auto exact = decimal_->exact();
        if (!exact) { // cannot be evaluated either way: written as it stands
            return NumberText(tot_num) + decimal_->text();
        }
        if (tot_num.isWhole() && isAsciiDigits(decimal_->head)) {
            // দুই লাখ তিন দশমিক পাঁচ: the finished part and the decimal, as one number text
            SpokenDecimal whole = *decimal_;
            whole.head = mpz_class(tot_num.whole() + mpz_class(decimal_->head, 10)).get_str(10);
            return whole.text();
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
        const bool ok = addTempToTotal();
        tempDigits_.clear();
        return ok;
    }
    void clearPending() {
        group_.reset();
        tempDigits_.clear();
        tot_num.setSmall(0);
        decimal_.reset();
    }
    // Writes the pending number. `next` is the operator that will be written after it, and
    // `nextIsOperand` says that something else will ("(", ")", "."): they decide whether a group
    // needs its parentheses. Nothing for either: the end of the text.
    bool writePending(const Operator* next = nullptr, bool nextIsOperand = false) {
        if (postfixLast_ && !somethingPending()) { // 5! is complete: no "0" after it
            return true;
        }
        if (group_) {
            exp_.group(*group_, next, nextIsOperand);
            clearPending();
            return written();
        }
        if (!decimal_ && tot_num.isWhole() && tot_num.isZero() && plainDigits(tempDigits_)) {
            const bool ok = number(tempDigits_); // a number said alone: its digits, not a copy
            clearPending();
            return ok;
        }
        if (const auto sum = smallPending()) { // pendingText's sum in a machine word
            char digits[24];
            const char* const end = std::to_chars(digits, digits + sizeof digits, *sum).ptr;
            const bool ok =
                number(std::string_view(digits, static_cast<std::size_t>(end - digits)));
            clearPending();
            return ok;
        }
        const auto text = pendingText();
        const int binding = decimal_ ? decimal_->headBinding : kAtomBinding;
        clearPending();
        return text ? number(*text, binding) : fail(text.reason());
    }
    bool writePendingBefore(const Operator& next) { return writePending(&next); }
    bool writePendingAgainst() { return writePending(nullptr, true); }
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
        const std::size_t closing = 1 + squareRoot_->nested;
        squareRoot_.reset();
        return writePendingAgainst() && close(closing);
    }
    // The index under "1/", left to the evaluator.
    bool reciprocalOfPending() {
        return number("1") && op(*ops::divide) && writePendingAgainst() && close();
    }
    bool closeRootAtOperator() {
        rootGroupOpen_ = false;
        if (group_ || (decimal_ && !decimal_->exact())) { // left to the evaluator
            return reciprocalOfPending();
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
        return number(NumberText(*reciprocal)) && close();
    }
    bool closeRootAtEnd() {
        rootGroupOpen_ = false;
        return reciprocalOfPending();
    }
    bool scale(std::size_t zeros, bool multipliesFinished);
    // The same in machine words; nothing, with nothing changed, when a value might not fit.
    std::optional<bool> smallScale(std::size_t zeros, bool multipliesFinished);
    // Whether a scale word has a number to multiply: one said before it, the finished part it
    // multiplies, or none at all (it is one of it).
    bool scales(std::size_t zeros, bool multipliesFinished) const {
        if (!tempIsZero() || decimal_ || group_ || (!somethingPending() && !negative_)) {
            return true;
        }
        return multipliesFinished && tot_num.isWhole() && tot_num.whole() > 0 &&
               (tot_num.whole() < powerOfTen(zeros) || zeros == kCroreZeros);
    }
    bool counting(int times);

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
    ExpressionWriter exp_;
    // A square-root group: "sqrt(" written, its ")" not yet.
    struct SquareRoot {
        std::size_t nested = 0; // square-root groups opened inside it, closed with it
        long wordAt;            // the token of the last square-root word
        bool afterArgument;     // a number was pending when that word came
    };
    // The last negative number token wrote its number ("-3") and nothing has been joined to
    // it by an operator yet. The text as it stood before its minus, and the number after the
    // minus in ASCII (empty when it has no digit value), so that a decimal word right after it
    // can continue it.
    struct NegativeNumber {
        long tokenAt;
        ExpressionWriter::Mark beforeMinus;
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
    std::optional<WrittenGroup> group_; // a group or a literal, pending as one number
    // Words not placed (fillers and words not known) since the last word that was, and
    // whether a word not known is among them.
    SkippedWords between_;
    bool unknownBetween_ = false;
    bool operatorLast_ = false; // the last word placed was an operator word
    bool postfixLast_ = false;  // the last word placed was a postfix operator (!)
    Total tot_num;
    std::string tempDigits_;
    std::optional<SpokenDecimal> decimal_; // open while its fraction is being spoken
    bool numberSeen_ = false;              // a token other than an operator came
    std::optional<long> lastOperatorAt_;
    std::optional<SquareRoot> squareRoot_;
    bool rootGroupOpen_ = false;
    std::optional<NegativeNumber> negative_;
    std::optional<QuartersBefore> quarters_;
    std::optional<long> tensAt_; // the token of an English tens word just said
    struct LastScale {
        long at;
        int zeros;
    };
    std::optional<LastScale> lastScale_;
    std::string_view lastOperatorSaid_; // the operator word placed last, as said
};

// Whether the number word or digits would be joined by text to a number said before them.
bool Translator::joinsAcrossWords(const Token& t) const {
    const bool digitsOrWord = t.kind == TokenKind::Numeric || t.kind == TokenKind::NumberWord;
    return (digitsOrWord && (!tempIsZero() || (negative_ && !somethingPending()))) ||
           (fractionOpen() && (digitsOrWord || t.kind == TokenKind::HundredsWord));
}

bool Translator::token(const Token& t, long i) {
    if (t.kind == TokenKind::Unknown || t.kind == TokenKind::Filler) {
        if (t.kind == TokenKind::Unknown || t.told) {
            nameWord(unplaced_.skipped, t.said);
        }
        unknownBetween_ = unknownBetween_ || t.kind == TokenKind::Unknown;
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
    postfixLast_ = false;
    if (operatorLast_) {
        lastOperatorSaid_ = t.said.empty() ? t.op->symbol : t.said;
    }
    if (t.kind == TokenKind::Literal) { // a number: its minus is a sign
        const std::string_view minus = ops::minus->symbol;
        const bool negative = t.text.starts_with(minus) && t.text.size() > minus.size();
        const Operator& sign = asSign(*ops::minus);
        return group({std::string(t.text),
                      negative ? sign.precedence : kAtomBinding,
                      negative ? &sign : nullptr,
                      {},
                      0});
    }
    if (group_ && isNumberPart(t.kind) && !writePendingAgainst()) { // juxtaposed: refused later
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
        return joinFraction(std::to_string(t.value)) && scale(kHundredZeros, false);
    case TokenKind::Quantity: // any other word ends the fraction, which stays pending
    case TokenKind::QuantityBefore:
    case TokenKind::QuantityHundreds:
    case TokenKind::Scale:
    case TokenKind::DecimalLiteral:
    case TokenKind::NegativeNumber:
    case TokenKind::Literal:
    case TokenKind::DecimalWord:
    case TokenKind::Answer:
    case TokenKind::Operator:
    case TokenKind::Open:
    case TokenKind::Close:
    case TokenKind::Filler:
    case TokenKind::Separator:
    case TokenKind::Counting:
    case TokenKind::Unknown:
        break;
    }
    decimal_->open = false;
    return std::nullopt;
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
        return addWholeToTotal(hundreds);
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
            if (setTempDigits(token)) {
                return true;
            }
            if (const auto value = readWhole(token)) {
                return setTemp(*value);
            }
            const auto digits = unicode::asciiDigits(token);
            return fail(digits && !digits->empty() ? FailureReason::TooLarge
                                                   : FailureReason::UnreadableNumber);
        } else { // joined by text; a token that is not all decimal digits joins nothing
            const auto digits = unicode::asciiDigits(token);
            if (!digits) { // "পাঁচ ½": left out, the ½ would be lost
                nameWord(unplaced_.notUnderstood, t.said);
                return false;
            }
            return joinDigits(*digits);
        }
    case TokenKind::NumberWord: { // joined by text: twenty then five is 205
        // টোয়েন্টি ফাইভ: an English tens word and a ones word after it are added
        const bool afterTens = tensAt_ && *tensAt_ == i - 1 && t.value > 0 && t.value < 10 &&
                               !tempIsZero() && tempDigits_.back() == '0';
        tensAt_ = t.tens ? std::optional<long>(i) : std::nullopt;
        if (afterTens) {
            tempDigits_.back() = static_cast<char>('0' + t.value);
            return true;
        }
        if (tempIsZero()) {
            return setTemp(t.value);
        }
        char digits[16];
        const char* const end = std::to_chars(digits, digits + sizeof digits, t.value).ptr;
        return joinDigits(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    case TokenKind::Counting:
        return counting(t.value);
    case TokenKind::HundredsWord: { // adds, multiplies nothing
        const bool ok = addTempToTotal() && addWholeToTotal(t.value * 100);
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
        return settleGroup() && addWholeToTotal(t.value);
    case TokenKind::Scale: {
        // নয় কোটি কোটি, এক লাখ কোটি: a scale word right after a smaller or equal one
        // multiplies the whole number said before it.
        const bool repeated = lastScale_ && lastScale_->at == i - 1 && t.value > kHundredZeros &&
                              t.value >= lastScale_->zeros;
        lastScale_ = LastScale{i, t.value};
        if (repeated && tempIsZero() && !decimal_ && !group_ && tot_num.isWhole() &&
            tot_num.whole() > 0) {
            const auto product =
                valueOf(Exact{tot_num.whole(), 0}, static_cast<std::size_t>(t.value));
            if (!product) {
                return fail(product.reason());
            }
            tot_num = *product;
            return true;
        }
        const auto zeros = static_cast<std::size_t>(t.value);
        const bool multipliesFinished = t.value > kHundredZeros;
        if (!scales(zeros, multipliesFinished)) {
            // এক লাখ হাজার, পাঁচশ শ: the word would multiply nothing and be lost
            nameWord(unplaced_.notUnderstood, t.said);
            return false;
        }
        return scale(zeros, multipliesFinished);
    }
    case TokenKind::DecimalLiteral:
        return decimalLiteral(token);
    case TokenKind::NegativeNumber:
        return negativeNumber(token, i);
    case TokenKind::DecimalWord:
        return decimalWord(i);
    case TokenKind::Answer: // replaces the finished part, keeps the group
        if (!tot_num.isZero() || group_) {
            // দুই হাজার উত্তর, উত্তর উত্তর: what was said before it would be lost
            nameWord(unplaced_.notUnderstood, t.said);
            return false;
        }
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
    case TokenKind::Separator: // taken by the caller
    case TokenKind::Unknown:
        break;
    }
    return true;
}

bool Translator::group(WrittenGroup g, bool multipliesPending) {
    numberSeen_ = true;
    between_.clear();
    unknownBetween_ = false;
    operatorLast_ = false;
    postfixLast_ = false;
    endQuarters();
    // Something pending before it is written first; the two side by side are refused by the
    // evaluator rather than guessed at.
    // A number right before parentheses the user put multiplies them, as in the problem line:
    // 2(3+4) is 14.
    if (multipliesPending && somethingPending()) {
        if (!writePendingBefore(*ops::times) || !op(*ops::times)) {
            return false;
        }
    } else if (somethingPending() && !writePendingAgainst()) {
        return false;
    }
    group_ = std::move(g);
    return true;
}

// A scale word multiplies the group being spoken, a spoken decimal number included. The
// thousand, lakh and crore words multiply a smaller finished part with it: এক হাজার কোটি is a
// thousand crore, and একশ কোটি a hundred crore.
std::optional<bool> Translator::smallScale(std::size_t zeros, bool multipliesFinished) {
    if (decimal_ || zeros >= kSmallPowersOfTen.size()) {
        return std::nullopt;
    }
    const bool alone = !somethingPending() && !negative_;
    const auto group = alone          ? std::optional<Small>(1)
                       : tempIsZero() ? std::optional<Small>(0)
                                      : smallDigits(tempDigits_);
    const auto total = tot_num.small();
    if (!group || !total) {
        return std::nullopt;
    }
    const Small power = kSmallPowersOfTen[zeros];
    std::optional<Small> m = group;
    Small finished = *total;
    if (multipliesFinished && finished > 0 && (finished < power || zeros == kCroreZeros)) {
        m = checkedSum(*m, finished);
        finished = 0;
    }
    const auto product = m ? checkedProduct(*m, power) : std::nullopt;
    const auto sum = product ? checkedSum(finished, *product) : std::nullopt;
    if (!sum || !fitsLong(*sum)) {
        return std::nullopt;
    }
    tempDigits_.clear();
    tot_num.setSmall(*sum);
    return true;
}

bool Translator::scale(std::size_t zeros, bool multipliesFinished) {
    if (const auto done = smallScale(zeros, multipliesFinished)) {
        return *done;
    }
    // Said with no number before it, a scale word is one of it: হাজার টাকা, লাখ কোটি.
    const bool alone = !somethingPending() && !negative_;
    Exact group{alone ? mpz_class(1) : tempIsZero() ? mpz_class(0) : mpz_class(tempDigits_, 10), 0};
    if (decimal_) {
        const auto exact = decimal_->exact();
        if (!exact) { // cannot be evaluated anyway: written as it stands
            return writePending();
        }
        group = *exact;
    }
    decimal_.reset();
    tempDigits_.clear();
    // The crores are counted in words again above a crore (নয় কোটি নিরানব্বই লাখ ... কোটি):
    // a crore word multiplies the whole number before it.
    if (multipliesFinished && tot_num.isWhole() && tot_num.whole() > 0 &&
        (tot_num.whole() < powerOfTen(zeros) || zeros == kCroreZeros)) {
        group.m += tot_num.whole() * powerOfTen(group.k);
        tot_num.setSmall(0);
    }
    const auto product = valueOf(group, zeros);
    return product ? addToTotal(*product) : fail(product.reason());
}

// A counting word multiplies the group being spoken (তিন ডজন, দেড় ডজন), or the finished
// number when no group is (দুই হাজার ডজন); said alone, it is its count.
bool Translator::counting(int times) {
    if (group_) { // written as it stands, times the count
        return writePendingBefore(*ops::times) && op(*ops::times) && number(std::to_string(times));
    }
    Exact group{tempIsZero() ? mpz_class(0) : mpz_class(tempDigits_, 10), 0};
    if (decimal_) {
        const auto exact = decimal_->exact();
        if (!exact) {
            return writePendingBefore(*ops::times) && op(*ops::times) &&
                   number(std::to_string(times));
        }
        group = *exact;
    }
    const bool none = tempIsZero() && !decimal_;
    decimal_.reset();
    tempDigits_.clear();
    if (none) {
        if (tot_num.isZero()) {
            return addWholeToTotal(times);
        }
        auto product = multiply(tot_num, Number(times));
        if (!product) {
            return fail(product.reason());
        }
        tot_num = std::move(*product);
        return true;
    }
    group.m *= times;
    const mpz_class den = powerOfTen(group.k);
    if (mpz_divisible_p(group.m.get_mpz_t(), den.get_mpz_t())) { // দেড় ডজন is 18
        return addToTotal(Number(mpz_class(group.m / den)));
    }
    const auto product = valueOf(group, 0);
    return product ? addToTotal(*product) : fail(product.reason());
}

bool Translator::decimalWord(long i) {
    SpokenDecimal d;
    if (!tempIsZero() && !decimal_ && !group_ && !negative_ && tot_num.isWhole() &&
        !tot_num.isZero()) {
        // দুই লাখ তিন দশমিক পাঁচ হাজার: the decimal is the group being spoken, and a scale
        // word after it multiplies only the decimal, not the lakhs said before it.
        d.head = tempDigits_;
        tempDigits_.clear();
        decimal_ = std::move(d);
        return true;
    }
    if (negative_ && !somethingPending() && negative_->tokenAt == i - 1 &&
        !negative_->number.empty()) {
        // Right after -3 the decimal word continues that number: -3.5, not -30.5.
        exp_.backTo(negative_->beforeMinus);
        d.head = std::move(negative_->number);
        negative_.reset();
    } else if (group_) { // the group as it would be written at the end, then its fraction
        const bool parenthesized = exp_.needsParentheses(group_->binding, nullptr, false);
        d.head = parenthesized ? "(" + group_->text + ")" : group_->text;
        d.headBinding = parenthesized ? kAtomBinding : group_->binding;
    } else {
        const auto head = pendingText();
        if (!head) {
            return fail(head.reason());
        }
        d.head = *head;
        d.headBinding = decimal_ ? decimal_->headBinding : kAtomBinding;
    }
    clearPending();
    decimal_ = std::move(d);
    return true;
}

bool Translator::decimalLiteral(std::string_view token) {
    if (decimal_) { // joined by text, as a group would be: cannot be evaluated
        return writePendingAgainst() && number(token);
    }
    if (tempIsZero() && tot_num.isZero()) {
        return number(token);
    }
    if (tot_num.isZero()) {
        const bool ok = number(tempText()) && number(token);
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
    const bool ok = number(NumberText(tot_num));
    tot_num.setSmall(0);
    return ok;
}

bool Translator::negativeNumber(std::string_view token, long i) {
    if (squareRoot_ && !closeSquareRoot()) {
        return false;
    }
    bool ok = true;
    if (decimal_) {
        ok = writePendingBefore(*ops::minus);
    } else if (!tempIsZero() && tot_num.isZero()) { // a zero previous result stays out: 5-3
        ok = number(tempText());
        tempDigits_.clear();
    } else if (!tempIsZero()) {
        ok = addTempToTotal() && number(NumberText(tot_num));
        tempDigits_.clear();
        tot_num.setSmall(0);
    } else if (!tot_num.isZero()) {
        ok = number(NumberText(tot_num));
        tot_num.setSmall(0);
    }
    if (!ok) {
        return false;
    }
    // The token as it stands: the digits before its minus, if any, the minus, the digits after.
    const std::string_view minus = ops::minus->symbol;
    const std::size_t at = token.rfind(minus);
    const std::string_view before = token.substr(0, at);
    const std::string_view after = token.substr(at + minus.size());
    if (!before.empty() && !number(before)) {
        return false;
    }
    const auto digits = unicode::asciiDigits(after);
    negative_ = NegativeNumber{
        i, exp_.mark(), digits && !digits->empty() ? std::string(minus) + *digits : std::string()};
    return op(*ops::minus) && (after.empty() || number(after));
}

bool Translator::operatorWord(const Token& t, long i) {
    const Operator& row = *t.op;
    const bool squareRoot = row.opens == Opens::SquareRootGroup;
    if (squareRoot_ && squareRoot_->wordAt == i - 1 && squareRoot_->afterArgument && !squareRoot) {
        // নয় বর্গমূল যোগ এক: the root word followed its argument, so the group is closed
        // before the operator, which then applies to it: sqrt(9)+1.
        if (!closeSquareRoot()) {
            return false;
        }
        if (row.opens == Opens::RootGroup) { // the root of the square root
            rootGroupOpen_ = true;
            return opening(row);
        }
        return op(row);
    }
    if ((lastOperatorAt_ == i - 1 || !numberSeen_) && !squareRoot) { // a sign
        return op(row);
    }
    if (squareRoot) { // what is pending becomes the argument
        const std::size_t nested = squareRoot_ ? squareRoot_->nested + 1 : 0;
        squareRoot_ = SquareRoot{nested, i, somethingPending()};
        return opening(row);
    }
    if (row.opens == Opens::RootGroup) { // the pending number is the base
        rootGroupOpen_ = true;
        return writePendingBefore(row) && opening(row);
    }
    if (rootGroupOpen_) { // the root group first, when both are open
        return closeRootAtOperator() && op(row);
    }
    if (squareRoot_) {
        return closeSquareRoot() && op(row);
    }
    if (negative_) { // the negative number token wrote its number already
        negative_.reset();
        // A spoken decimal after it is pending all the same, and is written here.
        return (!decimal_ || writePendingBefore(row)) && op(row);
    }
    postfixLast_ = row.fixity == Fixity::Postfix;
    return writePendingBefore(row) && op(row);
}

bool Translator::finish() {
    endQuarters();
    // সাত গুণ, বিয়োগ, বর্গমূল: an operator word with no number after it is no 0.
    if (operatorLast_ && !postfixLast_ && !somethingPending()) { // 5! is complete
        unplaced_.failureWord = std::string(lastOperatorSaid_);
        return fail(FailureReason::MissingNumber);
    }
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
// The problem's own level and the groups open inside it, innermost last. The problem's level
// is held in place: most problems open no group, and need no array then.
class Levels {
public:
    Levels(const Number& prevResult, Unplaced& unplaced) : first_(prevResult, unplaced) {}
    Translator& front() { return first_; }
    Translator& back() { return nested_.empty() ? first_ : nested_.back(); }
    std::size_t size() const { return 1 + nested_.size(); }
    void emplace_back(const Number& prevResult, Unplaced& unplaced) {
        nested_.emplace_back(prevResult, unplaced);
    }
    void pop_back() { nested_.pop_back(); } // a group's level; the problem's own stays

private:
    Translator first_;
    std::vector<Translator> nested_;
};

bool closeGroup(Levels& levels, bool userParentheses) {
    if (!levels.back().finish()) {
        return false;
    }
    WrittenGroup inner = std::move(levels.back().exp()).finished();
    levels.pop_back();
    return levels.back().group(std::move(inner), userParentheses);
}

} // namespace

Translation SpeechToExp(std::string_view text, const Number& prevResult, std::stop_token stop,
                        ProblemSource source) {
    // Digits and symbols alone with a percentage ("100-10%") are taken as a calculator takes
    // them, as the problem line takes them: 100-10% is 90, not 0.9.
    if (source == ProblemSource::Spoken && text.find('%') != std::string_view::npos) {
        const std::string ascii = EnglizeNumber(unicode::canonicalWord(text));
        if (const auto notation = RewriteCalculatorNotation(ascii)) {
            if (const auto plain = PlainExpression(*notation)) {
                auto value = EvaluateExp(*plain, stop);
                if (!value) {
                    return NoResult{*plain, {}, value.reason(), value.failure().position};
                }
                return calculated(std::string(*plain), std::move(*value));
            }
        }
    }
    ReadOutcome read = ReadProblem(text, source);
    if (auto* unclear = std::get_if<NotUnderstood>(&read)) {
        return std::move(*unclear);
    }
    if (const auto* failure = std::get_if<TranslationFailure>(&read)) {
        return *failure;
    }
    if (auto* none = std::get_if<NoResult>(&read)) {
        return std::move(*none);
    }
    Reading& reading = std::get<Reading>(read);
    Unplaced unplaced;
    Levels levels(prevResult, unplaced);
    long i = 0;
    bool translated = true;
    std::vector<bool> userParentheses; // of each open group: whether the user put it
    for (const Token& t : reading.tokens) {
        if (stop.stop_requested()) {
            unplaced.failure = FailureReason::Stopped;
            translated = false;
        } else if (t.kind == TokenKind::Open) {
            levels.emplace_back(prevResult, unplaced);
            userParentheses.push_back(!t.said.empty()); // the forms' groups have no word
        } else if (t.kind == TokenKind::Close) {
            const bool user = !userParentheses.empty() && userParentheses.back();
            if (!userParentheses.empty()) {
                userParentheses.pop_back();
            }
            translated = levels.size() == 1 || closeGroup(levels, user);
        } else if (t.kind == TokenKind::Separator) {
            translated = levels.back().separator();
        } else {
            translated = levels.back().token(t, i++);
        }
        if (!translated) {
            break;
        }
    }
    while (translated && levels.size() > 1) {
        translated = closeGroup(levels, false);
    }
    translated = translated && levels.front().finish();
    if (!unplaced.notUnderstood.empty()) {
        return NotUnderstood{std::move(unplaced.notUnderstood)};
    }
    if (!translated) {
        return TranslationFailure{unplaced.failure, std::move(unplaced.failureWord)};
    }
    ExpressionWriter& exp = levels.front().exp();
    RecycleTokens(std::move(reading.tokens)); // written: a long problem's are not held on
    auto value = EvaluateExp(exp.text(), stop);
    // The writer's text is taken over, not copied: the translation is done.
    if (!value) {
        return NoResult{std::move(exp).text(), std::move(unplaced.skipped), value.reason(),
                        value.failure().position};
    }
    CalculationResult result =
        calculated(std::move(exp).text(), std::move(*value), std::move(unplaced.skipped));
    result.assumed = std::move(reading.assumed);
    return result;
}

} // namespace tarnivo
