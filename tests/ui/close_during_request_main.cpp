// A helper for main_window_test: starts up as the program does, presses the start button, and
// closes the window (Exit, answered Yes) while the request waits for the recognition service.
// The test runs it as a separate process with the path of a file that it creates once the
// service has received the request, and checks how this process ends.
#include "box_answerer.h"

#include "ui/main_window.h"
#include "ui/process_end.h"
#include "ui/start_up.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarnivo_close_during_request CLOSE_NOW_FILE\n");
        return 2;
    }
    const QString closeNow = QString::fromLocal8Bit(argv[1]);
    tarnivo::StartUp startUp(argc, argv);
    tarnivo::MainWindow window(startUp.shared());
    if (!window.formError().isEmpty())
        return 3;
    window.show();

    tarnivo::testing::BoxAnswerer answerer(QMessageBox::Yes);
    QTimer watch;
    bool closing = false;
    QObject::connect(&watch, &QTimer::timeout, &window, [&] {
        if (!closing && QFile::exists(closeNow)) {
            closing = true;
            window.findChild<QAction*>("actionExit")->trigger();
        }
    });
    watch.start(5);
    QTimer::singleShot(0, &window, [&] { window.findChild<QPushButton*>("startBtn")->click(); });

    const int code = startUp.context().exec();
    if (window.requestRunning())
        std::printf("closed during a request\n");
    return tarnivo::endOfRun(window, code);
}
