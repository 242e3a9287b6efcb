#include "ui/shown_words.h"

#include "core/display_text.h"
#include "pipeline/error_kinds.h"
#include "ui/window_texts.h"

#include <QTextBoundaryFinder>

namespace tarnivo {

namespace {

const QChar kEllipsis(0x2026);
const QChar kVirama(0x09CD);

QString shownWord(const QString& word) {
    const QString visible =
        QString::fromStdString(visibleControls(shortenForDisplay(word.toStdString())));
    // Cut between written characters, so that no vowel sign is parted from its letter, and not
    // after a virama, which joins the next letter to it.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, visible);
    int count = 0;
    for (int end = characters.toNextBoundary(); end != -1 && end < visible.size();
         end = characters.toNextBoundary()) {
        if (++count >= kWordCharactersShown && visible[end - 1] != kVirama)
            return visible.left(end) + kEllipsis;
    }
    return visible;
}

} // namespace

QString namedWords(const QStringList& words) {
    // In the quotation marks of Bengali print, as the lines around them are written.
    const QChar open(0x201C);
    const QChar close(0x201D);
    QStringList named;
    for (int k = 0; k < words.size() && k < kWordsNamed; ++k)
        named.append(open + shownWord(words[k]) + close);
    if (words.size() > kWordsNamed)
        named.append(kEllipsis);
    return named.join(QStringLiteral(", "));
}

QString wordsLeftOutLine(const QStringList& words) {
    return qtText(window_text::kLineWordsLeftOut).arg(namedWords(words));
}

QString wordAssumedLine(const std::string& said, const std::string& read) {
    // Each word shown safely, as namedWords shows it, without its quotes.
    const auto shown = [](const std::string& word) {
        const QString quoted = namedWords({QString::fromStdString(word)});
        return quoted.mid(1, quoted.size() - 2);
    };
    return qtText(window_text::kLineWordAssumed).arg(shown(said), shown(read));
}

QString wordsNotUnderstoodLine(const QStringList& words) {
    return qtText(window_text::kLineWordsNotUnderstood).arg(namedWords(words));
}

} // namespace tarnivo
