// The main window's result pane: a kept result drawn in the digits of the setting, at a size
// that grows with the pane, with the answer in view; drawn again when the digits change, and
// copied whole.
#include "core/display_text.h"
#include "core/number_words.h"
#include "core/result_line.h"
#include "pipeline/quellix.h"
#include "ui/history_model.h"
#include "ui/history_panel.h"
#include "ui/main_window.h"
#include "ui/shown_words.h"
#include "ui/window_texts.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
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

void MainWindow::setUpCopying() {
    // From anywhere in the window, whatever has the focus.
    copy_answer = new QAction(qtText(window_text::kCopyAnswer), this);
    copy_answer->setObjectName(QStringLiteral("actionCopyAnswer"));
    copy_answer->setToolTip(qtText(window_text::kCopyAnswerTip));
    copy_answer->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    copy_answer->setEnabled(false);
    connect(copy_answer, &QAction::triggered, this, &MainWindow::copyShownResult);
    addAction(copy_answer);
    output_txt->installEventFilter(this);
    listen_txt->installEventFilter(this);
}

void MainWindow::ShowCalculation(const CalculationResult& result) {
    const SettingsReading& reading = settingsCache_.read(shared_.settings_file);
    const Settings shown = settingsOf(reading);
    bangla_ = shown.bangla;
    history->setBangla(bangla_);
    shownResult_ = result;
    drawResult();
    // The words as the voice says them: a very long value is cut to its count of digits.
    const std::string words = NumberWords(result.res, WordsFor::Speech);
    output_txt->setToolTip(QString::fromStdString(words));
    if (shown.speak)
        speaker_.speak(words);
    // The line stands first; a bad settings file is told once, after it.
    if (const auto notice = settingsNoticeKind(reading, toldSettings_)) {
        settingsDetail_ = QString::fromStdString(reading.detail);
        tellSettings(*notice);
    }
}

int MainWindow::resultPixelSize() const {
    // The pane against its first size, not its viewport: a scroll bar coming and going must not
    // change the size it asks for.
    if (paneBase_.isEmpty())
        return kResultPixels;
    const QSize now = output_txt->size();
    const double scale = std::min(static_cast<double>(now.width()) / paneBase_.width(),
                                  static_cast<double>(now.height()) / paneBase_.height());
    return std::clamp(static_cast<int>(kResultPixels * scale), kResultPixels, kLargestResultPixels);
}

void MainWindow::drawResult() {
    if (!shownResult_)
        return;
    output_txt->clear();
    drawnPixels_ = resultPixelSize();
    QTextCharFormat line;
    QFont large = output_txt->font();
    large.setPixelSize(drawnPixels_);
    line.setFont(large);
    QTextCursor cursor(output_txt->document());
    // Laying out a line of a million digits would hold the window for a minute: a long line is
    // shown shortened; "copy result" copies the whole value.
    cursor.insertText(QString::fromStdString(shownResultLine(*shownResult_, bangla_)), line);
    if (!shownResult_->skipped.empty()) // the answer leaves them out
        appendNote(wordsLeftOutLine(qtWords(shownResult_->skipped)));
    if (!settingsLine_.isEmpty()) // told at the request's start
        appendNote(settingsLine_);
    // The answer ends the first line: a long line is scrolled to it.
    QTextCursor answer(output_txt->document()->firstBlock());
    answer.movePosition(QTextCursor::EndOfBlock);
    output_txt->setTextCursor(answer);
    output_txt->ensureCursorVisible();
}

void MainWindow::appendNote(const QString& text) {
    // Under the result, smaller and in the failure lines' colour.
    QTextCharFormat note;
    note.setForeground(failureColour());
    QFont small = output_txt->font();
    small.setPixelSize(17);
    note.setFont(small);
    QTextCursor end(output_txt->document());
    end.movePosition(QTextCursor::End);
    end.insertBlock(QTextBlockFormat(), note);
    end.insertText(text, note);
}

void MainWindow::changeOutputLang(bool bangla) {
    bangla_ = bangla;
    history->setBangla(bangla);
    // Drawn again from the kept result, in the symbols a new result would have.
    drawResult();
}

void MainWindow::copyShownResult() {
    if (!shownResult_)
        return;
    const QString value = HistoryModel::valueText(shownResult_->res, bangla_);
    QGuiApplication::clipboard()->setText(value);
    ShowStatus(qtText(window_text::kCopiedAnswer)
                   .arg(QString::fromStdString(shortenForDisplay(value.toStdString()))));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* pane = qobject_cast<QPlainTextEdit*>(watched);
    if (pane == nullptr)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // A selection is copied as ever; with none, Ctrl+C in the result pane copies the answer.
        if (pane->textCursor().hasSelection()) {
            pane->copy();
            ShowStatus(qtText(window_text::kCopiedSelection));
            return true;
        }
        if (pane == output_txt && shownResult_) {
            copyShownResult();
            return true;
        }
    }
    // A pane grown or shrunk past a step of the result's size draws the result again, once the
    // resize is over.
    if (event->type() == QEvent::Resize && pane == output_txt) {
        if (paneBase_.isEmpty()) // laid out at the form's size, where the line is 32 px
            paneBase_ = output_txt->size();
        if (shownResult_ && resultPixelSize() != drawnPixels_)
            QMetaObject::invokeMethod(this, &MainWindow::drawResult, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tarnivo
