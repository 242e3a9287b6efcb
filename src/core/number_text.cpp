#include "number_text.h"

#include "decimal_parse.h"
#include "unicode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tarnivo {

namespace {

// The shortest round-trip digits, as shortestDigitsInto below gives them, for a magnitude that is m
// / 10^k with few digits (3.5, 0.25, 1200), which results mostly are; 0 for the others. The first k
// (up to 17) whose nearest m reads back as the magnitude gives the shortest digits: while m < 2^50
// a double's spacing is under a quarter of 10^-k, so m is found exactly and no other text of k or
// fewer decimals reads back as it.
std::size_t fewDigitsInto(double magnitude, char (&digits)[24], int& exponent) {
    constexpr double kBound = 1125899906842624.0; // 2^50
    if (!(magnitude > 0.0)) {
        return 0;
    }
    double power = 1.0; // 10^k, exact up to 10^22
    for (int k = 0; k <= 17; ++k, power *= 10.0) {
        const double scaled = magnitude * power;
        if (scaled >= kBound) {
            return 0;
        }
        const double m = std::floor(scaled + 0.5);
        if (m / power != magnitude) {
            continue;
        }
        char text[24];
        const char* const end =
            std::to_chars(text, text + sizeof text, static_cast<std::int64_t>(m)).ptr;
        const int length = static_cast<int>(end - text);
        int n = length;
        while (n > 1 && text[n - 1] == '0') { // only k = 0 leaves zeros at the end
            --n;
        }
        std::copy(text, text + n, digits);
        exponent = length - 1 - k;
        return static_cast<std::size_t>(n);
    }
    return 0;
}

// The shortest round-trip digits of a finite magnitude >= 0 into `digits` (at most 17, no
// point), and the decimal exponent of the first: what shortestDigits gives, without allocating.
std::size_t shortestDigitsInto(double magnitude, char (&digits)[24], int& exponent) {
    if (magnitude == 0.0) {
        digits[0] = '0';
        exponent = 0;
        return 1;
    }
    if (const std::size_t n = fewDigitsInto(magnitude, digits, exponent)) {
        return n;
    }
    // to_chars gives the shortest round-trip digits, the nearest of them on a tie.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const char* const end = result.ptr;
    const char* e = buffer;
    std::size_t n = 0;
    for (; *e != 'e'; ++e) {
        if (*e != '.') {
            digits[n++] = *e;
        }
    }
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    return n;
}

} // namespace

ShortestDigits shortestDigits(double magnitude) {
    char digits[24];
    ShortestDigits out;
    const std::size_t n = shortestDigitsInto(magnitude, digits, out.exponent);
    out.digits.assign(digits, n);
    return out;
}

