// bare-qt-window: a Qt program of the main window's shape with nothing of Tarnivo in it (two
// text panes, a progress bar, a button, a menu and a status bar), started and measured as
// tarnivo-startup-probe is. bench/startup-vs-bare-qt runs the two side by side, and
// bench/startup-vs-peers beside other calculators on an X display.
//
// bare-qt-window FONT STYLESHEET draws the same shape in Tarnivo's look: the Bengali font as
// the default, the main window's style sheet and Bengali texts, still built in code rather
// than from the form. It tells how much of the start-up is the look itself.
//
// --no-gl first (on X11) leaves Qt's OpenGL probe out, as Tarnivo does: the window then costs
// what a Qt program that draws no OpenGL need cost.
#include "first_paint.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QString fileText(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void buildPlain(QMainWindow& window) {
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
}

void buildLooking(QMainWindow& window, const char* fontPath, const char* styleSheetPath) {
    QFile font(QString::fromLocal8Bit(fontPath));
    if (font.open(QIODevice::ReadOnly)) {
        const int id = QFontDatabase::addApplicationFontFromData(font.readAll());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            QApplication::setFont(QFont(families.first()));
    }
    window.setStyleSheet(fileText(styleSheetPath));
    auto* central = named(new QWidget(&window), "centralwidget");
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(
        named(new QLabel(QStringLiteral("মুখে বলুন, উত্তর দেখুন"), central), "titleLabel"));
    auto* hint = named(new QLabel(QStringLiteral("বোতাম চাপুন, তারপর অঙ্কটি বাংলায় বলুন — যেমন "
                                                 "“দুই হাজার পাঁচশ গুণ তিন”।"),
                                  central),
                       "hintLabel");
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addWidget(
        named(new QLabel(QStringLiteral("আপনি যা বললেন"), central), "transcriptLabel"));
    auto* heard = named(new QPlainTextEdit(central), "listenText");
    heard->setPlaceholderText(QStringLiteral("আপনার কথা এখানে দেখা যাবে"));
    layout->addWidget(heard);
    auto* typed = named(new QLineEdit(central), "problemLine");
    typed->setPlaceholderText(QStringLiteral("অথবা অঙ্কটি এখানে লিখুন, তারপর Enter চাপুন"));
    layout->addWidget(typed);
    layout->addWidget(named(new QLabel(QStringLiteral("ফলাফল"), central), "resultLabel"));
    auto* output = named(new QPlainTextEdit(central), "outputText");
    output->setPlaceholderText(QStringLiteral("হিসাব ও উত্তর এখানে দেখা যাবে"));
    layout->addWidget(output);
    auto* progress = named(new QProgressBar(central), "progressBar");
    progress->hide();
    layout->addWidget(progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(named(new QPushButton(QStringLiteral("শুরু করুন"), central), "startBtn"));
    buttons->addStretch();
    layout->addLayout(buttons);
    window.setCentralWidget(central);
    window.menuBar()->addMenu(QStringLiteral("ফাইল"))->addAction(QStringLiteral("বন্ধ করুন"));
    window.menuBar()->addMenu(QStringLiteral("সাহায্য"))->addAction(QStringLiteral("সাহায্য"));
    window.statusBar()->showMessage(QStringLiteral("প্রস্তুত"));
}

} // namespace

int main(int argc, char** argv) {
    const long long t0 = qEnvironmentVariable("TARNIVO_T0_NS").toLongLong();
    const bool noGl = argc > 1 && qstrcmp(argv[1], "--no-gl") == 0;
    if (noGl)
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    const int given = noGl ? 1 : 0;
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc == 3 + given)
        buildLooking(window, argv[1 + given], argv[2 + given]);
    else
        buildPlain(window);
    window.resize(560, 640);
    tarnivo::bench::FirstPaint firstPaint(t0);
    // Without a start time it stays open like any program, for bench/startup-vs-peers, which
    // reads its first frame from the screen and its memory from outside.
    if (qEnvironmentVariableIsSet("TARNIVO_T0_NS"))
        window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
