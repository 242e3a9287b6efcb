#include "number_words.h"

#include "dictionaries.h"
#include "number_text.h"

#include <gmp.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace tarnivo {

namespace {

// Said but never read back: they name what no number word can.
constexpr std::string_view kInfinity = "\u0985\u09B8\u09C0\u09AE"; // অসীম
constexpr std::string_view kUndefined =
    "\u0985\u09B8\u0982\u099C\u09CD\u099E\u09BE\u09AF\u09BC\u09BF\u09A4"; // অসংজ্ঞায়িত
constexpr std::string_view kRealPart =
    "\u09AC\u09BE\u09B8\u09CD\u09A4\u09AC \u0985\u0982\u09B6"; // বাস্তব অংশ
constexpr std::string_view kImaginaryPart =
    "\u0995\u09BE\u09B2\u09CD\u09AA\u09A8\u09BF\u0995 \u0985\u0982\u09B6"; // কাল্পনিক অংশ
// "a number of N digits", after N
constexpr std::string_view kDigitsLong =
    "\u0985\u0999\u09CD\u0995\u09C7\u09B0 \u098F\u0995\u099F\u09BF "
    "\u09B8\u0982\u0996\u09CD\u09AF\u09BE"; // অঙ্কের একটি সংখ্যা

// A crore crore (10^14): the translator multiplies what came before a scale word only while
// that is smaller than the scale, so a count of crores reads back below a crore only; longer
// numbers are said digit by digit.
constexpr std::size_t kWordDigits = 14;
constexpr std::uint64_t kWordsBelow = [] {
    std::uint64_t p = 1;
    for (std::size_t k = 0; k < kWordDigits; ++k) {
        p *= 10;
    }
    return p;
}();
constexpr std::size_t kSpeechDigits = 40;
constexpr std::uint64_t kCrore = 10'000'000;
constexpr std::uint64_t kLakh = 100'000;

// The word for hundred said after a number part, one of the vocabulary's: সাতশ.
constexpr std::string_view kHundredSaid = "\u09B6"; // শ

// The words said, all taken from the translator's tables.
struct SaidWords {
    std::array<std::string_view, 100> units{};
    std::array<std::string, 10> hundreds; // "একশ" to "নয়শ": a hundreds word, one token
    std::string_view thousand = firstWord(WordClass::Scale, 3);
    std::string_view lakh = firstWord(WordClass::Scale, 5);
    std::string_view crore = firstWord(WordClass::Scale, 7);
    std::string_view point = firstWord(WordClass::DecimalWord);
    std::string_view minus = ops::minus->said; // মাইনাস
    std::string_view times = ops::times->said; // গুণ
    std::string_view power = ops::power->said; // ঘাত

    SaidWords() {
        // One word per value: the first row, but for 80 the later row, the standard spelling.
        for (const auto& row : num_dict) {
            auto& word = units[static_cast<std::size_t>(row.value)];
            if (word.empty() || row.value == 80) {
                word = row.word;
            }
        }
        for (std::size_t h = 1; h < hundreds.size(); ++h) {
            hundreds[h] = std::string(units[h]) + std::string(kHundredSaid);
        }
    }
};

const SaidWords& saidWords() {
    static const SaidWords words;
    return words;
}

void say(std::string& out, std::string_view word) {
    if (!out.empty()) {
        out += ' ';
    }
    out += word;
}

// 0 < v < 10^14. A count of crores above 99 is said in words itself, before "কোটি".
void sayIndian(std::string& out, std::uint64_t v, const SaidWords& w) {
    if (const std::uint64_t crores = v / kCrore) {
        sayIndian(out, crores, w);
        say(out, w.crore);
        v %= kCrore;
    }
    if (const std::uint64_t lakhs = v / kLakh) {
        say(out, w.units[lakhs]);
        say(out, w.lakh);
        v %= kLakh;
    }
    if (const std::uint64_t thousands = v / 1000) {
        say(out, w.units[thousands]);
        say(out, w.thousand);
        v %= 1000;
    }
    if (const std::uint64_t hundreds = v / 100) {
        say(out, w.hundreds[hundreds]);
        v %= 100;
    }
    if (v != 0) {
        say(out, w.units[v]);
    }
}

void sayWhole(std::string& out, std::uint64_t v, const SaidWords& w) {
    if (v == 0) {
        say(out, w.units[0]);
    } else {
        sayIndian(out, v, w);
    }
}

// ASCII digits one by one; the translator joins digits spoken in a row.
void sayDigits(std::string& out, std::string_view digits, const SaidWords& w) {
    for (const char c : digits) {
        say(out, w.units[static_cast<std::size_t>(c - '0')]);
    }
}

// A whole number given by its ASCII digits, without leading zeros (or "0").
void sayWholeDigits(std::string& out, std::string_view digits, WordsFor use, const SaidWords& w) {
    if (digits.size() <= kWordDigits) {
        std::uint64_t v = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), v);
        sayWhole(out, v, w);
    } else if (use == WordsFor::Speech && digits.size() > kSpeechDigits) {
        sayWhole(out, digits.size(), w);
        say(out, kDigitsLong);
    } else {
        sayDigits(out, digits, w);
    }
}

