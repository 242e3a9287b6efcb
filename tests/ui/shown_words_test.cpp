// Words named in the window: quoted, their control characters visible, a long one cut between
// written characters, and only the first five of many.
#include "ui/shown_words.h"

#include "pipeline/quellix.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace tarnivo {
namespace {

// The tests pass word lists to the functions that word the window's lines and compare whole
// QStrings, so quotes, commas and ellipses all count. The first takes namedWords() through its
// limits in a table; the second checks the sentences built around such a list, and the conversion
// of UTF-8 bytes by qtWords(). u() turns zero-terminated UTF-16 literals into the QStrings both
// need.
QString u(const char16_t* text) {
    return QString::fromUtf16(text);
}

TEST(ShownWords, AreQuotedVisibleCutAndFew) {
    const QString a39(39, QLatin1Char('a'));
    struct Case {
        const char* name;
        QStringList words;
        QString shown;
    };
    const Case cases[] = {
        {"one", {u(u"হ্যালো")}, u(u"“হ্যালো”")},
        {"two",
         {QStringLiteral("hello"), QStringLiteral("world")},
         QStringLiteral("“hello”, “world”")},
        {"control characters",
         {QStringLiteral("\x1b[2J"), QStringLiteral("a\nb")},
         u(u"“\u241b[2J”, “a\u240ab”")},
        {"five", {"a", "b", "c", "d", "e"}, QStringLiteral("“a”, “b”, “c”, “d”, “e”")},
        {"the first five of many",
         {"a", "b", "c", "d", "e", "f", "g"},
         u(u"“a”, “b”, “c”, “d”, “e”, …")},
        {"forty characters stand",
         {QString(40, QLatin1Char('x'))},
         QChar(0x201C) + QString(40, QLatin1Char('x')) + QChar(0x201D)},
        {"a longer word is cut",
         {QString(41, QLatin1Char('x'))},
         QChar(0x201C) + QString(40, QLatin1Char('x')) + u(u"…”")},
        {"a vowel sign stays with its letter", {a39 + u(u"কাখ")}, QChar(0x201C) + a39 + u(u"কা…”")},
        {"a letter after a virama stays", {a39 + u(u"ক্ষখ")}, QChar(0x201C) + a39 + u(u"ক্ষ…”")},
        {"a million digits: shortened, then cut",
         {QString(1000000, QLatin1Char('7'))},
         QChar(0x201C) + QString(20, QLatin1Char('7')) + u(u"…[999960 digits]…777…”")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(namedWords(c.words), c.shown) << c.name;
    }
}

TEST(ShownWords, TheLinesOfTheOutputPane) {
    const QStringList words{u(u"হ্যালো"), QStringLiteral("world")};
    EXPECT_EQ(wordsLeftOutLine(words),
              u(u"হিসাবে লাগে না, বাদ দেও\u09DFা হ\u09DFেছে: “হ্যালো”, “world”"));
    EXPECT_EQ(wordsNotUnderstoodLine(words), u(u"বোঝা যা\u09DFনি: “হ্যালো”, “world”"));
    // A word that looks like a placeholder is named as it is.
    EXPECT_EQ(wordsNotUnderstoodLine({QStringLiteral("%1%2")}), u(u"বোঝা যা\u09DFনি: “%1%2”"));
    EXPECT_EQ(qtWords({"\xE0\xA6\xB9", "\xff"}), (QStringList{u(u"হ"), u(u"\uFFFD")}));
    // A misheard word and the word it was read as: shown safely, a placeholder as it is.
    EXPECT_EQ(wordAssumedLine("জোগ", "যোগ"), u(u"জোগ \u2192 যোগ ধরা হ\u09DFেছে"));
    EXPECT_EQ(wordAssumedLine("%2\x1b", "যোগ"), u(u"%2\u241B \u2192 যোগ ধরা হ\u09DFেছে"));
}

} // namespace
} // namespace tarnivo
