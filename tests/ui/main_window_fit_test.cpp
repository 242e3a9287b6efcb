// The main window on a real (virtual) X screen: run by CTest at 1366x768 and 1024x600, and at
// 200 % on 2732x1536. It must open within the screen's available area, its smallest size must fit
// a 1024x600 screen with the window manager's frame, and no control in it may be smaller than it
// asks to be, at the size it opens with, at its smallest, and with the history beside it; the
// panes are what gives way.
#include "fit_checks.h"
#include "ui/main_window.h"
#include "ui/screen_fit.h"
#include "ui/start_up.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

using fit::named;
using fit::rectText;
using fit::squeezed;

// What goes wrong with the window where it stands now.
QStringList outOfPlace(QMainWindow& window) {
    QStringList wrong;
    const QRect available = window.screen()->availableGeometry();
    if (!available.contains(window.frameGeometry()))
        wrong << "the window, at " + rectText(window.frameGeometry()) + ", leaves " +
                     rectText(available);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window))
            continue;
        const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (!available.contains(at))
            wrong << named(*button) + " at " + rectText(at) + " leaves the screen";
    }
    // The panes give way, down to what they ask for at least.
    for (const QPlainTextEdit* pane : window.findChildren<QPlainTextEdit*>()) {
        if (pane->height() < pane->minimumHeight())
            wrong << named(*pane) + QStringLiteral(" is %1 high").arg(pane->height());
    }
    // Qt's own dock title buttons are drawn as its style draws them, whatever they ask.
    for (const QString& each : squeezed(window)) {
        if (!each.contains(QLatin1String(" qt_dockwidget_")))
            wrong << each;
    }
    return wrong;
}

} // namespace

class MainWindowFitTest : public QObject {
    Q_OBJECT
public:
    explicit MainWindowFitTest(tarnivo::QuellixShared& shared) : shared_(shared) {}

private:
    tarnivo::QuellixShared& shared_;

private slots:
    void initTestCase() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        qInfo("screen %dx%d logical pixels", screen.width(), screen.height());
    }

    void opensWholeWithNothingSqueezed() {
        tarnivo::MainWindow window(shared_);
        QVERIFY2(window.formError().isEmpty(), qPrintable(window.formError()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList wrong = outOfPlace(window);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));

        // The smallest the user can make it fits the smallest common screen, frame and all.
        const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
        const QSize smallScreen =
            QRect(0, 0, 1024, 600).marginsRemoved(tarnivo::kFrameAllowance).size();
        QVERIFY2(smallScreen.boundedTo(least) == least,
                 qPrintable(QStringLiteral("its least size, %1x%2, is larger than %3x%4")
                                .arg(least.width())
                                .arg(least.height())
                                .arg(smallScreen.width())
                                .arg(smallScreen.height())));
        window.resize(least);
        QTRY_COMPARE(window.size(), least);
        wrong = outOfPlace(window);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));

        // The history beside the panes, at the smallest size.
        window.findChild<QAction*>(QStringLiteral("actionHistory"))->trigger();
        QTest::qWait(100);
        wrong = outOfPlace(window);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char** argv) {
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    qputenv("APPDATA", root.filePath(QStringLiteral("Roaming")).toLocal8Bit());
    tarnivo::StartUp startUp(argc, argv);
    MainWindowFitTest test(startUp.shared());
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_fit_test.moc"
