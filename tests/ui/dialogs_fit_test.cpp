// Each dialog on a real (virtual) X screen: run by CTest at 1366x768 and 1024x600, and at
// 200 % on 2732x1536. The dialog must open within the screen's available area with its buttons
// in view, and no control in it may be smaller than it asks to be, at the size it opens with and
// at the smallest size it allows.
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

QString named(const QWidget& w) {
    return QStringLiteral("%1 %2 (%3)")
        .arg(QString::fromLatin1(w.metaObject()->className()), w.objectName(),
             w.property("text").toString().left(30));
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The scroll area whose contents hold `w`, or nullptr.
const QScrollArea* scrolledIn(const QWidget& w) {
    for (const QWidget* up = w.parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (const auto* scroll = qobject_cast<const QScrollArea*>(up))
            return scroll;
    }
    return nullptr;
}

bool isControl(const QWidget& w) {
    return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QComboBox*>(&w) ||
           qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QSlider*>(&w) ||
           qobject_cast<const QTextBrowser*>(&w) ||
           (qobject_cast<const QLabel*>(&w) && !static_cast<const QLabel&>(w).text().isEmpty());
}

// What is wrong with the controls of `dialog` at its present size: each must lie within the
// dialog (or within the contents of its scroll area) and be no smaller than it asks.
QStringList squeezed(QWidget& dialog) {
    QStringList wrong;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&dialog) || !isControl(*w))
            continue;
        const QScrollArea* scroll = scrolledIn(*w);
        const QWidget& frame = scroll != nullptr ? *scroll->widget() : dialog;
        const QRect at(w->mapTo(&frame, QPoint(0, 0)), w->size());
        if (!frame.rect().contains(at))
            wrong << named(*w) + " lies outside, at " + rectText(at) + " of " +
                         rectText(frame.rect());
        QSize least = w->minimumSizeHint();
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)) {
            least = w->sizeHint(); // its text whole
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            least.setHeight(label->wordWrap() ? label->heightForWidth(label->width())
                                              : label->sizeHint().height());
            if (!label->wordWrap())
                least.setWidth(label->sizeHint().width());
        }
        if (w->width() < least.width() || w->height() < least.height())
            wrong << named(*w) + QStringLiteral(" is %1x%2, below %3x%4")
                                     .arg(w->width())
                                     .arg(w->height())
                                     .arg(least.width())
                                     .arg(least.height());
    }
    return wrong;
}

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
