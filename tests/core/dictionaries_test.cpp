/*
 * Holds the constant word tables to the rules that the lookups depend on: how many words each
 * value or operator has, which encodings of a letter are listed, and that words of one table do
 * not turn up in another. The tests walk the rows and feed the words back into the lookup
 * functions, so table and lookup are checked as a pair. Number words are found in one encoding
 * only, while quantity words must be found in both.
 */
#include "core/dictionaries.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace tarnivo {
namespace {

// Both spellings look the same on screen but differ in bytes, and Unicode treats them as
// equivalent. They are written as escapes so that an editor which normalizes text can't turn one
// into the other.
const std::string kYyaSingle = "\u09DF";
const std::string kYyaPair = "\u09AF\u09BC";

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: it would match at every position and the loop would
// never end.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos;
         at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
    return s;
}

TEST(NumberWords, OneWordPerValueAndSecondWordsFor20And80) {
    std::map<int, int> wordsPerValue;
    std::set<std::string_view> keys;
    for (const auto& row : num_dict) {
        ++wordsPerValue[row.value];
        // insert() reports false for a key already in the set, which is how a repeated word shows.
        EXPECT_TRUE(keys.insert(row.word).second) << "duplicate key " << row.word;
    }
    ASSERT_EQ(wordsPerValue.size(), 100u);
    for (const auto& [value, count] : wordsPerValue) {
        // With 100 distinct values and two words for 20 and for 80, the table has 102 rows in all.
        EXPECT_EQ(count, value == 20 || value == 80 ? 2 : 1) << value;
    }
    EXPECT_EQ(numberWordValue("\u09AC\u09BF\u09B6"), 20);             // বিশ
    EXPECT_EQ(numberWordValue("\u0995\u09C1\u09A1\u09BC\u09BF"), 20); // কুড়ি
    EXPECT_EQ(numberWordValue("\u0986\u09B8\u09BF"), 80);             // আসি
    EXPECT_EQ(numberWordValue("\u0986\u09B6\u09BF"), 80);             // আশি
    EXPECT_EQ(numberWordValue("\u09A8\u09BF\u09B0\u09BE\u09A8\u09AC\u09CD\u09AC\u0987"), 99);
}

TEST(NumberWords, YyaIsFoundOnlyInTheEncodingOfTheTable) {
    int wordsWithYya = 0;
    for (const auto& row : num_dict) {
        const std::string word(row.word);
        EXPECT_EQ(word.find(kYyaSingle), std::string::npos) << word;
        if (word.find(kYyaPair) == std::string::npos) {
            continue;
        }
        ++wordsWithYya;
        EXPECT_EQ(numberWordValue(word), row.value);
        // The same word with the single code point must miss: the lookup compares bytes and does
        // not normalize, so a caller holding that form gets no value.
        EXPECT_FALSE(numberWordValue(replaceAll(word, kYyaPair, kYyaSingle))) << word;
    }
    // The count keeps the loop from passing without having checked a single word with this letter.
    EXPECT_EQ(wordsWithYya, 14);
    EXPECT_EQ(numberWordValue("\u099B\u09AF\u09BC"), 6);
    EXPECT_FALSE(numberWordValue("\u099B\u09DF"));
}

TEST(NumberWords, WholeWordsOnly) {
    for (const std::string word :
         {" \u098F\u0995", "\u098F\u0995 ", "\u098F\u0995\u0995", "", "1"}) {
        EXPECT_FALSE(numberWordValue(word)) << word;
    }
}

