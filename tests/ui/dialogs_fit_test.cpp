// Each dialog on a real (virtual) X screen: run by CTest at 1366x768 and 1024x600, and at
// 200 % on 2732x1536. The dialog must open within the screen's available area with its buttons
// in view, and no control in it may be smaller than it asks to be, at the size it opens with and
// at the smallest size it allows.
#include "fit_checks.h"
#include "resources/resources.h"
#include "ui/about_window.h"
#include "ui/help_window.h"
#include "ui/setting_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <functional>
#include <memory>

namespace {

using fit::named;
using fit::rectText;
using fit::scrolledIn;
using fit::squeezed;

using Make = std::function<std::unique_ptr<QDialog>()>;

} // namespace

Q_DECLARE_METATYPE(Make)

class DialogsFitTest : public QObject {
    Q_OBJECT

    QTemporaryDir appData_;

private slots:
    void initTestCase() {
        QVERIFY(appData_.isValid());
        qputenv("APPDATA", appData_.path().toLocal8Bit());
        QVERIFY(tarnivo::registerResources());
        // As the main window does before any dialog is built.
        QFontDatabase::addApplicationFontFromData(
            tarnivo::bundledBytes(tarnivo::kHandwritingFontPath));
        QApplication::setFont(QFont(QString::fromLatin1(tarnivo::kBengaliFontFamily)));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        qInfo("screen %dx%d logical pixels", screen.width(), screen.height());
    }

    void opensWholeWithNothingSqueezed_data() {
        QTest::addColumn<Make>("make");
        const QString settings = appData_.filePath(QStringLiteral("settings.json"));
        QTest::newRow("settings") << Make(
            [settings] { return std::make_unique<tarnivo::SettingWindow>(settings, nullptr); });
        QTest::newRow("help") << Make([] { return std::make_unique<tarnivo::HelpWindow>(); });
        QTest::newRow("about") << Make([] { return std::make_unique<tarnivo::AboutWindow>(); });
    }

    void opensWholeWithNothingSqueezed() {
        QFETCH(Make, make);
        const std::unique_ptr<QDialog> dialog = make();
        // A label the dialog fills later (the try's outcome) gets a long one.
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->wordWrap() && label->text().isEmpty())
                label->setText(QStringLiteral(
                    "সার্ভিস সাড়া দেয়নি: ঠিকানাটি ঠিক আছে কি না দেখুন, তারপর আবার চেষ্টা করুন। "
                    "The service did not answer: check its address, then try again."));
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QRect available = dialog->screen()->availableGeometry();
        QVERIFY2(available.contains(dialog->frameGeometry()),
                 qPrintable(rectText(dialog->frameGeometry()) + " on " + rectText(available)));
        // Every button in view, at the size it opens with.
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(dialog.get()) || scrolledIn(*button) != nullptr)
                continue;
            const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(available.contains(at), qPrintable(named(*button) + " at " + rectText(at)));
        }
        QStringList wrong = squeezed(*dialog);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));

        // The smallest the user can make it.
        dialog->resize(dialog->minimumSize());
        QTRY_COMPARE(dialog->size(), dialog->minimumSize());
        QVERIFY2(available.size().boundedTo(dialog->size()) == dialog->size(),
                 qPrintable(QStringLiteral("its least size, %1x%2, is larger than the screen")
                                .arg(dialog->width())
                                .arg(dialog->height())));
        wrong = squeezed(*dialog);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(DialogsFitTest)
#include "dialogs_fit_test.moc"
