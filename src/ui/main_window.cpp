#include "ui/main_window.h"

#include "core/conversions.h"
#include "core/display_text.h"
#include "core/number_text.h"
#include "core/number_words.h"
#include "core/result_line.h"
#include "pipeline/error_kinds.h"
#include "pipeline/quellix.h"
#include "resources/resources.h"
#include "ui/about_window.h"
#include "ui/app_context.h"
#include "ui/error_boxes.h"
#include "ui/failure_line.h"
#include "ui/form_loader.h"
#include "ui/help_window.h"
#include "ui/history_panel.h"
#include "ui/level_bar.h"
#include "ui/menu_icons.h"
#include "ui/menu_keys.h"
#include "ui/message_boxes.h"
#include "ui/problem_line.h"
#include "ui/request_wiring.h"
#include "ui/result_pane.h"
#include "ui/screen_fit.h"
#include "ui/setting_window.h"
#include "ui/window_texts.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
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

// Polishing gave the widgets the style sheet's fonts; some measure themselves again only when
// their own layout request arrives (the status bar's height follows its font then). Delivered
// before the window is shown, its first paint is the look it keeps, instead of one that moves
// and is painted again moments later.
void deliverLayoutRequests(QWidget& window) {
    for (QWidget* widget : window.findChildren<QWidget*>())
        QCoreApplication::sendPostedEvents(widget, QEvent::LayoutRequest);
}

// The hints are drawn in their own colour, and go back to the form's after.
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
    progressRange_ = {progress_bar->minimum(), progress_bar->maximum()};
    // The level bar sits just above the progress bar, in the same column of the form.
    level_bar = new LevelBar(progress_bar->parentWidget());
    level_bar->hide();
    keepRoomWhenHidden(*level_bar);
    if (auto* column = qobject_cast<QBoxLayout*>(progress_bar->parentWidget()->layout());
        column != nullptr && column->indexOf(progress_bar) >= 0)
        column->insertWidget(column->indexOf(progress_bar), level_bar);
    transcriptPlaceholder_ = listen_txt->placeholderText();
    placeholderColour_ = listen_txt->palette().color(QPalette::PlaceholderText);
    failure_line = std::make_unique<FailureLine>(*output_txt);
    result_pane = new ResultPane(*output_txt, this);

    request_ = new RequestWiring(shared_, this);
    // When the request's thread has finished, the window is idle again; the keyboard focus
    // comes back with the button, so the next press is one key away.
    connect(request_, &RequestWiring::threadFinished, this, [this] {
        btn->setEnabled(true);
        if (buttonHadFocus_)
            btn->setFocus();
    });
    connect(request_, &RequestWiring::threadFinished, this, [this] { progress_bar->setValue(0); });

    connect(help, &QAction::triggered, this, &MainWindow::ShowHelp);
    connect(settings, &QAction::triggered, this, &MainWindow::ShowSettings);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(about, &QAction::triggered, this, &MainWindow::OpenAbout);
    connect(btn, &QPushButton::clicked, this, &MainWindow::BtnClicked);

    auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(stop, &QShortcut::activated, this, &MainWindow::cancelRequest);
    setUpTyping();
    setUpCopying();
    giveMenuKeys(*this);
    loadMenuIconsOnFirstShow(*menuBar());
    // The form's size where the screen has room for it; on a small screen the panes give way.
    keepOnScreen(*this);
    deliverLayoutRequests(*this);
    btn->setFocus();
}

MainWindow::~MainWindow() {
    // Dialogs have no parent, so the window releases the last of each kind.
    delete Show_Help.data();
    delete show_settings.data();
    delete show_about.data();
}

bool MainWindow::requestRunning() const {
    return request_ != nullptr && request_->running();
}

void MainWindow::clearPanes() {
    listen_txt->clear();
    output_txt->clear();
    failure_line->clear();
    result_pane->setNote({});
    clearShownResult();
}

