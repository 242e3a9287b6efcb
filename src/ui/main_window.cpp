#include "ui/main_window.h"

#include "core/conversions.h"
#include "core/display_text.h"
#include "core/failure_text.h"
#include "core/number_text.h"
#include "core/number_words.h"
#include "core/result_line.h"
#include "pipeline/error_kinds.h"
#include "pipeline/quellix.h"
#include "resources/resources.h"
#include "ui/about_window.h"
#include "ui/app_context.h"
#include "ui/error_boxes.h"
#include "ui/failure_lines.h"
#include "ui/form_loader.h"
#include "ui/help_window.h"
#include "ui/history_panel.h"
#include "ui/level_bar.h"
#include "ui/menu_icons.h"
#include "ui/message_boxes.h"
#include "ui/problem_line.h"
#include "ui/setting_window.h"
#include "ui/shown_words.h"
#include "ui/window_texts.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QFont>
#include <QFontDatabase>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QThread>

#include <string>

namespace tarnivo {

namespace {

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// Releases a dialog of an earlier use once whatever runs it has returned.
template <class Dialog> void release(QPointer<Dialog>& dialog) {
    if (dialog)
        dialog->deleteLater();
}

// A widget that comes and goes keeps its room, so the panes do not move when it appears.
void keepRoomWhenHidden(QWidget& widget) {
    QSizePolicy policy = widget.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(policy);
}

// The failure lines are drawn darker than a placeholder usually is, so that they are read.
void setPlaceholderColour(QPlainTextEdit& pane, const QColor& colour) {
    QPalette palette = pane.palette();
    palette.setColor(QPalette::PlaceholderText, colour);
    pane.setPalette(palette);
}

} // namespace

MainWindow::MainWindow(QuellixShared& shared) : QMainWindow(nullptr), Result(0), shared_(shared) {
    // The default font comes before the form: its widgets are then measured and styled once,
    // in the Bengali font, instead of first in the platform's font and again after a change.
    // Given as the bundle's own bytes, the font is not copied: added by its path, it would be
    // read into memory once for the font list and again for drawing.
    QFontDatabase::addApplicationFontFromData(bundledBytes(kHandwritingFontPath));
    QApplication::setFont(QFont(QString::fromLatin1(kBengaliFontFamily)));
    const QString formFile = formPath(QStringLiteral("ui/mainWindow.ui"));
    if (const FormLoadResult loaded = loadFormInto(*this, formFile); !loaded.ok) {
        formError_ = loaded.error;
        return;
    }

    FormObjects objects(*this);
    btn = objects.find<QPushButton>("startBtn");
    listen_txt = objects.find<QPlainTextEdit>("listenText");
    output_txt = objects.find<QPlainTextEdit>("outputText");
    progress_bar = objects.find<QProgressBar>("progressBar");
    status_bar = objects.find<QStatusBar>("statusbar");
    help = objects.find<QAction>("actionhelp");
    settings = objects.find<QAction>("actionSettings");
    about = objects.find<QAction>("actionabout");
    exit = objects.find<QAction>("actionExit");
    if (!objects.complete()) {
        formError_ = objects.missingText(formFile);
        return;
    }

    progress_bar->hide();
    keepRoomWhenHidden(*progress_bar);
    // The level bar sits just above the progress bar, in the same column of the form.
    level_bar = new LevelBar(progress_bar->parentWidget());
    level_bar->hide();
    keepRoomWhenHidden(*level_bar);
    if (auto* column = qobject_cast<QBoxLayout*>(progress_bar->parentWidget()->layout());
        column != nullptr && column->indexOf(progress_bar) >= 0)
        column->insertWidget(column->indexOf(progress_bar), level_bar);
    transcriptPlaceholder_ = listen_txt->placeholderText();
    outputPlaceholder_ = output_txt->placeholderText();
    placeholderColour_ = listen_txt->palette().color(QPalette::PlaceholderText);

    connect(help, &QAction::triggered, this, &MainWindow::ShowHelp);
    connect(settings, &QAction::triggered, this, &MainWindow::ShowSettings);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(about, &QAction::triggered, this, &MainWindow::OpenAbout);
    connect(btn, &QPushButton::clicked, this, &MainWindow::BtnClicked);

    auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(stop, &QShortcut::activated, this, &MainWindow::cancelRequest);
    setUpTyping();
    setUpCopying();
    loadMenuIconsOnFirstShow(*menuBar());
    btn->setFocus();
}

MainWindow::~MainWindow() {
    // Dialogs have no parent, so the window releases the last of each kind.
    delete Show_Help.data();
    delete show_settings.data();
    delete show_about.data();
    // A finished request's thread object waits for a deferred deletion that no event loop will
    // run any more.
    if (thread && thread->isFinished())
        delete thread.data();
}

QColor MainWindow::failureColour() {
    return {0x9c, 0x2f, 0x1f};
}

bool MainWindow::requestRunning() const {
    return thread && thread->isRunning();
}

void MainWindow::BtnClicked() {
    // The answer still being read aloud falls silent before the microphone can hear it.
    speaker_.stop();
    progress_bar->show();
    listen_txt->clear();
    output_txt->clear();
    clearFailureLine();
    clearShownResult();
    problem_line->setHearing(true);
    thread = new QThread();
    GetSpeech = new Quellix(Result, shared_, toldSettings_);
    requestStop_ = GetSpeech->stopSource();
    GetSpeech->moveToThread(thread);
    connect(thread, &QThread::started, GetSpeech, &Quellix::speech);
    connect(GetSpeech, &Quellix::finished, thread, &QThread::quit);
    connect(GetSpeech, &Quellix::finished, GetSpeech, &QObject::deleteLater);
    connect(GetSpeech, &Quellix::finished, this,
            [this] { btn->setText(qtText(window_text::kStartButton)); });
    connect(GetSpeech, &Quellix::finished, this, [this] { progress_bar->hide(); });
    connect(GetSpeech, &Quellix::finished, this, [this] { problem_line->setHearing(false); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(GetSpeech, &Quellix::progress, this, &MainWindow::ShowProgress);
    connect(GetSpeech, &Quellix::status, this, &MainWindow::ShowStatus);
    connect(GetSpeech, &Quellix::startSpeech, this, &MainWindow::ButtonStatus);
    connect(GetSpeech, &Quellix::errorSignal, this, &MainWindow::ShowError);
    connect(GetSpeech, &Quellix::finishedListen, this, &MainWindow::ShowListendText);
    // The result line is shown before the previous result changes.
    connect(GetSpeech, &Quellix::finishedCalculation, this, &MainWindow::ShowCalculation);
    connect(GetSpeech, &Quellix::finishedCalculation, this, &MainWindow::SetResult);
    connect(GetSpeech, &Quellix::settingsRead, this,
            [this](const SettingsNoticeMemory& told) { toldSettings_ = told; });
    connect(GetSpeech, &Quellix::settingsTrouble, this,
            [this](const QString& detail) { settingsDetail_ = detail; });
    connect(GetSpeech, &Quellix::micStage, this, &MainWindow::showMicStage);
    connect(GetSpeech, &Quellix::level, level_bar, &LevelBar::setLevel);
    connect(GetSpeech, &Quellix::wordsNotUnderstood, this, &MainWindow::showNotUnderstood);
    connect(GetSpeech, &Quellix::wordsLeftOut, this, &MainWindow::showWordsLeftOut);
    connect(GetSpeech, &Quellix::failureReason, this, &MainWindow::showFailureReason);
    connect(GetSpeech, &Quellix::speechFailed, this, &MainWindow::keepSpeechFailure);
    connect(GetSpeech, &Quellix::connectionFailed, this, &MainWindow::keepConnectionFailure);
    connect(GetSpeech, &Quellix::ended, this, &MainWindow::showEnd);
    connect(GetSpeech, &Quellix::finished, this, &MainWindow::endMicrophoneLook);
    connectTyping(*GetSpeech);
    thread->start();
    // Disabling the button moves the keyboard focus away; it comes back with the button, so
    // the next press is one key away.
    const bool hadFocus = btn->hasFocus();
    btn->setEnabled(false);
    // Made after the start and still in time: the thread cannot finish before this returns,
    // since its quit() arrives queued on this (the GUI) thread.
    connect(thread, &QThread::finished, this, [this, hadFocus] {
        btn->setEnabled(true);
        if (hadFocus)
            btn->setFocus();
    });
    connect(thread, &QThread::finished, this, [this] { progress_bar->setValue(0); });
}

void MainWindow::cancelRequest() {
    if (requestRunning())
        requestStop_.request_stop();
}

void MainWindow::showMicStage(MicStage stage) {
    switch (stage) {
    case MicStage::Calibrating:
        // The hints tell the user what to do, so they are drawn in the title's dark teal.
        setPlaceholderColour(*listen_txt, QColor(0x0f, 0x5f, 0x58));
        listen_txt->setPlaceholderText(qtText(window_text::kCalibrationHint));
        level_bar->reset();
        level_bar->show();
        break;
    case MicStage::Listening:
        listen_txt->setPlaceholderText(qtText(window_text::kListeningHint));
        setLive(true);
        break;
    case MicStage::Sending:
        endMicrophoneLook();
        btn->setText(qtText(window_text::kSendingButton));
        listen_txt->setPlaceholderText(qtText(window_text::kSendingHint));
        break;
    case MicStage::Done:
        endMicrophoneLook();
        break;
    }
}

void MainWindow::endMicrophoneLook() {
    listen_txt->setPlaceholderText(transcriptPlaceholder_);
    setPlaceholderColour(*listen_txt, placeholderColour_);
    level_bar->hide();
    setLive(false);
}

void MainWindow::setLive(bool live) {
    if (btn->property("live").toBool() == live)
        return;
    // The form's style sheet gives the listening button its own look through this property.
    btn->setProperty("live", live);
    btn->style()->unpolish(btn);
    btn->style()->polish(btn);
    btn->update();
}

void MainWindow::showFailureLine(std::string_view text) {
    showFailureLine(qtText(text));
}

void MainWindow::showFailureLine(const QString& text) {
    failureLine_ = text;
    setPlaceholderColour(*output_txt, failureColour());
    // A bad settings file is told under whatever else the request ends with.
    output_txt->setPlaceholderText(settingsLine_.isEmpty() || text.isEmpty()
                                       ? text + settingsLine_
                                       : text + QLatin1Char('\n') + settingsLine_);
}

void MainWindow::tellSettings(ErrorKind kind) {
    settingsLine_ = qtText(errorBoxText(kind).line);
    if (shownResult_)
        drawResult();
    else
        showFailureLine(failureLine_);
    // The reader's own words, made safe to show: the file may hold anything.
    const std::string detail =
        visibleControls(shortenForDisplay(std::exchange(settingsDetail_, {}).toStdString()));
    showErrorBox(kind, shared_.settings_file,
                 detail.empty() ? QString() : QString::fromStdString(detail));
}

void MainWindow::showNotUnderstood(const QStringList& words) {
    showFailureLine(wordsNotUnderstoodLine(words));
}

void MainWindow::showWordsLeftOut(const QStringList& words) {
    leftOutLine_ = wordsLeftOutLine(words);
    showFailureLine(leftOutLine_);
}

void MainWindow::showFailureReason(FailureReason reason) {
    reasonLine_ = qtText(failureText(reason).bengali);
    showFailureLine(leftOutLine_.isEmpty() ? reasonLine_
                                           : reasonLine_ + QLatin1Char('\n') + leftOutLine_);
}

void MainWindow::keepSpeechFailure(const speech::Error& error) {
    speechLine_ = error.kind == speech::ErrorKind::ServiceFailed ? serviceFailureLine(error)
                                                                 : microphoneLine(error);
}

void MainWindow::keepConnectionFailure(ProbeFailure failure) {
    probeFailure_ = failure;
}

void MainWindow::clearFailureLine() {
    probeFailure_ = ProbeFailure::None;
    leftOutLine_.clear();
    reasonLine_.clear();
    speechLine_.clear();
    boxLine_.clear();
    settingsLine_.clear();
    failureLine_.clear();
    output_txt->setPlaceholderText(outputPlaceholder_);
    setPlaceholderColour(*output_txt, placeholderColour_);
}

void MainWindow::showEnd(RequestEnd end) {
    const auto line = [this](std::string_view text) { showFailureLine(text); };
    switch (end) {
    // The line says why; the status bar does not stay on a stage that has ended.
    case RequestEnd::NotUnderstood:
        line(window_text::kLineNotUnderstood);
        ShowStatus(qtText(window_text::kEndedSpeechNotUnderstood));
        break;
    case RequestEnd::ServiceFailed:
        showFailureLine(!speechLine_.isEmpty() ? speechLine_
                        : !boxLine_.isEmpty()  ? boxLine_
                                               : qtText(window_text::kLineServiceFailed));
        ShowStatus(qtText(window_text::kEndedServiceFailed));
        break;
    case RequestEnd::NotACalculation: // and why, when the translator told it
        showFailureLine(reasonLine_.isEmpty() ? qtText(window_text::kLineNotACalculation)
                                              : qtText(window_text::kLineNotACalculation) +
                                                    QLatin1Char(' ') + reasonLine_);
        ShowStatus(qtText(window_text::kEndedNotACalculation));
        break;
    case RequestEnd::Cancelled:
        line(window_text::kLineCancelled);
        break;
    // After the boxes that the worker adds, the status says what ended the request.
    case RequestEnd::NoSpeech:
        showFailureLine(boxLine_);
        ShowStatus(qtText(window_text::kEndedNoSpeech));
        break;
    case RequestEnd::NoMicrophone:
        showFailureLine(speechLine_.isEmpty() ? boxLine_ : speechLine_);
        ShowStatus(qtText(window_text::kEndedNoMicrophone));
        break;
    case RequestEnd::RecordingFailed:
        showFailureLine(speechLine_.isEmpty() ? boxLine_ : speechLine_);
        ShowStatus(qtText(window_text::kEndedRecording));
        break;
    case RequestEnd::Internal:
        showFailureLine(boxLine_);
        ShowStatus(qtText(window_text::kEndedInternal));
        break;
    case RequestEnd::WordsNotUnderstood: // its line names the words (wordsNotUnderstood)
        ShowStatus(qtText(window_text::kEndedWordsNotUnderstood));
        break;
    case RequestEnd::NoConnection: // after the box, which stays as it is
        showFailureLine(noConnectionLine(probeFailure_));
        ShowStatus(qtText(window_text::kEndedNoConnection));
        break;
    case RequestEnd::Result:
    case RequestEnd::NoResult:
        break;
    }
}

void MainWindow::ShowProgress(int value) {
    progress_bar->setValue(value);
}

void MainWindow::ShowStatus(const QString& text) {
    status_bar->showMessage(text);
}

void MainWindow::ButtonStatus(const QString& text) {
    btn->setText(text);
}

void MainWindow::ShowListendText(const QString& transcript) {
    listen_txt->insertPlainText(
        fromStd(visibleControls(BengalizeNumber(transcript.toStdString()))));
}

void MainWindow::SetResult(const CalculationResult& result) {
    Result = result.kept();
}

void MainWindow::ShowError(const QString& name) {
    const std::optional<ErrorKind> kind = errorKindNamed(name);
    if (!kind) {
        showErrorKindBox(name, shared_.settings_file);
        return;
    }
    showErrorKind(*kind);
}

void MainWindow::showErrorKind(ErrorKind kind) {
    // No result is an answer too: heard before the box waits for the user.
    if (kind == ErrorKind::Math && settingsOf(settingsCache_.read(shared_.settings_file)).speak)
        speaker_.speak(std::string(window_text::kNoAnswerSpoken));
    switch (kind) {
    case ErrorKind::SettingsMissing:
    case ErrorKind::SettingsNotPermitted:
    case ErrorKind::SettingsUnreadable:
    case ErrorKind::SettingsTooLarge:
    case ErrorKind::SettingsDamaged:
    case ErrorKind::SettingsTooDeep:
    case ErrorKind::SettingsInvalid:
        tellSettings(kind);
        return;
    default:
        // The line is drawn when the request ends, after the box.
        boxLine_ = qtText(errorBoxText(kind).line);
        showErrorBox(kind, shared_.settings_file);
    }
}

void MainWindow::ShowHelp() {
    release(Show_Help);
    Show_Help = new HelpWindow();
    if (!Show_Help->formError().isEmpty()) {
        showFormError(Show_Help->formError());
        return;
    }
    Show_Help->show();
    Show_Help->exec();
}

void MainWindow::ShowSettings() {
    release(show_settings);
    show_settings = new SettingWindow(shared_.settings_file, shared_.keys);
    if (!show_settings->formError().isEmpty()) {
        showFormError(show_settings->formError());
        return;
    }
    connect(show_settings, &SettingWindow::finished_signal, this, &MainWindow::changeOutputLang);
    connect(show_settings, &SettingWindow::keptUnreadable, this, [this](const QString& kept) {
        ShowStatus(qtText(window_text::kSettingsKept).arg(kept));
    });
    const SettingsReading& reading = show_settings->settingsReading();
    if (const auto notice = settingsNoticeKind(reading, toldSettings_)) {
        settingsDetail_ = QString::fromStdString(reading.detail);
        tellSettings(*notice);
    }
    show_settings->show();
    show_settings->exec();
}

void MainWindow::OpenAbout() {
    release(show_about);
    show_about = new AboutWindow();
    if (!show_about->formError().isEmpty()) {
        showFormError(show_about->formError());
        return;
    }
    show_about->show();
    show_about->exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (askExit() == QMessageBox::Yes) {
        speaker_.stop();
        QApplication::closeAllWindows();
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace tarnivo
