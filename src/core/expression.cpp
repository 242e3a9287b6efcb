#include "expression.h"

#include "arithmetic.h"
#include "checked_arithmetic.h"
#include "decimal_parse.h"
#include "operators.h"
#include "unicode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <memory_resource>
#include <optional>
#include <vector>

namespace tarnivo {

namespace {

// For each fixity and byte, the rows whose symbol starts with that byte (a bit per row): derived
// from the table, so that the parser compares a symbol in the text with one or two rows only.
constexpr auto kRowsByFirstByte = [] {
    static_assert(std::size(kOperators) <= 32);
    std::array<std::array<std::uint32_t, 256>, 4> rows{};
    for (std::size_t k = 0; k < std::size(kOperators); ++k) {
        const Operator& op = kOperators[k];
        rows[static_cast<std::size_t>(op.fixity)][static_cast<unsigned char>(op.symbol[0])] |=
            static_cast<std::uint32_t>(1u << k);
    }
    return rows;
}();

// The row of the given fixity whose symbol is the longest one that `rest` (not empty) starts
// with.
const Operator* matchSymbol(std::string_view rest, Fixity fixity) {
    const Operator* found = nullptr;
    std::size_t longest = 0;
    for (unsigned rows = kRowsByFirstByte[static_cast<std::size_t>(fixity)]
                                         [static_cast<unsigned char>(rest[0])];
         rows != 0; rows &= rows - 1) {
        const Operator& op = kOperators[std::countr_zero(rows)];
        const std::string_view symbol = op.symbol;
        // The first byte is known to match.
        if (symbol.size() > longest && symbol.size() <= rest.size() &&
            std::equal(symbol.begin() + 1, symbol.end(), rest.begin() + 1)) {
            found = &op;
            longest = symbol.size();
        }
    }
    return found;
}

// The function row named exactly `name`, if any.
const Operator* findFunction(std::string_view name) {
    for (const auto& op : kOperators) {
        if (op.fixity == Fixity::Function && op.symbol == name) {
            return &op;
        }
    }
    return nullptr;
}

// What a literal checked by readLiteral holds; its value is read when the step is evaluated.
enum class LiteralKind : std::uint8_t { Whole, Zeros, Double, Imaginary };

// One step of the expression in postfix order: an operator to apply, or (op null) a literal,
// kept as the place of its text rather than its value, so that a long expression's steps stay
// small.
struct Step {
    const Operator* op = nullptr;
    std::size_t start = 0;
    std::uint32_t length = 0;
    LiteralKind kind = LiteralKind::Whole;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Work counted for each digit of a literal: its bits, four times over.
constexpr std::uint64_t kWorkPerLiteralDigit = 14;
// Work counted for each token read, whatever it is: every one costs a step or a stack entry of
// memory and time to apply, so a text of millions of signs or terms is refused while it is read
// (at most about a million tokens, tens of MB) rather than after all of it is stored.
constexpr std::uint64_t kWorkPerToken = 64;

// The steps of a short expression, reserved at once.
constexpr std::size_t kFewSteps = 16;

Failure malformedAt(std::size_t pos) {
    return Failure{FailureReason::Malformed, pos};
}

// Whether a name is how NumberText writes a value that is no finite number: inf, nan, or
// either as an imaginary part.
bool namesNoFiniteNumber(std::string_view name) {
    if (name.ends_with('j') || name.ends_with('J')) {
        name.remove_suffix(1);
    }
    return name == "inf" || name == "nan";
}

// Reads the longest numeric literal at pos, or why the text there is no literal it can take.
// Counts its work; everything that can fail is decided here, so that reading the value later
// cannot.
Computed<Step> readLiteral(std::string_view text, std::size_t& pos, std::uint64_t& work) {
    const std::size_t start = pos;
    std::size_t k = pos;
    while (k < text.size() && isDigit(text[k])) {
        ++k;
    }
    const std::size_t intDigits = k - start;
    bool isDouble = false;
    if (k < text.size() && text[k] == '.') {
        std::size_t f = k + 1;
        while (f < text.size() && isDigit(text[f])) {
            ++f;
        }
        if (intDigits == 0 && f == k + 1) {
            return malformedAt(start); // a lone "."
        }
        k = f;
        isDouble = true;
    }
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        std::size_t x = k + 1;
        if (x < text.size() && (text[x] == '+' || text[x] == '-')) {
            ++x;
        }
        if (x < text.size() && isDigit(text[x])) {
            while (x < text.size() && isDigit(text[x])) {
                ++x;
            }
            k = x;
            isDouble = true;
        }
    }
    const std::string_view body = text.substr(start, k - start);
    work += body.size() * kWorkPerLiteralDigit;
    if (work > kEvaluationWork) {
        return FailureReason::WorkBudget;
    }
    // Within the work bound a literal is far shorter than 2^32 bytes.
    Step step{nullptr, start, static_cast<std::uint32_t>(body.size()), LiteralKind::Whole};
    if (k < text.size() && (text[k] == 'j' || text[k] == 'J')) {
        pos = k + 1;
        step.kind = LiteralKind::Imaginary;
        return step;
    }
    pos = k;
    if (isDouble) {
        step.kind = LiteralKind::Double;
        return step;
    }
    // A whole literal of several digits that starts with 0 may hold zeros only.
    if (body.size() > 1 && body[0] == '0') {
        if (body.find_first_not_of('0') != std::string_view::npos) {
            return malformedAt(start);
        }
        step.kind = LiteralKind::Zeros;
        return step;
    }
    if (body.size() > kMaxWholeDigits) {
        return FailureReason::TooLarge;
    }
    return step;
}

// The value of a whole literal of at most long's digits10 digits, which readLiteral has checked
// are all digits: accumulated in place (from_chars would check them again, and costs more than
// the rest of a short literal's evaluation).
long shortWholeValue(std::string_view digits) {
    long value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// The value of a literal that readLiteral checked.
Number literalValue(std::string_view text, const Step& step) {
    const std::string_view body = text.substr(step.start, step.length);
    switch (step.kind) {
    case LiteralKind::Imaginary:
        return Number(Complex{0.0, parseDecimal(body)});
    case LiteralKind::Double:
        return Number(parseDecimal(body));
    case LiteralKind::Zeros:
        return Number(0);
    case LiteralKind::Whole:
        break;
    }
    // A literal that fits in a long is read without a copy of its digits or GMP's parser.
    if (body.size() <= static_cast<std::size_t>(std::numeric_limits<long>::digits10)) {
        return Number(shortWholeValue(body));
    }
    return Number(mpz_class(std::string(body), 10));
}

// Memory for one evaluation's lists: a buffer on the stack first, so that a line's short
// expression allocates nothing for them; what does not fit comes from the heap as usual and
// goes back to it when freed.
class FirstOnStack : public std::pmr::memory_resource {
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        void* place = buffer_.data() + used_;
        std::size_t room = buffer_.size() - used_;
        if (std::align(alignment, bytes, place, room) != nullptr) {
            used_ = buffer_.size() - room + bytes;
            return place;
        }
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
        const auto* byte = static_cast<const std::byte*>(p);
        if (byte < buffer_.data() || byte >= buffer_.data() + buffer_.size()) {
            std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
        }
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    // Not cleared: only what is allocated is written, and most of it never is.
    alignas(std::max_align_t) std::array<std::byte, 1024> buffer_;
    std::size_t used_ = 0;
};

// Reads an expression into postfix order, or finds why the text is not in the language. An
// operator stack instead of recursion, so that any depth of parentheses or signs is fine.
class Parser {
public:
    Parser(std::string_view text, std::uint64_t& work, std::pmr::memory_resource& memory)
        : text_(text), work_(work), out_(&memory), stack_(&memory) {
        // Room for a line's few tokens at once, rather than growing one by one.
        out_.reserve(kFewSteps);
        stack_.reserve(kFewSteps);
    }

    Computed<std::pmr::vector<Step>> run() {
        while (pos_ < text_.size()) {
            work_ += kWorkPerToken;
            if (work_ > kEvaluationWork) {
                return FailureReason::WorkBudget;
            }
            if (auto failure = expectOperand_ ? operand() : afterOperand()) {
                return *failure;
            }
        }
        if (expectOperand_) {
            return malformedAt(pos_); // empty text, or an operator without its right operand
        }
        while (!stack_.empty()) {
            if (isGroup(top())) {
                return malformedAt(pos_); // a parenthesis never closed
            }
            emit(top());
            stack_.pop_back();
        }
        return std::move(out_);
    }

private:
    // Operators waiting for their right side, kept as row numbers so that deep nesting stays
    // compact. An open "(" is kOpenParen (nullptr from top()); a function row stands for its
    // own open parenthesis, with kAfterComma added once a two-argument function has its first
    // argument. Neither is passed by the popping of operators.
    static constexpr std::uint8_t kOpenParen = 0xFF;
    static constexpr std::uint8_t kAfterComma = 0x80;
    static_assert(std::size(kOperators) < kAfterComma);

    void push(const Operator* op) {
        stack_.push_back(op == nullptr ? kOpenParen
                                       : static_cast<std::uint8_t>(op - std::begin(kOperators)));
    }
    const Operator* top() const {
        return stack_.back() == kOpenParen ? nullptr : &kOperators[stack_.back() & ~kAfterComma];
    }
    bool topHasComma() const {
        return stack_.back() != kOpenParen && (stack_.back() & kAfterComma);
    }
    static bool isGroup(const Operator* op) {
        return op == nullptr || op->fixity == Fixity::Function;
    }
    void emit(const Operator* op) {
        if (op->unary != nullptr || op->binary != nullptr) {
            out_.push_back({op, 0, 0, LiteralKind::Whole});
        }
    }
    // Emits the waiting operators that bind at least as tightly, down to the innermost group.
    void popWhile(const auto& bindsTighter) {
        while (!stack_.empty() && !isGroup(top()) && bindsTighter(*top())) {
            emit(top());
            stack_.pop_back();
        }
    }

    // Where an operand is expected: a literal, "(", a function's name and "(", or a sign.
    std::optional<Failure> operand() {
        const char c = text_[pos_];
        if (isDigit(c) || c == '.') {
            auto literal = readLiteral(text_, pos_, work_);
            if (!literal) {
                return literal.failure();
            }
            out_.push_back(*literal);
            expectOperand_ = false;
        } else if (c == '(') {
            push(nullptr);
            ++pos_;
        } else if (unicode::isAsciiLetter(c)) {
            return function();
        } else if (const Operator* sign = matchSymbol(text_.substr(pos_), Fixity::Prefix)) {
            push(sign);
            pos_ += sign->symbol.size();
        } else {
            return malformedAt(pos_);
        }
        return std::nullopt;
    }

    std::optional<Failure> function() {
        std::size_t end = pos_;
        while (end < text_.size() && (unicode::isAsciiLetter(text_[end]) || isDigit(text_[end]))) {
            ++end;
        }
        const std::string_view name = text_.substr(pos_, end - pos_);
        const Operator* function = findFunction(name);
        if (function == nullptr) {
            if (namesNoFiniteNumber(name)) {
                return Failure{FailureReason::InfinityOrNaN, pos_};
            }
            return malformedAt(pos_);
        }
        if (end >= text_.size() || text_[end] != '(') {
            return malformedAt(end);
        }
        push(function);
        pos_ = end + 1;
        return std::nullopt;
    }

    // After an operand: ")", ",", a postfix or an infix operator.
    std::optional<Failure> afterOperand() {
        const bool afterPostfix = afterPostfix_;
        afterPostfix_ = false;
        if (text_[pos_] == ')') {
            popWhile([](const Operator&) { return true; });
            if (stack_.empty()) {
                return malformedAt(pos_);
            }
            if (top() != nullptr) {
                // A two-argument function closes after its second argument only.
                if ((top()->binary != nullptr) != topHasComma()) {
                    return malformedAt(pos_);
                }
                emit(top()); // the function whose arguments this closes
            }
            stack_.pop_back();
            ++pos_;
        } else if (text_[pos_] == ',') {
            popWhile([](const Operator&) { return true; });
            if (stack_.empty() || top() == nullptr || top()->binary == nullptr || topHasComma()) {
                return malformedAt(pos_); // a comma outside a two-argument function's first
            }
            stack_.back() |= kAfterComma;
            expectOperand_ = true;
            ++pos_;
        } else if (const Operator* postfix = matchSymbol(text_.substr(pos_), Fixity::Postfix)) {
            // It binds tightest, so it applies to the operand just read. Two in a row would
            // read as a double factorial, which it is not: refused rather than guessed.
            if (afterPostfix) {
                return malformedAt(pos_);
            }
            emit(postfix);
            afterPostfix_ = true;
            pos_ += postfix->symbol.size();
        } else if (const Operator* op = matchSymbol(text_.substr(pos_), Fixity::Infix)) {
            popWhile([op](const Operator& waiting) {
                return waiting.precedence > op->precedence ||
                       (waiting.precedence == op->precedence &&
                        op->associativity == Associativity::Left);
            });
            push(op);
            expectOperand_ = true;
            pos_ += op->symbol.size();
        } else {
            return malformedAt(pos_); // two operands side by side, or a stray character
        }
        return std::nullopt;
    }

    std::string_view text_;
    std::uint64_t& work_;
    std::size_t pos_ = 0;
    std::pmr::vector<Step> out_;
    std::pmr::vector<std::uint8_t> stack_;
    bool expectOperand_ = true;
    bool afterPostfix_ = false; // the last token was a postfix operator
};

std::uint64_t bits(const Number& n) {
    return n.isWhole() ? mpz_sizeinbase(n.whole().get_mpz_t(), 2) : 64;
}

// The work of an operation, counted before it is done: products, quotients and roots by the
// size of their operands, a whole power by the size of its result as well (which the size
// bound caps), sums and signs at a sixteenth.
std::uint64_t workOf(const Operator& op, const Number& a, const Number* b) {
    const std::uint64_t operands = bits(a) + (b ? bits(*b) : 0);
    // An exponent of up to 64 bits counts by its result on every platform (GMP's unsigned
    // long has 32 bits on Windows, so fits_ulong_p would count differently there).
    if (op.binary == power && b && a.isWhole() && b->isWhole() && b->whole() > 1 &&
        mpz_sizeinbase(b->whole().get_mpz_t(), 2) <= 64) {
        const double resultBits = static_cast<double>(bits(a)) * b->whole().get_d();
        return operands + static_cast<std::uint64_t>(std::min(resultBits, 4e6));
    }
    // A factorial counts by the bits of its result, log2(n!).
    if (op.unary == factorial && a.isWhole() && a.whole() > 1 && a.whole() < 10'000'000) {
        const double resultBits = std::lgamma(a.whole().get_d() + 1.0) / std::log(2.0);
        return operands + static_cast<std::uint64_t>(std::min(resultBits, 4e6));
    }
    if (op.binary == add || op.binary == subtract || op.fixity == Fixity::Prefix) {
        return operands / 16 + 1;
    }
    return operands;
}

// ---- the same evaluation in machine words ----------------------------------------------------

// Most lines' expressions are a few whole numbers joined by +, -, * and **: evaluated in machine
// words, they need none of GMP's allocations. The evaluation below stands in front of the one
// in Numbers and gives its answer only where the two agree: every literal whole and short, every
// operator one of those and the sign, every value within a long. Anything else, and any step
// that would overflow, leaves the expression to the evaluation in Numbers.

// The bits of a whole number as GMP counts them (mpz_sizeinbase(n, 2), which is 1 for 0), so
// that the work is counted as for Numbers.
std::uint64_t wordBits(long n) {
    const auto magnitude =
        n < 0 ? 0 - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    return magnitude == 0 ? 1 : static_cast<std::uint64_t>(std::bit_width(magnitude));
}

// A whole power as wholePower gives it: 1 for an exponent of 0 or a base of 1, 0 for a base of
// 0, +-1 for a base of -1; a negative exponent (a double) is left to the Numbers.
std::optional<long> wordPower(long base, long exponent) {
    if (exponent < 0) {
        return std::nullopt;
    }
    if (exponent == 0 || base == 1) {
        return 1L;
    }
    if (base == 0) {
        return 0L;
    }
    if (base == -1) {
        return exponent % 2 != 0 ? -1L : 1L;
    }
    long result = 1;
    for (long k = 0; k < exponent; ++k) { // |base| >= 2: at most 63 rounds before it overflows
        const auto next = checkedProduct(result, base);
        if (!next) {
            return std::nullopt;
        }
        result = *next;
    }
    return result;
}

// The work workOf counts for the operation on machine words.
std::uint64_t wordWork(const Operator& op, long a, const long* b) {
    const std::uint64_t operands = wordBits(a) + (b ? wordBits(*b) : 0);
    if (op.binary == power && *b > 1) {
        const double resultBits = static_cast<double>(wordBits(a)) * static_cast<double>(*b);
        return operands + static_cast<std::uint64_t>(std::min(resultBits, 4e6));
    }
    if (op.binary == add || op.binary == subtract || op.fixity == Fixity::Prefix) {
        return operands / 16 + 1;
    }
    return operands;
}

// The value of the steps in machine words, or nothing when the evaluation in Numbers must tell
// (see above). `work` is what reading the expression has counted.
std::optional<long> wordValue(std::string_view text, const std::pmr::vector<Step>& steps,
                              std::uint64_t work, const std::stop_token& stop) {
    std::array<long, kFewSteps> values; // each written before it is read
    std::size_t count = 0;
    for (const Step& step : steps) {
        if (step.op == nullptr) {
            const bool shortWhole = step.kind == LiteralKind::Whole &&
                                    step.length <= std::numeric_limits<long>::digits10;
            if ((!shortWhole && step.kind != LiteralKind::Zeros) || count == values.size()) {
                return std::nullopt;
            }
            values[count++] = step.kind == LiteralKind::Whole
                                  ? shortWholeValue(text.substr(step.start, step.length))
                                  : 0;
            continue;
        }
        const Operator& op = *step.op;
        const bool binary = op.binary != nullptr;
        const long a = binary ? values[count - 2] : values[count - 1];
        const long* const b = binary ? &values[count - 1] : nullptr;
        work += wordWork(op, a, b);
        if (stop.stop_requested() || work > kEvaluationWork) {
            return std::nullopt;
        }
        std::optional<long> result;
        if (op.unary == negated) {
            result = checkedDifference(0L, a);
        } else if (op.binary == add) {
            result = checkedSum(a, *b);
        } else if (op.binary == subtract) {
            result = checkedDifference(a, *b);
        } else if (op.binary == multiply) {
            result = checkedProduct(a, *b);
        } else if (op.binary == power) {
            result = wordPower(a, *b);
        }
        if (!result) {
            return std::nullopt;
        }
        count -= binary ? 1 : 0;
        values[count - 1] = *result;
    }
    return values[count - 1];
}

// The longest text sumOfProducts reads: its work (64 a token, 14 a digit, at most 128 an
// operation) stays far below kEvaluationWork, so it never decides whether the work is too much.
constexpr std::size_t kShortText = 256;

// A signed whole literal of sumOfProducts at `pos`: an optional "-", then digits that
// readLiteral takes as a whole number of at most digits10 digits (no leading zero, no point,
// exponent or j after them, not the start of "**").
std::optional<long> shortOperand(std::string_view text, std::size_t& pos) {
    const bool negative = pos < text.size() && text[pos] == '-';
    const std::size_t start = pos + (negative ? 1 : 0);
    std::size_t end = start;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    const std::size_t digits = end - start;
    if (digits == 0 || digits > static_cast<std::size_t>(std::numeric_limits<long>::digits10) ||
        (digits > 1 && text[start] == '0')) {
        return std::nullopt;
    }
    if (end < text.size()) {
        const char next = text[end];
        const bool power = next == '*' && end + 1 < text.size() && text[end + 1] == '*';
        if ((next != '+' && next != '-' && next != '*') || power) {
            return std::nullopt;
        }
    }
    pos = end;
    const long value = shortWholeValue(text.substr(start, digits));
    return negative ? -value : value;
}

// The value of a short text of whole numbers joined by +, - and *, each with a sign or not
// ("2+3", "12*3", "5*-2", "-5+2"), read and worked in machine words in one pass, without the
// Parser's steps and lists: most lines' expressions are such. Nothing for any other text, or
// when a value would not fit; the evaluation below tells then. Its answer is the exact value
// of the whole numbers, which is what the evaluation below gives for them (the tests compare
// the two).
std::optional<long> sumOfProducts(std::string_view text) {
    if (text.size() > kShortText) {
        return std::nullopt;
    }
    std::size_t pos = 0;
    auto term = shortOperand(text, pos);
    if (!term) {
        return std::nullopt;
    }
    long sum = 0;
    char adding = '+'; // how the term joins the sum
    while (pos < text.size()) {
        const char op = text[pos++];
        const auto operand = shortOperand(text, pos);
        if (!operand) {
            return std::nullopt;
        }
        if (op == '*') {
            term = checkedProduct(*term, *operand);
        } else {
            const auto joined =
                adding == '+' ? checkedSum(sum, *term) : checkedDifference(sum, *term);
            if (!joined) {
                return std::nullopt;
            }
            sum = *joined;
            adding = op;
            term = operand;
        }
        if (!term) {
            return std::nullopt;
        }
    }
    return adding == '+' ? checkedSum(sum, *term) : checkedDifference(sum, *term);
}

} // namespace

Computed<Number> EvaluateExp(std::string_view text, std::stop_token stop) {
    if (!stop.stop_requested()) {
        if (const auto value = sumOfProducts(text)) {
            return Number(*value);
        }
    }
    std::uint64_t work = 0;
    FirstOnStack memory;
    auto steps = Parser(text, work, memory).run();
    if (!steps) {
        return steps.failure();
    }
    if (const auto value = wordValue(text, *steps, work, stop)) {
        return Number(*value);
    }
    std::pmr::vector<Number> values(&memory);
    values.reserve(std::min(steps->size(), kFewSteps));
    for (const Step& step : *steps) {
        if (step.op == nullptr) {
            values.push_back(literalValue(text, step));
            continue;
        }
        const bool binary = step.op->binary != nullptr;
        work += workOf(*step.op, binary ? values[values.size() - 2] : values.back(),
                       binary ? &values.back() : nullptr);
        if (stop.stop_requested()) {
            return FailureReason::Stopped;
        }
        if (work > kEvaluationWork) {
            return FailureReason::WorkBudget;
        }
        // The parser only emits well-formed postfix, so the operands are there.
        Computed<Number> result = [&] {
            if (step.op->binary == nullptr) {
                return step.op->unary(values.back());
            }
            Number right = std::move(values.back());
            values.pop_back();
            return step.op->binary(values.back(), right);
        }();
        if (!result) {
            return result.failure();
        }
        values.back() = std::move(*result);
    }
    return std::move(values.back());
}

} // namespace tarnivo
