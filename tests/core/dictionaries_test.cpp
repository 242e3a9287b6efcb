#include "core/dictionaries.h"
#include "core/unicode.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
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

// The word as the reading stage finds it, in any encoding.
const WordRow* found(std::string_view word) {
    return lookUpWord(unicode::canonicalWord(word));
}

std::optional<int> numberValue(std::string_view word) {
    const WordRow* row = found(word);
    return row != nullptr && row->kind == WordClass::Number ? std::optional(row->value)
                                                            : std::nullopt;
}

const Operator* operatorOf(std::string_view word) {
    const WordRow* row = found(word);
    return row != nullptr && row->kind == WordClass::Operator ? row->op : nullptr;
}

// One canonical word in two rows would take whichever row was indexed first: the test names both.
TEST(Vocabulary, EveryWordIsOneRowInItsCanonicalForm) {
    for (const auto& [first, second] : duplicateWords()) {
        ADD_FAILURE() << "one word in two rows: " << first << " and " << second;
    }
    for (const auto& row : vocabulary) {
        EXPECT_EQ(unicode::canonicalWord(row.word), row.word) << describeRow(row);
        EXPECT_FALSE(row.word.empty());
    }
}

// A form row that does one thing to its number names an infix operator and an operand.
TEST(Vocabulary, EveryFormOnANumberIsOneTheRuleApplies) {
    for (const auto& row : formsNotApplied()) {
        ADD_FAILURE() << "a form the rule cannot apply: " << row;
    }
    WordRow broken{"x", WordClass::Form, 2, ops::squareRoot, FormWord::OnNumber};
    EXPECT_FALSE(appliesToNumber(broken));
    broken.op = ops::times;
    EXPECT_TRUE(appliesToNumber(broken));
    broken.denominator = 0;
    EXPECT_FALSE(appliesToNumber(broken));
}

TEST(NumberWords, OneWordPerValueAndSecondWordsFor20And80) {
    std::map<int, int> wordsPerValue;
    for (const auto& row : num_dict) {
        EXPECT_EQ(row.kind, WordClass::Number) << row.word;
        ++wordsPerValue[row.value];
        EXPECT_EQ(numberValue(row.word), row.value) << row.word;
    }
    ASSERT_EQ(num_dict.size(), 102u);
    ASSERT_EQ(wordsPerValue.size(), 100u);
    for (const auto& [value, count] : wordsPerValue) {
        EXPECT_EQ(count, value == 20 || value == 80 ? 2 : 1) << value;
    }
    EXPECT_EQ(numberValue("\u09AC\u09BF\u09B6"), 20);             // বিশ
    EXPECT_EQ(numberValue("\u0995\u09C1\u09A1\u09BC\u09BF"), 20); // কুড়ি
    EXPECT_EQ(numberValue("\u0995\u09C1\u09DC\u09BF"), 20);       // কুড়ি, one RRA
    EXPECT_EQ(numberValue("\u0986\u09B8\u09BF"), 80);             // আসি
    EXPECT_EQ(numberValue("\u0986\u09B6\u09BF"), 80);             // আশি
    EXPECT_EQ(numberValue("\u09A8\u09BF\u09B0\u09BE\u09A8\u09AC\u09CD\u09AC\u0987"), 99);
}

// The table holds YYA as YA + NUKTA, its canonical form; a word with the single code point is
// the same word.
TEST(NumberWords, YyaIsFoundInEitherEncoding) {
    int wordsWithYya = 0;
    for (const auto& row : num_dict) {
        const std::string word(row.word);
        EXPECT_EQ(word.find(kYyaSingle), std::string::npos) << word;
        if (word.find(kYyaPair) == std::string::npos) {
            continue;
        }
        ++wordsWithYya;
        EXPECT_EQ(numberValue(word), row.value);
        EXPECT_EQ(numberValue(replaceAll(word, kYyaPair, kYyaSingle)), row.value) << word;
    }
    EXPECT_EQ(wordsWithYya, 14);
    EXPECT_EQ(numberValue("\u099B\u09AF\u09BC"), 6);
    EXPECT_EQ(numberValue("\u099B\u09DF"), 6);
}

TEST(NumberWords, WholeWordsOnly) {
    for (const std::string word :
         {" \u098F\u0995", "\u098F\u0995 ", "\u098F\u0995\u0995", "", "1"}) {
        EXPECT_FALSE(numberValue(word)) << word;
    }
}

TEST(OperatorWords, KeysPerOperatorAndBothEncodings) {
    std::map<std::string_view, int> keysPerOp;
    for (const auto& row : opdict) {
        ASSERT_EQ(row.kind, WordClass::Operator) << row.word;
        ++keysPerOp[row.op->symbol];
    }
    // বিয়োগ and পাওয়ার are one row each: either encoding of YYA finds it. ঋণ is the sign.
    const std::map<std::string_view, int> expected{{"+", 6}, {"-", 7},    {"*", 5},
                                                   {"/", 4}, {"sqrt", 2}, {"**", 9}};
    EXPECT_EQ(keysPerOp, expected);

    EXPECT_EQ(operatorOf("\u09AC\u09BF\u09DF\u09CB\u0997"), ops::minus); // বিয়োগ, one YYA
    EXPECT_EQ(operatorOf("\u09AC\u09BF\u09AF\u09BC\u09CB\u0997"), ops::minus); // YA + NUKTA
    EXPECT_EQ(operatorOf("\u09AA\u09BE\u0993\u09DF\u09BE\u09B0"), ops::power);
    EXPECT_EQ(operatorOf("\u09AA\u09BE\u0993\u09AF\u09BC\u09BE\u09B0"), ops::power);
    for (const char* ascii : {"+", "-", "*", "/"}) {
        const Operator* op = operatorOf(ascii);
        ASSERT_NE(op, nullptr) << ascii;
        EXPECT_EQ(op->symbol, ascii);
    }
    EXPECT_EQ(operatorOf("**"), nullptr);
    EXPECT_EQ(operatorOf("\u09AF\u09CB\u0997 "), nullptr); // a trailing blank
}

