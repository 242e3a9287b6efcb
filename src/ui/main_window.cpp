#include "ui/main_window.h"

#include "core/conversions.h"
#include "core/number_text.h"
#include "pipeline/error_kinds.h"
#include "pipeline/quellix.h"
#include "resources/resources.h"
#include "settings/app_context.h"
#include "settings/settings_store.h"
#include "ui/about_window.h"
#include "ui/form_loader.h"
#include "ui/help_window.h"
#include "ui/message_boxes.h"
#include "ui/setting_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFontDatabase>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QThread>

#include <string>

namespace tarnivo {

namespace {

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// The three keys that press the start button; the button ignores them while it is disabled.
const char* const kStartKeys[] = {"Ctrl+Return", "Ctrl+Enter", "F5"};

// Releases a dialog of an earlier use once whatever runs it has returned.
template <class Dialog> void release(QPointer<Dialog>& dialog) {
    if (dialog)
        dialog->deleteLater();
}

} // namespace

MainWindow::MainWindow(QuellixShared& shared) : QMainWindow(nullptr), Result(0), shared_(shared) {
    const QString formFile = formPath(QStringLiteral("ui/mainWindow.ui"));
    if (const FormLoadResult loaded = loadFormInto(*this, formFile); !loaded.ok) {
        formError_ = loaded.error;
        return;
    }
    QFontDatabase::addApplicationFont(QString::fromLatin1(kHandwritingFontPath));
    QApplication::setFont(QFont(QString::fromLatin1(kBengaliFontFamily)));
    // The form's style sheet fixed the fonts of the widgets it styles while the old default was
    // in force, and Qt does not carry a later default into them; polishing them again lets them
    // take the new family (their sizes stay the sheet's).
    for (QWidget* child : findChildren<QWidget*>()) {
        child->style()->unpolish(child);
        child->style()->polish(child);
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

    connect(help, &QAction::triggered, this, &MainWindow::ShowHelp);
    connect(settings, &QAction::triggered, this, &MainWindow::ShowSettings);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(about, &QAction::triggered, this, &MainWindow::OpenAbout);
    connect(btn, &QPushButton::clicked, this, &MainWindow::BtnClicked);

    // Setting the button's text (the worker's prompt) would drop a shortcut of the button's own,
    // so the keys live on the window.
    for (const char* keys : kStartKeys) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), this);
        connect(shortcut, &QShortcut::activated, btn, &QPushButton::click);
    }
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

bool MainWindow::requestRunning() const {
    return thread && thread->isRunning();
}

QString MainWindow::settingsPath() const {
    return shared_.settings_file.isEmpty() ? settingsFile() : shared_.settings_file;
}

void MainWindow::BtnClicked() {
    progress_bar->show();                                                     // 1
    listen_txt->clear();                                                      // 2
    output_txt->clear();                                                      // 3
    thread = new QThread();                                                   // 4
    GetSpeech = new Quellix(Result, shared_);                                 // 5
    GetSpeech->moveToThread(thread);                                          // 6
    connect(thread, &QThread::started, GetSpeech, &Quellix::speech);          // 7
    connect(GetSpeech, &Quellix::finished, thread, &QThread::quit);           // 8
    connect(GetSpeech, &Quellix::finished, GetSpeech, &QObject::deleteLater); // 9
    connect(GetSpeech, &Quellix::finished, this,                              // 10
            [this] { btn->setText(QStringLiteral("শুরু করুন")); });
    connect(GetSpeech, &Quellix::finished, this, [this] { progress_bar->hide(); });        // 11
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);                    // 12
    connect(GetSpeech, &Quellix::progress, this, &MainWindow::ShowProgress);               // 13
    connect(GetSpeech, &Quellix::status, this, &MainWindow::ShowStatus);                   // 14
    connect(GetSpeech, &Quellix::startSpeech, this, &MainWindow::ButtonStatus);            // 15
    connect(GetSpeech, &Quellix::errorSignal, this, &MainWindow::ShowError);               // 16
    connect(GetSpeech, &Quellix::finishedListen, this, &MainWindow::ShowListendText);      // 17
    connect(GetSpeech, &Quellix::finishedCalculation, this, &MainWindow::ShowCalculation); // 18
    connect(GetSpeech, &Quellix::finishedCalculation, this, &MainWindow::SetResult);       // 19
    thread->start();                                                                       // 20
    // Disabling the button moves the keyboard focus away; it comes back with the button, so
    // the next press is one key away.
    const bool hadFocus = btn->hasFocus();
    btn->setEnabled(false);                                      // 21
    connect(thread, &QThread::finished, this, [this, hadFocus] { // 22
        btn->setEnabled(true);
        if (hadFocus)
            btn->setFocus();
    });
    connect(thread, &QThread::finished, this, [this] { progress_bar->setValue(0); }); // 23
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
    listen_txt->insertPlainText(fromStd(BengalizeNumber(transcript.toStdString())));
}

void MainWindow::ShowCalculation(const CalculationResult& result) {
    const SettingsReading reading = readSettings(settingsPath());
    const std::string value = NumberText(result.res);
    const std::string line = settingsBangla(reading.record)
                                 ? BengalizeNumber(result.exp) + "=" + BengalizeNumber(value)
                                 : EnglishPresentable(result.exp) + "=" + EnglishPresentable(value);
    output_txt->insertPlainText(fromStd(line));
    // The line stands first; a bad settings file is told once, after it.
    if (const auto notice = settingsNoticeKind(reading))
        ShowError(*notice);
}

void MainWindow::SetResult(const CalculationResult& result) {
    Result = result.res;
}

void MainWindow::ShowError(const QString& kind) {
    showErrorKindBox(kind, settingsPath());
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
    show_settings = new SettingWindow();
    if (!show_settings->formError().isEmpty()) {
        showFormError(show_settings->formError());
        return;
    }
    connect(show_settings, &SettingWindow::finished_signal, this, &MainWindow::changeOutputLang);
    if (const auto notice = show_settings->settingsNotice())
        ShowError(*notice);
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

void MainWindow::changeOutputLang(bool bangla) {
    const std::string text = output_txt->toPlainText().toStdString();
    output_txt->setPlainText(fromStd(bangla ? BengalizeNumber(text) : EnglizeNumber(text)));
    output_txt->moveCursor(QTextCursor::End);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (askExit() == QMessageBox::Yes) {
        QApplication::closeAllWindows();
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace tarnivo
