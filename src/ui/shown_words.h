// Words of a problem named to the user: those left out beside an answer, and those that make any
// answer a guess. A word from a huge input must not blow up a pane or a tooltip, so each is cut
// and only the first few are named.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace tarnivo {

// How many words are named; more are shown as "…".
inline constexpr int kWordsNamed = 5;
// How many characters (as written, a vowel sign with its letter) a named word keeps.
inline constexpr int kWordCharactersShown = 40;

// The words in quotes, separated by commas: each shortened as messages are, its control
// characters visible, cut after kWordCharactersShown characters with "…"; after kWordsNamed
// words, "…".
QString namedWords(const QStringList& words);

// The output pane's lines (window_text::kLineWordsLeftOut and kLineWordsNotUnderstood).
QString wordsLeftOutLine(const QStringList& words);
QString wordsNotUnderstoodLine(const QStringList& words);
// A misheard word read as a word of the table: "জোগ → যোগ ধরা হয়েছে".
QString wordAssumedLine(const std::string& said, const std::string& read);

} // namespace tarnivo
