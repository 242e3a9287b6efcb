#include "ui/result_pane.h"

#include "core/result_line.h"
#include "pipeline/quellix.h"
#include "ui/failure_line.h"
#include "ui/shown_words.h"
#include "ui/window_texts.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>

namespace tarnivo {

namespace {

// The result line's size in pixels: the form's 32 in a window of the usual size, larger as the
// pane grows, as long as a short line still fits on one row.
constexpr int kResultPixels = 32;
constexpr int kLargestResultPixels = 96;

} // namespace

ResultPane::ResultPane(QPlainTextEdit& pane, QObject* parent) : QObject(parent), pane_(pane) {
    pane_.installEventFilter(this);
}

void ResultPane::show(const CalculationResult& result, bool bangla) {
    bangla_ = bangla;
    shown_ = result;
    draw();
}

void ResultPane::setBangla(bool bangla) {
    bangla_ = bangla;
    // Drawn again from the kept result, in the symbols a new result would have.
    draw();
}

int ResultPane::pixelSize() const {
    // The pane against its first size, not its viewport: a scroll bar coming and going must not
    // change the size it asks for.
    if (paneBase_.isEmpty())
        return kResultPixels;
    const QSize now = pane_.size();
    const double scale = std::min(static_cast<double>(now.width()) / paneBase_.width(),
                                  static_cast<double>(now.height()) / paneBase_.height());
    return std::clamp(static_cast<int>(kResultPixels * scale), kResultPixels, kLargestResultPixels);
}

void ResultPane::draw() {
    if (!shown_)
        return;
    pane_.clear();
    drawnPixels_ = pixelSize();
    QTextCharFormat line;
    QFont large = pane_.font();
    large.setPixelSize(drawnPixels_);
    line.setFont(large);
    QTextCursor cursor(pane_.document());
    // Laying out a line of a million digits would hold the window for a minute: a long line is
    // shown shortened; "copy result" copies the whole value.
    cursor.insertText(QString::fromStdString(shownResultLine(*shown_, bangla_)), line);
    if (!shown_->skipped.empty()) // the answer leaves them out
        appendNote(wordsLeftOutLine(qtWords(shown_->skipped)));
    for (const AssumedWord& word : shown_->assumed) // a misheard word read as another
        appendNote(wordAssumedLine(word.said, word.read));
    if (!note_.isEmpty()) // told at the request's start
        appendNote(note_);
    // The answer ends the first line: a long line is scrolled to it.
    QTextCursor answer(pane_.document()->firstBlock());
    answer.movePosition(QTextCursor::EndOfBlock);
    pane_.setTextCursor(answer);
    pane_.ensureCursorVisible();
}

void ResultPane::appendNote(const QString& text) {
    // Under the result, smaller and in the failure lines' colour.
    QTextCharFormat note;
    note.setForeground(FailureLine::colour());
    QFont small = pane_.font();
    small.setPixelSize(17);
    note.setFont(small);
    QTextCursor end(pane_.document());
    end.movePosition(QTextCursor::End);
    end.insertBlock(QTextBlockFormat(), note);
    end.insertText(text, note);
}

bool ResultPane::eventFilter(QObject* watched, QEvent* event) {
    // A pane grown or shrunk past a step of the result's size draws the result again, once the
    // resize is over.
    if (watched == &pane_ && event->type() == QEvent::Resize) {
        if (paneBase_.isEmpty()) // laid out at the form's size, where the line is 32 px
            paneBase_ = pane_.size();
        if (shown_ && pixelSize() != drawnPixels_)
            QMetaObject::invokeMethod(this, &ResultPane::draw, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tarnivo
