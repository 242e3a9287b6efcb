#include "core/conversions.h"
#include "core/dictionaries.h"
#include "table_file.h"

#include <gtest/gtest.h>

#include <random>

namespace tarnivo {
namespace {

using test::readTable;

TEST(Conversions, WorkedExamples) {
    const auto rows = readTable("conversions.tsv");
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
        const std::string& input = row.cells[0];
        EXPECT_EQ(BengalizeNumber(input), row.cells[1]) << input;
        EXPECT_EQ(EnglishPresentable(input), row.cells[2]) << input;
        EXPECT_EQ(EnglizeNumber(input), row.cells[3]) << input;
    }
}

struct Case {
    std::string input;
    std::string bengali;
    std::string english;
    std::string ascii;
};

TEST(Conversions, EdgeCases) {
    const std::string sentence = "\u0986\u09AE\u09BF \u09AD\u09BE\u09A4 \u0996\u09BE\u0987";
    const Case cases[] = {
        {"", "", "", ""},
        {sentence, sentence, sentence, sentence},
        // digits between letters change, the letters stay
        {"ab12cd", "ab\u09E7\u09E8cd", "ab12cd", "ab12cd"},
        {"\u0995\u09E9\u0996", "\u0995\u09E9\u0996", "\u0995\u09E9\u0996", "\u09953\u0996"},
        {"1***2", "\u09E7^\u00D7\u09E8", "1^\u00D72", "1***2"},
        {"1****2", "\u09E7^^\u09E8", "1^^2", "1****2"},
        {"s q r t", "s q r t", "s q r t", "s q r t"},
        {"trqs(4)", "trqs(\u09EA)", "trqs(4)", "trqs(4)"},
        {"1e+16", "\u09E7e+\u09E7\u09EC", "1e+16", "1e+16"},
        {"(1.5-2j)", "(\u09E7.\u09EB-\u09E8j)", "(1.5-2j)", "(1.5-2j)"},
        // symbols already in display form stay under the forward conversions
        {"\u221A^\u00D7\u00F7", "\u221A^\u00D7\u00F7", "\u221A^\u00D7\u00F7", "sqrt***/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BengalizeNumber(c.input), c.bengali) << c.input;
        EXPECT_EQ(EnglishPresentable(c.input), c.english) << c.input;
        EXPECT_EQ(EnglizeNumber(c.input), c.ascii) << c.input;
    }
}

TEST(Conversions, DigitEdgeCases) {
    std::string longAscii;
    std::string longBengali;
    for (int k = 0; k < 100000; ++k) {
        longAscii += static_cast<char>('0' + k % 10);
        longBengali += rep_dict[static_cast<std::size_t>(k % 10)].display;
    }
    const Case cases[] = {
        {"", "", "", ""},
        {"0123456789", "\u09E6\u09E7\u09E8\u09E9\u09EA\u09EB\u09EC\u09ED\u09EE\u09EF", "0123456789",
         "0123456789"},
        // mixed: Bengali and ASCII digits, letters, and signs of both forms
        {"\u09E71+2\u00D73", "\u09E7\u09E7+\u09E8\u00D7\u09E9", "\u09E71+2\u00D73", "11+2*3"},
        // multibyte characters that are not digits stay, however their bytes lie beside digits
        {"\u09661\u09F92\u0A66", "\u0966\u09E7\u09F9\u09E8\u0A66", "\u09661\u09F92\u0A66",
         "\u09661\u09F92\u0A66"},
        {"7\U0001F600*", "\u09ED\U0001F600\u00D7", "7\U0001F600\u00D7", "7\U0001F600*"},
        // bytes that are not UTF-8, and a Bengali digit cut short at the end
        {"\xFF"
         "9\xE0\xA7",
         "\xFF\u09EF\xE0\xA7",
         "\xFF"
         "9\xE0\xA7",
         "\xFF"
         "9\xE0\xA7"},
        {"\xE0\u09E6", "\xE0\u09E6", "\xE0\u09E6",
         "\xE0"
         "0"},
        // patterns cut short at the end stay
        {"sqr", "sqr", "sqr", "sqr"},
        {"sqrtsqrt(4)", "\u221A\u221A(\u09EA)", "\u221A\u221A(4)", "sqrtsqrt(4)"},
        {longAscii, longBengali, longAscii, longAscii},
        {longBengali, longBengali, longBengali, longAscii},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BengalizeNumber(c.input), c.bengali) << c.input.substr(0, 40);
        EXPECT_EQ(EnglishPresentable(c.input), c.english) << c.input.substr(0, 40);
        EXPECT_EQ(EnglizeNumber(c.input), c.ascii) << c.input.substr(0, 40);
    }
}

// Replaces each row over the whole text in table order: the plain reading of the tables, which
// the one-pass conversions must agree with.
template <std::size_t N>
std::string rowByRow(std::string text, const std::array<Replacement, N>& table, bool toDisplay) {
    for (const auto& row : table) {
        const std::string_view from = toDisplay ? row.ascii : row.display;
        const std::string_view to = toDisplay ? row.display : row.ascii;
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
            text.replace(at, from.size(), to);
            at += to.size();
        }
    }
    return text;
}

TEST(Conversions, OnePassAgreesWithRowByRow) {
    // Pieces that can meet: every pattern, halves of them, stray bytes of multibyte signs.
    const std::string_view pieces[] = {
        "*", "**",     "/",      "s",      "sq",     "qrt",    "sqrt", "t",    "7",    "0",
        "^", "\u00D7", "\u00F7", "\u221A", "\u09E6", "\u09EF", "\xE0", "\xA7", "\xC3", " "};
    std::mt19937 random(23);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int k = 0; k < 20000; ++k) {
        std::string text;
        for (int n = k % 12; n > 0; --n) {
            text += pieces[pick(random)];
        }
        EXPECT_EQ(BengalizeNumber(text), rowByRow(text, rep_dict, true)) << text;
        EXPECT_EQ(EnglishPresentable(text), rowByRow(text, eng_rep_dict, true)) << text;
        EXPECT_EQ(EnglizeNumber(text), rowByRow(text, rep_dict, false)) << text;
    }
}

TEST(Conversions, IdempotentAndInverseOnAsciiTexts) {
    for (const std::string text : {"2**3*4/5", "sqrt(2)+10//3", "1e-05=0.00001", "2***3", "x9y"}) {
        for (auto convert : {BengalizeNumber, EnglishPresentable, EnglizeNumber}) {
            const std::string once = convert(text);
            EXPECT_EQ(convert(once), once) << text;
        }
        EXPECT_EQ(EnglizeNumber(BengalizeNumber(text)), text);
    }
    // Adjacent display signs are paired again from the left on the way back.
    EXPECT_EQ(BengalizeNumber(EnglizeNumber("\u00D7\u00D7")), "^");
    EXPECT_EQ(BengalizeNumber(EnglizeNumber("\u00D7^")), "^\u00D7");
}

} // namespace
} // namespace tarnivo
