// tarnivo-screenshots OUT_DIR: runs the real windows on the current display (Xvfb, from
// scripts/screenshots) with the test rigs, walks through them and grabs what the screen shows:
// the idle window, finished requests in Bengali and ASCII digits, a request while it calibrates
// and while it listens (with a real-time microphone), a stopped request, the lines of requests
// that end without a result, words left out beside a result and words not understood, the
// problem line correcting a heard problem and its line for words without a calculation, the
// context menus of the problem line and the result pane, the
// history panel (with a long entry, one chosen, and emptied), the settings dialog (also after a
// failed save), help and about, an error box and the exit box. scripts/screenshots runs it once
// more at a scale of 200 %.
#include "box_answerer.h"

#include "rigs/local_speech_service.h"
#include "rigs/paced_source.h"
#include "rigs/test_sounds.h"
#include "rigs/virtual_microphone.h"
#include "speech/microphone.h"
#include "ui/about_window.h"
#include "ui/alternatives_bar.h"
#include "ui/help_window.h"
#include "ui/history_panel.h"
#include "ui/level_bar.h"
#include "ui/main_window.h"
#include "ui/process_end.h"
#include "ui/setting_window.h"
#include "ui/start_up.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

QString outDir;
int failures = 0;

void settle(int ms = 250) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// What the screen shows inside the widget's frame.
void shoot(QWidget& widget, const char* name) {
    settle();
    const QRect frame = widget.frameGeometry();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
        0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString path = outDir + "/" + name;
    if (!shot.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++failures;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

// What the widget draws, wherever it stands on the screen.
void shootContents(QWidget& widget, const char* name) {
    settle();
    const QString path = outDir + "/" + name;
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++failures;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

// The whole screen, to show where a window stands on it.
void shootScreen(const char* name) {
    settle();
    const QString path = outDir + "/" + name;
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++failures;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

bool waitFor(const std::function<bool()>& done, int guardMs = 60000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > guardMs)
            return false;
        settle(20);
    }
    return true;
}

// Calls `act` with the first visible top-level widget of type W once it shows.
template <class W> void whenShown(std::function<void(W&)> act) {
    auto* timer = new QTimer();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<W*>(w); found != nullptr && found->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(*found);
                return;
            }
        }
    });
    timer->start(20);
}

QString settingsFile;

