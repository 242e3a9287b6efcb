// The main window end to end: start-up as the program does it, then whole requests through the
// real worker, the virtual microphone and the local recognition service, the error boxes, the
// settings dialog, help and about, the exit box and the keyboard.
#include "box_answerer.h"
#include "window_rig.h"

#include "resources/resources.h"
#include "rigs/local_speech_service.h"
#include "rigs/paced_source.h"
#include "rigs/scoped_environment.h"
#include "rigs/test_sounds.h"
#include "rigs/virtual_microphone.h"
#include "settings/key_store.h"
#include "speech/microphone.h"
#include "speech/service_settings.h"
#include "speech/speech_synth.h"
#include "ui/about_window.h"
#include "ui/help_window.h"
#include "ui/level_bar.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/setting_window.h"
#include "ui/start_up.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRawFont>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

using tarnivo::MainWindow;
using tarnivo::testing::BoxAnswerer;
using tarnivo::testing::closeMainWindow;
using tarnivo::testing::kRequestGuardMs;
using tarnivo::testing::SeenBox;
using tarnivo::testing::showMainWindow;
using tarnivo::testing::u;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Room noise for calibration, a tone the recogniser takes for a phrase, then quiet.
tarnivo::rigs::Samples utterance() {
    using namespace tarnivo::rigs;
    return concat({whiteNoise(3.0, 150, kRigRate, 7), tone(1.2, 300.0, 9000.0), silence(2.0)});
}

// The contrast ratio of two colours as the web's accessibility guidelines define it.
double contrast(QColor a, QColor b) {
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How the text of a button reads on its face, as drawn: the middle of the button holds the
// face's colour (the most common one) and the text; the text pixel that stands out most from
// the face gives the ratio.
double drawnTextContrast(QWidget& button) {
    const QImage image = button.grab().toImage();
    const QRect middle(image.width() / 4, image.height() / 4, image.width() / 2,
                       image.height() / 2);
    std::map<QRgb, int> counts;
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x)
            ++counts[image.pixel(x, y)];
    const QColor face(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first);
    double best = 1.0;
    for (const auto& [rgb, count] : counts)
        best = std::max(best, contrast(face, QColor(rgb)));
    return best;
}

// Runs `onOpen` on the first visible top-level dialog of type D (not a message box) once it
// shows; used to work a dialog while its exec() runs.
template <class D> class DialogWatcher : public QObject {
public:
    explicit DialogWatcher(std::function<void(D&)> onOpen) : onOpen_(std::move(onOpen)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<D*>(w);
                if (dialog != nullptr && dialog->isVisible() && !handled_.contains(dialog)) {
                    handled_.append(dialog);
                    onOpen_(*dialog);
                }
            }
        });
        timer_.start(5);
    }
    const QList<D*>& handled() const { return handled_; }

private:
    std::function<void(D&)> onOpen_;
    QTimer timer_;
    QList<D*> handled_;
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

public:
    MainWindowTest(QString appData, tarnivo::QuellixShared& shared)
        : appData_(std::move(appData)), shared_(shared), storeFile_(shared.settings_file) {}

private:
    QString appData_;
    // As start-up made it: the window, its workers and its dialogs take the settings file here.
    tarnivo::QuellixShared& shared_;
    const QString storeFile_;
    std::unique_ptr<tarnivo::rigs::LocalSpeechService> service_;
    std::unique_ptr<tarnivo::rigs::VirtualMicrophone> mic_;
    QTcpServer probeTarget_;
    std::unique_ptr<MainWindow> window_;
    tarnivo::QuellixShared::Translator translate_; // the program's own, put back for each test

    QPushButton* button() { return window_->findChild<QPushButton*>("startBtn"); }
    QPlainTextEdit* transcriptPane() { return window_->findChild<QPlainTextEdit*>("listenText"); }
    QPlainTextEdit* outputPane() { return window_->findChild<QPlainTextEdit*>("outputText"); }
    QProgressBar* progressBar() { return window_->findChild<QProgressBar*>("progressBar"); }
    QString statusText() { return window_->findChild<QStatusBar*>("statusbar")->currentMessage(); }
    tarnivo::LevelBar* levelBar() { return window_->findChild<tarnivo::LevelBar*>("levelBar"); }
    QAction* action(const char* name) { return window_->findChild<QAction*>(name); }

    QString settingsFile() const { return shared_.settings_file; }
    void setSettings(const QByteArray& json) { QVERIFY(writeFile(settingsFile(), json)); }

    void setProbePort(quint16 port) {
        qputenv("TARNIVO_PROBE_HOST", "127.0.0.1");
        qputenv("TARNIVO_PROBE_PORT", QByteArray::number(port));
    }

    // A loopback port that refuses connections.
    quint16 closedPort() {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        const quint16 port = s.serverPort();
        s.close();
        return port;
    }

    // One press, then wait until the window is idle again.
    void press() {
        QVERIFY(button()->isEnabled());
        button()->click();
        QVERIFY(!button()->isEnabled());
        QVERIFY(progressBar()->isVisible());
        waitIdle();
    }

    // The worker's notifications reach the window queued, and the thread's end is handled in
    // more than one slot: the state is waited for as a whole, not read at the first sign of it.
    void waitIdle() {
        QTRY_VERIFY_WITH_TIMEOUT(!window_->requestRunning() && button()->isEnabled() &&
                                     progressBar()->isHidden() && progressBar()->value() == 0,
                                 kRequestGuardMs);
        QCOMPARE(button()->text(), u(u"শুরু করুন"));
        QCOMPARE(tarnivo::speech::openMicrophoneCount(), 0);
    }

    // The worker's translator gives this outcome, whatever was heard.
    void translateTo(const tarnivo::Translation& outcome) {
        shared_.translate = [outcome](std::string_view, const tarnivo::Number&, std::stop_token) {
            return outcome;
        };
    }

    int historyRows() { return window_->findChild<QListView*>()->model()->rowCount(); }

    // The colour that the output pane's block draws its text in; none when the pane's own.
    QColor blockColour(const QTextBlock& block) {
        const QBrush brush = block.begin().fragment().charFormat().foreground();
        return brush.style() == Qt::NoBrush ? QColor() : brush.color();
    }

    static void checkLook(const SeenBox& box) {
        QCOMPARE(box.styleSheet,
                 QStringLiteral("color: white; background-color:#47515c; font-size:20px;"));
        QVERIFY(!box.hasParent);
        QVERIFY(box.hasWindowIcon);
        QVERIFY(box.modal);
    }

