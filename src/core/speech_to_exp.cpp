#include "speech_to_exp.h"

#include "arithmetic.h"
#include "conversions.h"
#include "dictionaries.h"
#include "expression.h"
#include "number_text.h"
#include "rounding.h"
#include "unicode.h"

#include <optional>

namespace tarnivo {

namespace {

// A text longer than this cannot come from speech; refusing it keeps memory bounded when the
// previous result is a huge whole number recalled again and again.
constexpr std::size_t kMaxExpressionBytes = 32u << 20;

// The token with every occurrence of `part` removed.
std::string without(std::string_view token, std::string_view part) {
    std::string out;
    for (std::size_t pos = 0;;) {
        const std::size_t hit = token.find(part, pos);
        out.append(token.substr(pos, hit == std::string_view::npos ? hit : hit - pos));
        if (hit == std::string_view::npos) {
            return out;
        }
        pos = hit + part.size();
    }
}

// The token with its first `c` replaced by the digit 1 is numeric; `c` occurs at least once.
bool numericWithOne(std::string_view token, char c) {
    const std::size_t at = token.find(c);
    if (at == std::string_view::npos) {
        return false;
    }
    std::string replaced(token);
    replaced[at] = '1';
    return unicode::isNumericText(replaced);
}

bool isDecimalLiteralToken(std::string_view token) {
    return numericWithOne(token, '.');
}

bool isNegativeNumberToken(std::string_view token) {
    std::size_t pos = 0;
    unicode::decode(token, pos);
    return pos < token.size() && numericWithOne(token, '-'); // more than one character
}

// The value of the number word left when a hundred suffix is taken out of the token.
std::optional<int> hundredsWordValue(std::string_view token) {
    for (const auto suffix : hundred_words) {
        if (token.find(suffix) == std::string_view::npos) {
            continue; // removing nothing leaves the token, which is no number word here
        }
        if (const auto value = numberWordValue(without(token, suffix))) {
            return value;
        }
    }
    return std::nullopt;
}

// One call's state. `temp_num` is kept as its decimal digits (empty for 0), since digits and
// number words join onto it by their text. Each step returns false on a translation failure.
class Translator {
public:
    explicit Translator(const Number& prevResult) : prevResult_(prevResult) {}

    bool token(std::string_view token, long i);
    bool finish();
    const std::string& exp() const { return exp_; }

private:
    bool append(std::string_view text) {
        exp_ += text;
        return exp_.size() <= kMaxExpressionBytes;
    }
    bool tempIsZero() const { return tempDigits_.empty(); }
    Number temp() const { return tempIsZero() ? Number(0) : Number(mpz_class(tempDigits_, 10)); }
    std::string tempText() const { return tempIsZero() ? "0" : tempDigits_; }
    bool somethingPending() const { return !tempIsZero() || !tot_num.isZero(); }

    // Joins decimal digits onto temp_num by text; false past the size bound.
    bool joinDigits(std::string_view asciiDigits) {
        tempDigits_ += asciiDigits;
        return tempDigits_.size() <= kMaxWholeDigits;
    }
    bool setTemp(const mpz_class& value) {
        tempDigits_ = value == 0 ? std::string() : value.get_str(10);
        return true;
    }

    bool addToTotal(const Number& n) {
        auto sum = add(tot_num, n);
        if (!sum) {
            return false;
        }
        tot_num = std::move(*sum);
        return true;
    }
    bool writePending() {
        if (!addToTotal(temp())) {
            return false;
        }
        tempDigits_.clear();
        const bool ok = append(NumberText(tot_num));
        tot_num = Number(0);
        return ok;
    }
    bool closeSquareRoot() {
        firstOp_flag = false;
        return writePending() && append(")");
    }
    bool closeRootAtOperator() {
        if (!addToTotal(temp())) {
            return false;
        }
        auto reciprocal = divide(Number(1), tot_num); // an index of zero fails here
        if (!reciprocal) {
            return false;
        }
        tempDigits_.clear();
        tot_num = Number(0);
        root_flag = false;
        return append(NumberText(*reciprocal)) && append(")");
    }
    bool closeRootAtEnd() {
        if (!addToTotal(temp())) {
            return false;
        }
        tempDigits_.clear();
        const bool ok = append("1/") && append(NumberText(tot_num)) && append(")");
        tot_num = Number(0);
        root_flag = false;
        return ok;
    }
    bool scale(std::size_t zeros) {
        if (!tempIsZero()) {
            tempDigits_.append(zeros, '0');
            if (tempDigits_.size() > kMaxWholeDigits) {
                return false;
            }
        }
        const bool ok = addToTotal(temp());
        tempDigits_.clear();
        first_element = true;
        return ok;
    }

    bool decimalLiteral(std::string_view token);
    bool negativeNumber(std::string_view token);
    bool operatorWord(std::string_view token, std::string_view op, long i);

