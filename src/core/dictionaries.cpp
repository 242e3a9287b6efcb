#include "dictionaries.h"

#include "unicode.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <unordered_map>

namespace tarnivo {

namespace {

constexpr WordRow number(std::string_view word, int value) {
    return {word, WordClass::Number, value};
}
constexpr WordRow hundredsOnly(std::string_view word, int value) {
    return {word, WordClass::HundredsOnly, value};
}
constexpr WordRow quantity(std::string_view word, int quarters) {
    return {word, WordClass::Quantity, quarters};
}
constexpr WordRow quantityBefore(std::string_view word, int quarters) {
    return {word, WordClass::QuantityBefore, quarters};
}
constexpr WordRow scale(std::string_view word, int zeros) {
    return {word, WordClass::Scale, zeros};
}
constexpr WordRow word(std::string_view word, WordClass kind) {
    return {word, kind};
}
constexpr WordRow filler(std::string_view word) {
    return {word, WordClass::Filler};
}
constexpr WordRow verb(std::string_view word) {
    return {word, WordClass::Verb};
}
constexpr WordRow unit(std::string_view word) {
    return {word, WordClass::Unit};
}
constexpr WordRow tens(std::string_view word, int value) {
    return {word, WordClass::NumberTens, value};
}
constexpr WordRow counting(std::string_view word, int times) {
    return {word, WordClass::Counting, times};
}
constexpr WordRow says(std::string_view word, const Operator* op) {
    return {word, WordClass::Operator, 0, op};
}
constexpr WordRow form(std::string_view word, FormWord form) {
    return {word, WordClass::Form, 0, nullptr, form};
}
constexpr WordRow resultOf(std::string_view word, const Operator* op) {
    return {word, WordClass::Form, 0, op, FormWord::ResultOf};
}
// A form that does one thing to the number before it: the number, `op`, then the operand
// value / denominator.
constexpr WordRow onNumber(std::string_view word, const Operator* op, int value,
                           int denominator = 1) {
    return {word, WordClass::Form, value, op, FormWord::OnNumber, denominator};
}
// A form that does one thing to the number said after it: that number, `op`, then value /
// denominator (শতকরা দশ is 10 / 100).
constexpr WordRow before(std::string_view word, const Operator* op, int value,
                         int denominator = 1) {
    return {word, WordClass::Form, value, op, FormWord::Before, denominator};
}
constexpr WordRow moreLess(std::string_view word, const Operator* op) {
    return {word, WordClass::Form, 0, op, FormWord::MoreLess};
}
constexpr WordRow ending(std::string_view word, Case role) {
    return {word, WordClass::Ending, 0, nullptr, FormWord::None, 1, role};
}

// Rows by value; "\u0995\u09C1\u09A1\u09BC\u09BF" (20) follows "\u09AC\u09BF\u09B6" and
// "\u0986\u09B8\u09BF" (80) precedes "\u0986\u09B6\u09BF".
constexpr WordRow kNumberWords[] = {
    number("\u09B6\u09C2\u09A8\u09CD\u09AF", 0),                          // শূন্য
    number("\u098F\u0995", 1),                                            // এক
    number("\u09A6\u09C1\u0987", 2),                                      // দুই
    number("\u09A4\u09BF\u09A8", 3),                                      // তিন
    number("\u099A\u09BE\u09B0", 4),                                      // চার
    number("\u09AA\u09BE\u0981\u099A", 5),                                // পাঁচ
    number("\u099B\u09AF\u09BC", 6),                                      // ছয়
    number("\u09B8\u09BE\u09A4", 7),                                      // সাত
    number("\u0986\u099F", 8),                                            // আট
    number("\u09A8\u09AF\u09BC", 9),                                      // নয়
    number("\u09A6\u09B6", 10),                                           // দশ
    number("\u098F\u0997\u09BE\u09B0\u09CB", 11),                         // এগারো
    number("\u09AC\u09BE\u09B0\u09CB", 12),                               // বারো
    number("\u09A4\u09C7\u09B0\u09CB", 13),                               // তেরো
    number("\u099A\u09CC\u09A6\u09CD\u09A6", 14),                         // চৌদ্দ
    number("\u09AA\u09A8\u09C7\u09B0\u09CB", 15),                         // পনেরো
    number("\u09B7\u09CB\u09B2", 16),                                     // ষোল
    number("\u09B8\u09A4\u09C7\u09B0\u09CB", 17),                         // সতেরো
    number("\u0986\u09A0\u09BE\u09B0\u09CB", 18),                         // আঠারো
    number("\u098A\u09A8\u09BF\u09B6", 19),                               // ঊনিশ
    number("\u09AC\u09BF\u09B6", 20),                                     // বিশ
    number("\u0995\u09C1\u09A1\u09BC\u09BF", 20),                         // কুড়ি
    number("\u098F\u0995\u09C1\u09B6", 21),                               // একুশ
    number("\u09AC\u09BE\u0987\u09B6", 22),                               // বাইশ
    number("\u09A4\u09C7\u0987\u09B6", 23),                               // তেইশ
    number("\u099A\u09AC\u09CD\u09AC\u09BF\u09B6", 24),                   // চব্বিশ
    number("\u09AA\u0981\u099A\u09BF\u09B6", 25),                         // পঁচিশ
    number("\u099B\u09BE\u09AC\u09CD\u09AC\u09BF\u09B6", 26),             // ছাব্বিশ
    number("\u09B8\u09BE\u09A4\u09BE\u09B6", 27),                         // সাতাশ
    number("\u0986\u099F\u09BE\u09B6", 28),                               // আটাশ
    number("\u098A\u09A8\u09A4\u09CD\u09B0\u09BF\u09B6", 29),             // ঊনত্রিশ
    number("\u09A4\u09CD\u09B0\u09BF\u09B6", 30),                         // ত্রিশ
    number("\u098F\u0995\u09A4\u09CD\u09B0\u09BF\u09B6", 31),             // একত্রিশ
    number("\u09AC\u09A4\u09CD\u09B0\u09BF\u09B6", 32),                   // বত্রিশ
    number("\u09A4\u09C7\u09A4\u09CD\u09B0\u09BF\u09B6", 33),             // তেত্রিশ
    number("\u099A\u09CC\u09A4\u09CD\u09B0\u09BF\u09B6", 34),             // চৌত্রিশ
    number("\u09AA\u0981\u09AF\u09BC\u09A4\u09CD\u09B0\u09BF\u09B6", 35), // পঁয়ত্রিশ
    number("\u099B\u09A4\u09CD\u09B0\u09BF\u09B6", 36),                   // ছত্রিশ
    number("\u09B8\u09BE\u0981\u0987\u09A4\u09CD\u09B0\u09BF\u09B6", 37), // সাঁইত্রিশ
    number("\u0986\u099F\u09A4\u09CD\u09B0\u09BF\u09B6", 38),             // আটত্রিশ
    number("\u098A\u09A8\u099A\u09B2\u09CD\u09B2\u09BF\u09B6", 39), // ঊনচল্লিশ
    number("\u099A\u09B2\u09CD\u09B2\u09BF\u09B6", 40),             // চল্লিশ
    number("\u098F\u0995\u099A\u09B2\u09CD\u09B2\u09BF\u09B6", 41), // একচল্লিশ
    number("\u09AC\u09BF\u09AF\u09BC\u09BE\u09B2\u09CD\u09B2\u09BF\u09B6", 42), // বিয়াল্লিশ
    number("\u09A4\u09C7\u09A4\u09BE\u09B2\u09CD\u09B2\u09BF\u09B6", 43), // তেতাল্লিশ
    number("\u099A\u09C1\u09AF\u09BC\u09BE\u09B2\u09CD\u09B2\u09BF\u09B6", 44), // চুয়াল্লিশ
    number("\u09AA\u0981\u09AF\u09BC\u09A4\u09BE\u09B2\u09CD\u09B2\u09BF\u09B6", 45), // পঁয়তাল্লিশ
    number("\u099B\u09C7\u099A\u09B2\u09CD\u09B2\u09BF\u09B6", 46), // ছেচল্লিশ
    number("\u09B8\u09BE\u09A4\u099A\u09B2\u09CD\u09B2\u09BF\u09B6", 47), // সাতচল্লিশ
    number("\u0986\u099F\u099A\u09B2\u09CD\u09B2\u09BF\u09B6", 48), // আটচল্লিশ
    number("\u098A\u09A8\u09AA\u099E\u09CD\u099A\u09BE\u09B6", 49), // ঊনপঞ্চাশ
    number("\u09AA\u099E\u09CD\u099A\u09BE\u09B6", 50),             // পঞ্চাশ
    number("\u098F\u0995\u09BE\u09A8\u09CD\u09A8", 51),             // একান্ন
    number("\u09AC\u09BE\u09AF\u09BC\u09BE\u09A8\u09CD\u09A8", 52), // বায়ান্ন
    number("\u09A4\u09BF\u09AA\u09CD\u09AA\u09BE\u09A8\u09CD\u09A8", 53), // তিপ্পান্ন
    number("\u099A\u09C1\u09AF\u09BC\u09BE\u09A8\u09CD\u09A8", 54), // চুয়ান্ন
    number("\u09AA\u099E\u09CD\u099A\u09BE\u09A8\u09CD\u09A8", 55), // পঞ্চান্ন
    number("\u099B\u09BE\u09AA\u09CD\u09AA\u09BE\u09A8\u09CD\u09A8", 56), // ছাপ্পান্ন
    number("\u09B8\u09BE\u09A4\u09BE\u09A8\u09CD\u09A8", 57),             // সাতান্ন
    number("\u0986\u099F\u09BE\u09A8\u09CD\u09A8", 58),                   // আটান্ন
    number("\u098A\u09A8\u09B7\u09BE\u099F", 59),                         // ঊনষাট
    number("\u09B7\u09BE\u099F", 60),                                     // ষাট
    number("\u098F\u0995\u09B7\u099F\u09CD\u099F\u09BF", 61),             // একষট্টি
    number("\u09AC\u09BE\u09B7\u099F\u09CD\u099F\u09BF", 62),             // বাষট্টি
    number("\u09A4\u09C7\u09B7\u099F\u09CD\u099F\u09BF", 63),             // তেষট্টি
    number("\u099A\u09CC\u09B7\u099F\u09CD\u099F\u09BF", 64),             // চৌষট্টি
    number("\u09AA\u0981\u09AF\u09BC\u09B7\u099F\u09CD\u099F\u09BF", 65), // পঁয়ষট্টি
    number("\u099B\u09C7\u09B7\u099F\u09CD\u099F\u09BF", 66),             // ছেষট্টি
    number("\u09B8\u09BE\u09A4\u09B7\u099F\u09CD\u099F\u09BF", 67), // সাতষট্টি
    number("\u0986\u099F\u09B7\u099F\u09CD\u099F\u09BF", 68),       // আটষট্টি
    number("\u098A\u09A8\u09B8\u09A4\u09CD\u09A4\u09B0", 69),       // ঊনসত্তর
    number("\u09B8\u09A4\u09CD\u09A4\u09B0", 70),                   // সত্তর
    number("\u098F\u0995\u09BE\u09A4\u09CD\u09A4\u09B0", 71),       // একাত্তর
    number("\u09AC\u09BE\u09B9\u09BE\u09A4\u09CD\u09A4\u09B0", 72), // বাহাত্তর
    number("\u09A4\u09BF\u09AF\u09BC\u09BE\u09A4\u09CD\u09A4\u09B0", 73), // তিয়াত্তর
    number("\u099A\u09C1\u09AF\u09BC\u09BE\u09A4\u09CD\u09A4\u09B0", 74), // চুয়াত্তর
    number("\u09AA\u0981\u099A\u09BE\u09A4\u09CD\u09A4\u09B0", 75), // পঁচাত্তর
    number("\u099B\u09BF\u09AF\u09BC\u09BE\u09A4\u09CD\u09A4\u09B0", 76), // ছিয়াত্তর
    number("\u09B8\u09BE\u09A4\u09BE\u09A4\u09CD\u09A4\u09B0", 77), // সাতাত্তর
    number("\u0986\u099F\u09BE\u09A4\u09CD\u09A4\u09B0", 78),       // আটাত্তর
    number("\u098A\u09A8\u0986\u09B6\u09BF", 79),                   // ঊনআশি
    number("\u0986\u09B8\u09BF", 80),                               // আসি
    number("\u0986\u09B6\u09BF", 80),                               // আশি
    number("\u098F\u0995\u09BE\u09B6\u09BF", 81),                   // একাশি
    number("\u09AC\u09BF\u09B0\u09BE\u09B6\u09BF", 82),             // বিরাশি
    number("\u09A4\u09BF\u09B0\u09BE\u09B6\u09BF", 83),             // তিরাশি
    number("\u099A\u09C1\u09B0\u09BE\u09B6\u09BF", 84),             // চুরাশি
    number("\u09AA\u0981\u099A\u09BE\u09B6\u09BF", 85),             // পঁচাশি
    number("\u099B\u09BF\u09AF\u09BC\u09BE\u09B6\u09BF", 86),       // ছিয়াশি
    number("\u09B8\u09BE\u09A4\u09BE\u09B6\u09BF", 87),             // সাতাশি
    number("\u0986\u099F\u09BE\u09B6\u09BF", 88),                   // আটাশি
    number("\u098A\u09A8\u09A8\u09AC\u09CD\u09AC\u0987", 89),       // ঊননব্বই
    number("\u09A8\u09AC\u09CD\u09AC\u0987", 90),                   // নব্বই
    number("\u098F\u0995\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 91), // একানব্বই
    number("\u09AC\u09BF\u09B0\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 92), // বিরানব্বই
    number("\u09A4\u09BF\u09B0\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 93), // তিরানব্বই
    number("\u099A\u09C1\u09B0\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 94), // চুরানব্বই
    number("\u09AA\u0981\u099A\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 95), // পঁচানব্বই
    number("\u099B\u09BF\u09AF\u09BC\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 96), // ছিয়ানব্বই
    number("\u09B8\u09BE\u09A4\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 97), // সাতানব্বই
    number("\u0986\u099F\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 98), // আটানব্বই
    number("\u09A8\u09BF\u09B0\u09BE\u09A8\u09AC\u09CD\u09AC\u0987", 99), // নিরানব্বই
};

// Spellings of the numbers besides those above: the colloquial and older ones in common use,
// and the forms a recogniser or a keyboard writes (উন- for ঊন-, no candrabindu).
constexpr WordRow kNumberSpellings[] = {
    number("শুন্য", 0),
    number("শূণ্য", 0),
    number("শুণ্য", 0),
    number("জিরো", 0),
    number("দু", 2),
    number("পাচ", 5),
    number("ছ", 6),
    number("এগার", 11),
    number("তের", 13),
    number("চোদ্দ", 14),
    number("চৌদ্দো", 14),
    number("চোদ্দো", 14),
    number("পনের", 15),
    number("পনরো", 15),
    number("ষোলো", 16),
    number("ষোলও", 16),
    number("সতের", 17),
    number("আঠার", 18),
    number("আঠেরো", 18),
    number("উনিশ", 19),
    number("উনিস", 19),
    number("পচিশ", 25),
    number("আঠাশ", 28),
    number("উনত্রিশ", 29),
    number("উনতিরিশ", 29),
    number("ঊনতিরিশ", 29),
    number("তিরিশ", 30),
    number("একতিরিশ", 31),
    number("বত্তিরিশ", 32),
    number("তেতিরিশ", 33),
    number("চৌতিরিশ", 34),
    number("চোত্রিশ", 34),
    number("পঁয়তিরিশ", 35),
    number("পয়ত্রিশ", 35),
    number("ছত্তিরিশ", 36),
    number("সাঁইতিরিশ", 37),
    number("সাইত্রিশ", 37),
    number("আটতিরিশ", 38),
    number("উনচল্লিশ", 39),
    number("বেয়াল্লিশ", 42),
    number("পয়তাল্লিশ", 45),
    number("উনপঞ্চাশ", 49),
    number("বাহান্ন", 52),
    number("তেপ্পান্ন", 53),
    number("উনষাট", 59),
    number("পয়ষট্টি", 65),
    number("উনসত্তর", 69),
    number("সত্তুর", 70),
    number("একাত্তুর", 71),
    number("বাহাত্তুর", 72),
    number("তেহাত্তর", 73),
    number("তিয়াত্তুর", 73),
    number("পচাত্তর", 75),
    number("উনআশি", 79),
    number("উনাশি", 79),
    number("ঊনাশি", 79),
    number("পচাশি", 85),
    number("উননব্বই", 89),
    number("ঊননব্বুই", 89),
    number("নব্বুই", 90),
    number("একানব্বুই", 91),
    number("পচানব্বই", 95),
    number("নিরানব্বুই", 99),
    // The spellings of number-to-words libraries (ঈ for ই in the eighties, চৌঁ-, ছি-).
    number("চৌঁতিরিশ", 34),
    number("চৌঁত্রিশ", 34),
    number("ছিষট্টি", 66),
    number("ঊনআশী", 79),
    number("উনআশী", 79),
    number("আশী", 80),
    number("একাশী", 81),
    number("বিরাশী", 82),
    number("তিরাশী", 83),
    number("চুরাশী", 84),
    number("পঁচাশী", 85),
    number("ছিয়াশী", 86),
    number("সাতাশী", 87),
    number("আটাশী", 88),
    number("তেয়াত্তর", 73),
    // English number words as said in Bangladesh, in Bengali script; টোয়েন্টি ফাইভ is 25.
    number("ওয়ান", 1),
    number("টু", 2),
    number("থ্রি", 3),
    number("ফোর", 4),
    number("ফাইভ", 5),
    number("সিক্স", 6),
    number("সেভেন", 7),
    number("এইট", 8),
    number("নাইন", 9),
    number("টেন", 10),
    number("ইলেভেন", 11),
    number("টুয়েলভ", 12),
    number("টোয়েলভ", 12),
    number("থার্টিন", 13),
    number("ফোরটিন", 14),
    number("ফোর্টিন", 14),
    number("ফিফটিন", 15),
    number("সিক্সটিন", 16),
    number("সেভেনটিন", 17),
    number("এইটিন", 18),
    number("নাইনটিন", 19),
    tens("টোয়েন্টি", 20),
    tens("টুয়েন্টি", 20),
    tens("থার্টি", 30),
    tens("ফোর্টি", 40),
    tens("ফরটি", 40),
    tens("ফিফটি", 50),
    tens("সিক্সটি", 60),
    tens("সেভেনটি", 70),
    tens("এইটি", 80),
    tens("নাইনটি", 90),
    // Number parts that are only said joined with a word for hundred: ন'শো is 900.
    hundredsOnly("ন", 9),
};

// দেড় and আড়াই are numbers of their own; সাড়ে, সোয়া and পৌনে are spoken before a number
// (or a scale word, standing for one of it) and add to it. In quarters, so that every value is
// exact: দেড় is 6 (1.5), সোয়া adds 1 (a quarter), পৌনে adds -1.
constexpr WordRow kQuantityWords[] = {
    quantity("\u09A6\u09C7\u09A1\u09BC", 6),             // দেড়: one and a half
    quantity("\u0986\u09A1\u09BC\u09BE\u0987", 10),      // আড়াই: two and a half
    quantityBefore("\u09B8\u09BE\u09A1\u09BC\u09C7", 2), // সাড়ে N: N and a half
    quantityBefore("\u09B8\u09CB\u09AF\u09BC\u09BE", 1), // সোয়া N: N and a quarter
    quantityBefore("\u09AA\u09CC\u09A8\u09C7", -1),      // পৌনে N: a quarter less
    quantity("আধা", 2),                                  // half: আধা কেজি
    quantityBefore("\u09AA\u09CB\u09A8\u09C7", -1),      // পোনে, the libraries' spelling
};

// The words for hundred are also the suffixes of the joined hundreds (পাঁচশো).
constexpr WordRow kHundredWords[] = {
    scale("\u09B6\u09A4", 2), // শত
    scale("\u09B6", 2),       // শ
    scale("\u09B6\u09CB", 2), // শো
};

constexpr WordRow kScaleAndKeywords[] = {
    scale("\u09B9\u09BE\u099C\u09BE\u09B0", 3),                         // হাজার
    scale("\u09B8\u09B9\u09B8\u09CD\u09B0", 3),                         // সহস্র
    scale("\u09B2\u09BE\u0996", 5),                                     // লাখ
    scale("\u09B2\u0995\u09CD\u09B7", 5),                               // লক্ষ
    scale("\u09B2\u09BE\u0995", 5),                                     // লাক
    scale("\u0995\u09CB\u099F\u09BF", 7),                               // কোটি
    scale("\u0995\u09C1\u099F\u09BF", 7),                               // কুটি
    scale("\u0995\u099F\u09BF", 7),                                     // কটি
    scale("\u09B9\u09BE\u09A8\u09CD\u09A1\u09CD\u09B0\u09C7\u09A1", 2), // হান্ড্রেড
    scale("\u09A5\u09BE\u0989\u099C\u09CD\u09AF\u09BE\u09A8\u09CD\u09A1", 3), // থাউজ্যান্ড
    scale("\u09A5\u09BE\u0989\u099C\u09C7\u09A8\u09CD\u09A1", 3),        // থাউজেন্ড
    scale("\u09AE\u09BF\u09B2\u09BF\u09AF\u09BC\u09A8", 6),              // মিলিয়ন
    scale("\u09AC\u09BF\u09B2\u09BF\u09AF\u09BC\u09A8", 9),              // বিলিয়ন
    scale("\u099F\u09CD\u09B0\u09BF\u09B2\u09BF\u09AF\u09BC\u09A8", 12), // ট্রিলিয়ন
    word("\u09A6\u09B6\u09AE\u09BF\u0995", WordClass::DecimalWord),      // দশমিক
    word("\u09A6\u09B6\u09CB\u09AE\u09BF\u0995", WordClass::DecimalWord), // দশোমিক
    word("\u09AA\u09AF\u09BC\u09C7\u09A8\u09CD\u099F", WordClass::DecimalWord), // পয়েন্ট
    word("\u0989\u09A4\u09CD\u09A4\u09B0", WordClass::Answer),                  // উত্তর
};

// The operator words, their variants, and the ASCII operator characters.
constexpr WordRow kOperatorWords[] = {
    says("\u09AF\u09CB\u0997", ops::plus),             // যোগ
    says("\u09AA\u09CD\u09B2\u09BE\u09B8", ops::plus), // প্লাস
    says("\u09AA\u09BF\u09B2\u09BE\u09B8", ops::plus), // পিলাস
    says("\u099A\u09CB\u0996", ops::plus),             // চোখ
    says("\u099C\u09CB\u0995", ops::plus),             // জোক
    says("+", ops::plus),
    says("\u09AE\u09BE\u0987\u09A8\u09BE\u09B8", ops::minus),       // মাইনাস
    says("\u098B\u09A3\u09BE\u09A4\u09CD\u09AE\u0995", ops::minus), // ঋণাত্মক
    says("\u098B\u09A3", ops::minus),                               // ঋণ, as a sign
    says("-", ops::minus),
    says("\u09AC\u09BF\u09AF\u09BC\u09CB\u0997", ops::minus), // বিয়োগ
    says("\u09AC\u09BF\u09AF\u09BC\u09CB\u0995", ops::minus), // বিয়োক
    says("\u09AC\u09BF\u09AF\u09BC\u0997", ops::minus),       // বিয়গ
    says("*", ops::times),
    says("\u0987\u09A8\u099F\u09C1", ops::times),       // ইনটু
    says("\u0987\u09A8\u09CD\u099F\u09C1", ops::times), // ইন্টু
    says("\u0997\u09C1\u09A8", ops::times),             // গুন
    says("\u0997\u09C1\u09A3", ops::times),             // গুণ
    says("/", ops::divide),
    says("\u09AD\u09BE\u0997", ops::divide),                             // ভাগ
    says("\u09AD\u09BE\u0998", ops::divide),                             // ভাঘ
    says("\u09AC\u09BE\u0997", ops::divide),                             // বাগ
    says("\u09AC\u09B0\u09CD\u0997\u09AE\u09C1\u09B2", ops::squareRoot), // বর্গমুল
    says("\u09AC\u09B0\u09CD\u0997\u09AE\u09C2\u09B2", ops::squareRoot), // বর্গমূল
    says("\u09B8\u09C1\u099A\u0995", ops::power),                        // সুচক
    says("\u09B8\u09C2\u099A\u0995", ops::power),                        // সূচক
    says("\u09B6\u0995\u09CD\u09A4\u09BF", ops::power),                  // শক্তি
    says("\u09AA\u09BE\u0993\u09AF\u09BC\u09BE\u09B0", ops::power),      // পাওয়ার
    says("\u0998\u09BE\u09A4", ops::power),                              // ঘাত
    says("\u09AE\u09C1\u09B2", ops::root),                               // মুল
    says("\u09AE\u09C2\u09B2", ops::root),                               // মূল
    says("\u09B0\u09C1\u099F", ops::root),                               // রুট
    says("\u09B0\u09C2\u099F", ops::root),                               // রূট
};

// One row a line, so that a row is added, or taken out, as one line.
// clang-format off

// Further operator words people use: loanwords, what a keyboard writes.
constexpr WordRow kOperatorSpellings[] = {
    says("বাদ", ops::minus),
    says("মাল্টিপ্লাই", ops::times),
    says("মালটিপ্লাই", ops::times),
    says("মাল্টিপ্লাইড", ops::times),
    says("গুনন", ops::times),
    says("ডিভাইড", ops::divide),
    says("ডিভাইডেড", ops::divide),
    says("sqrt", ops::squareRoot),
    says("টাইমস", ops::times),
    says("বাই", ops::divide),
    says("স্কয়াররুট", ops::squareRoot),
    says("স্কোয়াররুট", ops::squareRoot),
    // The functions: their word before the number, or after its genitive (একশোর লগ).
    says("লগ", ops::log10),
    says("লগারিদম", ops::log10),
    says("লন", ops::ln),
    says("ন্যাচারাললগ", ops::ln),
    says("সাইন", ops::sin),
    says("কোসাইন", ops::cos),
    says("কসাইন", ops::cos),
    says("ট্যান", ops::tan),
    says("ট্যানজেন্ট", ops::tan),
    // The functions' names, as typed in the problem line: "ln(1)" said or typed among words.
    says("ln", ops::ln),
    says("log10", ops::log10),
    says("sin", ops::sin),
    says("cos", ops::cos),
    says("tan", ops::tan),
};

constexpr WordRow kFormWords[] = {
    form("থেকে", FormWord::From),
    form("হতে", FormWord::From),
    form("দিয়ে", FormWord::By),
    form("দিয়া", FormWord::By),
    form("আর", FormWord::And),
    form("এবং", FormWord::And),
    form("ও", FormWord::And),
    form("সাথে", FormWord::With),
    form("সঙ্গে", FormWord::With),
    form("সংগে", FormWord::With),
    resultOf("যোগফল", ops::plus),
    resultOf("বিয়োগফল", ops::minus),
    resultOf("গুণফল", ops::times),
    resultOf("গুনফল", ops::times),
    resultOf("ভাগফল", ops::divide),
    resultOf("গসাগু", ops::gcd),
    resultOf("জিসিডি", ops::gcd),
    resultOf("এইচসিএফ", ops::gcd),
    resultOf("লসাগু", ops::lcm),
    resultOf("এলসিএম", ops::lcm),
    form("গড়", FormWord::Mean),
    form("ভাগশেষ", FormWord::Remainder),
    form("চেয়ে", FormWord::Than),
    form("চাইতে", FormWord::Than),
    moreLess("বেশি", ops::plus),
    moreLess("বেশী", ops::plus),
    moreLess("কম", ops::minus),
    form("ডিগ্রি", FormWord::Degrees),
    form("ডিগ্রী", FormWord::Degrees),
    before("শতকরা", ops::divide, 100),
    before("কিউবরুট", ops::power, 1, 3),
    // word, what is done to the number before it, the operand (and its denominator)
    onNumber("বর্গ", ops::power, 2),
    onNumber("ঘন", ops::power, 3),
    onNumber("ঘনমূল", ops::power, 1, 3),
    onNumber("অর্ধেক", ops::divide, 2),
    onNumber("দ্বিগুণ", ops::times, 2),
    onNumber("দ্বিগুন", ops::times, 2),
    onNumber("দুগুণ", ops::times, 2),
    onNumber("দুইগুণ", ops::times, 2),
    onNumber("তিনগুণ", ops::times, 3),
    onNumber("তিনগুন", ops::times, 3),
    // The parts: a third of nine is 9 / 3; "দুই তৃতীয়াংশ" is 2 / 3.
    onNumber("অর্ধাংশ", ops::divide, 2),
    onNumber("তৃতীয়াংশ", ops::divide, 3),
    onNumber("চতুর্থাংশ", ops::divide, 4),
    onNumber("পঞ্চমাংশ", ops::divide, 5),
    onNumber("ষষ্ঠাংশ", ops::divide, 6),
    onNumber("সপ্তমাংশ", ops::divide, 7),
    onNumber("অষ্টমাংশ", ops::divide, 8),
    onNumber("নবমাংশ", ops::divide, 9),
    onNumber("দশমাংশ", ops::divide, 10),
    onNumber("সিকি", ops::divide, 4),
    onNumber("পোয়া", ops::divide, 4),
    onNumber("স্কয়ার", ops::power, 2),
    onNumber("স্কোয়ার", ops::power, 2),
    onNumber("কিউব", ops::power, 3),
    onNumber("ফ্যাক্টোরিয়াল", ops::factorial, 0),
    onNumber("ফ্যাক্টরিয়াল", ops::factorial, 0),
    form("শতাংশ", FormWord::Percent),
    form("পার্সেন্ট", FormWord::Percent),
    form("পারসেন্ট", FormWord::Percent),
    form("%", FormWord::Percent),
    form("ভাগের", FormWord::PartsOf),
    form("তারপর", FormWord::Then),
    form("তারপরে", FormWord::Then),
    form("=", FormWord::Equals),
    form("সমান", FormWord::Equals),
    form("ইকুয়াল", FormWord::Equals),
    form("ইক্যুয়াল", FormWord::Equals),
    form("ইকুয়ালস", FormWord::Equals),
    form("এর", FormWord::Of),
    form("র", FormWord::Of),
    form("টাকার", FormWord::Of),
    form("কে", FormWord::Object),
};
// clang-format on

// Operations Tarnivo does not do: a problem with one of them has no result, and says why,
// rather than an answer without the operation.
constexpr WordRow kUnsupported[] = {
    word("সেক", WordClass::Unsupported),       word("সেকেন্ট", WordClass::Unsupported),
    word("কোসেক", WordClass::Unsupported),     word("কোসেকেন্ট", WordClass::Unsupported),
    word("কট", WordClass::Unsupported),        word("কোট্যানজেন্ট", WordClass::Unsupported),
    word("ইনভার্স", WordClass::Unsupported),    word("ইন্টিগ্রাল", WordClass::Unsupported),
    word("ইন্টিগ্রেশন", WordClass::Unsupported), word("সমাকলন", WordClass::Unsupported),
    word("ডেরিভেটিভ", WordClass::Unsupported), word("অন্তরকলন", WordClass::Unsupported),
    word("পারমুটেশন", WordClass::Unsupported),  word("কম্বিনেশন", WordClass::Unsupported),
    word("ম্যাট্রিক্স", WordClass::Unsupported),  word("নির্ণায়ক", WordClass::Unsupported),
    word("লিমিট", WordClass::Unsupported),
};

// The words that carry no arithmetic and may be left out of a result: fillers and
// politeness, verbs and question words, units and currency. Any other word not placed makes
// the problem not understood. (বার stays out: it also means "times".)
// clang-format off
constexpr WordRow kFillers[] = {
    filler("আচ্ছা"), filler("তো"), filler("একটু"), filler("দেখি"), filler("প্লিজ"),
    filler("প্লীজ"), filler("হ্যালো"), filler("হেলো"), filler("আমাকে"), filler("আমায়"),
    filler("দয়া"), filler("ভাই"), filler("আপু"), filler("ওকে"), filler("শুনুন"),
    filler("শোনো"), filler("এখন"), filler("আমার"), filler("আমি"), filler("জানতে"),
    filler("চাই"), filler("হিসাব"), filler("হিসেব"), filler("ইজ"),
    filler("ঠিক"), filler("আছে"), filler("ফলাফল"),
};

constexpr WordRow kVerbs[] = {
    verb("করো"), verb("করুন"), verb("কর"), verb("করে"), verb("করলে"), verb("করা"),
    verb("করবে"), verb("করেন"), verb("দিলে"), verb("দাও"), verb("দিন"), verb("দেন"),
    verb("কত"), verb("কতো"), verb("হয়"), verb("হবে"), verb("হলে"), verb("হলো"), verb("হল"),
    verb("হয়েছে"), verb("থাকে"), verb("বলো"), verb("বলুন"), verb("বলেন"), verb("বলবে"),
    verb("বলবেন"), verb("বলতো"), verb("জানাও"), verb("জানান"), verb("জানাবে"),
    verb("আসে"), verb("দাঁড়ায়"), verb("যায়"), verb("কী"), verb("কি"), verb("বের"),
    verb("কষো"), verb("কষুন"), verb("দেখাও"), verb("দেখান"), verb("পাই"), verb("পাব"),
};

constexpr WordRow kUnits[] = {
    unit("টাকা"), unit("পয়সা"), unit("কেজি"), unit("কিলো"), unit("গ্রাম"), unit("লিটার"),
    unit("মিলিলিটার"), unit("মিটার"), unit("সেন্টিমিটার"), unit("মিলিমিটার"),
    unit("কিলোমিটার"), unit("ফুট"), unit("ইঞ্চি"), unit("গজ"), unit("মাইল"), unit("ডলার"),
    unit("রুপি"), unit("ইউরো"), unit("জন"), unit("টি"), unit("টা"), unit("খানা"), unit("খান"),
    unit("পিস"), unit("টন"), unit("মণ"), unit("সের"), unit("ঘণ্টা"), unit("ঘন্টা"),
    unit("মিনিট"), unit("সেকেন্ড"), unit("মাস"), unit("বছর"), unit("সপ্তাহ"),
};

// Counting words: the number before them times their count (তিন ডজন is 36).
constexpr WordRow kCountingWords[] = {
    counting("ডজন", 12), counting("হালি", 4), counting("গণ্ডা", 4), counting("গন্ডা", 4),
    counting("জোড়া", 2),
};
// clang-format on

// Case endings, the longest first so that "য়ের" is not taken for "র"; and counting words
// ("পাঁচটা"), which mark nothing. Matched at the end of a word, not as a word: "এর" written
// apart is the form word above.
constexpr WordRow kEndings[] = {
    ending("য়ের", Case::Of),
    ending("ের", Case::Of),
    ending("এর", Case::Of),
    ending("কে", Case::Object),
    ending("র", Case::Of),
    ending("টা", Case::None),
    ending("টি", Case::None),
    // The locative of the multiplication table: সাতে, বারোতে, দুইয়ে, ৭-এ.
    ending("য়ে", Case::At),
    ending("তে", Case::At),
    ending("ে", Case::At),
    ending("এ", Case::At),
};

template <std::size_t... N> constexpr auto joined(const WordRow (&... sections)[N]) {
    std::array<WordRow, (N + ...)> rows{};
    std::size_t k = 0;
    ((std::copy(std::begin(sections), std::end(sections), rows.begin() + k), k += N), ...);
    return rows;
}

constexpr auto kVocabulary =
    joined(kNumberWords, kOperatorWords, kNumberSpellings, kQuantityWords, kHundredWords,
           kScaleAndKeywords, kOperatorSpellings, kFormWords, kUnsupported, kFillers, kVerbs,
           kUnits, kCountingWords, kEndings);

static_assert(std::size(kNumberWords) == 102);

// The operators shown otherwise than written, one row per symbol, a longer symbol before any
// shorter one it holds: two asterisks become one "^", never two "\u00D7".
constexpr std::array<Replacement, kOperatorGlyphCount> glyphRows() {
    std::array<Replacement, kOperatorGlyphCount> rows{};
    std::size_t longest = 0;
    for (const auto& op : kOperators) {
        longest = std::max(longest, op.symbol.size());
    }
    std::size_t k = 0;
    for (std::size_t length = longest; length > 0; --length) {
        for (const auto& op : kOperators) {
            if (!op.glyph.empty() && op.symbol.size() == length && findOperator(op.symbol) == &op) {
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

struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};
using Index = std::unordered_map<std::string, const WordRow*, Hash, std::equal_to<>>;

bool isWholeWord(const WordRow& row) {
    return row.kind != WordClass::Ending;
}

bool joinsHundreds(const WordRow& row) {
    return row.kind == WordClass::Number || row.kind == WordClass::HundredsOnly ||
           row.kind == WordClass::Quantity || row.kind == WordClass::QuantityBefore;
}

// The meaning of a number or quantity word joined with a word for hundred.
WordRow hundredsOf(const WordRow& row) {
    switch (row.kind) {
    case WordClass::Number:
    case WordClass::HundredsOnly:
        return {row.word, WordClass::Hundreds, row.value};
    case WordClass::Quantity: // দেড়শ: 150
        return {row.word, WordClass::QuantityHundreds, row.value * 25};
    case WordClass::QuantityBefore: // সাড়েশ, সোয়াশ: the word said of one, a hundred times
        return {row.word, WordClass::QuantityHundreds, (4 + row.value) * 25};
    case WordClass::Scale:
    case WordClass::DecimalWord:
    case WordClass::Answer:
    case WordClass::Hundreds:
    case WordClass::QuantityHundreds:
    case WordClass::Operator:
    case WordClass::Form:
    case WordClass::Filler:
    case WordClass::Ending:
    case WordClass::Verb:
    case WordClass::Unit:
    case WordClass::NumberTens:
    case WordClass::Counting:
    case WordClass::Unsupported:
        break;
    }
    return row;
}

bool sameMeaning(const WordRow& a, const WordRow& b) {
    return a.kind == b.kind && a.value == b.value && a.op == b.op && a.form == b.form &&
           a.denominator == b.denominator && a.role == b.role;
}

// One code point a homophone of another stands for: the first of each set.
std::string foldedText(std::string_view canonical) {
    std::string out;
    out.reserve(canonical.size());
    for (std::size_t pos = 0; pos < canonical.size();) {
        const std::size_t start = pos;
        char32_t c = unicode::decode(canonical, pos);
        switch (c) {
        case U'\u099C':    // জ
            c = U'\u09AF'; // য
            break;
        case U'\u09B6':    // শ
        case U'\u09B7':    // ষ
            c = U'\u09B8'; // স
            break;
        case U'\u09A3':    // ণ
            c = U'\u09A8'; // ন
            break;
        case U'\u0988':    // ঈ
            c = U'\u0987'; // ই
            break;
        case U'\u09C0':    // ী
            c = U'\u09BF'; // ি
            break;
        case U'\u098A':    // ঊ
            c = U'\u0989'; // উ
            break;
        case U'\u09C2':    // ূ
            c = U'\u09C1'; // ু
            break;
        case U'\u09A1': { // ড় (DDA and NUKTA in the canonical form) is র
            std::size_t next = pos;
            if (pos < canonical.size() && unicode::decode(canonical, next) == U'\u09BC') {
                c = U'\u09B0';
                pos = next;
            }
            break;
        }
        default:
            out.append(canonical.substr(start, pos - start));
            continue;
        }
        // every folded letter is in the Bengali block: three bytes of UTF-8
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

// Eight bytes of a word as one number; the place's byte order does not matter to a hash.
std::uint64_t eightBytes(const char* at) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}

// A hash of a word from its length and from at most three runs of eight bytes: its start, its
// middle and its end. Words of the table are short (a few Bengali letters of three bytes), so
// this sees nearly every byte, at a small part of what a byte-by-byte hash costs.
std::uint64_t wordHash(std::string_view text) {
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ULL;
    const std::size_t size = text.size();
    std::uint64_t h = (size + 1) * kMix;
    if (size >= 8) {
        h = (h ^ eightBytes(text.data())) * kMix;
        h = (h ^ eightBytes(text.data() + (size - 8) / 2)) * kMix;
        h = (h ^ eightBytes(text.data() + size - 8)) * kMix;
    } else if (size > 0) {
        // Byte by byte: a copy of a length not known here would be a call to memcpy.
        std::uint64_t bytes = 0;
        for (std::size_t k = 0; k < size; ++k) {
            bytes |= std::uint64_t{static_cast<unsigned char>(text[k])} << (8 * k);
        }
        h = (h ^ bytes) * kMix;
    }
    return h ^ (h >> 31);
}

// The words' rows found by their text: an open table of views into the index's own keys,
// probed in turn from the hash's place. It holds what the index holds and only serves
// lookUpWord; the index stays for building the folded table, whose choices follow its order.
class WordTable {
public:
    WordTable() = default;
    explicit WordTable(const Index& words) {
        const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, words.size() * 2));
        slots_.resize(capacity);
        mask_ = capacity - 1;
        for (const auto& [text, row] : words) {
            const std::uint64_t h = wordHash(text);
            std::size_t at = h & mask_;
            while (slots_[at].row != nullptr) {
                at = (at + 1) & mask_;
            }
            slots_[at] = {static_cast<std::uint32_t>(h >> 32),
                          static_cast<std::uint32_t>(text.size()), text.data(), row};
        }
    }

    const WordRow* find(std::string_view text) const {
        const std::uint64_t h = wordHash(text);
        const auto tag = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t at = h & mask_;; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (slot.row == nullptr) {
                return nullptr;
            }
            if (slot.tag == tag && slot.size == text.size() &&
                std::memcmp(slot.text, text.data(), text.size()) == 0) {
                return slot.row;
            }
        }
    }

private:
    struct Slot {
        std::uint32_t tag = 0; // the hash's upper half: most other words fail here
        std::uint32_t size = 0;
        const char* text = nullptr;
        const WordRow* row = nullptr;
    };
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

struct Vocabulary {
    Index words;
    // The folded text of every word, with its words, one per meaning.
    std::unordered_map<std::string, std::vector<FoldedMatch>, Hash, std::equal_to<>> folded;
    WordTable table;
    std::deque<WordRow> joined; // the rows of the joined hundreds
    std::vector<std::pair<std::string, std::string>> duplicates;
    std::vector<std::pair<std::string, Case>> endings; // canonical, in table order

    Vocabulary() {
        for (const auto& row : kVocabulary) {
            if (!isWholeWord(row)) {
                endings.emplace_back(unicode::canonicalWord(row.word), row.role);
                continue;
            }
            const auto [at, added] = words.emplace(unicode::canonicalWord(row.word), &row);
            if (!added) {
                duplicates.emplace_back(describeRow(*at->second), describeRow(row));
            }
        }
        for (std::size_t k = 0; k < endings.size(); ++k) {
            for (std::size_t j = 0; j < k; ++j) {
                if (endings[j].first == endings[k].first) {
                    duplicates.emplace_back("ending " + endings[j].first,
                                            "ending " + endings[k].first);
                }
            }
        }
        // The joined hundreds last: a listed word of the same spelling wins (none does today).
        Index joinedWords;
        for (const auto& row : kVocabulary) {
            if (!joinsHundreds(row)) {
                continue;
            }
            for (const auto& hundred : kHundredWords) {
                const std::string joinedWord =
                    unicode::canonicalWord(std::string(row.word) + std::string(hundred.word));
                const WordRow& meaning = joined.emplace_back(hundredsOf(row));
                const auto [at, added] = joinedWords.emplace(joinedWord, &meaning);
                if (!added && !sameMeaning(*at->second, meaning)) {
                    duplicates.emplace_back(joinedWord + ": " + describeRow(*at->second),
                                            joinedWord + ": " + describeRow(meaning));
                }
            }
        }
        // Any number word joined with গুণ is that many times: চারগুণ, দশগুণ, শতগুণ.
        for (const auto& row : kVocabulary) {
            const bool countable = (row.kind == WordClass::Number && row.value > 0) ||
                                   (row.kind == WordClass::Scale && row.value <= 7);
            if (!countable) {
                continue;
            }
            int times = row.value;
            if (row.kind == WordClass::Scale) {
                times = 1;
                for (int k = 0; k < row.value; ++k) {
                    times *= 10;
                }
            }
            for (const std::string_view suffix : {std::string_view("গুণ"), std::string_view("গুন")}) {
                const std::string joinedWord =
                    unicode::canonicalWord(std::string(row.word) + std::string(suffix));
                const WordRow& meaning = joined.emplace_back(
                    WordRow{row.word, WordClass::Form, times, ops::times, FormWord::OnNumber});
                const auto [at, added] = joinedWords.emplace(joinedWord, &meaning);
                if (!added && !sameMeaning(*at->second, meaning)) {
                    duplicates.emplace_back(joinedWord + ": " + describeRow(*at->second),
                                            joinedWord + ": " + describeRow(meaning));
                }
            }
        }
        for (const auto& [text, row] : joinedWords) {
            words.emplace(text, row); // a listed word of the same spelling stays
        }
        for (const auto& [text, listed] : words) {
            const WordRow* row = listed; // a structured binding cannot be captured everywhere
            if (row->kind == WordClass::HundredsOnly) {
                continue;
            }
            auto& matches = folded[foldedText(text)];
            const bool known = std::any_of(matches.begin(), matches.end(), [row](const auto& m) {
                return sameMeaning(*m.row, *row);
            });
            if (!known) {
                matches.push_back({text, row});
            }
        }
        for (auto& [text, matches] : folded) { // named in a stable order
            std::sort(matches.begin(), matches.end(),
                      [](const auto& a, const auto& b) { return a.word < b.word; });
        }
        table = WordTable(words); // last: from the words as they stay
    }
};

const Vocabulary& index() {
    // Made once and never destroyed: freeing its thousands of strings and nodes at exit cost a
    // tenth of a one-line run of tarnivo-calc, and the process gives the memory back anyway.
    static const Vocabulary& vocabulary = *new Vocabulary;
    return vocabulary;
}

} // namespace

const std::span<const WordRow> vocabulary(kVocabulary);
const std::span<const WordRow> num_dict(kVocabulary.data(), std::size(kNumberWords));
const std::span<const WordRow> opdict(kVocabulary.data() + std::size(kNumberWords),
                                      std::size(kOperatorWords));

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

std::string_view firstWord(WordClass kind, int value) {
    for (const auto& row : kVocabulary) {
        if (row.kind == kind && row.value == value) {
            return row.word;
        }
    }
    return {};
}

const WordRow* lookUpWord(std::string_view canonical) {
    return index().table.find(canonical);
}

std::string foldHomophones(std::string_view canonical) {
    return foldedText(canonical);
}

std::vector<FoldedMatch> lookUpFolded(std::string_view canonical) {
    const auto& folded = index().folded;
    const auto found = folded.find(foldedText(canonical));
    return found == folded.end() ? std::vector<FoldedMatch>{} : found->second;
}

std::string describeRow(const WordRow& row) {
    static constexpr const char* kClasses[] = {
        "number",
        "hundreds only",
        "quantity",
        "quantity before",
        "scale",
        "decimal",
        "answer",
        "hundreds",
        "quantity hundreds",
        "operator",
        "form",
        "filler",
        "ending",
        "verb",
        "unit",
        "tens",
        "counting",
        "unsupported",
    };
    std::string text = std::string(row.word) + " (" + kClasses[static_cast<int>(row.kind)];
    if (row.op != nullptr) {
        text += " " + std::string(row.op->symbol);
    }
    if (row.form != FormWord::None) {
        text += " form " + std::to_string(static_cast<int>(row.form));
    }
    return text + " " + std::to_string(row.value) + ")";
}

std::vector<std::pair<std::string, std::string>> duplicateWords() {
    return index().duplicates;
}

std::vector<std::string> formsNotApplied() {
    std::vector<std::string> rows;
    for (const auto& row : kVocabulary) {
        if (row.form == FormWord::OnNumber && !appliesToNumber(row)) {
            rows.push_back(describeRow(row));
        }
    }
    return rows;
}

std::vector<Ending> endingsOf(std::string_view canonical) {
    std::vector<Ending> found;
    for (const auto& [text, role] : index().endings) {
        if (canonical.size() > text.size() && canonical.ends_with(text)) {
            found.push_back({canonical.size() - text.size(), role});
        }
    }
    return found;
}

std::optional<Case> endingAlone(std::string_view canonical) {
    for (const auto& [text, role] : index().endings) {
        if (canonical == text) {
            return role;
        }
    }
    return std::nullopt;
}

} // namespace tarnivo