private slots:
    void initTestCase() {
        service_ = std::make_unique<tarnivo::rigs::LocalSpeechService>();
        qputenv("TARNIVO_SPEECH_URL", QByteArray::fromStdString(service_->url()));
        mic_ = std::make_unique<tarnivo::rigs::VirtualMicrophone>(utterance());
        QVERIFY(probeTarget_.listen(QHostAddress::LocalHost, 0));
        translate_ = shared_.translate;
    }

    void init() {
        shared_.settings_file = storeFile_;
        shared_.openMicrophone = &tarnivo::speech::openDefaultMicrophone;
        shared_.translate = translate_;
        setProbePort(probeTarget_.serverPort());
        QVERIFY(mic_->setSound(utterance()));
        setSettings(R"({"limit": null, "bangla": true})");
        service_->answerTranscript("দুই যোগ তিন");
        window_ = showMainWindow(shared_);
        QVERIFY(window_);
    }

    void cleanup() { closeMainWindow(window_); }

    // Runs first (Qt Test keeps declaration order): the store ran in main(), as in the program.
    // The menus' pictures are read when a menu first opens: by then every action that the
    // form gives a picture has its icon.
    void menuPicturesComeWithTheFirstMenu() {
        auto window = showMainWindow(shared_);
        QVERIFY(window);
        auto* menu = window->menuBar()->findChild<QMenu*>(QStringLiteral("menuHelp"));
        QVERIFY(menu);
        menu->popup(QPoint(0, 0));
        menu->hide();
        for (const char* name : {"actionhelp", "actionSettings", "actionabout", "actionExit"}) {
            auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
            QVERIFY2(action != nullptr && !action->icon().isNull(), name);
        }
        closeMainWindow(window);
    }

    void startUpLeavesTheDefaultFileAndTheFont() {
        const QString file = settingsFile();
        QVERIFY(file.startsWith(appData_));
        const QByteArray firstContent = property("startupSettings").toByteArray();
        QCOMPARE(firstContent, QByteArray(R"({"limit": null, "bangla": true})"));

        const QString family = QString::fromLatin1(tarnivo::kBengaliFontFamily);
        QVERIFY(QFontDatabase().families().contains(family));
        QCOMPARE(QApplication::font().family(), family);
        QCOMPARE(transcriptPane()->font().family(), family);
        QVERIFY(progressBar()->isHidden());
        QCOMPARE(button()->text(), u(u"শুরু করুন"));
        QVERIFY(button()->isEnabled());
        QCOMPARE(window_->focusWidget(), button());
        QVERIFY(window_->previousResult() == tarnivo::Number(0));
        // Set before the application object existed, as Qt requires.
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling));
    }

    // The window is laid out in its final form before it is first painted: the events that
    // come after the first paint move nothing (a move would paint the window a second time,
    // and its first frame would be one it does not keep).
    void theFirstPaintShowsTheFinalLayout() {
        struct AtFirstPaint : QObject {
            std::vector<std::pair<QWidget*, QRect>> seen;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Paint && seen.empty())
                    for (QWidget* widget : static_cast<QWidget*>(watched)->findChildren<QWidget*>())
                        if (widget->isVisible())
                            seen.emplace_back(widget, widget->geometry());
                return false;
            }
        } atFirstPaint;
        MainWindow window(shared_);
        QVERIFY(window.formError().isEmpty());
        window.installEventFilter(&atFirstPaint);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!atFirstPaint.seen.empty());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        for (const auto& [widget, geometry] : atFirstPaint.seen)
            QVERIFY2(widget->geometry() == geometry,
                     qPrintable(widget->objectName() + QLatin1Char(' ') +
                                widget->metaObject()->className()));
        window.removeEventFilter(&atFirstPaint);
    }

    // A widget that draws its text in the bundled font alone, without fallback fonts (one
    // font, and so one set of glyphs, for its Bengali and its punctuation), shows only
    // characters that the font has: any other would be an empty box.
    void textsWithoutFallbackFontsAreInTheBundledFont() {
        const QRawFont font(tarnivo::bundledBytes(tarnivo::kHandwritingFontPath), 20);
        QVERIFY(font.isValid());
        QStringList names;
        for (const QWidget* widget : window_->findChildren<QWidget*>()) {
            if (!(widget->font().styleStrategy() & QFont::NoFontMerging))
                continue;
            QStringList texts;
            if (const auto* label = qobject_cast<const QLabel*>(widget))
                texts << label->text();
            else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                texts << button->text();
            else if (qobject_cast<const QMenuBar*>(widget) != nullptr)
                for (const QAction* action : widget->actions())
                    texts << action->text();
            else
                QFAIL(qPrintable(QStringLiteral("no texts known for ") + widget->objectName()));
            for (const QString& text : texts) {
                const QVector<uint> codePoints = QString(text).remove(QLatin1Char('&')).toUcs4();
                for (const uint codePoint : codePoints)
                    QVERIFY2(font.supportsCharacter(codePoint),
                             qPrintable(widget->objectName() + QStringLiteral(": ") + text));
            }
            if (!texts.join(QString()).isEmpty())
                names << widget->objectName();
        }
        names.sort();
        QCOMPARE(names, (QStringList{QStringLiteral("hintLabel"), QStringLiteral("menubar"),
                                     QStringLiteral("resultLabel"), QStringLiteral("titleLabel"),
                                     QStringLiteral("transcriptLabel")}));
    }

    void requestShowsTranscriptAndResult_data() {
        QTest::addColumn<QString>("transcript");
        QTest::addColumn<bool>("bangla");
        QTest::addColumn<QString>("shownTranscript");
        QTest::addColumn<QString>("line");
        QTest::newRow("Bengali digits")
            << u(u"দুই যোগ তিন") << true << u(u"দুই যোগ তিন") << u(u"২+৩=৫");
        QTest::newRow("ASCII digits, transcript still Bengali")
            << u(u"১২ গুণ ৩") << false << u(u"১২ গুণ ৩") << u(u"12×3=36");
        QTest::newRow("ASCII from the service")
            << u(u"12 গুণ 3") << true << u(u"১২ গুণ ৩") << u(u"১২×৩=৩৬");
        QTest::newRow("a rounded double keeps its point")
            << u(u"দুই ভাগ তিন") << true << u(u"দুই ভাগ তিন") << u(u"২÷৩=০.৬৭");
        QTest::newRow("square root, ASCII")
            << u(u"বর্গমূল নয়") << false << u(u"বর্গমূল নয়") << u(u"√(9)=3.0");
        QTest::newRow("scale words") << u(u"দুই হাজার পাঁচশ গুণ তিন") << true
                                     << u(u"দুই হাজার পাঁচশ গুণ তিন") << u(u"২৫০০×৩=৭৫০০");
    }
    void requestShowsTranscriptAndResult() {
        QFETCH(QString, transcript);
        QFETCH(bool, bangla);
        QFETCH(QString, shownTranscript);
        QFETCH(QString, line);
        setSettings(bangla ? R"({"limit": null, "bangla": true})"
                           : R"({"limit": null, "bangla": false})");
        service_->answerTranscript(transcript.toStdString());
        const std::size_t before = service_->requestCount();

        press();

        QCOMPARE(service_->requestCount(), before + 1);
        const auto request = service_->lastRequest();
        QVERIFY(request && request->problems.empty());
        QCOMPARE(QString::fromStdString(request->query.at("lang")), QStringLiteral("bn"));
        QCOMPARE(transcriptPane()->toPlainText(), shownTranscript);
        QCOMPARE(outputPane()->toPlainText(), line);
        QCOMPARE(statusText(), QStringLiteral("Process finished"));
    }

    void previousResultIsRecalledByTheAnswerWord() {
        BoxAnswerer answerer(QMessageBox::Abort);
        // The first request of a run recalls 0.
        service_->answerTranscript("উত্তর যোগ এক");
        press();
        QCOMPARE(outputPane()->toPlainText(), u(u"০+১=১"));

        service_->answerTranscript("দুই যোগ তিন");
        press();
        QVERIFY(window_->previousResult() == tarnivo::Number(5));

        // A request that ends in an error leaves the previous result alone.
        service_->answerTranscript("পাঁচ ভাগ শূন্য");
        press();
        QCOMPARE(answerer.seen().size(), 1);
        QVERIFY(window_->previousResult() == tarnivo::Number(5));

        service_->answerTranscript("উত্তর গুণ দুই");
        press();
        QCOMPARE(outputPane()->toPlainText(), u(u"৫×২=১০"));
        QVERIFY(window_->previousResult() == tarnivo::Number(10));
    }

    void errorBoxesShowTheirKind_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lastStatus");
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<QString>("line"); // the result pane's line after the box
        // Both YYA letters of the connection text are the single code point U+09DF.
        QTest::newRow("no connection")
            << "probe refused"
            << "Connection Error"
            << u(u"\u09B8\u0982\u09AF\u09CB\u0997 \u09AA\u09BE\u0993\u09DF\u09BE "
                 u"\u09AF\u09BE\u09DF \u09A8\u09BF!")
            << u(u"থেমে গেছে: ইন্টারনেট সংযোগ নেই")
            << QMessageBox::StandardButtons(QMessageBox::Abort)
            << u(u"ইন্টারনেট সংযোগ পাওয়া যায়নি (সার্ভার সংযোগ গ্রহণ করেনি)। উপরের ঘরে অঙ্কটি "
                 u"লিখেও হিসাব করা যায়।");
        QTest::newRow("no value") << "division by zero"
                                  << "Math Error"
                                  << u(u"\u09AE\u09CD\u09AF\u09BE\u09A5 \u0987\u09B0\u09CB\u09B0!")
                                  << "Process finished"
                                  << QMessageBox::StandardButtons(QMessageBox::Abort)
                                  << u(u"শূন্য দিয়ে ভাগ করা যায় না");
        // A box added to the two: it only tells, so OK; and the status says what ended it.
        QTest::newRow("nobody spoke")
            << "silence" << u(u"কোনো কথা নেই") << QString() << u(u"থেমে গেছে: কোনো কথা শোনা যায়নি")
            << QMessageBox::StandardButtons(QMessageBox::Ok)
            << u(u"কোনো কথা শোনা যায়নি। বোতামে “বলুন” দেখা দিলে তবেই বলুন।");
    }
    void errorBoxesShowTheirKind() {
        QFETCH(QString, situation);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, lastStatus);
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(QString, line);
        const QString idleLine = outputPane()->placeholderText();
        if (situation == "probe refused")
            setProbePort(closedPort());
        if (situation == "division by zero")
            service_->answerTranscript("পাঁচ ভাগ শূন্য");
        if (situation == "silence")
            QVERIFY(mic_->setSound(tarnivo::rigs::whiteNoise(3.0, 150)));
        const std::size_t before = service_->requestCount();

        BoxAnswerer answerer(QMessageBox::Abort);
        press();

        QCOMPARE(answerer.seen().size(), 1);
        const SeenBox& box = answerer.seen().first();
        checkLook(box);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, buttons);
        QCOMPARE(box.title, title);
        if (!text.isEmpty())
            QCOMPARE(box.text, text);
        QVERIFY(!box.text.isEmpty());
        QCOMPARE(statusText(), lastStatus);
        QCOMPARE(outputPane()->toPlainText(), QString());
        QCOMPARE(outputPane()->placeholderText(), line.isEmpty() ? idleLine : line);
        if (situation != "division by zero")
            QCOMPARE(service_->requestCount(), before); // nothing was sent
    }

    void unknownErrorKindGivesABareBox() {
        BoxAnswerer answerer(QMessageBox::Abort);
        window_->ShowError(QStringLiteral("SomethingElse"));
        QCOMPARE(answerer.seen().size(), 1);
        checkLook(answerer.seen().first());
        QCOMPARE(answerer.seen().first().title, QString());
        QCOMPARE(answerer.seen().first().text, QString());
        QCOMPARE(answerer.seen().first().icon, QMessageBox::Critical);
    }

    // The bar shows the worker's values as they come, one each, the busy stretch while the
    // recording is sent included, and ends at 0 in the form's range.
    void theBarShowsEveryProgressValue() {
        QList<QPair<int, int>> shown; // the value, and the bar's maximum when it came
        QObject watch;
        connect(progressBar(), &QProgressBar::valueChanged, &watch, [&](int value) {
            shown.append({value, progressBar()->maximum()});
        });
        service_->answerTranscript("দুই যোগ তিন");
        press();
        const QList<QPair<int, int>> expected{{10, 100}, {20, 100},  {30, 100},
                                              {40, 100}, {50, 100},  {60, 100},
                                              {80, 100}, {100, 100}, {0, 100}};
        QCOMPARE(shown, expected);
    }

    void failedRecognitionEndsQuietly() {
        BoxAnswerer answerer(QMessageBox::Abort);
        service_->answerEmptyResult();
        press();
        QCOMPARE(answerer.seen().size(), 0);
        QCOMPARE(transcriptPane()->toPlainText(), QString());
        QCOMPARE(outputPane()->toPlainText(), QString());
        QCOMPARE(statusText(), u(u"শেষ: কথাটি বোঝা যায়নি"));
    }

    // A request that ends without a result line or a box leaves a line that says why in the
    // output pane (its placeholder) and a status that tells the end; the next press clears the
    // line. The panes keep their size while the progress bar comes and goes.
    void failuresLeaveALineUntilTheNextPress_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("lastStatus");
        QTest::newRow("nothing understood")
            << "empty" << u(u"কথাটি বোঝা যায়নি। আবার বলুন।") << u(u"শেষ: কথাটি বোঝা যায়নি");
        QTest::newRow("service error, with its status")
            << "http 500" << u(u"কথা চেনার সার্ভিসে সমস্যা হয়েছে (HTTP ৫০০); একটু পরে আবার চেষ্টা করুন।")
            << u(u"থেমে গেছে: কথা চেনার সার্ভিসে সমস্যা");
        QTest::newRow("the key refused") << "http 403"
                                         << u(u"কথা চেনার সার্ভিস চাবিটি (key) গ্রহণ করেনি (HTTP "
                                              u"৪০৩); সেটিংসে চাবিটি ঠিক আছে কি না "
                                              u"দেখুন।")
                                         << u(u"থেমে গেছে: কথা চেনার সার্ভিসে সমস্যা");
        QTest::newRow("an answer that cannot be read")
            << "malformed" << u(u"কথা চেনার সার্ভিসের উত্তর পড়া যায়নি।")
            << u(u"থেমে গেছে: কথা চেনার সার্ভিসে সমস্যা");
        QTest::newRow("service not reached")
            << "unreachable"
            << u(u"কথা চেনার সার্ভিসে পৌঁছানো যায়নি: সার্ভার সংযোগ গ্রহণ করেনি। উপরের ঘরে অঙ্কটি "
                 u"লিখেও হিসাব করা যায়।")
            << u(u"থেমে গেছে: কথা চেনার সার্ভিসে সমস্যা");
        QTest::newRow("no calculation in the words, and why: ½ reads as no number")
            << "translation"
            << u(u"এই কথাগুলো থেকে কোনো হিসাব হয় না।") +
                   u(u" একটি সংখ্যা পড়া যায়নি (যেমন ½); অঙ্কে বা কথায় বলুন")
            << u(u"শেষ: কথাগুলো থেকে হিসাব হয় না");
    }
    void failuresLeaveALineUntilTheNextPress() {
        QFETCH(QString, situation);
        QFETCH(QString, line);
        QFETCH(QString, lastStatus);
        const QString idleLine = outputPane()->placeholderText();
        QVERIFY(!idleLine.isEmpty());
        std::optional<tarnivo::rigs::ScopedEnvironment> unreachable;
        if (situation == "empty")
            service_->answerEmptyResult();
        if (situation == "http 500")
            service_->answerHttpError(500);
        if (situation == "http 403")
            service_->answerHttpError(403);
        if (situation == "malformed")
            service_->answerMalformed();
        if (situation == "unreachable")
            unreachable.emplace("TARNIVO_SPEECH_URL",
                                "http://127.0.0.1:" + std::to_string(closedPort()) +
                                    "/speech-api/v2/recognize");
        if (situation == "translation")
            service_->answerTranscript("½");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // the idle layout
        const QRect transcriptBefore = transcriptPane()->geometry();
        const QRect outputBefore = outputPane()->geometry();
        BoxAnswerer answerer(QMessageBox::Ok);

        button()->click();
        // The layout settles with the progress bar shown, before the request can end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(progressBar()->isVisible());
        QCOMPARE(transcriptPane()->geometry(), transcriptBefore);
        QCOMPARE(outputPane()->geometry(), outputBefore);
        waitIdle();

        QCOMPARE(answerer.seen().size(), 0);
        QCOMPARE(outputPane()->toPlainText(), QString());
        QCOMPARE(outputPane()->placeholderText(), line);
        QCOMPARE(statusText(), lastStatus);

        unreachable.reset();
        service_->answerTranscript("দুই যোগ তিন");
        button()->click();
        QCOMPARE(outputPane()->placeholderText(), idleLine);
        waitIdle();
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫"));
    }

    // Escape stops a request while it calibrates, while it listens and while the service holds
    // its upload: the window is idle again at once with the microphone released, the status
    // says the request was cancelled, nothing is shown and no box opens; nothing is sent unless
    // the upload had begun. While calibrating, the transcript pane asks for quiet and the level
    // bar runs; while listening, the button shows "বলুন" in its live look, readable at 4.5:1 at
    // least. A new request then works.
    void escapeStopsTheRequest_data() {
        QTest::addColumn<QString>("stage");
        QTest::newRow("calibrating") << "calibrating";
        QTest::newRow("listening") << "listening";
        QTest::newRow("uploading to a service that holds it") << "uploading";
    }
    void escapeStopsTheRequest() {
        QFETCH(QString, stage);
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        const QString idleTranscriptHint = transcriptPane()->placeholderText();
        const std::size_t before = service_->requestCount();
        BoxAnswerer answerer(QMessageBox::Ok);
        if (stage == "uploading") {
            service_->answerNothing();
        } else {
            // Room noise and nobody speaking, in real time.
            QVERIFY(mic_->setSound(tarnivo::rigs::whiteNoise(25.0, 150)));
            shared_.openMicrophone = tarnivo::rigs::pacedDefaultMicrophone();
        }
        button()->click();

        if (stage == "calibrating") {
            QTRY_VERIFY_WITH_TIMEOUT(levelBar()->isVisible() && levelBar()->energy() > 0,
                                     kRequestGuardMs);
            QCOMPARE(transcriptPane()->placeholderText(),
                     u(u"চুপ থাকুন — ঘরের শব্দ মাপা হচ্ছে… (থামাতে Esc)"));
            QCOMPARE(button()->text(), u(u"শুরু করুন"));
        } else if (stage == "listening") {
            QTRY_COMPARE_WITH_TIMEOUT(button()->text(), u(u"বলুন"), kRequestGuardMs);
            QTRY_VERIFY(button()->property("live").toBool());
            QVERIFY(!button()->isEnabled());
            QCOMPARE(transcriptPane()->placeholderText(), u(u"এখন বলুন — শুনছি… (থামাতে Esc)"));
            QVERIFY(levelBar()->isVisible());
            QTRY_VERIFY(levelBar()->threshold() > 0.0);
            const double ratio = drawnTextContrast(*button());
            qInfo("the live prompt's text contrast: %.2f:1", ratio);
            QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(service_->requestCount() == before + 1, kRequestGuardMs);
            // The service may have the upload before the window has the end of listening.
            QTRY_VERIFY(!levelBar()->isVisible());
            // The button and the panes say that the recording is on its way, not "বলুন", and
            // the button how to stop it; the bar moves while the service has it.
            QTRY_COMPARE(button()->text(), u(u"পাঠানো হচ্ছে… (থামাতে Esc)"));
            QTRY_COMPARE(progressBar()->maximum(), 0);
            QCOMPARE(progressBar()->minimum(), 0);
            QVERIFY(progressBar()->isVisible());
            QCOMPARE(transcriptPane()->placeholderText(), u(u"শোনা কথাটি লেখা হচ্ছে…"));
            auto* line = window_->findChild<QLineEdit*>("problemLine");
            QCOMPARE(line->text(), QString());
            QCOMPARE(line->placeholderText(), u(u"নতুন অঙ্ক শোনা হচ্ছে…"));
        }

        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        waitIdle();
        qInfo("Escape while %s -> idle again: %lld ms", qPrintable(stage), clock.elapsed());
        // The status says the stop ended it; the time is a figure, not a check.
        QCOMPARE(statusText(), u(u"থামানো হয়েছে"));
        QCOMPARE(answerer.seen().size(), 0);
        QCOMPARE(transcriptPane()->toPlainText(), QString());
        QCOMPARE(outputPane()->toPlainText(), QString());
        QCOMPARE(outputPane()->placeholderText(), u(u"থামানো হয়েছে।"));
        QCOMPARE(transcriptPane()->placeholderText(), idleTranscriptHint);
        QVERIFY(!levelBar()->isVisible());
        QVERIFY(!button()->property("live").toBool());
        QCOMPARE(button()->text(), u(u"শুরু করুন"));
        QCOMPARE(progressBar()->maximum(), 100); // the form's range, for the next request
        QCOMPARE(service_->requestCount(), before + (stage == "uploading" ? 1 : 0));
        QVERIFY(window_->previousResult() == tarnivo::Number(0));

        shared_.openMicrophone = &tarnivo::speech::openDefaultMicrophone;
        QVERIFY(mic_->setSound(utterance()));
        service_->answerTranscript("দুই যোগ তিন");
        press();
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫"));
        QCOMPARE(statusText(), QStringLiteral("Process finished"));
    }

    // Escape while no request runs does nothing.
    void escapeWhenIdleDoesNothing() {
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        const QString status = statusText();
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        QVERIFY(button()->isEnabled());
        QCOMPARE(statusText(), status);
        QCOMPARE(outputPane()->placeholderText(), u(u"হিসাব ও উত্তর এখানে দেখা যাবে"));
    }

    void secondPressWhileRunningDoesNothing() {
        const std::size_t before = service_->requestCount();
        button()->click();
        button()->click();
        QTest::keyClick(window_.get(), Qt::Key_F5);
        waitIdle();
        QCOMPARE(service_->requestCount(), before + 1);
    }

    // Switching the digits draws the shown result again from the kept result, in the symbols a
    // new result has (× and ÷, not * and /); the transcript pane stays as it was heard.
    void theDigitSwitchDrawsTheKeptResultAgain_data() {
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("bengali");
        QTest::addColumn<QString>("ascii");
        QTest::newRow("product") << u(u"দুই গুণ তিন") << u(u"২×৩=৬") << u(u"2×3=6");
        QTest::newRow("rounded quotient") << u(u"দুই ভাগ তিন") << u(u"২÷৩=০.৬৭") << u(u"2÷3=0.67");
        QTest::newRow("root and power")
            << u(u"আটের ঘনমূল") << u(u"৮^(১÷৩)=২.০") << u(u"8^(1÷3)=2.0");
        QTest::newRow("square root") << u(u"বর্গমূল নয়") << u(u"√(৯)=৩.০") << u(u"√(9)=3.0");
    }
    void theDigitSwitchDrawsTheKeptResultAgain() {
        QFETCH(QString, said);
        QFETCH(QString, bengali);
        QFETCH(QString, ascii);
        BoxAnswerer answerer(QMessageBox::Abort);
        service_->answerTranscript(said.toStdString());
        press();
        QCOMPARE(outputPane()->toPlainText(), bengali);
        const QString heard = transcriptPane()->toPlainText();
        window_->changeOutputLang(false);
        QCOMPARE(outputPane()->toPlainText(), ascii);
        window_->changeOutputLang(true);
        QCOMPARE(outputPane()->toPlainText(), bengali);
        QCOMPARE(transcriptPane()->toPlainText(), heard);
        // A pane with no result stays as it is.
        window_->solveTyped(u(u"পাঁচ ভাগ শূন্য"), false);
        window_->changeOutputLang(false);
        QCOMPARE(outputPane()->toPlainText(), QString());
    }

    void settingsDialogOkAndCancel() {
        service_->answerTranscript("দুই গুণ তিন");
        press();
        QCOMPARE(outputPane()->toPlainText(), u(u"২×৩=৬"));

        // Cancel: nothing written, nothing converted.
        const QByteArray before = readFile(settingsFile());
        {
            DialogWatcher<tarnivo::SettingWindow> watcher([](tarnivo::SettingWindow& d) {
                d.findChild<QCheckBox*>("BanglaResCBox")->setChecked(false);
                d.findChild<QDialogButtonBox*>("buttonBox")
                    ->button(QDialogButtonBox::Cancel)
                    ->click();
            });
            action("actionSettings")->trigger();
            QCOMPARE(watcher.handled().size(), 1);
        }
        QCOMPARE(readFile(settingsFile()), before);
        QCOMPARE(outputPane()->toPlainText(), u(u"২×৩=৬"));

        // OK with Bengali digits off: stored, and the pane switches at once.
        {
            DialogWatcher<tarnivo::SettingWindow> watcher([](tarnivo::SettingWindow& d) {
                d.findChild<QCheckBox*>("BanglaResCBox")->setChecked(false);
                d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            });
            action("actionSettings")->trigger();
            QCOMPARE(watcher.handled().size(), 1);
        }
        QCOMPARE(readFile(settingsFile()), QByteArray(R"({"limit": null, "bangla": false})"));
        QCOMPARE(outputPane()->toPlainText(), u(u"2×3=6"));
        QCOMPARE(transcriptPane()->toPlainText(), u(u"দুই গুণ তিন"));

        // A result shown later with ASCII digits carries the display symbols again.
        press();
        QCOMPARE(outputPane()->toPlainText(), u(u"2×3=6"));
    }

    void everyHelpUseBuildsANewDialog() {
        QList<QPointer<tarnivo::HelpWindow>> seen;
        DialogWatcher<tarnivo::HelpWindow> watcher([&](tarnivo::HelpWindow& d) {
            seen.append(&d);
            QVERIFY(d.parentWidget() == nullptr);
            d.reject();
        });
        action("actionhelp")->trigger();
        action("actionhelp")->trigger();
        QCOMPARE(seen.size(), 2);
        QVERIFY(seen[0] != seen[1]);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(seen[0].isNull()); // the replaced dialog is released
        QVERIFY(!seen[1].isNull());
    }

    // A request keeps running behind an open dialog; its result is there when it closes.
    void aboutDuringARequestDoesNotHoldItUp() {
        service_->answerTranscript("দুই যোগ তিন");
        DialogWatcher<tarnivo::AboutWindow> watcher([this](tarnivo::AboutWindow& d) {
            QVERIFY(d.parentWidget() == nullptr);
            button()->click();
            QTRY_VERIFY_WITH_TIMEOUT(!window_->requestRunning() && button()->isEnabled(),
                                     kRequestGuardMs);
            QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫"));
            d.reject();
        });
        action("actionabout")->trigger();
        QCOMPARE(watcher.handled().size(), 1);
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫"));
    }

    void exitBoxKeepsTheWindowOnNo_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Exit action") << "action";
        QTest::newRow("close button") << "close";
        QTest::newRow("system close command") << "system";
    }
    void exitBoxKeepsTheWindowOnNo() {
        QFETCH(QString, how);
        service_->answerTranscript("দুই যোগ তিন");
        press();
        const QString status = statusText();
        BoxAnswerer answerer;
        answerer.queue(QMessageBox::No);
        const auto ask = [&] {
            if (how == "action")
                action("actionExit")->trigger();
            else if (how == "close")
                window_->close();
            else {
                QCloseEvent event;
                QCoreApplication::sendEvent(window_->windowHandle(), &event);
            }
        };
        ask();
        QCOMPARE(answerer.seen().size(), 1);
        const SeenBox& box = answerer.seen().first();
        checkLook(box);
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.title, QStringLiteral("Exit Warning"));
        QCOMPARE(box.text, u(u"আপনি কি শিওর প্রস্থান করতে চান?"));
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.defaultButton, QMessageBox::No);
        QVERIFY(window_->isVisible());
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫"));
        QCOMPARE(transcriptPane()->toPlainText(), u(u"দুই যোগ তিন"));
        QCOMPARE(statusText(), status);
        QVERIFY(window_->previousResult() == tarnivo::Number(5));

        answerer.queue(QMessageBox::Yes);
        ask();
        QCOMPARE(answerer.seen().size(), 2);
        QVERIFY(!window_->isVisible());
    }

    // The program itself, in its own process: Exit answered Yes while the worker waits for the
    // service, once the service has the whole request. The process ends at once and cleanly,
    // the request abandoned.
    void windowClosedDuringARequestEndsTheProcess() {
        service_->answerNothing();
        const std::size_t before = service_->requestCount();
        QTemporaryDir flags;
        QVERIFY(flags.isValid());
        const QString closeNow = flags.filePath(QStringLiteral("close-now"));
        QProcess child;
        child.setProgram(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/tarnivo_close_during_request"));
        child.setArguments({closeNow});
        child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        child.start();
        QTRY_VERIFY_WITH_TIMEOUT(service_->requestCount() == before + 1 ||
                                     child.state() == QProcess::NotRunning,
                                 kRequestGuardMs);
        QVERIFY(writeFile(closeNow, "now"));
        QVERIFY(child.waitForFinished(kRequestGuardMs));
        const QByteArray out = child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(out.contains("closed during a request"), out.constData());
        QVERIFY2(!err.contains("QThread: Destroyed"), err.constData());
        QCOMPARE(service_->requestCount(), before + 1);
    }

    // The worker, the window and the settings dialog all use the one settings file they are
    // handed: pointed elsewhere, all three read it there, and the dialog writes it there.
    void oneSettingsFileForTheWorkerTheWindowAndTheDialog() {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QByteArray storeBytes = readFile(storeFile_);
        shared_.settings_file = elsewhere.filePath(QStringLiteral("settings.json"));
        setSettings(R"({"limit": null, "bangla": false, "speech_key": "key-of-this-file"})");
        service_->answerTranscript("দুই গুণ তিন");

        press();
        const auto request = service_->lastRequest();
        QVERIFY(request.has_value());
        QCOMPARE(QString::fromStdString(request->query.at("key")),
                 QStringLiteral("key-of-this-file"));
        QCOMPARE(outputPane()->toPlainText(), u(u"2×3=6"));

        DialogWatcher<tarnivo::SettingWindow> watcher([](tarnivo::SettingWindow& d) {
            auto* bangla = d.findChild<QCheckBox*>("BanglaResCBox");
            QVERIFY(!bangla->isChecked());
            bangla->setChecked(true);
            d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        action("actionSettings")->trigger();
        QCOMPARE(watcher.handled().size(), 1);
        QCOMPARE(
            readFile(settingsFile()),
            QByteArray(R"({"limit": null, "bangla": true, "speech_key": "key-of-this-file"})"));
        QCOMPARE(readFile(storeFile_), storeBytes);
    }

    // The recogniser switched in the Settings dialog as a user does it: each kind, its address a
    // stand-in on loopback that speaks its protocol (and the user's key where it takes one),
    // saved with OK. The next press goes there, in that protocol, and its transcript and result
    // show. The key is in the keyring where there is one, in the file where there is none.
    void theServiceChosenInSettingsAnswersTheNextRequest_data() {
        QTest::addColumn<int>("row");     // the combo's row: web, cloud, openai
        QTest::addColumn<QString>("key"); // typed into the key field; empty: none
        QTest::addColumn<bool>("keyringWorks");
        QTest::newRow("web") << 0 << QString() << true;
        QTest::newRow("cloud, the key in the keyring")
            << 1 << QStringLiteral("cloud-key-e2a9") << true;
        QTest::newRow("cloud, no keyring: the key in the file")
            << 1 << QStringLiteral("cloud-key-e2a9") << false;
        QTest::newRow("openai") << 2 << QString() << true;
    }
    void theServiceChosenInSettingsAnswersTheNextRequest() {
        QFETCH(int, row);
        QFETCH(QString, key);
        QFETCH(bool, keyringWorks);
        using Protocol = tarnivo::rigs::LocalSpeechService::Protocol;
        const Protocol protocol = row == 0   ? Protocol::Web
                                  : row == 1 ? Protocol::Cloud
                                             : Protocol::OpenAi;
        const char* const names[] = {"web", "cloud", "openai"};
        const char* const paths[] = {"/speech-api/v2/recognize", "/v1/speech:recognize",
                                     "/v1/audio/transcriptions"};
        // The settings' address and key, not the environment's.
        tarnivo::rigs::ScopedEnvironment url("TARNIVO_SPEECH_URL", std::nullopt);
        tarnivo::rigs::ScopedEnvironment envKey("TARNIVO_SPEECH_KEY", std::nullopt);
        auto keys = std::make_shared<tarnivo::MemoryKeyStore>(keyringWorks);
        const auto keptKeys = shared_.keys;
        shared_.keys = keys;
        const auto putBack = qScopeGuard([this, keptKeys] { shared_.keys = keptKeys; });
        tarnivo::rigs::LocalSpeechService standIn(protocol);
        standIn.answerTranscript("চার গুণ পাঁচ");
        if (!key.isEmpty())
            standIn.requireKey(key.toStdString());
        const QString address = QString::fromStdString(standIn.url());
        const std::size_t webRequests = service_->requestCount();

        DialogWatcher<tarnivo::SettingWindow> watcher([&](tarnivo::SettingWindow& d) {
            auto* keyEdit = d.findChild<QLineEdit*>("serviceKeyEdit");
            QCOMPARE(keyEdit->echoMode(), QLineEdit::Password);
            d.findChild<QComboBox*>("serviceCombo")->setCurrentIndex(row);
            d.findChild<QLineEdit*>("serviceUrlEdit")->setText(address);
            keyEdit->setText(key);
            d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        action("actionSettings")->trigger();
        QCOMPARE(watcher.handled().size(), 1);
        const QByteArray stored = readFile(settingsFile());
        QVERIFY2(stored.contains("\"speech_url\": \"" + address.toUtf8() + '"'), stored);
        QCOMPARE(stored.contains(QByteArray("\"speech_service\": \"") + names[row] + '"'),
                 row != 0);
        const bool keyInKeyring = keyringWorks && !key.isEmpty();
        QCOMPARE(stored.contains("speech_key"), !key.isEmpty() && !keyringWorks);
        QCOMPARE(keys->keys().size(), keyInKeyring ? 1u : 0u);
        if (keyInKeyring)
            QCOMPARE(QString::fromStdString(keys->keys().at(names[row])), key);

        press();

        QCOMPARE(standIn.requestCount(), std::size_t{1});
        QCOMPARE(service_->requestCount(), webRequests);
        const auto request = standIn.lastRequest();
        QVERIFY(request.has_value());
        std::string problems;
        for (const auto& problem : request->problems)
            problems += problem + "; ";
        QVERIFY2(problems.empty(), problems.c_str());
        QCOMPARE(QString::fromStdString(request->path), QString::fromLatin1(paths[row]));
        QCOMPARE(request->flacRate, 16000u);
        QVERIFY(!request->samples.empty());
        const std::string sentKey =
            row == 0 ? tarnivo::speech::ServiceSettings::defaultKey() : key.toStdString();
        QCOMPARE(request->key, sentKey);
        QCOMPARE(transcriptPane()->toPlainText(), u(u"চার গুণ পাঁচ"));
        QCOMPARE(outputPane()->toPlainText(), u(u"৪×৫=২০"));
        QCOMPARE(statusText(), QStringLiteral("Process finished"));
        if (!key.isEmpty()) {
            QVERIFY(!transcriptPane()->toPlainText().contains(key));
            QVERIFY(!outputPane()->toPlainText().contains(key));
            QVERIFY(!statusText().contains(key));
        }
    }

    // Words left out of a spoken problem: the result line as always, and under it, smaller and
    // in the failure lines' colour, a line naming them as they were said. The value is the
    // previous result and what is copied; switching the digits changes the result line only.
    // The next result comes without such a line, in the pane's own colour.
    void aResultNamesTheWordsItLeftOut() {
        translateTo(tarnivo::CalculationResult{"2+3", tarnivo::Number(5), {"হ্যালো", "1_000"}});
        const int rows = historyRows();
        press();
        const QString leftOut = u(u"হিসাবে লাগে না, বাদ দেও\u09DFা হ\u09DFেছে: “হ্যালো”, “1_000”");
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫\n") + leftOut);
        QVERIFY(window_->previousResult() == tarnivo::Number(5));
        QCOMPARE(historyRows(), rows + 1);
        QCOMPARE(outputPane()->toolTip(), u(u"পাঁচ"));
        action("actionCopyResult")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), u(u"৫"));
        const QTextBlock first = outputPane()->document()->firstBlock();
        QCOMPARE(blockColour(first), QColor());
        QCOMPARE(blockColour(first.next()), QColor(0x9c, 0x2f, 0x1f));
        QVERIFY(first.next().begin().fragment().charFormat().font().pixelSize() <
                outputPane()->font().pixelSize());
        window_->changeOutputLang(false);
        QCOMPARE(outputPane()->toPlainText(), QStringLiteral("2+3=5\n") + leftOut);
        window_->changeOutputLang(true);
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫\n") + leftOut);

        shared_.translate = translate_;
        press();
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫"));
        QCOMPARE(blockColour(outputPane()->document()->firstBlock()), QColor());
    }

    // A misheard word read as another: a quiet line under the result says which it was taken
    // for; a word that folds to several names them; a missing number names the operator word.
    void aResultSaysWhichMisheardWordItAssumed() {
        tarnivo::CalculationResult assumed{"2+3", tarnivo::Number(5)};
        assumed.assumed = {{"জোগ", "যোগ"}};
        translateTo(assumed);
        press();
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫\nজোগ \u2192 যোগ ধরা হ\u09DFেছে"));
        QCOMPARE(blockColour(outputPane()->document()->firstBlock().next()),
                 QColor(0x9c, 0x2f, 0x1f));

        translateTo(tarnivo::NotUnderstood{{"সত"}, {"শত", "সাত"}});
        press();
        QCOMPARE(outputPane()->placeholderText(),
                 u(u"বোঝা যা\u09DFনি: “সত”\nহ\u09DFতো: “শত”, “সাত”"));

        translateTo(tarnivo::TranslationFailure{tarnivo::FailureReason::MissingNumber, "গুণ"});
        press();
        QVERIFY2(outputPane()->placeholderText().contains(u(u"\u201Cগুণ\u201D-এর পরে শেষ")),
                 qPrintable(outputPane()->placeholderText()));
        shared_.translate = translate_;
    }

    // Words that make any answer a guess: no box and no result; the lower pane's line names
    // them (a few, each cut short, control characters visible), the previous result and the
    // history stay as they were, nothing is read aloud, and the next press takes the line away.
    void wordsNotUnderstoodAreNamedInsteadOfAResult_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("line");
        QTest::newRow("two words")
            << QStringList{"hello", "world"} << u(u"বোঝা যা\u09DFনি: “hello”, “world”");
        QTest::newRow("many, long and with control characters")
            << QStringList{QString(100, 'w'), "\x1b[2J", "c", "d", "e", "f", "g"}
            << u(u"বোঝা যা\u09DFনি: “") + QString(40, 'w') +
                   u(u"…”, “\u241B[2J”, “c”, “d”, “e”, …");
    }
    void wordsNotUnderstoodAreNamedInsteadOfAResult() {
        QFETCH(QStringList, words);
        QFETCH(QString, line);
        press();
        QVERIFY(window_->previousResult() == tarnivo::Number(5));
        const int rows = historyRows();
        const QString idleLine = outputPane()->placeholderText();
        setSettings(R"({"limit": null, "bangla": true, "speak": true})");
        tarnivo::SkippedWords said;
        for (const QString& word : words)
            said.push_back(word.toStdString());
        translateTo(tarnivo::NotUnderstood{said});
        BoxAnswerer answerer(QMessageBox::Abort);

        press();

        QCOMPARE(answerer.seen().size(), 0);
        QCOMPARE(transcriptPane()->toPlainText(), u(u"দুই যোগ তিন")); // what was heard
        QCOMPARE(outputPane()->toPlainText(), QString());
        QCOMPARE(outputPane()->placeholderText(), line);
        QVERIFY(window_->previousResult() == tarnivo::Number(5));
        QCOMPARE(historyRows(), rows);
        QVERIFY(!window_->speaker().busy());
        QVERIFY(!action("actionCopyResult")->isEnabled());
        QCOMPARE(outputPane()->toolTip(), QString());

        shared_.translate = translate_;
        setSettings(R"({"limit": null, "bangla": true})");
        button()->click();
        QCOMPARE(outputPane()->placeholderText(), idleLine);
        waitIdle();
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫"));
    }

    // A problem without a result says why in the lower pane's line and names the words it left
    // out, beside the Math Error box.
    void noResultNamesTheWordsItLeftOut() {
        translateTo(tarnivo::NoResult{"5/0", {"হ্যালো"}, tarnivo::FailureReason::DivisionByZero});
        BoxAnswerer answerer(QMessageBox::Abort);
        press();
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Math Error"));
        QCOMPARE(outputPane()->toPlainText(), QString());
        QCOMPARE(outputPane()->placeholderText(),
                 u(u"শূন্য দিয়ে ভাগ করা যায় না\n") +
                     u(u"হিসাবে লাগে না, বাদ দেও\u09DFা হ\u09DFেছে: “হ্যালো”"));
        QVERIFY(window_->previousResult() == tarnivo::Number(0));
    }

    // The same through the real translator. This rests on the translator naming words left out
    // and words not understood.
    void theTranslatorsWordsReachThePanes() {
        BoxAnswerer answerer(QMessageBox::Abort);
        service_->answerTranscript("hello world");
        press();
        QCOMPARE(outputPane()->toPlainText(), QString());
        QCOMPARE(outputPane()->placeholderText(), u(u"বোঝা যা\u09DFনি: “hello”, “world”"));
        service_->answerTranscript("দুই যোগ তিন হ্যালো");
        press();
        QCOMPARE(outputPane()->toPlainText(),
                 u(u"২+৩=৫\nহিসাবে লাগে না, বাদ দেও\u09DFা হ\u09DFেছে: “হ্যালো”"));
        QCOMPARE(answerer.seen().size(), 0);
    }

    // A result of a million digits is shown by its ends, at once, in the pane and the history;
    // "copy result" copies the whole value, and switching the digits converts only what is shown.
    void aLongResultIsShownShortenedAndCopiedWhole() {
        const QString zeros20 = u(u"০০০০০০০০০০০০০০০০০০০০");
        const QString shortLine =
            u(u"১০^৯৯৯৯৯৯=১") + zeros20.left(19) + u(u"…[৯৯৯৯৬০ digits]…") + zeros20;
        window_->solveTyped(QStringLiteral("10**999999"), false);
        QCOMPARE(outputPane()->toPlainText(), shortLine);
        auto* history = window_->findChild<QListView*>();
        QVERIFY(history);
        QVERIFY(history->model()->rowCount() >= 1);
        QCOMPARE(history->model()->index(0, 0).data().toString().right(shortLine.size()),
                 shortLine);
        auto* copy = window_->findChild<QAction*>("actionCopyResult");
        QVERIFY(copy && copy->isEnabled());
        copy->trigger();
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied.size(), 1000000);
        QCOMPARE(copied.left(2), u(u"১০"));
        QCOMPARE(copied.count(QChar(0x09E6)), 999999);
        window_->changeOutputLang(false);
        QCOMPARE(outputPane()->toPlainText(), QStringLiteral("10^999999=1") + QString(19, '0') +
                                                  u(u"…[999960 digits]…") + QString(20, '0'));
    }

    // OK on a file that could not be read keeps that file beside the new one.
    void okKeepsAnUnreadableFileBesideTheNewOne() {
        const QByteArray broken = R"({"limit": 5, "bangla": false, "speech_key": "k",})";
        setSettings(broken);
        const QString kept = settingsFile() + QStringLiteral(".unreadable");
        QFile::remove(kept);
        BoxAnswerer answerer(QMessageBox::Abort);
        DialogWatcher<tarnivo::SettingWindow> watcher([](tarnivo::SettingWindow& d) {
            d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        action("actionSettings")->trigger();
        QCOMPARE(watcher.handled().size(), 1);
        QCOMPARE(answerer.seen().size(), 1); // the notice, which names the kept file
        QVERIFY(answerer.seen().first().informativeText.contains(
            QStringLiteral("settings.json.unreadable")));
        QCOMPARE(readFile(kept), broken);
        QCOMPARE(readFile(settingsFile()), QByteArray(R"({"limit": null, "bangla": true})"));
        QVERIFY2(statusText().endsWith(kept), qPrintable(statusText())); // where it was kept
        QFile::remove(kept);
    }

    // A bad settings file is told once, by whichever reader meets it first: here the worker,
    // then neither the window showing the result nor the next request tells it again.
    void aBadSettingsFileIsToldOnce() {
        setSettings(R"({"bangla": true})");
        BoxAnswerer answerer(QMessageBox::Abort);
        press();
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().title, u(u"সেটিংসে সমস্যা"));
        // What is wrong stays under the result once the box is closed, until the next press.
        const QString told = u(u"২+৩=৫\nসেটিংস ফাইলে “limit” বা “bangla” ঠিক নেই; সেখানে ডিফল্ট "
                               u"মান চলছে। সেটিংস সংরক্ষণ করলে ফাইলটি ঠিক হবে।");
        QCOMPARE(outputPane()->toPlainText(), told);
        press();
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫"));
        // Mended and broken again: told again.
        setSettings(R"({"limit": null, "bangla": true})");
        press();
        setSettings(R"({"bangla": true})");
        press();
        QCOMPARE(answerer.seen().size(), 2);
    }

    // A damaged settings file and no connection: the settings box gives the reader's own words,
    // and the line says what ended the request and, under it, what is wrong with the file.
    void aDamagedSettingsFileIsToldUnderTheFailureLine() {
        setSettings(R"({"limit": 5,})");
        setProbePort(closedPort());
        BoxAnswerer answerer(QMessageBox::Abort);
        press();
        QCOMPARE(answerer.seen().size(), 2);
        // The connection's box may open while the first waits, so they are told in any order.
        const auto settings =
            std::find_if(answerer.seen().begin(), answerer.seen().end(),
                         [](const SeenBox& box) { return box.title == u(u"সেটিংসে সমস্যা"); });
        QVERIFY(settings != answerer.seen().end());
        const SeenBox& settingsBox = *settings;
        QVERIFY2(settingsBox.informativeText.contains(QStringLiteral("line 1")),
                 qPrintable(settingsBox.informativeText));
        const QStringList lines = outputPane()->placeholderText().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(u(u"ইন্টারনেট সংযোগ")));
        QCOMPARE(lines[1], u(u"সেটিংস ফাইলটি নষ্ট, ঠিক JSON ন\u09DF; ডিফল্ট সেটিংস চলছে। সেটিংস "
                             u"সংরক্ষণ করলে পুরনো ফাইলটি settings.json.unreadable নামে রেখে নতুন "
                             u"ফাইল লেখা হবে।"));
    }

    // Off by default: the result pane's tooltip has the words, but nothing is said and the
    // default file stays its 31 bytes. Turned on, a problem without a result is answered too.
    void answersAreReadAloudOnlyWhenTheSettingIsOn() {
        service_->answerTranscript("দুই হাজার পাঁচশ গুণ তিন");
        press();
        QCOMPARE(outputPane()->toolTip(), u(u"সাত হাজার পাঁচশ"));
        QVERIFY(!window_->speaker().busy());
        QVERIFY(mic_->played().empty());
        QCOMPARE(readFile(settingsFile()), QByteArray(R"({"limit": null, "bangla": true})"));

        setSettings(R"({"limit": null, "bangla": true, "speak": true})");
        BoxAnswerer answerer(QMessageBox::Abort);
        service_->answerTranscript("পাঁচ ভাগ শূন্য");
        press();
        QCOMPARE(answerer.seen().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!window_->speaker().busy(), kRequestGuardMs);
        QVERIFY2(!window_->speaker().lastProblem(),
                 window_->speaker().lastProblem()->message.c_str());
        QVERIFY(tarnivo::rigs::rms(mic_->played()) > 500.0); // "উত্তর নেই"
        QCOMPARE(outputPane()->toolTip(), QString());
    }

    // With the setting on, the answer is heard on the output device while the window goes on;
    // the next press silences it before its request begins.
    void aPressSilencesTheAnswerBeingRead() {
        tarnivo::rigs::VirtualLoudspeaker loudspeaker(utterance()); // plays in real time
        setSettings(R"({"limit": null, "bangla": true, "speak": true})");
        service_->answerTranscript("দুই হাজার পাঁচশ গুণ তিন");
        press();
        QCOMPARE(outputPane()->toPlainText(), u(u"২৫০০×৩=৭৫০০"));
        QTRY_VERIFY_WITH_TIMEOUT(loudspeaker.played().size() > 2205, kRequestGuardMs);
        QVERIFY(window_->speaker().busy()); // the window is idle while it speaks

        setSettings(R"({"limit": null, "bangla": true, "speak": false})");
        button()->click();
        QVERIFY(!window_->speaker().busy()); // silent before the request's thread began
        QTRY_VERIFY_WITH_TIMEOUT(!loudspeaker.playing(), 5000);
        const std::size_t heard = loudspeaker.played().size();
        const auto whole = tarnivo::speech::synthesizeBengali("সাত হাজার পাঁচশ");
        QVERIFY(std::holds_alternative<tarnivo::speech::Sound>(whole));
        QVERIFY(heard < std::get<tarnivo::speech::Sound>(whole).samples.size() * 9 / 10);
        waitIdle();
        QCOMPARE(loudspeaker.played().size(), heard); // the new result is not read: setting off
    }

#ifndef TARNIVO_FORMS_COMPILED
    // Start-up in a folder without the forms: the program says so in a box and ends with 1.
    // (Compiled-in forms cannot be missing.)
    void aMissingFormAtStartUpIsReportedAndEndsTheProgram() {
        QProcess child;
        child.setProgram(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/without_forms/tarnivo_missing_form"));
        child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        child.start();
        QVERIFY(child.waitForFinished(kRequestGuardMs));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(out.contains(QStringLiteral("box: Form Error | ") + u(u"উইন্ডো তৈরি করা যায়নি!") +
                              QStringLiteral(" | critical")),
                 qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("code: 1")), qPrintable(out));
        QCOMPARE(out.count(QStringLiteral("box: ")), 1);
    }
#endif

    void everyActionAndTheStartButtonHaveKeys() {
        for (const char* name : {"actionhelp", "actionSettings", "actionabout", "actionExit"})
            QVERIFY2(!action(name)->shortcut().isEmpty(), name);

        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QCOMPARE(QApplication::focusWidget(), button());
        const std::size_t before = service_->requestCount();
        QTest::keyClick(window_.get(), Qt::Key_Return, Qt::ControlModifier);
        waitIdle();
        QCOMPARE(service_->requestCount(), before + 1);
        // The button has the focus again, so Space presses it.
        QCOMPARE(QApplication::focusWidget(), button());
        QTest::keyClick(button(), Qt::Key_Space);
        waitIdle();
        QCOMPARE(service_->requestCount(), before + 2);
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    // Nothing exists under APPDATA yet: start-up has to make the whole folder chain.
    const QString appData = root.filePath(QStringLiteral("Roaming"));
    qputenv("APPDATA", appData.toLocal8Bit());

    // Start-up in the program's order.
    tarnivo::StartUp startUp(argc, argv);
    MainWindowTest test(appData, startUp.shared());
    test.setProperty("startupSettings", readFile(startUp.shared().settings_file));
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