namespace {

// Steps shared by doubles and the parts of complex values; `pointZero` adds the ".0" that
// marks a double with nothing after its point. Written into `text` on the caller's stack, its
// length returned: appendNumberText appends it where it goes, with no string of its own.
std::size_t doubleTextInto(char (&text)[48], double d, bool pointZero) {
    const auto literal = [&text](std::string_view word) {
        std::copy(word.begin(), word.end(), text);
        return word.size();
    };
    if (std::isnan(d)) {
        return literal("nan");
    }
    if (std::isinf(d)) {
        return literal(d > 0 ? "inf" : "-inf");
    }
    char digits[24];
    int e = 0;
    const int n = static_cast<int>(shortestDigitsInto(std::fabs(d), digits, e));
    char* out = text;
    const auto put = [&out](const char* from, int count) {
        out = std::copy(from, from + count, out);
    };
    const auto zeros = [&out](int count) { out = std::fill_n(out, count, '0'); };
    if (std::signbit(d)) {
        *out++ = '-';
    }
    if (e >= -4 && e <= 15) {
        if (e < 0) {
            put("0.", 2);
            zeros(-e - 1);
            put(digits, n);
        } else if (e + 1 >= n) {
            put(digits, n);
            zeros(e + 1 - n);
            if (pointZero) {
                put(".0", 2);
            }
        } else {
            put(digits, e + 1);
            *out++ = '.';
            put(digits + e + 1, n - e - 1);
        }
        return static_cast<std::size_t>(out - text);
    }
    *out++ = digits[0];
    if (n > 1) {
        *out++ = '.';
        put(digits + 1, n - 1);
    }
    put(e < 0 ? "e-" : "e+", 2);
    const int magnitude = std::abs(e);
    if (magnitude < 10) {
        *out++ = '0';
    }
    out = std::to_chars(out, text + sizeof text, magnitude).ptr;
    return static_cast<std::size_t>(out - text);
}

std::string doubleText(double d, bool pointZero) {
    char text[48];
    return std::string(text, doubleTextInto(text, d, pointZero));
}

std::string complexText(Complex c) {
    const bool negativeImaginary = std::signbit(c.im) && !std::isnan(c.im); // "+nan", never "-nan"
    // Only a real part of +0.0 may be left out, because reading "2j" back supplies +0.0. A real
    // part of -0.0 is written, as in (-0+2j).
    const bool bare = c.re == 0.0 && !std::signbit(c.re);
    std::string text;
    if (bare) {
        if (negativeImaginary) {
            text.push_back('-');
        }
    } else {
        text.push_back('(');
        text += doubleText(c.re, false);
        text.push_back(negativeImaginary ? '-' : '+');
    }
    // The sign is already written, so only the magnitude goes here. No ".0" is needed, since the
    // "j" marks the kind.
    text += doubleText(std::fabs(c.im), false);
    text.push_back('j');
    if (!bare) {
        text.push_back(')');
    }
    return text;
}

} // namespace

void appendWholeText(std::string& out, const mpz_class& whole) {
    const mpz_srcptr z = whole.get_mpz_t();
    // Most values of a line fit in a machine word: no GMP call, no allocation.
    if (mpz_fits_slong_p(z) != 0) {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, mpz_get_si(z)).ptr;
        out.append(buffer, end);
        return;
    }
    // GMP writes the digits straight into the text: room for them, a sign and its terminator,
    // then the text is cut to what was written.
    const std::size_t start = out.size();
    out.resize(start + mpz_sizeinbase(z, 10) + 2);
    mpz_get_str(out.data() + start, 10, z);
    out.resize(start + std::char_traits<char>::length(out.data() + start));
}

void appendNumberText(std::string& out, const Number& n) {
    switch (n.kind()) {
    case Number::Kind::Whole:
        appendWholeText(out, n.whole());
        return;
    case Number::Kind::Double: {
        char text[48];
        out.append(text, doubleTextInto(text, n.real(), true));
        return;
    }
    case Number::Kind::Complex:
        out += complexText(n.complex());
        return;
    }
}

std::string NumberText(const Number& n) {
    switch (n.kind()) {
    case Number::Kind::Whole: {
        std::string text;
        appendWholeText(text, n.whole());
        return text;
    }
    case Number::Kind::Double:
        return doubleText(n.real(), true);
    case Number::Kind::Complex:
        return complexText(n.complex());
    }
    return {};
}

namespace {

// Works for any char value, including the negative ones that UTF-8 bytes can have, which
// std::isdigit must not be given.
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// An unsigned decimal literal: digits with an optional "." and exponent, at least one digit.
bool isDecimalLiteral(std::string_view t) {
    std::size_t k = 0;
    std::size_t digits = 0;
    while (k < t.size() && isAsciiDigit(t[k])) {
        ++k;
        ++digits;
    }
    if (k < t.size() && t[k] == '.') {
        ++k;
        while (k < t.size() && isAsciiDigit(t[k])) {
            ++k;
            ++digits;
        }
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, "." and "e5" do not.
    if (digits == 0) {
        return false;
    }
    if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
        ++k;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) {
            ++k;
        }
        // An exponent mark needs a digit after it, so "1e" and "1e+" fail.
        if (k == t.size() || !isAsciiDigit(t[k])) {
            return false;
        }
        while (k < t.size() && isAsciiDigit(t[k])) {
            ++k;
        }
    }
    return k == t.size();
}

