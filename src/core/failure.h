// Why a calculation or a translation has no value: the reason travels with the failure, from
// where it happens to whoever tells the user (failure_text.h words it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <variant>

namespace tarnivo {

enum class FailureReason : std::uint8_t {
    // The evaluator and the arithmetic.
    DivisionByZero,      // a quotient or a floored quotient by zero (5/0, 1//0, 1/0j)
    NegativeRoot,        // the square root of a negative number (sqrt(-4))
    ComplexOperand,      // a square root or a floored quotient of a complex value (sqrt(2j))
    ZeroToNegativePower, // zero to a negative or complex power (0**-1, 0j**1j)
    TooLarge,            // a whole number of more than kMaxWholeDigits digits (9**9**9)
    DoubleOverflow,      // a double, or a whole number made a double, past the double range
    WorkBudget,          // more work than kEvaluationWork
    Stopped,             // a stop was requested
    Malformed,           // the text is no expression; Failure::position says where it breaks
    InfinityOrNaN,       // inf or nan written as a number (a recalled infinite result)
    // The translator.
    UnreadableNumber,  // digits that read as no whole number (½)
    ZeroRootIndex,     // a root of index zero (আট মূল শূন্য)
    ExpressionTooLong, // the expression text past its bound (huge results recalled many times)
    ProblemTooLong,    // more than kMaxProblemPieces words and symbols
    NestedTooDeep,     // sentence forms nested past kMaxGroupDepth
    // The evaluator's functions.
    LogOfNonPositive, // the logarithm of zero or a negative number (ln(0), log10(-1))
    FactorialDomain, // the factorial of a negative number or of one that is not whole ((-1)!, 2.5!)
    NotWhole,        // gcd or lcm of a number that is not whole (gcd(2.5,5))
    ComplexFunction, // a logarithm or an angle function of a complex value (ln(2j), sin(1j))
    // The reading stage.
    UnsupportedOperation, // an operation word Tarnivo does not do (সেক, ইন্টিগ্রাল); it is named
    // The translator, again.
    MissingNumber, // an operator word with no number after it (সাত গুণ, বিয়োগ, বর্গমূল)
    // The evaluator's functions, again.
    TangentUndefined, // a tangent at 90° or an odd multiple of it, where it has no value
};

inline constexpr std::size_t kFailureReasonCount =
    static_cast<std::size_t>(FailureReason::TangentUndefined) + 1;

struct Failure {
    FailureReason reason = FailureReason::Malformed;
    // With Malformed: the byte of the text where it breaks, at the token that cannot stand
    // there, or at the end of the text when something is missing ("2+", "(2").
    std::size_t position = 0;

    friend bool operator==(const Failure&, const Failure&) = default;
};

// A value, or the failure that left none. Kept as simple to use as std::optional: test it,
// then take the value with * or ->; failure() only after a failed test.
template <typename T> class [[nodiscard]] Computed {
public:
    Computed(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Computed(Failure failure) : state_(std::in_place_index<1>, failure) {}
    Computed(FailureReason reason) : state_(std::in_place_index<1>, Failure{reason, 0}) {}

    explicit operator bool() const { return state_.index() == 0; }

    T& operator*() & { return *std::get_if<0>(&state_); }
    const T& operator*() const& { return *std::get_if<0>(&state_); }
    T&& operator*() && { return std::move(*std::get_if<0>(&state_)); }
    T* operator->() { return std::get_if<0>(&state_); }
    const T* operator->() const { return std::get_if<0>(&state_); }

    const Failure& failure() const { return *std::get_if<1>(&state_); }
    FailureReason reason() const { return failure().reason; }

private:
    std::variant<T, Failure> state_;
};

} // namespace tarnivo