void writeSettings(const QByteArray& json) {
    QFile f(settingsFile);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(json);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarnivo-screenshots OUT_DIR\n");
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);

    using namespace tarnivo::rigs;
    QTemporaryDir appData;
    qputenv("APPDATA", appData.path().toLocal8Bit());
    LocalSpeechService service;
    qputenv("TARNIVO_SPEECH_URL", QByteArray::fromStdString(service.url()));
    VirtualMicrophone mic(concat({whiteNoise(3.0, 150), tone(1.0, 300.0, 9000.0), silence(2.0)}));

    tarnivo::StartUp startUp(argc, argv);
    settingsFile = startUp.shared().settings_file;
    QTcpServer probeTarget;
    probeTarget.listen(QHostAddress::LocalHost, 0);
    qputenv("TARNIVO_PROBE_HOST", "127.0.0.1");
    qputenv("TARNIVO_PROBE_PORT", QByteArray::number(probeTarget.serverPort()));

    tarnivo::MainWindow window(startUp.shared());
    if (!window.formError().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(window.formError()));
        return 1;
    }
    window.move(0, 0);
    window.show();
    auto* button = window.findChild<QPushButton*>("startBtn");
    const auto request = [&](const char* transcript) {
        service.answerTranscript(transcript);
        button->click();
        if (!waitFor([&] { return !window.requestRunning() && button->isEnabled(); }))
            ++failures;
    };

    QTimer::singleShot(0, &window, [&] {
        shoot(window, "idle.png");

        request("দুই হাজার পাঁচশ গুণ তিন");
        shoot(window, "result-bengali.png");
        window.findChild<QAction*>("actionCopyAnswer")->trigger();
        shoot(window, "copied-answer.png"); // the status bar says what was copied
        const QSize usual = window.size();
        window.resize(1200, 760);
        settle(300);
        shoot(window, "large-window.png"); // the result grows with the window
        window.resize(usual);
        settle(300);

        // While the recording is sent: a service that holds it, then Escape.
        service.answerNothing();
        button->click();
        if (!waitFor([&] { return button->text().startsWith(QString::fromUtf8("পাঠানো হচ্ছে…")); }))
            ++failures;
        shoot(window, "uploading.png");
        window.cancelRequest();
        if (!waitFor([&] { return !window.requestRunning() && button->isEnabled(); }))
            ++failures;

        writeSettings(R"({"limit": 7, "bangla": false})");
        request("বর্গমূল একাশি যোগ দুই ভাগ তিন");
        shoot(window, "result-ascii.png");

        // In real time: room noise, then a loud phrase that goes on, stopped with Escape.
        auto* level = window.findChild<tarnivo::LevelBar*>("levelBar");
        startUp.shared().openMicrophone = pacedDefaultMicrophone();
        mic.setSound(concat(
            {whiteNoise(3.0, 150), whiteNoise(1.0, 150), tone(8.0, 300.0, 6000.0), silence(2.0)}));
        button->click();
        if (!waitFor([&] { return level->isVisible() && level->threshold() > 0.0; }))
            ++failures;
        settle(1200);
        shoot(window, "calibrating.png");
        if (!waitFor([&] { return level->energy() > level->threshold() + 1000.0; }))
            ++failures;
        settle(300);
        shoot(window, "listening.png");
        window.cancelRequest();
        if (!waitFor([&] { return !window.requestRunning() && button->isEnabled(); }))
            ++failures;
        shoot(window, "cancelled.png");
        startUp.shared().openMicrophone = &tarnivo::speech::openDefaultMicrophone;
        mic.setSound(concat({whiteNoise(3.0, 150), tone(1.0, 300.0, 9000.0), silence(2.0)}));

        writeSettings(R"({"limit": null, "bangla": true})");
        service.answerEmptyResult();
        button->click();
        waitFor([&] { return !window.requestRunning() && button->isEnabled(); });
        shoot(window, "failed-not-understood.png");
        service.answerHttpError(503);
        button->click();
        waitFor([&] { return !window.requestRunning() && button->isEnabled(); });
        shoot(window, "failed-service.png");
        request("½");
        shoot(window, "failed-no-calculation.png");

        // A problem said the way people say it; a word left out beside a result; and a word
        // between two numbers, which makes any answer a guess.
        request("দশকে দুই দিয়ে ভাগ করলে কত।");
        shoot(window, "result-sentence-form.png");
        request("দুই যোগ হ্যালো তিন");
        shoot(window, "result-words-left-out.png");
        request("সাত হ্যালো আট");
        shoot(window, "words-not-understood.png");

        // The service's first reading misheard the operator: its second is solved, the pane
        // says so, and the others are offered under it; then the third, chosen as Alt+3 chooses it.
        service.answerAlternatives({"দুই জোগ তিন কি", "দুই যোগ তিন", "দুই যোগ তেরো"});
        button->click();
        if (!waitFor([&] { return !window.requestRunning() && button->isEnabled(); }))
            ++failures;
        shoot(window, "alternative-used.png");
        window.findChild<tarnivo::AlternativesBar*>("alternativesBar")->choose(2);
        settle(100);
        shoot(window, "alternative-chosen.png");

        // A save that fails (a plain file stands where the settings folder was, so the folder
        // cannot be made again): the box, then the dialog still open with the choices; Cancel
        // once the folder is back.
        // The File menu as F10 opens it, its items with their letters.
        QMenuBar& bar = *window.menuBar();
        bar.setActiveAction(bar.actions().constFirst());
        shootScreen("menu-file.png");
        bar.setActiveAction(nullptr);
        bar.actions().constFirst()->menu()->hide();

        whenShown<tarnivo::SettingWindow>([](tarnivo::SettingWindow& d) {
            d.findChild<QCheckBox*>("listenTimeCBox")->setChecked(true);
            d.findChild<QSlider*>("listenTimeSlider")->setValue(9);
            const QString folder = QFileInfo(settingsFile).absolutePath();
            QDir(folder).removeRecursively();
            QFile blocker(folder);
            if (!blocker.open(QIODevice::WriteOnly))
                ++failures;
            blocker.close();
            // The box must be the save's: a box left waiting would catch a later request's.
            const auto boxShown = std::make_shared<bool>(false);
            whenShown<QMessageBox>([boxShown](QMessageBox& box) {
                *boxShown = true;
                shoot(box, "settings-save-error-box.png");
                box.buttons().first()->click();
            });
            d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            if (!*boxShown) {
                std::fprintf(stderr, "the settings save did not fail\n");
                ++failures;
            }
            QFile::remove(folder);
            // Drawn from the dialog itself: with no window manager, the closed box leaves the
            // main window over it on the screen.
            shootContents(d, "settings-after-failed-save.png");
            QDir().mkpath(folder);
            writeSettings(R"({"limit": null, "bangla": true})");
            d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
        });
        window.findChild<QAction*>("actionSettings")->trigger();

        // Misheard: "নয়" for "দুই". The user fixes the last word in the line and presses Enter.
        writeSettings(R"({"limit": null, "bangla": true})");
        request("উত্তর গুণ নয়");
        auto* line = window.findChild<QLineEdit*>("problemLine");
        line->setFocus();
        line->setText(line->text().replace(QString::fromUtf8("নয়"), QString::fromUtf8("দুই")));
        shoot(window, "problem-line-correcting.png");
        Q_EMIT line->returnPressed();
        shoot(window, "problem-line-corrected.png");
        // The line's and the result pane's context menus, each item with its letter.
        line->selectAll();
        const auto shootMenu = [](QMenu* menu, const QPoint& at, const char* name) {
            menu->popup(at);
            shoot(*menu, name);
            menu->hide();
            delete menu;
        };
        shootMenu(line->createStandardContextMenu(), line->mapToGlobal(QPoint(40, 20)),
                  "context-menu-line.png");
        auto* pane = window.findChild<QPlainTextEdit*>("outputText");
        shootMenu(window.resultPaneMenu(), pane->mapToGlobal(QPoint(40, 30)),
                  "context-menu-result.png");
        line->clear();
        line->insert(QString::fromUtf8("(২+৩)×৪"));
        Q_EMIT line->returnPressed();

        window.findChild<QAction*>("actionHistory")->trigger();
        auto* history = window.findChild<tarnivo::HistoryPanel*>();
        history->list().setCurrentIndex(history->list().model()->index(1, 0));
        history->list().setFocus();
        shoot(window, "history-panel.png");

        // A long entry, cut in the middle of its problem; then chosen, shown in the panes.
        QString twos = QString::fromUtf8("২");
        for (int k = 1; k < 120; ++k)
            twos += QString::fromUtf8("+২");
        line->clear();
        line->insert(twos);
        Q_EMIT line->returnPressed();
        history->list().setCurrentIndex(history->list().model()->index(0, 0));
        history->list().setFocus();
        shoot(window, "history-long-entry.png");
        Q_EMIT history->list().activated(history->list().model()->index(2, 0));
        shoot(window, "history-entry-chosen.png");
        window.findChild<QAction*>("actionClearHistory")->trigger();
        history->list().setFocus();
        shoot(window, "history-cleared.png");
        window.findChild<QAction*>("actionHistory")->trigger();

        line->clear();
        line->insert(QString::fromUtf8("আট মূল শূন্য যোগ এক"));
        Q_EMIT line->returnPressed();
        shoot(window, "problem-line-no-calculation.png");

        whenShown<tarnivo::SettingWindow>([](tarnivo::SettingWindow& d) {
            shoot(d, "settings.png");
            shootScreen("settings-on-screen.png");
            // The try against a service that is not there (loopback): its outcome under the button.
            bool tried = false;
            QObject::connect(&d, &tarnivo::SettingWindow::trialFinished, &d,
                             [&tried] { tried = true; });
            d.findChild<QPushButton*>("tryButton")->click();
            waitFor([&] { return tried; }, 20000);
            shoot(d, "settings-tried.png");
            // The smallest the dialog can be made: the groups scroll, nothing is squeezed.
            d.resize(d.minimumSize());
            shoot(d, "settings-smallest.png");
            d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
        });
        window.findChild<QAction*>("actionSettings")->trigger();

        whenShown<tarnivo::HelpWindow>([](tarnivo::HelpWindow& d) {
            shoot(d, "help.png");
            shootScreen("help-on-screen.png");
            // The key table at its end.
            QScrollBar& scroll = *d.findChild<QTextBrowser*>("textBrowser")->verticalScrollBar();
            scroll.setValue(scroll.maximum());
            shoot(d, "help-keys.png");
            d.reject();
        });
        window.findChild<QAction*>("actionhelp")->trigger();

        whenShown<tarnivo::AboutWindow>([](tarnivo::AboutWindow& d) {
            shoot(d, "about.png");
            shootScreen("about-on-screen.png");
            d.reject();
        });
        window.findChild<QAction*>("actionabout")->trigger();

        whenShown<QMessageBox>([](QMessageBox& box) {
            shoot(box, "error-box.png");
            box.buttons().first()->click();
        });
        writeSettings(R"({"limit": null, "bangla": true})");
        request("পাঁচ ভাগ শূন্য");
        shoot(window, "failed-division-by-zero.png"); // the line stays after the box

        // A damaged settings file: its box, then what is wrong with it under the result.
        whenShown<QMessageBox>([](QMessageBox& box) { box.buttons().first()->click(); });
        writeSettings(R"({"limit": 5,})");
        request("দুই যোগ তিন");
        shoot(window, "settings-damaged.png");
        writeSettings(R"({"limit": null, "bangla": true})");

        // No connection: the box, then the line that says a problem can still be typed.
        whenShown<QMessageBox>([](QMessageBox& box) { box.buttons().first()->click(); });
        probeTarget.close();
        request("দুই যোগ তিন");
        shoot(window, "failed-no-connection.png");
        // A problem typed in the line above: its answer, and no status of the request before.
        line->clear();
        line->insert(QString::fromUtf8("দুই যোগ তিন"));
        Q_EMIT line->returnPressed();
        shoot(window, "typed-after-no-connection.png");
        probeTarget.listen(QHostAddress::LocalHost, 0);
        qputenv("TARNIVO_PROBE_PORT", QByteArray::number(probeTarget.serverPort()));

        // Nobody speaks: the box that explains it, then the line and the status it leaves.
        whenShown<QMessageBox>([](QMessageBox& box) {
            shoot(box, "no-speech-box.png");
            box.buttons().first()->click();
        });
        mic.setSound(whiteNoise(3.0, 150));
        button->click();
        if (!waitFor([&] { return !window.requestRunning() && button->isEnabled(); }))
            ++failures;
        shoot(window, "failed-no-speech.png");

        whenShown<QMessageBox>([](QMessageBox& box) {
            shoot(box, "exit-box.png");
            box.button(QMessageBox::Yes)->click();
        });
        window.findChild<QAction*>("actionExit")->trigger();
    });

    const int code = tarnivo::endOfRun(window, startUp.context().exec());
    return failures == 0 ? code : 1;
}
