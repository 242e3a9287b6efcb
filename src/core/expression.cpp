#include "expression.h"

#include "arithmetic.h"
#include "decimal_parse.h"

#include <algorithm>
#include <vector>

namespace tarnivo {

namespace {

enum class Op { Add, Subtract, Multiply, Divide, FloorDivide, Power, Negate, Plus, Sqrt };

// One step of the expression in postfix order: a literal's value, or an operation.
struct Step {
    Op op = Op::Add;
    std::optional<Number> literal;
};

// What waits on the operator stack while its right side is read.
enum class Pending {
    Add,
    Subtract,
    Multiply,
    Divide,
    FloorDivide,
    Power,
    Negate,
    Plus,
    Paren,
    SqrtParen
};

int precedence(Pending p) {
    switch (p) {
    case Pending::Add:
    case Pending::Subtract:
        return 1;
    case Pending::Multiply:
    case Pending::Divide:
    case Pending::FloorDivide:
        return 2;
    case Pending::Negate:
    case Pending::Plus:
        return 3; // a sign binds looser than "**" on its right: -2**2 is -(2**2)
    case Pending::Power:
        return 4;
    case Pending::Paren:
    case Pending::SqrtParen:
        return 0;
    }
    return 0;
}

Op opOf(Pending p) {
    switch (p) {
    case Pending::Add:
        return Op::Add;
    case Pending::Subtract:
        return Op::Subtract;
    case Pending::Multiply:
        return Op::Multiply;
    case Pending::Divide:
        return Op::Divide;
    case Pending::FloorDivide:
        return Op::FloorDivide;
    case Pending::Power:
        return Op::Power;
    case Pending::Negate:
        return Op::Negate;
    case Pending::Plus:
    case Pending::Paren:
    case Pending::SqrtParen:
        break;
    }
    return Op::Plus;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Work counted for each digit of a literal: its bits, four times over.
constexpr std::uint64_t kWorkPerLiteralDigit = 14;

// Reads the longest numeric literal at pos; nothing when the text there is no literal. Counts
// its work.
std::optional<Number> readLiteral(std::string_view text, std::size_t& pos, std::uint64_t& work) {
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
            return std::nullopt; // a lone "."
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
        return std::nullopt;
    }
    if (k < text.size() && (text[k] == 'j' || text[k] == 'J')) {
        pos = k + 1;
        return Number(Complex{0.0, parseDecimal(body)});
    }
    pos = k;
    if (isDouble) {
        return Number(parseDecimal(body));
    }
    // A whole literal of several digits that starts with 0 may hold zeros only.
    if (body.size() > 1 && body[0] == '0') {
        if (body.find_first_not_of('0') != std::string_view::npos) {
            return std::nullopt;
        }
        return Number(0);
    }
    if (body.size() > kMaxWholeDigits) {
        return std::nullopt;
    }
    return Number(mpz_class(std::string(body), 10));
}

// The expression in postfix order, or nothing when the text is not in the language. An
// operator stack instead of recursion, so that any depth of parentheses or signs is fine.
std::optional<std::vector<Step>> parse(std::string_view text, std::uint64_t& work) {
    std::vector<Step> out;
    std::vector<Pending> stack;
    bool expectOperand = true;

    auto pushBinary = [&](Pending p) {
        const bool rightAssociative = p == Pending::Power;
        while (!stack.empty()) {
            const int top = precedence(stack.back());
            const int mine = precedence(p);
            if (top > mine || (top == mine && !rightAssociative)) {
                if (stack.back() != Pending::Plus) {
                    out.push_back({opOf(stack.back()), std::nullopt});
                }
                stack.pop_back();
            } else {
                break;
            }
        }
        stack.push_back(p);
        expectOperand = true;
    };

    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        const char next = pos + 1 < text.size() ? text[pos + 1] : '\0';
        if (expectOperand) {
            if (isDigit(c) || c == '.') {
                auto literal = readLiteral(text, pos, work);
                if (!literal) {
                    return std::nullopt;
                }
                out.push_back({Op::Add, std::move(literal)});
                expectOperand = false;
            } else if (c == '(') {
                stack.push_back(Pending::Paren);
                ++pos;
            } else if (c == '+' || c == '-') {
                stack.push_back(c == '-' ? Pending::Negate : Pending::Plus);
                ++pos;
            } else if (isLetter(c)) {
                std::size_t end = pos;
                while (end < text.size() && (isLetter(text[end]) || isDigit(text[end]))) {
                    ++end;
                }
                if (text.substr(pos, end - pos) != "sqrt" || end >= text.size() ||
                    text[end] != '(') {
                    return std::nullopt;
                }
                stack.push_back(Pending::SqrtParen);
                pos = end + 1;
            } else {
                return std::nullopt;
            }
            continue;
        }
        if (c == '*' && next == '*') {
            pushBinary(Pending::Power);
            pos += 2;
        } else if (c == '/' && next == '/') {
            pushBinary(Pending::FloorDivide);
            pos += 2;
        } else if (c == '*' || c == '/' || c == '+' || c == '-') {
            pushBinary(c == '*'   ? Pending::Multiply
                       : c == '/' ? Pending::Divide
                       : c == '+' ? Pending::Add
                                  : Pending::Subtract);
            ++pos;
        } else if (c == ')') {
            while (!stack.empty() && stack.back() != Pending::Paren &&
                   stack.back() != Pending::SqrtParen) {
                if (stack.back() != Pending::Plus) {
                    out.push_back({opOf(stack.back()), std::nullopt});
                }
                stack.pop_back();
            }
            if (stack.empty()) {
                return std::nullopt;
            }
            if (stack.back() == Pending::SqrtParen) {
                out.push_back({Op::Sqrt, std::nullopt});
            }
            stack.pop_back();
            ++pos;
        } else {
            return std::nullopt; // two operands side by side, or a stray character
        }
    }
    if (expectOperand) {
        return std::nullopt; // empty text, or an operator without its right operand
    }
    while (!stack.empty()) {
        if (stack.back() == Pending::Paren || stack.back() == Pending::SqrtParen) {
            return std::nullopt;
        }
        if (stack.back() != Pending::Plus) {
            out.push_back({opOf(stack.back()), std::nullopt});
        }
        stack.pop_back();
    }
    return out;
}

std::optional<Number> apply(Op op, const Number& a, const Number& b) {
    switch (op) {
    case Op::Add:
        return add(a, b);
    case Op::Subtract:
        return subtract(a, b);
    case Op::Multiply:
        return multiply(a, b);
    case Op::Divide:
        return divide(a, b);
    case Op::FloorDivide:
        return floorDivide(a, b);
    case Op::Power:
        return power(a, b);
    case Op::Negate:
    case Op::Plus:
    case Op::Sqrt:
        break;
    }
    return std::nullopt;
}

std::uint64_t bits(const Number& n) {
    return n.isWhole() ? mpz_sizeinbase(n.whole().get_mpz_t(), 2) : 64;
}

// The work of an operation, counted before it is done. A whole power is counted by the size of
// its result, which the size bound caps; sums and negations are cheap.
std::uint64_t workOf(Op op, const Number& a, const Number* b) {
    const std::uint64_t operands = bits(a) + (b ? bits(*b) : 0);
    switch (op) {
    case Op::Add:
    case Op::Subtract:
    case Op::Negate:
    case Op::Plus:
        return operands / 16 + 1;
    case Op::Power:
        if (b && a.isWhole() && b->isWhole() && b->whole() > 1 && b->whole().fits_ulong_p()) {
            const double resultBits = static_cast<double>(bits(a)) * b->whole().get_d();
            return operands + static_cast<std::uint64_t>(std::min(resultBits, 4e6));
        }
        return operands;
    case Op::Multiply:
    case Op::Divide:
    case Op::FloorDivide:
    case Op::Sqrt:
        break;
    }
    return operands;
}

} // namespace

std::optional<Number> EvaluateExp(std::string_view text, std::stop_token stop) {
    std::uint64_t work = 0;
    auto steps = parse(text, work);
    if (!steps) {
        return std::nullopt;
    }
    std::vector<Number> values;
    for (auto& step : *steps) {
        if (step.literal) {
            values.push_back(std::move(*step.literal));
            continue;
        }
        const bool unary = step.op == Op::Negate || step.op == Op::Sqrt;
        work += workOf(step.op, unary ? values.back() : values[values.size() - 2],
                       unary ? nullptr : &values.back());
        if (work > kEvaluationWork || stop.stop_requested()) {
            return std::nullopt;
        }
        // The parser only emits well-formed postfix, so the operands are there.
        if (step.op == Op::Negate) {
            values.back() = negate(values.back());
        } else if (step.op == Op::Sqrt) {
            auto root = squareRoot(values.back());
            if (!root) {
                return std::nullopt;
            }
            values.back() = std::move(*root);
        } else {
            Number right = std::move(values.back());
            values.pop_back();
            auto result = apply(step.op, values.back(), right);
            if (!result) {
                return std::nullopt;
            }
            values.back() = std::move(*result);
        }
    }
    return std::move(values.back());
}

} // namespace tarnivo