void sayWholeNumber(std::string& out, const mpz_class& n, WordsFor use, const SaidWords& w) {
    if (sgn(n) < 0) {
        say(out, w.minus);
    }
    const mpz_class magnitude = abs(n);
    if (mpz_sizeinbase(magnitude.get_mpz_t(), 2) <= 64) {
        std::uint64_t v = 0;
        mpz_export(&v, nullptr, -1, sizeof v, 0, 0, magnitude.get_mpz_t());
        if (v < kWordsBelow) {
            sayWhole(out, v, w);
            return;
        }
    }
    sayWholeDigits(out, magnitude.get_str(10), use, w);
}

// A finite or infinite double or NaN. `keepPoint` says "দশমিক শূন্য" after a whole value, so
// that the words read back as a double.
void sayDouble(std::string& out, double d, WordsFor use, bool keepPoint, const SaidWords& w) {
    if (std::isnan(d)) {
        say(out, kUndefined);
        return;
    }
    if (std::signbit(d)) {
        say(out, w.minus);
        d = -d;
    }
    if (std::isinf(d)) {
        say(out, kInfinity);
        return;
    }
    const ShortestDigits shortest = shortestDigits(d);
    const std::string& digits = shortest.digits;
    const int exponent = shortest.exponent;

    const std::size_t wholeDigits = exponent >= 0 ? static_cast<std::size_t>(exponent) + 1 : 1;
    const std::size_t fractionDigits =
        exponent >= 0 ? (digits.size() > wholeDigits ? digits.size() - wholeDigits : 0)
                      : static_cast<std::size_t>(-exponent) - 1 + digits.size();
    if (use == WordsFor::Speech && wholeDigits + fractionDigits > kSpeechDigits) {
        // Too long to hear: the leading digits times a power of ten.
        say(out, w.units[static_cast<std::size_t>(digits[0] - '0')]);
        if (digits.size() > 1) {
            say(out, w.point);
            sayDigits(out, std::string_view(digits).substr(1), w);
        }
        say(out, w.times);
        say(out, w.units[10]);
        say(out, w.power);
        if (exponent < 0) {
            say(out, w.minus);
        }
        sayWhole(out, static_cast<std::uint64_t>(std::abs(exponent)), w);
        return;
    }
    std::string whole;
    std::string fraction;
    if (exponent >= 0) {
        whole = digits.substr(0, wholeDigits);
        whole.resize(wholeDigits, '0');
        if (digits.size() > wholeDigits) {
            fraction = digits.substr(wholeDigits);
        }
    } else {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent) - 1, '0') + digits;
    }
    sayWholeDigits(out, whole, use, w);
    if (!fraction.empty()) {
        say(out, w.point);
        sayDigits(out, fraction, w);
    } else if (keepPoint) {
        say(out, w.point);
        say(out, w.units[0]);
    }
}

} // namespace

std::string NumberWords(const Number& n, WordsFor use) {
    const SaidWords& w = saidWords();
    std::string out;
    out.reserve(256);
    switch (n.kind()) {
    case Number::Kind::Whole:
        sayWholeNumber(out, n.whole(), use, w);
        break;
    case Number::Kind::Double:
        sayDouble(out, n.real(), use, true, w);
        break;
    case Number::Kind::Complex:
        say(out, kRealPart);
        sayDouble(out, n.complex().re, use, false, w);
        out += ',';
        say(out, kImaginaryPart);
        sayDouble(out, n.complex().im, use, false, w);
        break;
    }
    return out;
}

} // namespace tarnivo