TEST(OperatorWords, KeysPerOperatorAndBothEncodings) {
    std::map<std::string_view, int> keysPerOp;
    for (const auto& row : opdict) {
        ++keysPerOp[row.op];
    }
    // A word added to or dropped from the operator table changes these counts, so they have to be
    // updated with it.
    const std::map<std::string_view, int> expected{{"+", 6}, {"-", 7},    {"*", 5},
                                                   {"/", 4}, {"sqrt", 2}, {"**", 10}};
    EXPECT_EQ(keysPerOp, expected);

    EXPECT_EQ(operatorText("\u09AC\u09BF\u09DF\u09CB\u0997"), "-"); // বিয়োগ, one YYA
    EXPECT_EQ(operatorText("\u09AC\u09BF\u09AF\u09BC\u09CB\u0997"), "-"); // YA + NUKTA
    EXPECT_EQ(operatorText("\u09AA\u09BE\u0993\u09DF\u09BE\u09B0"), "**");
    EXPECT_EQ(operatorText("\u09AA\u09BE\u0993\u09AF\u09BC\u09BE\u09B0"), "**");
    for (const char* ascii : {"+", "-", "*", "/"}) {
        EXPECT_EQ(operatorText(ascii), ascii);
    }
    // "**" and "sqrt" are results of the lookup but not keys of it, unlike the four one-character
    // signs above.
    EXPECT_FALSE(operatorText("**"));
    EXPECT_FALSE(operatorText("sqrt"));
    EXPECT_FALSE(operatorText("\u09AF\u09CB\u0997 ")); // a trailing blank
}

TEST(Keywords, NoKeywordIsANumberWordOrOperatorUnlessARootWord) {
    // Copying into vectors gives lists of different lengths one type, so a single loop can take
    // them all.
    for (const auto& list :
         {std::vector<std::string_view>(hundred_words.begin(), hundred_words.end()),
          std::vector<std::string_view>(thousand_words.begin(), thousand_words.end()),
          std::vector<std::string_view>(lakh_words.begin(), lakh_words.end()),
          std::vector<std::string_view>(crore_words.begin(), crore_words.end()),
          std::vector<std::string_view>(decimal_words.begin(), decimal_words.end()),
          std::vector<std::string_view>{answer_word}}) {
        for (const auto word : list) {
            EXPECT_FALSE(numberWordValue(word)) << word;
            EXPECT_FALSE(operatorText(word)) << word;
        }
    }
    for (const auto word : root_words) {
        EXPECT_EQ(operatorText(word), "**") << word;
    }
}

// Each quantity word is listed with RRA or YYA in both encodings, and is no other word.
TEST(QuantityWords, BothEncodingsOfEachAndNoOtherTable) {
    const std::string rraSingle = "\u09DC";
    const std::string rraPair = "\u09A1\u09BC";
    std::set<std::string> pairForms;
    // Rows that differ only in encoding fall together here, so the set counts words, not rows.
    for (const auto& row : quantity_words) {
        const std::string word(row.word);
        // Each row is converted to both forms, whichever it uses itself, so a word listed in just
        // one encoding fails at the lookup below.
        const std::string pair =
            replaceAll(replaceAll(word, rraSingle, rraPair), kYyaSingle, kYyaPair);
        const std::string single =
            replaceAll(replaceAll(word, rraPair, rraSingle), kYyaPair, kYyaSingle);
        pairForms.insert(pair);
        for (const auto& form : {pair, single}) {
            const auto found = quantityWord(form);
            ASSERT_TRUE(found) << form;
            // Quarters are fourths of one: 6 stands for 6/4 = 1.5, and -1 for a quarter less.
            EXPECT_EQ(found->quarters, row.quarters) << form;
            EXPECT_EQ(found->beforeNumber, row.beforeNumber) << form;
        }
        EXPECT_FALSE(numberWordValue(word)) << word;
        EXPECT_FALSE(operatorText(word)) << word;
    }
    EXPECT_EQ(pairForms.size(), 5u);
    EXPECT_EQ(quantityWord("\u09A6\u09C7\u09A1\u09BC")->quarters, 6);  // দেড়: 1.5
    EXPECT_EQ(quantityWord("\u09AA\u09CC\u09A8\u09C7")->quarters, -1); // পৌনে
    EXPECT_FALSE(quantityWord("\u09A6\u09C7\u09A1"));                  // DDA without NUKTA
}

} // namespace
} // namespace tarnivo