// One real part of a number text: an optional "-", then "inf", "nan" or a decimal literal.
std::optional<double> parseReal(std::string_view t) {
    const bool negative = !t.empty() && t[0] == '-';
    if (negative) {
        t.remove_prefix(1);
    }
    double value = 0.0;
    if (t == "inf") {
        value = HUGE_VAL;
    } else if (t == "nan") {
        value = NAN;
    } else if (isDecimalLiteral(t)) {
        value = parseDecimal(t);
    } else {
        return std::nullopt;
    }
    // Negating at the end keeps the sign of a zero: "-0.0" gives -0.0.
    return negative ? -value : value;
}

} // namespace

std::optional<Number> parseNumberText(std::string_view text) {
    // A text that starts with "(" and ends with "j)" has at least three characters, so size() - 3
    // below cannot wrap around.
    if (text.size() >= 2 && text.front() == '(' && text.substr(text.size() - 2) == "j)") {
        // (re+imj): the sign between the parts is the last one not inside an exponent.
        const std::string_view inner = text.substr(1, text.size() - 3);
        // Runs from the end and stops before index 0, where a sign belongs to the real part. In
        // "1e-05-2e+20" the "+" follows an "e" and is passed over, and the "-" at index 5 splits
        // the parts.
        for (std::size_t k = inner.size(); k-- > 1;) {
            if ((inner[k] == '+' || inner[k] == '-') && inner[k - 1] != 'e' &&
                inner[k - 1] != 'E') {
                const auto re = parseReal(inner.substr(0, k));
                const auto im = parseReal(inner.substr(k + 1));
                // With nothing after the sign, as in "(1+j)", im is empty and the test ends before
                // inner[k + 1] would be read beyond inner.
                if (!re || !im || (!inner.empty() && inner[k + 1] == '-')) {
                    return std::nullopt;
                }
                return Number(Complex{*re, inner[k] == '-' ? -*im : *im});
            }
        }
        return std::nullopt;
    }
    if (!text.empty() && text.back() == 'j') {
        const auto im = parseReal(text.substr(0, text.size() - 1));
        return im ? std::optional<Number>(Number(Complex{0.0, *im})) : std::nullopt;
    }
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '-') {
        digits.remove_prefix(1);
    }
    // Digits alone mean a whole number; a point, an exponent or a word falls through to
    // parseReal() and gives a double. So "4" and "4.0" come back as different kinds.
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) {
        // Leading zeros count towards the limit here, unlike in readWhole().
        if (digits.size() > kMaxWholeDigits) {
            return std::nullopt;
        }
        mpz_class n(std::string(digits), 10);
        return Number(mpz_class(text[0] == '-' ? mpz_class(-n) : n));
    }
    const auto d = parseReal(text);
    return d ? std::optional<Number>(Number(*d)) : std::nullopt;
}

std::optional<mpz_class> readWhole(std::string_view utf8) {
    auto digits = unicode::asciiDigits(utf8);
    if (!digits || digits->empty()) {
        return std::nullopt;
    }
    const std::size_t first = digits->find_first_not_of('0'); // 007 is 7
    if (first == std::string::npos) {
        return mpz_class(0);
    }
    // Only the digits from the first nonzero one count, and the check comes before the conversion,
    // so overlong input costs no big-number work.
    if (digits->size() - first > kMaxWholeDigits) {
        return std::nullopt;
    }
    return mpz_class(digits->c_str() + first, 10);
}

std::optional<double> readDouble(std::string_view utf8) {
    std::string ascii;
    ascii.reserve(utf8.size());
    bool point = false;
    bool digit = false;
    for (std::size_t pos = 0; pos < utf8.size();) {
        // decode() moves pos past the character, which is why the loop has no step of its own.
        const char32_t c = unicode::decode(utf8, pos);
        if (c == U'.') {
            if (point) {
                return std::nullopt;
            }
            point = true;
            ascii.push_back('.');
            continue;
        }
        const int value = unicode::decimalDigitValue(c);
        if (value < 0) {
            return std::nullopt;
        }
        digit = true;
        ascii.push_back(static_cast<char>('0' + value));
    }
    // Text without a point is refused even if it is all digits, as it denotes a whole number. ".5"
    // and "5." are accepted.
    if (!point || !digit) {
        return std::nullopt;
    }
    return parseDecimal(ascii);
}

} // namespace tarnivo
