// The main window's result: shown in the result pane (ResultPane) in the digits of the setting,
// read aloud, drawn again when the digits change, and copied whole.
#include "core/display_text.h"
#include "core/number_words.h"
#include "pipeline/quellix.h"
#include "settings/settings.h"
#include "ui/history_model.h"
#include "ui/history_panel.h"
#include "ui/main_window.h"
#include "ui/result_pane.h"
#include "ui/window_texts.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace tarnivo {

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
    history->setBangla(shown.bangla);
    result_pane->show(result, shown.bangla);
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

void MainWindow::changeOutputLang(bool bangla) {
    history->setBangla(bangla);
    result_pane->setBangla(bangla);
    // "Copied" named the answer in the digits it had; the pane now shows others.
    if (!answerNote_.isEmpty() && status_bar->currentMessage() == answerNote_)
        status_bar->clearMessage();
}

void MainWindow::copyShownResult() {
    if (!result_pane->shown())
        return;
    const QString value = HistoryModel::valueText(result_pane->shown()->res, result_pane->bangla());
    QGuiApplication::clipboard()->setText(value);
    showActionNote(qtText(window_text::kCopiedAnswer)
                       .arg(QString::fromStdString(shortenForDisplay(value.toStdString()))),
                   true);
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
            showActionNote(qtText(window_text::kCopiedSelection), false);
            return true;
        }
        if (pane == output_txt && result_pane->shown()) {
            copyShownResult();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tarnivo
