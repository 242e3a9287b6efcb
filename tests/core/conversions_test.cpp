#include "core/conversions.h"
#include "table_file.h"

#include <gtest/gtest.h>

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
