// A helper for main_window_test: starts up as the program does, presses the start button, and
// closes the window (Exit, answered Yes) while the request waits for the recognition service.
// The test runs it as a separate process and checks how that process ends.
#include "box_answerer.h"
#include "ui/build_settings.h"

#include "pipeline/quellix_shared.h"
#include "resources/resources.h"
#include "settings/settings_store.h"
#include "ui/main_window.h"
#include "ui/process_end.h"

#include <QAction>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    tarnivo::registerResources();
    tarnivo::SettingsStore store(argc, argv, tarnivo::tarnivoBuildSettings());
    tarnivo::QuellixShared shared;
    tarnivo::MainWindow window(shared);
    if (!window.formError().isEmpty())
        return 3;
    window.show();

    tarnivo::testing::BoxAnswerer answerer(QMessageBox::Yes);
    QTimer watch;
    bool closing = false;
    QObject::connect(&watch, &QTimer::timeout, &window, [&] {
        const QString status = window.findChild<QStatusBar*>("statusbar")->currentMessage();
        if (!closing && status == QStringLiteral("Sending audio for recognition")) {
            closing = true;
            window.findChild<QAction*>("actionExit")->trigger();
        }
    });
    watch.start(5);
    QTimer::singleShot(0, &window, [&] { window.findChild<QPushButton*>("startBtn")->click(); });

    const int code = store.appContext().exec();
    if (window.requestRunning())
        std::printf("closed during a request\n");
    return tarnivo::endOfRun(window, code);
}