    const Number& prevResult_;
    std::string exp_;
    Number tot_num{0};
    std::string tempDigits_;
    bool first_element = false;
    bool firstOp_flag = false;
    bool root_flag = false;
    bool decimal_flag = false;
    bool negative_num_flag = false;
    long prev_operator_pos = -999;
};

bool Translator::token(std::string_view token, long i) {
    const bool numeric = unicode::isNumericText(token);
    const auto wordValue = numberWordValue(token);
    if (decimal_flag && numeric) { // digits after a decimal word go in as they are
        decimal_flag = false;
        first_element = true;
        return append(token);
    }
    if (tempIsZero() && numeric) { // a new group; "½" cannot be read, and fails
        first_element = true;
        const auto value = readWhole(token);
        return value && setTemp(*value);
    }
    if (tempIsZero() && wordValue) {
        first_element = true;
        return setTemp(mpz_class(*wordValue));
    }
    if (numeric) { // joined by text; a token that is not all decimal digits joins nothing
        first_element = true;
        const auto digits = unicode::asciiDigits(token);
        return !digits || joinDigits(*digits);
    }
    if (wordValue) { // joined by text: twenty then five is 205
        first_element = true;
        return joinDigits(std::to_string(*wordValue));
    }
    if (const auto hundreds = hundredsWordValue(token)) { // adds, multiplies nothing
        first_element = true;
        const Number group(*hundreds * 100);
        if (tempIsZero()) {
            return addToTotal(group);
        }
        const bool ok = addToTotal(temp()) && addToTotal(group);
        tempDigits_.clear();
        return ok;
    }
    if (isOneOf(token, hundred_words)) { // scale words multiply the group only
        return scale(2);
    }
    if (isOneOf(token, thousand_words)) {
        return scale(3);
    }
    if (isOneOf(token, lakh_words)) {
        return scale(5);
    }
    if (isOneOf(token, crore_words)) {
        return scale(7);
    }
    if (isDecimalLiteralToken(token)) {
        first_element = true;
        return decimalLiteral(token);
    }
    if (isNegativeNumberToken(token)) {
        first_element = true;
        return negativeNumber(token);
    }
    if (isOneOf(token, decimal_words)) {
        decimal_flag = true;
        first_element = true;
        return writePending() && append(".");
    }
    if (token == answer_word) { // replaces the finished part, keeps the group
        tot_num = prevResult_;
        first_element = true;
        return true;
    }
    if (const auto op = operatorText(token)) {
        const bool ok = operatorWord(token, *op, i);
        prev_operator_pos = i;
        return ok;
    }
    return true; // an unknown word changes nothing
}

bool Translator::decimalLiteral(std::string_view token) {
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
    if (!value || !addToTotal(Number(*value))) {
        return false;
    }
    tempDigits_.clear();
    const bool ok = append(NumberText(tot_num));
    tot_num = Number(0);
    return ok;
}

bool Translator::negativeNumber(std::string_view token) {
    if (firstOp_flag && !closeSquareRoot()) {
        return false;
    }
    negative_num_flag = true;
    bool ok = true;
    if (!tempIsZero() && tot_num.isZero()) {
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
    return ok && append(token);
}

bool Translator::operatorWord(std::string_view token, std::string_view op, long i) {
    if ((i - prev_operator_pos == 1 || !first_element) && op != "sqrt") { // a sign
        return append(op);
    }
    if (op == "sqrt") { // what is pending becomes the argument
        firstOp_flag = true;
        return append("sqrt(");
    }
    if (isOneOf(token, root_words)) { // the pending number is the base
        root_flag = true;
        return writePending() && append("**(");
    }
    if (root_flag) { // the root group first, when both are open
        return closeRootAtOperator() && append(op);
    }
    if (firstOp_flag) {
        return closeSquareRoot() && append(op);
    }
    if (negative_num_flag) { // the negative number token wrote its number already
        negative_num_flag = false;
        return append(op);
    }
    return writePending() && append(op);
}

bool Translator::finish() {
    if (firstOp_flag) { // the square-root group first, when both are open
        return closeSquareRoot();
    }
    if (root_flag) { // b
        return closeRootAtEnd();
    }
    if (negative_num_flag) {
        // The negative number token wrote its number. A number spoken after it (5 -3 2)
        // is written too, joined to it by text like any digits spoken in a row: 5-32.
        return !somethingPending() || writePending();
    }
    return writePending(); // "0" when nothing is pending: 5+ becomes 5+0
}

} // namespace

Translation SpeechToExp(std::string_view text, const Number& prevResult) {
    const std::string converted = EnglizeNumber(text);
    Translator translator(prevResult);
    long i = 0;
    for (const auto word : unicode::splitWords(converted)) {
        if (!translator.token(word, i++)) {
            return TranslationFailure{};
        }
    }
    if (!translator.finish()) {
        return TranslationFailure{};
    }
    auto value = EvaluateExp(translator.exp());
    if (!value) {
        return NoResult{translator.exp()};
    }
    if (value->isDouble()) {
        value = Number(RoundResult(value->real()));
    }
    return CalculationResult{translator.exp(), std::move(*value)};
}

} // namespace tarnivo
