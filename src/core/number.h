// Number: the one value type of the calculator. A whole number is exact at any size (up to the
// size bound below), a double is an IEEE 754 double, a complex value is a pair of doubles.
// Kinds stay apart: the whole number 4 and the double 4.0 are different values.
#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <optional>
#include <variant>

namespace tarnivo {

// A pair of doubles; operations on it are the project's own (see arithmetic.h), not
// std::complex, whose products and quotients follow other rules.
struct Complex {
    double re = 0.0;
    double im = 0.0;
};

class Number {
public:
    enum class Kind { Whole, Double, Complex };

    // Zero as GMP's empty value, which allocates nothing (mpz_class(0) allocates a limb):
    // every translation and evaluation starts from a few zeros.
    Number() : value_(mpz_class()) {}
    Number(mpz_class whole) : value_(std::move(whole)) {}
    Number(long whole) : value_(whole == 0 ? mpz_class() : mpz_class(whole)) {}
    Number(int whole) : value_(whole == 0 ? mpz_class() : mpz_class(whole)) {}
    Number(double d) : value_(d) {}
    Number(Complex c) : value_(c) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isWhole() const { return kind() == Kind::Whole; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isComplex() const { return kind() == Kind::Complex; }

    const mpz_class& whole() const { return std::get<mpz_class>(value_); }
    double real() const { return std::get<double>(value_); }
    Complex complex() const { return std::get<Complex>(value_); }

    // Zero test: 0, +0.0 or -0.0, or a complex value with both parts zero. NaN is not zero.
    bool isZero() const;

    // Same kind and same value; doubles compare bit for bit, so -0.0 != 0.0 and NaN == NaN.
    friend bool operator==(const Number& a, const Number& b);

private:
    std::variant<mpz_class, double, Complex> value_;
};

// Whole numbers are exact up to this many decimal digits; an operation whose whole result
// would be longer fails, and it is refused before the work is done.
inline constexpr std::size_t kMaxWholeDigits = 1'000'000;

// The nearest double to a whole number, ties to even; fails when that would be infinite.
std::optional<double> wholeToDouble(const mpz_class& n);

// The nearest double to num/den (den != 0), ties to even; fails when that would be infinite.
// A quotient too small for a double gives a subnormal or a zero with the quotient's sign.
std::optional<double> ratioToDouble(const mpz_class& num, const mpz_class& den);

// The whole number nearest to num/den (num >= 0, den > 0), ties to the even one.
mpz_class roundHalfEven(const mpz_class& num, const mpz_class& den);

// Whether a whole number is within the size bound.
bool withinWholeBound(const mpz_class& n);

} // namespace tarnivo