void MainWindow::BtnClicked() {
    // The answer still being read aloud falls silent before the microphone can hear it.
    speaker_.stop();
    progress_bar->show();
    clearPanes();
    problem_line->setHearing(true);
    Quellix& worker = request_->prepare(Result, toldSettings_);
    connect(&worker, &Quellix::finished, this,
            [this] { btn->setText(qtText(window_text::kStartButton)); });
    connect(&worker, &Quellix::finished, this, [this] {
        progress_bar->hide();
        setProgressBusy(false);
    });
    connect(&worker, &Quellix::finished, this, [this] { problem_line->setHearing(false); });
    connect(&worker, &Quellix::progress, this, &MainWindow::ShowProgress);
    connect(&worker, &Quellix::status, this, &MainWindow::ShowStatus);
    connect(&worker, &Quellix::startSpeech, this, &MainWindow::ButtonStatus);
    connect(&worker, &Quellix::errorSignal, this, &MainWindow::ShowError);
    connect(&worker, &Quellix::finishedListen, this, &MainWindow::ShowListendText);
    // The result line is shown before the previous result changes.
    connect(&worker, &Quellix::finishedCalculation, this, &MainWindow::ShowCalculation);
    connect(&worker, &Quellix::finishedCalculation, this, &MainWindow::SetResult);
    connect(&worker, &Quellix::settingsRead, this,
            [this](const SettingsNoticeMemory& told) { toldSettings_ = told; });
    connect(&worker, &Quellix::settingsTrouble, this,
            [this](const QString& detail) { settingsDetail_ = detail; });
    connect(&worker, &Quellix::micStage, this, &MainWindow::showMicStage);
    connect(&worker, &Quellix::level, level_bar, &LevelBar::setLevel);
    connect(&worker, &Quellix::reported, this,
            [this](const RequestReport& report) { showReport(report, ReportFrom::Worker); });
    connect(&worker, &Quellix::finished, this, &MainWindow::endMicrophoneLook);
    connectTyping(worker);
    request_->launch();
    // Disabling the button moves the keyboard focus away; it comes back with the button.
    buttonHadFocus_ = btn->hasFocus();
    btn->setEnabled(false);
}

void MainWindow::cancelRequest() {
    request_->cancel();
}

void MainWindow::showReport(const RequestReport& report, ReportFrom from) {
    const bool here = from == ReportFrom::SolvedHere;
    // A problem solved here is a request of its own: what the status said of an earlier one
    // (its end, a copied answer) does not stay beside it. A spoken request's last status stays.
    if (here)
        status_bar->clearMessage();
    if (report.result) {
        // A spoken result was drawn when finishedCalculation came; one solved here is drawn as
        // a spoken one: the line first, then the previous result.
        if (here) {
            ShowCalculation(*report.result);
            SetResult(*report.result);
            recordResult(*report.result);
        }
        return;
    }
    const ReportEnding ending = reportEnding(report, !here);
    failure_line->show(ending.line);
    if (!ending.status.empty())
        ShowStatus(qtText(ending.status));
    // The worker's box came with its errorSignal.
    if (here && report.box)
        showErrorKind(*report.box);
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
        // The service may take its time: after the sending stage's own value, the bar moves
        // while it does, until the next value.
        busyAfterNextValue_ = true;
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

void MainWindow::tellSettings(ErrorKind kind) {
    const QString line = qtText(errorBoxText(kind).line);
    failure_line->setSettingsLine(line);
    result_pane->setNote(line);
    if (result_pane->shown())
        result_pane->draw();
    else
        failure_line->showAgain();
    // The reader's own words, made safe to show: the file may hold anything.
    const std::string detail =
        visibleControls(shortenForDisplay(std::exchange(settingsDetail_, {}).toStdString()));
    showErrorBox(kind, shared_.settings_file,
                 detail.empty() ? QString() : QString::fromStdString(detail));
}

void MainWindow::setProgressBusy(bool busy) {
    busyAfterNextValue_ = false;
    // A range of 0 to 0 is Qt's busy indicator.
    if (busy)
        progress_bar->setRange(0, 0);
    else if (progress_bar->maximum() == 0)
        progress_bar->setRange(progressRange_.first, progressRange_.second);
}

void MainWindow::ShowProgress(int value) {
    const bool busyNow = busyAfterNextValue_;
    setProgressBusy(false);
    progress_bar->setValue(value);
    if (busyNow)
        setProgressBusy(true);
}

void MainWindow::ShowStatus(const QString& text) {
    status_bar->showMessage(text);
}

void MainWindow::showActionNote(const QString& text, bool namesAnswer) {
    // A note of something done goes once it has been read, and leaves no stale words behind.
    constexpr int kNoteMs = 5000;
    answerNote_ = namesAnswer ? text : QString();
    status_bar->showMessage(text, kNoteMs);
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
        // The line is drawn from the request's report.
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
        showActionNote(qtText(window_text::kSettingsKept).arg(kept), false);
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
