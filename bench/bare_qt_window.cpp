// bare-qt-window: a Qt program of the main window's shape with nothing of Tarnivo in it (two
// text panes, a progress bar, a button, a menu and a status bar), started and measured as
// tarnivo-startup-probe is. bench/startup-vs-bare-qt runs the two side by side.
#include "first_paint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    const long long t0 = qEnvironmentVariable("TARNIVO_T0_NS").toLongLong();
    QApplication app(argc, argv);
    QMainWindow window;
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(new QPlainTextEdit(central));
    layout->addWidget(new QPlainTextEdit(central));
    auto* progress = new QProgressBar(central);
    progress->hide();
    layout->addWidget(progress);
    layout->addWidget(new QPushButton(QStringLiteral("Start"), central));
    window.setCentralWidget(central);
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Quit"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(560, 640);
    tarnivo::bench::FirstPaint firstPaint(t0);
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
