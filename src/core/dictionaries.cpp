/*
 * Holds the Bengali vocabulary of spoken arithmetic and the tables that turn ASCII digits and
 * operators into their display forms. Number and quantity words are written out by hand, while the
 * operator tables are derived from kOperators, so a new operator word or glyph is entered there
 * and reaches both opdict and the replacement tables. The lookup functions scan their table from
 * the top and compare whole words byte by byte, without normalising, which is why alternative
 * spellings need rows of their own. The Rewriter in the conversions takes its patterns from
 * rep_dict and eng_rep_dict and relies on their row order.
 */
#include "dictionaries.h"

#include <algorithm>

namespace tarnivo {

// Rows by value; "\u0995\u09C1\u09A1\u09BC\u09BF" (20) follows "\u09AC\u09BF\u09B6" and
// "\u0986\u09B8\u09BF" (80) precedes "\u0986\u09B6\u09BF".
const std::array<NumberWord, 102> num_dict = {{
    {"\u09B6\u09C2\u09A8\u09CD\u09AF", 0},                          // শূন্য
    {"\u098F\u0995", 1},                                            // এক
    {"\u09A6\u09C1\u0987", 2},                                      // দুই
    {"\u09A4\u09BF\u09A8", 3},                                      // তিন
    {"\u099A\u09BE\u09B0", 4},                                      // চার
    {"\u09AA\u09BE\u0981\u099A", 5},                                // পাঁচ
    {"\u099B\u09AF\u09BC", 6},                                      // ছয়
    {"\u09B8\u09BE\u09A4", 7},                                      // সাত
    {"\u0986\u099F", 8},                                            // আট
    {"\u09A8\u09AF\u09BC", 9},                                      // নয়
    {"\u09A6\u09B6", 10},                                           // দশ
    {"\u098F\u0997\u09BE\u09B0\u09CB", 11},                         // এগারো
    {"\u09AC\u09BE\u09B0\u09CB", 12},                               // বারো
    {"\u09A4\u09C7\u09B0\u09CB", 13},                               // তেরো
    {"\u099A\u09CC\u09A6\u09CD\u09A6", 14},                         // চৌদ্দ
    {"\u09AA\u09A8\u09C7\u09B0\u09CB", 15},                         // পনেরো
    {"\u09B7\u09CB\u09B2", 16},                                     // ষোল
    {"\u09B8\u09A4\u09C7\u09B0\u09CB", 17},                         // সতেরো
    {"\u0986\u09A0\u09BE\u09B0\u09CB", 18},                         // আঠারো
    {"\u098A\u09A8\u09BF\u09B6", 19},                               // ঊনিশ
    {"\u09AC\u09BF\u09B6", 20},                                     // বিশ
    {"\u0995\u09C1\u09A1\u09BC\u09BF", 20},                         // কুড়ি
    {"\u098F\u0995\u09C1\u09B6", 21},                               // একুশ
    {"\u09AC\u09BE\u0987\u09B6", 22},                               // বাইশ
    {"\u09A4\u09C7\u0987\u09B6", 23},                               // তেইশ
    {"\u099A\u09AC\u09CD\u09AC\u09BF\u09B6", 24},                   // চব্বিশ
    {"\u09AA\u0981\u099A\u09BF\u09B6", 25},                         // পঁচিশ
    {"\u099B\u09BE\u09AC\u09CD\u09AC\u09BF\u09B6", 26},             // ছাব্বিশ
    {"\u09B8\u09BE\u09A4\u09BE\u09B6", 27},                         // সাতাশ
    {"\u0986\u099F\u09BE\u09B6", 28},                               // আটাশ
    {"\u098A\u09A8\u09A4\u09CD\u09B0\u09BF\u09B6", 29},             // ঊনত্রিশ
    {"\u09A4\u09CD\u09B0\u09BF\u09B6", 30},                         // ত্রিশ
    {"\u098F\u0995\u09A4\u09CD\u09B0\u09BF\u09B6", 31},             // একত্রিশ
    {"\u09AC\u09A4\u09CD\u09B0\u09BF\u09B6", 32},                   // বত্রিশ
    {"\u09A4\u09C7\u09A4\u09CD\u09B0\u09BF\u09B6", 33},             // তেত্রিশ
    {"\u099A\u09CC\u09A4\u09CD\u09B0\u09BF\u09B6", 34},             // চৌত্রিশ
    {"\u09AA\u0981\u09AF\u09BC\u09A4\u09CD\u09B0\u09BF\u09B6", 35}, // পঁয়ত্রিশ
    {"\u099B\u09A4\u09CD\u09B0\u09BF\u09B6", 36},                   // ছত্রিশ
    {"\u09B8\u09BE\u0981\u0987\u09A4\u09CD\u09B0\u09BF\u09B6", 37}, // সাঁইত্রিশ
    {"\u0986\u099F\u09A4\u09CD\u09B0\u09BF\u09B6", 38},             // আটত্রিশ
    {"\u098A\u09A8\u099A\u09B2\u09CD\u09B2\u09BF\u09B6", 39},       // ঊনচল্লিশ
    {"\u099A\u09B2\u09CD\u09B2\u09BF\u09B6", 40},                   // চল্লিশ
    {"\u098F\u0995\u099A\u09B2\u09CD\u09B2\u09BF\u09B6", 41},       // একচল্লিশ
    {"\u09AC\u09BF\u09AF\u09BC\u09BE\u09B2\u09CD\u09B2\u09BF\u09B6", 42}, // বিয়াল্লিশ
    {"\u09A4\u09C7\u09A4\u09BE\u09B2\u09CD\u09B2\u09BF\u09B6", 43}, // তেতাল্লিশ
    {"\u099A\u09C1\u09AF\u09BC\u09BE\u09B2\u09CD\u09B2\u09BF\u09B6", 44}, // চুয়াল্লিশ
    {"\u09AA\u0981\u09AF\u09BC\u09A4\u09BE\u09B2\u09CD\u09B2\u09BF\u09B6", 45}, // পঁয়তাল্লিশ
    {"\u099B\u09C7\u099A\u09B2\u09CD\u09B2\u09BF\u09B6", 46},       // ছেচল্লিশ
    {"\u09B8\u09BE\u09A4\u099A\u09B2\u09CD\u09B2\u09BF\u09B6", 47}, // সাতচল্লিশ
    {"\u0986\u099F\u099A\u09B2\u09CD\u09B2\u09BF\u09B6", 48},       // আটচল্লিশ
    {"\u098A\u09A8\u09AA\u099E\u09CD\u099A\u09BE\u09B6", 49},       // ঊনপঞ্চাশ
    {"\u09AA\u099E\u09CD\u099A\u09BE\u09B6", 50},                   // পঞ্চাশ
    {"\u098F\u0995\u09BE\u09A8\u09CD\u09A8", 51},                   // একান্ন
    {"\u09AC\u09BE\u09AF\u09BC\u09BE\u09A8\u09CD\u09A8", 52},       // বায়ান্ন
    {"\u09A4\u09BF\u09AA\u09CD\u09AA\u09BE\u09A8\u09CD\u09A8", 53}, // তিপ্পান্ন
    {"\u099A\u09C1\u09AF\u09BC\u09BE\u09A8\u09CD\u09A8", 54},       // চুয়ান্ন
    {"\u09AA\u099E\u09CD\u099A\u09BE\u09A8\u09CD\u09A8", 55},       // পঞ্চান্ন
    {"\u099B\u09BE\u09AA\u09CD\u09AA\u09BE\u09A8\u09CD\u09A8", 56}, // ছাপ্পান্ন
    {"\u09B8\u09BE\u09A4\u09BE\u09A8\u09CD\u09A8", 57},             // সাতান্ন
    {"\u0986\u099F\u09BE\u09A8\u09CD\u09A8", 58},                   // আটান্ন
    {"\u098A\u09A8\u09B7\u09BE\u099F", 59},                         // ঊনষাট
    {"\u09B7\u09BE\u099F", 60},                                     // ষাট
    {"\u098F\u0995\u09B7\u099F\u09CD\u099F\u09BF", 61},             // একষট্টি
    {"\u09AC\u09BE\u09B7\u099F\u09CD\u099F\u09BF", 62},             // বাষট্টি
    {"\u09A4\u09C7\u09B7\u099F\u09CD\u099F\u09BF", 63},             // তেষট্টি
    {"\u099A\u09CC\u09B7\u099F\u09CD\u099F\u09BF", 64},             // চৌষট্টি
    {"\u09AA\u0981\u09AF\u09BC\u09B7\u099F\u09CD\u099F\u09BF", 65}, // পঁয়ষট্টি
    {"\u099B\u09C7\u09B7\u099F\u09CD\u099F\u09BF", 66},             // ছেষট্টি
    {"\u09B8\u09BE\u09A4\u09B7\u099F\u09CD\u099F\u09BF", 67},       // সাতষট্টি
    {"\u0986\u099F\u09B7\u099F\u09CD\u099F\u09BF", 68},             // আটষট্টি
    {"\u098A\u09A8\u09B8\u09A4\u09CD\u09A4\u09B0", 69},             // ঊনসত্তর
    {"\u09B8\u09A4\u09CD\u09A4\u09B0", 70},                         // সত্তর
    {"\u098F\u0995\u09BE\u09A4\u09CD\u09A4\u09B0", 71},             // একাত্তর
    {"\u09AC\u09BE\u09B9\u09BE\u09A4\u09CD\u09A4\u09B0", 72},       // বাহাত্তর
    {"\u09A4\u09BF\u09AF\u09BC\u09BE\u09A4\u09CD\u09A4\u09B0", 73}, // তিয়াত্তর
    {"\u099A\u09C1\u09AF\u09BC\u09BE\u09A4\u09CD\u09A4\u09B0", 74}, // চুয়াত্তর
    {"\u09AA\u0981\u099A\u09BE\u09A4\u09CD\u09A4\u09B0", 75},       // পঁচাত্তর
    {"\u099B\u09BF\u09AF\u09BC\u09BE\u09A4\u09CD\u09A4\u09B0", 76}, // ছিয়াত্তর
    {"\u09B8\u09BE\u09A4\u09BE\u09A4\u09CD\u09A4\u09B0", 77},       // সাতাত্তর
    {"\u0986\u099F\u09BE\u09A4\u09CD\u09A4\u09B0", 78},             // আটাত্তর
    {"\u098A\u09A8\u0986\u09B6\u09BF", 79},                         // ঊনআশি
    {"\u0986\u09B8\u09BF", 80},                                     // আসি
    {"\u0986\u09B6\u09BF", 80},                                     // আশি
    {"\u098F\u0995\u09BE\u09B6\u09BF", 81},                         // একাশি
    {"\u09AC\u09BF\u09B0\u09BE\u09B6\u09BF", 82},                   // বিরাশি
    {"\u09A4\u09BF\u09B0\u09BE\u09B6\u09BF", 83},                   // তিরাশি
    {"\u099A\u09C1\u09B0\u09BE\u09B6\u09BF", 84},                   // চুরাশি
    {"\u09AA\u0981\u099A\u09BE\u09B6\u09BF", 85},                   // পঁচাশি
    {"\u099B\u09BF\u09AF\u09BC\u09BE\u09B6\u09BF", 86},             // ছিয়াশি
    {"\u09B8\u09BE\u09A4\u09BE\u09B6\u09BF", 87},                   // সাতাশি
    {"\u0986\u099F\u09BE\u09B6\u09BF", 88},                         // আটাশি
    {"\u098A\u09A8\u09A8\u09AC\u09CD\u09AC\u0987", 89},             // ঊননব্বই
    {"\u09A8\u09AC\u09CD\u09AC\u0987", 90},                         // নব্বই
    {"\u098F\u0995\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 91},       // একানব্বই
    {"\u09AC\u09BF\u09B0\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 92}, // বিরানব্বই
    {"\u09A4\u09BF\u09B0\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 93}, // তিরানব্বই
    {"\u099A\u09C1\u09B0\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 94}, // চুরানব্বই
    {"\u09AA\u0981\u099A\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 95}, // পঁচানব্বই
    {"\u099B\u09BF\u09AF\u09BC\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 96}, // ছিয়ানব্বই
    {"\u09B8\u09BE\u09A4\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 97}, // সাতানব্বই
    {"\u0986\u099F\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 98},       // আটানব্বই
    {"\u09A8\u09BF\u09B0\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 99}, // নিরানব্বই
}};

// Each word twice: RRA as U+09DC and as U+09A1 U+09BC; YYA as U+09DF and as U+09AF U+09BC.
const std::array<QuantityWord, 9> quantity_words = {{
    {"\u09A6\u09C7\u09DC", 6, false}, // দেড়: one and a half
    {"\u09A6\u09C7\u09A1\u09BC", 6, false},
    {"\u0986\u09DC\u09BE\u0987", 10, false}, // আড়াই: two and a half
    {"\u0986\u09A1\u09BC\u09BE\u0987", 10, false},
    {"\u09B8\u09BE\u09DC\u09C7", 2, true}, // সাড়ে N: N and a half
    {"\u09B8\u09BE\u09A1\u09BC\u09C7", 2, true},
    {"\u09B8\u09CB\u09DF\u09BE", 1, true}, // সোয়া N: N and a quarter
    {"\u09B8\u09CB\u09AF\u09BC\u09BE", 1, true},
    {"\u09AA\u09CC\u09A8\u09C7", -1, true}, // পৌনে N: a quarter less than N
}};

// Flattens kOperators into one row per spoken word, so an operator with three words fills three
// rows that share its symbol. The array is sized by kOperatorWordCount, which must equal the total
// number of words: a smaller count would make k run past the end, a larger one would leave empty
// rows that an empty word would match.
const std::array<OperatorWord, kOperatorWordCount> opdict = [] {
    std::array<OperatorWord, kOperatorWordCount> rows{};
    std::size_t k = 0;
    for (const auto& op : kOperators) {
        for (const auto word : op.words) {
            rows[k++] = {word, op.symbol};
        }
    }
    return rows;
}();

namespace {

// The operators shown otherwise than written, a longer symbol before any shorter one it
// holds: two asterisks become one "^", never two "\u00D7".
constexpr std::array<Replacement, kOperatorGlyphCount> glyphRows() {
    // The size must equal the number of operators with a glyph. A surplus row would stay empty,
    // and Rewriter reads the first byte of every pattern it is given.
    std::array<Replacement, kOperatorGlyphCount> rows{};
    std::size_t longest = 0;
    for (const auto& op : kOperators) {
        longest = std::max(longest, op.symbol.size());
    }
    std::size_t k = 0;
    // One pass over the operators per symbol length, from the longest down. "sqrt" is placed at
    // length 4, "**" at length 2, then "*" and "/" at length 1. Operators of equal length keep
    // their order from kOperators, which does no harm, since two different symbols of the same
    // length cannot match at one place.
    for (std::size_t length = longest; length > 0; --length) {
        for (const auto& op : kOperators) {
            // An empty glyph marks an operator displayed exactly as it is written; it needs no
            // replacement, and its empty text could not serve as a pattern in the reverse
            // direction.
            if (!op.glyph.empty() && op.symbol.size() == length) {
                rows[k++] = {op.symbol, op.glyph};
            }
        }
    }
    return rows;
}

// ASCII text first, display text second, the order Replacement is filled in throughout. Bengali
// digits are consecutive code points from U+09E6, so 7 is U+09E6 + 7 = U+09ED. Each takes three
// bytes in UTF-8, so converted text grows.
constexpr Replacement kDigitRows[] = {
    {"0", "\u09E6"}, {"1", "\u09E7"}, {"2", "\u09E8"}, {"3", "\u09E9"}, {"4", "\u09EA"},
    {"5", "\u09EB"}, {"6", "\u09EC"}, {"7", "\u09ED"}, {"8", "\u09EE"}, {"9", "\u09EF"},
};

} // namespace

// The ten digit rows come first and the glyph rows fill the rest, starting at index 10. Only the
// order among the glyph rows matters, because no operator symbol begins with a digit.
// BengalizeNumber reads this table from ASCII to display and EnglizeNumber reads it backwards, so
// an edited row changes both directions and each display text must stay unique.
const std::array<Replacement, std::size(kDigitRows) + kOperatorGlyphCount> rep_dict = [] {
    std::array<Replacement, std::size(kDigitRows) + kOperatorGlyphCount> rows{};
    std::copy(std::begin(kDigitRows), std::end(kDigitRows), rows.begin());
    const auto glyphs = glyphRows();
    std::copy(glyphs.begin(), glyphs.end(), rows.begin() + std::size(kDigitRows));
    return rows;
}();

// The glyph rows alone, for English display: "2**3" becomes "2^3" with its digits untouched. It
// has no reverse reader of its own; EnglizeNumber undoes these glyphs through rep_dict, which
// holds the same rows.
const std::array<Replacement, kOperatorGlyphCount> eng_rep_dict = glyphRows();

// The one-letter form is the beginning of the other two and also of the word for zero, so these
// entries suit whole-word comparison and not a prefix search.
const std::array<std::string_view, 3> hundred_words = {
    "\u09B6\u09A4", // শত
    "\u09B6",       // শ
    "\u09B6\u09CB", // শো
};
// Two separate words for 1,000, not two spellings of one.
const std::array<std::string_view, 2> thousand_words = {
    "\u09B9\u09BE\u099C\u09BE\u09B0", // হাজার
    "\u09B8\u09B9\u09B8\u09CD\u09B0", // সহস্র
};
// Spellings of lakh, 100,000. The last ends in an unaspirated consonant, and the middle one has a
// conjunct instead of the long vowel.
const std::array<std::string_view, 3> lakh_words = {
    "\u09B2\u09BE\u0996",       // লাখ
    "\u09B2\u0995\u09CD\u09B7", // লক্ষ
    "\u09B2\u09BE\u0995",       // লাক
};
// Spellings of crore, 10,000,000, that is, a hundred lakh. They differ only in the vowel after the
// first consonant: O, U or none written.
const std::array<std::string_view, 3> crore_words = {
    "\u0995\u09CB\u099F\u09BF", // কোটি
    "\u0995\u09C1\u099F\u09BF", // কুটি
    "\u0995\u099F\u09BF",       // কটি
};
// "\u09AA\u09DF..." is written with the single code point YYA; the YA+NUKTA spelling is not a
// decimal word.
const std::array<std::string_view, 3> decimal_words = {
    "\u09A6\u09B6\u09AE\u09BF\u0995",       // দশমিক
    "\u09A6\u09B6\u09CB\u09AE\u09BF\u0995", // দশোমিক
    "\u09AA\u09DF\u09C7\u09A8\u09CD\u099F", // পয়েন্ট
};
// The word for "answer". It has a single spelling here, hence a plain view where its neighbours
// are arrays.
const std::string_view answer_word = "\u0989\u09A4\u09CD\u09A4\u09B0"; // উত্তর
// Two words for a root, the Bengali one and the borrowed English "root", each with the long and
// the short U sign, which sound alike and are easily exchanged in writing.
const std::array<std::string_view, 4> root_words = {
    "\u09AE\u09C2\u09B2", // মূল
    "\u09AE\u09C1\u09B2", // মুল
    "\u09B0\u09C1\u099F", // রুট
    "\u09B0\u09C2\u099F", // রূট
};

// Each value from 0 to 99 has a word of its own in num_dict, so nothing is put together from tens
// and units; 20 and 80 have two. The result is optional because 0 is a real value: the word for
// zero gives 0, an unknown word gives nothing. Bytes must agree exactly: six is stored with YA
// plus NUKTA, and the same word typed with the single code point YYA is not found.
std::optional<int> numberWordValue(std::string_view word) {
    for (const auto& row : num_dict) {
        if (row.word == word) {
            return row.value;
        }
    }
    return std::nullopt;
}

// Returns a copy of the row and leaves the sum to the caller. Amounts are in quarters, and the
// flag tells whether a number must follow. The word for one and a half stands alone as 6/4 = 1.5;
// with a following 3, the "and a half" word means 3 + 2/4 = 3.5; before 4, the "quarter less" word
// means 4 - 1/4 = 3.75.
std::optional<QuantityWord> quantityWord(std::string_view word) {
    for (const auto& row : quantity_words) {
        if (row.word == word) {
            return row;
        }
    }
    return std::nullopt;
}

// Gives the ASCII symbol for a spoken operator word, not its display glyph. The first match wins,
// so a word listed under two operators would take the one that comes earlier in kOperators. The
// returned view borrows the table's text and owns nothing.
std::optional<std::string_view> operatorText(std::string_view word) {
    for (const auto& row : opdict) {
        if (row.word == word) {
            return row.op;
        }
    }
    return std::nullopt;
}

} // namespace tarnivo
