// A value said in Bengali words, with the translator's own vocabulary, so that the words of a
// value read back to that value: "বারো কোটি চৌত্রিশ লাখ ছাপ্পান্ন হাজার সাতশ ঊননব্বই".
#pragma once

#include "number.h"

#include <string>

namespace tarnivo {

enum class WordsFor {
    // Every digit is said: the words read back through SpeechToExp.
    Reading,
    // For the voice: a whole number of more than 40 digits is said as its count of digits, and
    // a double that long as its leading digits and a power of ten.
    Speech,
};

// Whole numbers below 10^14 in Indian grouping (lakh, crore; a count of crores above 99 said
// in words itself: একশ কোটি), longer ones digit by digit. A double as its whole part, "দশমিক" and
// each digit of its shortest round-trip fraction ("তিন দশমিক শূন্য" for 3.0, so it stays a double).
// "মাইনাস" before a negative value. Infinity, NaN and complex values get short true words
// (the two parts of a complex value) that are not meant to be read back.
std::string NumberWords(const Number& n, WordsFor use = WordsFor::Reading);

} // namespace tarnivo