TEST(Keywords, NoKeywordIsANumberWordOrOperatorUnlessARootWord) {
    std::map<WordClass, int> keywords;
    for (const auto& row : vocabulary) {
        if (row.kind == WordClass::Scale || row.kind == WordClass::DecimalWord ||
            row.kind == WordClass::Answer) {
            ++keywords[row.kind];
            EXPECT_EQ(found(row.word), &row) << row.word;
        }
    }
    const std::map<WordClass, int> expected{
        {WordClass::Scale, 17}, {WordClass::DecimalWord, 3}, {WordClass::Answer, 1}};
    EXPECT_EQ(keywords, expected);
    int rootWords = 0;
    for (const auto& row : opdict) {
        if (row.op->opens == Opens::RootGroup) {
            ++rootWords;
            EXPECT_EQ(row.op->symbol, "**") << row.word;
        }
    }
    EXPECT_EQ(rootWords, 4);
    // The decimal word পয়েন্ট in either encoding of YYA.
    for (const char* word :
         {"\u09AA\u09DF\u09C7\u09A8\u09CD\u099F", "\u09AA\u09AF\u09BC\u09C7\u09A8\u09CD\u099F"}) {
        ASSERT_NE(found(word), nullptr) << word;
        EXPECT_EQ(found(word)->kind, WordClass::DecimalWord) << word;
    }
}

// Each quantity word is found with RRA or YYA in either encoding, and is no other word.
TEST(QuantityWords, EitherEncodingOfEach) {
    const std::string rraSingle = "\u09DC";
    const std::string rraPair = "\u09A1\u09BC";
    int quantityWords = 0;
    for (const auto& row : vocabulary) {
        if (row.kind != WordClass::Quantity && row.kind != WordClass::QuantityBefore) {
            continue;
        }
        ++quantityWords;
        const std::string word(row.word);
        const std::string single =
            replaceAll(replaceAll(word, rraPair, rraSingle), kYyaPair, kYyaSingle);
        for (const auto& form : {word, single}) {
            const WordRow* f = found(form);
            ASSERT_NE(f, nullptr) << form;
            EXPECT_EQ(f, &row) << form;
        }
    }
    EXPECT_EQ(quantityWords, 7); // with আধা, a half, and পোনে, the libraries' পৌনে
    EXPECT_EQ(found("\u09A6\u09C7\u09A1\u09BC")->value, 6);  // দেড়: 1.5
    EXPECT_EQ(found("\u09AA\u09CC\u09A8\u09C7")->value, -1); // পৌনে
    EXPECT_EQ(found("\u09A6\u09C7\u09A1"), nullptr);         // DDA without NUKTA
}

// Every word of the table, misheard as itself under homophone folding, is found with its own
// meaning: a row whose word folds onto another's of a different meaning would make both
// words suggestions rather than readings.
TEST(Vocabulary, EveryWordFoldsToItsOwnMeaning) {
    for (const auto& row : vocabulary) {
        if (row.kind == WordClass::Ending || row.kind == WordClass::HundredsOnly) {
            continue;
        }
        const auto matches = lookUpFolded(unicode::canonicalWord(row.word));
        ASSERT_EQ(matches.size(), 1u) << row.word;
        EXPECT_EQ(matches.front().row->kind, row.kind) << row.word;
        EXPECT_EQ(matches.front().row->value, row.value) << row.word;
    }
    EXPECT_EQ(foldHomophones("\u099C\u09CB\u0997"), "\u09AF\u09CB\u0997"); // জোগ: যোগ
    EXPECT_EQ(foldHomophones("\u0995\u09C1\u09A1\u09BC\u09BF"), "\u0995\u09C1\u09B0\u09BF"); // কুড়ি
    EXPECT_TRUE(lookUpFolded("\u09A8\u0987").empty()); // নই
}

// The joined hundreds are made from the number and quantity rows: পাঁচশো, দেড়শ, ন'শো.
TEST(Vocabulary, JoinedHundredsReadTheirRows) {
    const struct {
        const char* word;
        WordClass kind;
        int value;
    } cases[] = {
        {"পাঁচশো", WordClass::Hundreds, 5},
        {"নয়শত", WordClass::Hundreds, 9},
        {"নশ", WordClass::Hundreds, 9},
        {"দেড়শ", WordClass::QuantityHundreds, 150},
        {"সাড়েশো", WordClass::QuantityHundreds, 150},
        {"পৌনেশ", WordClass::QuantityHundreds, 75},
    };
    for (const auto& c : cases) {
        const WordRow* row = found(c.word);
        ASSERT_NE(row, nullptr) << c.word;
        EXPECT_EQ(row->kind, c.kind) << c.word;
        EXPECT_EQ(row->value, c.value) << c.word;
    }
    // A number part said only joined is no word of its own.
    ASSERT_NE(found("ন"), nullptr);
    EXPECT_EQ(found("ন")->kind, WordClass::HundredsOnly);
}

} // namespace
} // namespace tarnivo
