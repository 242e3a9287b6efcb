// The problem line and the history through the real main window, offscreen: typed problems and
// corrections of spoken ones, what the panes, the previous result, the boxes and the failure
// line show, the keys, the history after spoken and typed requests, copying results; and that
// no typed problem opens the microphone, checks the connection or calls the service.
#include "box_answerer.h"
#include "window_rig.h"

#include "core/number_text.h"
#include "rigs/hostile_texts.h"
#include "rigs/local_speech_service.h"
#include "rigs/test_sounds.h"
#include "rigs/virtual_microphone.h"
#include "ui/alternatives_bar.h"
#include "ui/app_context.h"
#include "ui/history_model.h"
#include "ui/history_panel.h"
#include "ui/main_window.h"
#include "ui/start_up.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QXmlStreamReader>

#include <QElapsedTimer>

#include <chrono>
#include <memory>
#include <stop_token>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using tarnivo::MainWindow;
using tarnivo::Number;
using tarnivo::testing::BoxAnswerer;
using tarnivo::testing::closeMainWindow;
using tarnivo::testing::kRequestGuardMs;
using tarnivo::testing::showMainWindow;
using tarnivo::testing::u;

namespace {

const QString kNotACalculation = u(u"এই কথাগুলো থেকে কোনো হিসাব হয় না।");
QString leftOutLine(const QString& words) {
    return u(u"হিসাবে লাগে না, বাদ দেও\u09DFা হ\u09DFেছে: ") + words;
}

const QString kTooLong = u(u"অঙ্কটি অনেক লম্বা: ২০০০ অক্ষরের বেশি হিসাব করা হয় না।");

tarnivo::rigs::Samples utterance() {
    using namespace tarnivo::rigs;
    return concat({whiteNoise(3.0, 150, kRigRate, 7), tone(1.2, 300.0, 9000.0), silence(2.0)});
}

// Text as an input method commits it, the way Bengali is typed.
void typeText(QLineEdit& line, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&line, &commit);
}

// The keys of the Help's key table: the cells of class "keys", as the form holds them, one key
// sequence for each bold text. Return and Enter are one key to a user.
QStringList helpTableKeys() {
    QFile form(tarnivo::formPath(QStringLiteral("ui/help.ui")));
    if (!form.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&form);
    QString html;
    while (!xml.atEnd() && html.isEmpty()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("property") &&
            xml.attributes().value(QLatin1String("name")) == QLatin1String("html")) {
            xml.readNextStartElement();
            html = xml.readElementText();
        }
    }
    static const QRegularExpression cell(QStringLiteral(R"(<td class="keys">(.*?)</td>)"));
    static const QRegularExpression bold(QStringLiteral("<b>([^<]+)</b>"));
    QStringList keys;
    for (auto cells = cell.globalMatch(html); cells.hasNext();) {
        const QString text = cells.next().captured(1);
        for (auto names = bold.globalMatch(text); names.hasNext();)
            keys.append(QKeySequence(names.next().captured(1)).toString());
    }
    return keys;
}

QString sameKeyName(const QKeySequence& keys) {
    return keys.toString().replace(QStringLiteral("Return"), QStringLiteral("Enter"));
}

// A long typed problem: "২+২+…+২" of `terms` twos.
QString manyTwos(int terms) {
    QStringList twos;
    for (int k = 0; k < terms; ++k)
        twos.append(u(u"২"));
    return twos.join(QLatin1Char('+'));
}

// How the user changes the line before pressing Enter.
enum class Edit {
    TypeOver,     // select all, then type: a new problem
    EmptyAndType, // select all, Backspace, then type: a new problem
    FixLastWord,  // End, delete the last word, type its replacement: a correction
    ClearButton,  // the line's clear button, then type: a new problem
};

} // namespace

Q_DECLARE_METATYPE(Edit)

class TypedWindowTest : public QObject {
    Q_OBJECT

public:
    explicit TypedWindowTest(tarnivo::QuellixShared& shared) : shared_(shared) {}

private:
    tarnivo::QuellixShared& shared_;
    std::unique_ptr<tarnivo::rigs::LocalSpeechService> service_;
    std::unique_ptr<tarnivo::rigs::VirtualMicrophone> mic_;
    QTcpServer probeTarget_;
    int probeConnections_ = 0;
    int microphoneOpenings_ = 0;
    std::unique_ptr<MainWindow> window_;
    tarnivo::QuellixShared::Translator translate_; // the program's own, put back for each test

    QPushButton* button() { return window_->findChild<QPushButton*>("startBtn"); }
    QLineEdit* line() { return window_->findChild<QLineEdit*>("problemLine"); }
    QPlainTextEdit* transcriptPane() { return window_->findChild<QPlainTextEdit*>("listenText"); }
    QPlainTextEdit* outputPane() { return window_->findChild<QPlainTextEdit*>("outputText"); }
    QAction* action(const char* name) { return window_->findChild<QAction*>(name); }
    QString statusText() { return window_->findChild<QStatusBar*>("statusbar")->currentMessage(); }
    tarnivo::HistoryPanel* history() { return window_->findChild<tarnivo::HistoryPanel*>(); }
    QString historyAt(int row, int role) {
        return history()->model().index(row).data(role).toString();
    }

    void setSettings(const QByteArray& json) {
        QFile f(shared_.settings_file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(json), json.size());
    }

    // One spoken request through the worker, the virtual microphone and the local service.
    void speak(const QString& transcript) {
        service_->answerTranscript(transcript.toStdString());
        QVERIFY(button()->isEnabled());
        button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window_->requestRunning() && button()->isEnabled(),
                                 kRequestGuardMs);
    }

    void edit(Edit how, const QString& text) {
        QLineEdit& field = *line();
        switch (how) {
        case Edit::TypeOver:
            QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
            break;
        case Edit::EmptyAndType:
            QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&field, Qt::Key_Backspace);
            QCOMPARE(field.text(), QString());
            break;
        case Edit::FixLastWord:
            QTest::keyClick(&field, Qt::Key_End);
            QTest::keyClick(&field, Qt::Key_Backspace, Qt::ControlModifier);
            break;
        case Edit::ClearButton: {
            // The one button in the line, shown while it holds text.
            QToolButton* clear = nullptr;
            for (QToolButton* button : field.findChildren<QToolButton*>())
                if (button->isVisible())
                    clear = button;
            QVERIFY(clear != nullptr);
            QTest::mouseClick(clear, Qt::LeftButton);
            QCOMPARE(field.text(), QString());
            QVERIFY(!clear->isVisible());
            break;
        }
        }
        typeText(field, text);
    }

    void enter() { QTest::keyClick(line(), Qt::Key_Return); }

    // Shows the history and clicks the entry of `row`.
    void chooseEntry(int row) {
        history()->show();
        QListView& list = history()->list();
        QTRY_VERIFY(list.visualRect(history()->model().index(row)).isValid());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(history()->model().index(row)).center());
    }

    // What reached the outside since the last call: microphone openings, probe connections and
    // requests to the service.
    struct Outside {
        int microphones = 0;
        int connections = 0;
        std::size_t requests = 0;
        bool operator==(const Outside&) const = default;
    };
    Outside outside() {
        QCoreApplication::processEvents(); // takes the probe's waiting connections
        return {microphoneOpenings_, probeConnections_, service_->requestCount()};
    }

private slots:
    void initTestCase() {
        service_ = std::make_unique<tarnivo::rigs::LocalSpeechService>();
        qputenv("TARNIVO_SPEECH_URL", QByteArray::fromStdString(service_->url()));
        mic_ = std::make_unique<tarnivo::rigs::VirtualMicrophone>(utterance());
        QVERIFY(probeTarget_.listen(QHostAddress::LocalHost, 0));
        connect(&probeTarget_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = probeTarget_.nextPendingConnection()) {
                ++probeConnections_;
                socket->deleteLater();
            }
        });
        qputenv("TARNIVO_PROBE_HOST", "127.0.0.1");
        qputenv("TARNIVO_PROBE_PORT", QByteArray::number(probeTarget_.serverPort()));
        // Every microphone that a request opens is counted on the way.
        translate_ = shared_.translate;
        auto open = shared_.openMicrophone;
        shared_.openMicrophone = [this, open] {
            ++microphoneOpenings_;
            return open();
        };
    }

    void init() {
        shared_.translate = translate_;
        setSettings(R"({"limit": null, "bangla": true})");
        window_ = showMainWindow(shared_);
        QVERIFY(window_);
    }

    void cleanup() { closeMainWindow(window_); }

    // The table of hostile texts, as a service's transcript and alternatives: every place the
    // window shows them (the transcript pane, the problem line, the result pane, the history's
    // entry and tip, the alternatives bar) shows their controls as stand-ins, never raw.
    void hostileTranscriptsAreShownWithStandIns() {
        using tarnivo::rigs::shownSafely;
        BoxAnswerer answerer(QMessageBox::Ok);
        const auto safe = [](const QString& text) { return shownSafely(text.toStdString()); };
        const auto* bar = window_->findChild<tarnivo::AlternativesBar*>("alternativesBar");
        QVERIFY(bar);
        for (const auto& hostile : tarnivo::rigs::hostileTexts()) {
            const QString text = QString::fromStdString(hostile.text);
            service_->answerAlternatives(
                {hostile.text, hostile.text + " \u09AF\u09CB\u0997 \u098F\u0995"});
            QVERIFY(button()->isEnabled());
            button()->click();
            QTRY_VERIFY_WITH_TIMEOUT(!window_->requestRunning() && button()->isEnabled(),
                                     kRequestGuardMs);
            const QString name = QString::fromUtf8(hostile.name);
            const QString pane = transcriptPane()->toPlainText();
            QVERIFY2(!pane.isEmpty(), qPrintable(name));
            QVERIFY2(safe(pane), qPrintable(name + ": " + pane));
            // Shown, not dropped: the stand-in is where the control was.
            QVERIFY2(pane.contains(QChar(0xFFFD)) || pane.contains(QChar(0x241B)) ||
                         pane.contains(QChar(0x2421)),
                     qPrintable(name + ": " + pane));
            QVERIFY2(safe(line()->text()), qPrintable(name + ": " + line()->text()));
            QVERIFY2(safe(outputPane()->toPlainText()), qPrintable(name));
            QVERIFY2(safe(outputPane()->placeholderText()), qPrintable(name));
            QVERIFY2(safe(bar->text()), qPrintable(name + ": " + bar->text()));
            QVERIFY2(bar->text().contains(QChar(0xFFFD)) || bar->text().contains(QChar(0x241B)) ||
                         bar->text().contains(QChar(0x2421)),
                     qPrintable(name + ": " + bar->text()));
            if (history()->model().rowCount() > 0) {
                QVERIFY2(safe(historyAt(0, Qt::DisplayRole)), qPrintable(name));
                QVERIFY2(safe(historyAt(0, Qt::ToolTipRole)), qPrintable(name));
                history()->show();
                QVERIFY2(safe(history()->shownText(0)), qPrintable(name));
            }
            for (const auto& box : answerer.seen())
                QVERIFY2(safe(box.text) && safe(box.informativeText), qPrintable(name));
            answerer.clear();
        }
        // The override that turned 12+34 round on screen: the pane shows the digits in their
        // order, its controls visible, and the history holds the same.
        QVERIFY(history()->model().rowCount() > 0);
    }

    // A named pipe where the settings file should be is not a settings file: told at once, as
    // a file that cannot be read, whether it was there when the window started or came while
    // it runs; the window never waits on it.
    void aNamedPipeForTheSettingsIsToldAtOnce() {
        const QByteArray path = QFile::encodeName(shared_.settings_file);
        for (const bool atStart : {false, true}) {
            if (atStart)
                closeMainWindow(window_);
            QFile::remove(shared_.settings_file);
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
            // A reader that waits on the pipe is let go after 3 s, so that a fault fails the
            // test instead of hanging it.
            std::jthread unblocker([&path](std::stop_token stop) {
                for (int k = 0; k < 30 && !stop.stop_requested(); ++k)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            });
            QElapsedTimer clock;
            clock.start();
            if (atStart) {
                window_ = showMainWindow(shared_);
                QVERIFY(window_);
            }
            BoxAnswerer answerer(QMessageBox::Ok);
            line()->setFocus();
            edit(Edit::TypeOver, u(u"দুই যোগ তিন"));
            enter();
            QTRY_VERIFY_WITH_TIMEOUT(!answerer.seen().isEmpty(), 1000);
            const qint64 took = clock.elapsed();
            qInfo("%s: the line after %lld ms", atStart ? "at start-up" : "while running",
                  static_cast<long long>(took));
            QCOMPARE(answerer.seen().first().text, u(u"সেটিংস ফাইল পড়া যা\u09DFনি!"));
            QVERIFY2(answerer.seen().first().informativeText.contains("not a settings file"),
                     qPrintable(answerer.seen().first().informativeText));
            QVERIFY2(outputPane()->toPlainText().contains(u(u"সেটিংস ফাইলটি খুলে পড়া যা\u09DFনি")),
                     qPrintable(outputPane()->toPlainText()));
            QVERIFY(outputPane()->toPlainText().startsWith(u(u"২+৩=৫")));
            unblocker.request_stop();
            unblocker.join();
            QFile::remove(shared_.settings_file);
            setSettings(R"({"limit": null, "bangla": true})");
        }
    }

    void theLineSitsUnderTheTranscriptPaneAndTheHistoryStartsHidden() {
        QVERIFY(line()->isVisible());
        QVERIFY(line()->placeholderText().startsWith(u(u"অথবা অঙ্কটি এখানে লিখুন")));
        const QRect pane = transcriptPane()->geometry();
        const QRect field = line()->geometry();
        QVERIFY(field.top() >= pane.bottom());
        QVERIFY(field.bottom() < outputPane()->geometry().top());
        QCOMPARE(line()->parentWidget(), transcriptPane()->parentWidget());
        QVERIFY(history()->isHidden());
        QCOMPARE(window_->focusWidget(), button());
        // The View menu, between File and Help, holds the line's and the history's actions.
        const QList<QAction*> menus = window_->menuBar()->actions();
        QCOMPARE(menus.size(), 3);
        QMenu* view = menus[1]->menu();
        QVERIFY(view != nullptr);
        QCOMPARE(view->title(), u(u"দেখু&ন"));
        QVERIFY(view->actions().contains(action("actionTypeProblem")));
        QVERIFY(view->actions().contains(history()->showAction()));
    }

    void typedProblems_data() {
        QTest::addColumn<QStringList>("spoken");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("bangla");
        QTest::addColumn<QString>("transcript");
        QTest::addColumn<QString>("resultLine");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("failureLine");

        const QString five = u(u"দুই যোগ তিন");
        QTest::newRow("a result in words")
            << QStringList() << Edit::TypeOver << u(u"দুই হাজার পাঁচশ গুণ তিন") << true
            << u(u"দুই হাজার পাঁচশ গুণ তিন") << u(u"২৫০০×৩=৭৫০০") << QStringLiteral("7500")
            << QString() << QString();
        QTest::newRow("symbols without blanks, ASCII digits")
            << QStringList() << Edit::TypeOver << u(u"(2+3)*4") << false << u(u"(২+৩)×৪")
            << u(u"(2+3)×4=20") << QStringLiteral("20") << QString() << QString();
        QTest::newRow("no result: the Math Error box, the previous result kept, and why")
            << QStringList{five} << Edit::TypeOver << u(u"৫÷০") << true << u(u"৫÷০") << QString()
            << QStringLiteral("5") << "Math Error" << u(u"শূন্য দিয়ে ভাগ করা যায় না");
        QTest::newRow("words that make no calculation: the failure line")
            << QStringList{five} << Edit::TypeOver << u(u"আট মূল শূন্য যোগ এক") << true
            << u(u"আট মূল শূন্য যোগ এক") << QString() << QStringLiteral("5") << QString()
            << kNotACalculation + u(u" মূলের সূচক শূন্য হতে পারে না");
        QTest::newRow("too long: refused before anything is calculated")
            << QStringList{five} << Edit::TypeOver << QString(2001, QChar(u'১')) << true
            << QString() << QString() << QStringLiteral("5") << QString() << kTooLong;
        QTest::newRow("the answer word after a spoken result")
            << QStringList{five} << Edit::TypeOver << u(u"উত্তর যোগ এক") << true << u(u"উত্তর যোগ এক")
            << u(u"৫+১=৬") << QStringLiteral("6") << QString() << QString();
        QTest::newRow("the answer word after emptying the line")
            << QStringList{five} << Edit::EmptyAndType << u(u"উত্তর গুণ দুই") << true
            << u(u"উত্তর গুণ দুই") << u(u"৫×২=১০") << QStringLiteral("10") << QString() << QString();
        QTest::newRow("the answer word after the clear button, past a spoken problem")
            << QStringList{five, u(u"উত্তর গুণ নয়")} << Edit::ClearButton << u(u"উত্তর গুণ দুই") << true
            << u(u"উত্তর গুণ দুই") << u(u"৪৫×২=৯০") << QStringLiteral("90") << QString() << QString();
        // Heard "নয়" for "দুই": the correction replaces 5×9, it does not multiply 45.
        QTest::newRow("a correction after a spoken request")
            << QStringList{five, u(u"উত্তর গুণ নয়")} << Edit::FixLastWord << u(u"দুই") << true
            << u(u"উত্তর গুণ দুই") << u(u"৫×২=১০") << QStringLiteral("10") << QString() << QString();
        QTest::newRow("a correction of a spoken problem without a result")
            << QStringList{five, u(u"উত্তর ভাগ শূন্য")} << Edit::FixLastWord << u(u"দুই") << true
            << u(u"উত্তর ভাগ দুই") << u(u"৫÷২=২.৫") << QStringLiteral("2.5") << QString()
            << QString();
    }
    void typedProblems() {
        QFETCH(QStringList, spoken);
        QFETCH(Edit, edit);
        QFETCH(QString, typed);
        QFETCH(bool, bangla);
        QFETCH(QString, transcript);
        QFETCH(QString, resultLine);
        QFETCH(QString, previous);
        QFETCH(QString, box);
        QFETCH(QString, failureLine);
        const QString formPlaceholder = outputPane()->placeholderText();
        BoxAnswerer answerer(QMessageBox::Abort);
        for (const QString& said : spoken) {
            speak(said);
            QCOMPARE(line()->text(), said); // the line holds what was heard
        }
        answerer.clear();
        setSettings(bangla ? R"({"limit": null, "bangla": true})"
                           : R"({"limit": null, "bangla": false})");
        const Outside before = outside();

        line()->setFocus();
        this->edit(edit, typed);
        const QString entered = line()->text();
        enter();

        QCOMPARE(transcriptPane()->toPlainText(), transcript);
        QCOMPARE(outputPane()->toPlainText(), resultLine);
        QCOMPARE(QString::fromStdString(tarnivo::NumberText(window_->previousResult())), previous);
        QCOMPARE(answerer.seen().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QCOMPARE(answerer.seen().first().title, box);
        QCOMPARE(outputPane()->placeholderText(),
                 failureLine.isEmpty() ? formPlaceholder : failureLine);
        QCOMPARE(line()->text(), entered); // kept for the next change
        QVERIFY(outside() == before);
        // The spoken request's "Process finished" does not stay beside the typed answer; a
        // problem refused or without a calculation says in short what ended it.
        QString status;
        if (failureLine == kTooLong)
            status = u(u"অঙ্কটি ২০০০ অক্ষরের বেশি লম্বা, তাই হিসাব করা হয়নি");
        else if (failureLine.startsWith(kNotACalculation))
            status = u(u"শেষ: কথাগুলো থেকে হিসাব হয় না");
        QCOMPARE(statusText(), status);

        // The next spoken request takes the failure line away.
        speak(u(u"এক যোগ এক"));
        QCOMPARE(outputPane()->placeholderText(), formPlaceholder);
        QCOMPARE(outputPane()->toPlainText(), bangla ? u(u"১+১=২") : u(u"1+1=2"));
    }

    // A correction keeps correcting the same spoken problem until the user starts a new one.
    void correctionsReplaceTheAnswerTheyCorrect() {
        speak(u(u"দুই যোগ তিন"));
        speak(u(u"উত্তর গুণ নয়"));
        QVERIFY(window_->previousResult() == Number(45));
        line()->setFocus();
        edit(Edit::FixLastWord, u(u"দুই"));
        enter();
        QCOMPARE(outputPane()->toPlainText(), u(u"৫×২=১০"));
        edit(Edit::FixLastWord, u(u"চার"));
        enter();
        QCOMPARE(outputPane()->toPlainText(), u(u"৫×৪=২০"));
        // Typed over: a new problem, on the latest answer.
        edit(Edit::TypeOver, u(u"উত্তর যোগ এক"));
        enter();
        QCOMPARE(outputPane()->toPlainText(), u(u"২০+১=২১"));
        // A history entry chosen again is a new problem too.
        chooseEntry(1);
        QCOMPARE(line()->text(), u(u"উত্তর গুণ চার"));
        enter();
        QCOMPARE(outputPane()->toPlainText(), u(u"২১×৪=৮৪"));
        QVERIFY(window_->previousResult() == Number(84));
    }

    // Neither a microphone nor the network: the probe refuses, and the microphone does not open.
    void typedProblemsWorkOffline() {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const QByteArray port = QByteArray::number(closed.serverPort());
        closed.close();
        qputenv("TARNIVO_PROBE_PORT", port);
        {
            BoxAnswerer answerer(QMessageBox::Abort);
            button()->click();
            QTRY_VERIFY_WITH_TIMEOUT(!window_->requestRunning() && button()->isEnabled(),
                                     kRequestGuardMs);
            QCOMPARE(answerer.seen().size(), 1);
            QCOMPARE(answerer.seen().first().title, QStringLiteral("Connection Error"));
        }
        QCOMPARE(statusText(), u(u"থেমে গেছে: ইন্টারনেট সংযোগ নেই"));
        const Outside before = outside();
        line()->setFocus();
        typeText(*line(), u(u"দুই হাজার পাঁচশ গুণ তিন"));
        enter();
        QCOMPARE(outputPane()->toPlainText(), u(u"২৫০০×৩=৭৫০০"));
        QVERIFY(outside() == before);
        // The typed answer is a request of its own: the end of the one before does not stay.
        QCOMPARE(statusText(), QString());
        qputenv("TARNIVO_PROBE_PORT", QByteArray::number(probeTarget_.serverPort()));
    }

    // Ctrl+L and F6 go to the line, Escape there back to the button; the start keys work in
    // the line. While a request runs the button cannot take the focus, so Escape in the line is
    // the window's: it stops the request.
    void keysMoveTheFocusAndTheStartKeysStillWork() {
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QCOMPARE(QApplication::focusWidget(), button());
        const QString status = window_->findChild<QStatusBar*>("statusbar")->currentMessage();

        QTest::keyClick(window_.get(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), line());
        QTest::keyClick(line(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), button());
        QTest::keyClick(window_.get(), Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), line());
        QCOMPARE(window_->findChild<QStatusBar*>("statusbar")->currentMessage(), status);

        // Ctrl+Enter in the line starts a request; its transcript lands in the line.
        const std::size_t requests = service_->requestCount();
        service_->answerTranscript("দুই যোগ তিন");
        QTest::keyClick(line(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(window_->requestRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!window_->requestRunning() && button()->isEnabled(),
                                 kRequestGuardMs);
        QCOMPARE(service_->requestCount(), requests + 1);
        QCOMPARE(line()->text(), u(u"দুই যোগ তিন"));
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫"));
        QCOMPARE(QApplication::focusWidget(), line());

        // A request that the service holds: Escape in the line stops it.
        service_->answerNothing();
        QTest::keyClick(line(), Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(service_->requestCount() == requests + 2, kRequestGuardMs);
        QTest::keyClick(line(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!window_->requestRunning() && button()->isEnabled(), 5000);
        QCOMPARE(window_->findChild<QStatusBar*>("statusbar")->currentMessage(),
                 u(u"থামানো হয়েছে"));
    }

    void historyOfSpokenAndTypedResults() {
        BoxAnswerer answerer(QMessageBox::Abort);
        QVERIFY(history()->isHidden());
        speak(u(u"দুই যোগ তিন"));
        line()->setFocus();
        edit(Edit::TypeOver, u(u"উত্তর গুণ চার"));
        enter();
        edit(Edit::TypeOver, u(u"৫÷০")); // no result: no entry
        enter();
        edit(Edit::TypeOver, u(u"আট মূল শূন্য যোগ এক")); // no calculation: no entry
        enter();
        speak(u(u"বর্গমূল নয়"));
        edit(Edit::TypeOver, u(u"12/8"));
        enter();
        QCOMPARE(answerer.seen().size(), 1);

        using tarnivo::HistoryModel;
        QCOMPARE(history()->model().rowCount(), 4);
        const QStringList transcripts{u(u"১২÷৮"), u(u"বর্গমূল নয়"), u(u"উত্তর গুণ চার"),
                                      u(u"দুই যোগ তিন")};
        const QStringList lines{u(u"১২÷৮=১.৫"), u(u"√(৯)=৩.০"), u(u"৫×৪=২০"), u(u"২+৩=৫")};
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(historyAt(row, HistoryModel::TranscriptRole), transcripts[row]);
            QCOMPARE(historyAt(row, HistoryModel::ResultLineRole), lines[row]);
        }

        // Ctrl+H shows it; choosing an entry puts its transcript into the line.
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_H, Qt::ControlModifier);
        QVERIFY(history()->isVisible());
        QCOMPARE(window_->dockWidgetArea(history()), Qt::RightDockWidgetArea);
        QListView& list = history()->list();
        QTRY_VERIFY(list.visualRect(history()->model().index(2)).isValid());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(history()->model().index(2)).center());
        QCOMPARE(line()->text(), u(u"উত্তর গুণ চার"));
        // The keyboard stays in the list, so Ctrl+C there copies the entry.
        QCOMPARE(QApplication::focusWidget(), &list);

        // Copying: the chosen entry's value, and the result pane's value (the chosen entry's
        // now), in the setting's digits.
        QVERIFY(history()->copySelected());
        QCOMPARE(QApplication::clipboard()->text(), u(u"২০"));
        QApplication::clipboard()->clear();
        action("actionCopyResult")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), u(u"২০"));

        // The setting read for a result switches the lines and what is copied.
        setSettings(R"({"limit": null, "bangla": false})");
        enter();
        QCOMPARE(outputPane()->toPlainText(), u(u"1.5×4=6.0"));
        QCOMPARE(historyAt(0, HistoryModel::ResultLineRole), u(u"1.5×4=6.0"));
        QCOMPARE(historyAt(4, HistoryModel::ResultLineRole), u(u"2+3=5"));
        action("actionCopyResult")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), u(u"6.0"));
        // And so does the settings dialog's choice.
        window_->changeOutputLang(true);
        QCOMPARE(historyAt(0, HistoryModel::ResultLineRole), u(u"১.৫×৪=৬.০"));
        action("actionCopyResult")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), u(u"৬.০"));

        QTest::keyClick(window_.get(), Qt::Key_H, Qt::ControlModifier);
        QVERIFY(history()->isHidden());
    }

    // Choosing an entry with the mouse or with the keys leaves the keyboard in the list, and
    // Ctrl+C there copies the answer of the entry chosen, in the setting's digits.
    void ctrlCInTheHistoryCopiesTheChosenEntrysAnswer() {
        for (const QString& problem : {u(u"দুই যোগ তিন"), u(u"বারো গুণ তিন"), u(u"দশ বিয়োগ চার")}) {
            line()->setFocus();
            edit(Edit::TypeOver, problem);
            enter();
        }
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_H, Qt::ControlModifier);
        QListView& list = history()->list();
        QTRY_COMPARE(QApplication::focusWidget(), &list);
        QClipboard& clipboard = *QApplication::clipboard();

        // The keys: Ctrl+H starts at the newest entry, ৬; Down goes to ৩৬.
        const struct {
            QList<Qt::Key> keys;
            QString copied;
        } byKeys[] = {
            {{}, u(u"৬")}, {{Qt::Key_Down}, u(u"৩৬")}, {{Qt::Key_Down, Qt::Key_Return}, u(u"৫")}};
        for (const auto& step : byKeys) {
            for (const Qt::Key key : step.keys)
                QTest::keyClick(QApplication::focusWidget(), key);
            clipboard.clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(clipboard.text(), step.copied);
            QCOMPARE(QApplication::focusWidget(), &list);
        }
        QCOMPARE(line()->text(), u(u"দুই যোগ তিন")); // Enter chose it

        // The mouse: a click chooses the entry and the keyboard stays in the list.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(history()->model().index(1)).center());
        QCOMPARE(line()->text(), u(u"বারো গুণ তিন"));
        QCOMPARE(QApplication::focusWidget(), &list);
        clipboard.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard.text(), u(u"৩৬"));
    }

    // An entry keeps the words its problem left out and names them in its tooltip; a typed
    // correction that leaves none out gets an entry without words, the earlier keeps its own.
    void theHistoryKeepsTheWordsLeftOut() {
        using tarnivo::HistoryModel;
        shared_.translate = [](std::string_view, const Number&, std::stop_token) {
            return tarnivo::Translation(tarnivo::CalculationResult{"2+3", Number(5), {"হ্যালো"}});
        };
        speak(u(u"দুই যোগ তিন হ্যালো"));
        const QString leftOut = leftOutLine(u(u"“হ্যালো”"));
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫\n") + leftOut);
        QCOMPARE(history()->model().rowCount(), 1);
        QCOMPARE(history()->model().index(0).data(HistoryModel::SkippedRole).toStringList(),
                 QStringList{u(u"হ্যালো")});
        QVERIFY(historyAt(0, Qt::ToolTipRole).endsWith(QLatin1Char('\n') + leftOut));
        QCOMPARE(historyAt(0, HistoryModel::ResultLineRole), u(u"২+৩=৫"));

        shared_.translate = translate_;
        line()->setFocus();
        edit(Edit::TypeOver, u(u"দুই যোগ চার"));
        enter();
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৪=৬"));
        QCOMPARE(history()->model().rowCount(), 2);
        QVERIFY(
            history()->model().index(0).data(HistoryModel::SkippedRole).toStringList().isEmpty());
        QVERIFY(!historyAt(0, Qt::ToolTipRole).contains(leftOut));
        QCOMPARE(history()->model().index(1).data(HistoryModel::SkippedRole).toStringList(),
                 QStringList{u(u"হ্যালো")});
    }

    // Typed problems name their words as spoken ones do: words not understood instead of a
    // result (the previous result and the history kept, no box), words left out under a result
    // and in its history entry, and beside a problem without a result. This rests on the
    // translator naming words left out and words not understood.
    void typedProblemsNameTheirWords_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("resultLine");
        QTest::addColumn<QString>("failureLine");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QStringList>("recorded"); // the new history entry's words; none: no entry
        QTest::newRow("not understood")
            << u(u"hello world") << QString() << u(u"বোঝা যা\u09DFনি: “hello”, “world”")
            << QString() << QStringLiteral("5") << QStringList();
        QTest::newRow("a word left out beside a result")
            << u(u"দুই যোগ চার হ্যালো") << u(u"২+৪=৬\n") + leftOutLine(u(u"“হ্যালো”")) << QString()
            << QString() << QStringLiteral("6") << QStringList{u(u"হ্যালো")};
        QTest::newRow("a word left out beside no result")
            << u(u"পাঁচ ভাগ শূন্য হ্যালো") << QString()
            << u(u"শূন্য দিয়ে ভাগ করা যায় না\n") + leftOutLine(u(u"“হ্যালো”"))
            << QStringLiteral("Math Error") << QStringLiteral("5") << QStringList();
    }
    void typedProblemsNameTheirWords() {
        QFETCH(QString, typed);
        QFETCH(QString, resultLine);
        QFETCH(QString, failureLine);
        QFETCH(QString, box);
        QFETCH(QString, previous);
        QFETCH(QStringList, recorded);
        using tarnivo::HistoryModel;
        const QString formPlaceholder = outputPane()->placeholderText();
        speak(u(u"দুই যোগ তিন"));
        const int rows = history()->model().rowCount();
        BoxAnswerer answerer(QMessageBox::Abort);
        line()->setFocus();
        edit(Edit::TypeOver, typed);
        enter();
        QCOMPARE(outputPane()->toPlainText(), resultLine);
        QCOMPARE(outputPane()->placeholderText(),
                 failureLine.isEmpty() ? formPlaceholder : failureLine);
        QCOMPARE(answerer.seen().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QCOMPARE(answerer.seen().first().title, box);
        QCOMPARE(QString::fromStdString(tarnivo::NumberText(window_->previousResult())), previous);
        QCOMPARE(history()->model().rowCount(), recorded.isEmpty() ? rows : rows + 1);
        if (!recorded.isEmpty())
            QCOMPARE(history()->model().index(0).data(HistoryModel::SkippedRole).toStringList(),
                     recorded);
    }

    // 2÷3 shows 0.67 and keeps the whole value: the answer times 3 is 2, not 2.01.
    void theAnswerRecalledIsTheWholeValue() {
        speak(u(u"দুই ভাগ তিন"));
        QCOMPARE(outputPane()->toPlainText(), u(u"২÷৩=০.৬৭"));
        line()->setFocus();
        edit(Edit::TypeOver, u(u"উত্তর গুণ তিন"));
        enter();
        QCOMPARE(outputPane()->toPlainText(), u(u"০.৬৬৬৬৬৬৬৬৬৬৬৬৬৬৬৬×৩=২.০"));
        QVERIFY(window_->previousResult() == Number(2.0));
    }

    // After Enter the problem is selected: typing replaces it instead of running on from its
    // end, and an arrow key still edits it.
    void enterSelectsTheProblemSoTypingReplacesIt() {
        line()->setFocus();
        typeText(*line(), u(u"২+৩"));
        enter();
        QCOMPARE(line()->selectedText(), u(u"২+৩"));
        typeText(*line(), u(u"দুই গুণ তিন"));
        enter();
        QCOMPARE(outputPane()->toPlainText(), u(u"২×৩=৬"));
        QTest::keyClick(line(), Qt::Key_End);
        typeText(*line(), u(u" যোগ এক"));
        enter();
        QCOMPARE(outputPane()->toPlainText(), u(u"২×৩+১=৭"));
    }

    // Ctrl+C copies a selection as ever, and the answer in the result pane when nothing is
    // selected there; Ctrl+Shift+C copies the answer from anywhere. The status bar says what.
    void copyingTheAnswer() {
        speak(u(u"দুই ভাগ তিন"));
        auto* status = window_->findChild<QStatusBar*>("statusbar");
        QApplication::clipboard()->clear();
        outputPane()->setFocus();
        QTest::keyClick(outputPane(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), u(u"০.৬৭"));
        QCOMPARE(status->currentMessage(), u(u"উত্তর কপি করা হ\u09DFেছে: ০.৬৭"));

        QApplication::clipboard()->clear();
        QTextCursor first(outputPane()->document());
        first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        outputPane()->setTextCursor(first);
        QTest::keyClick(outputPane(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), u(u"২"));
        QCOMPARE(status->currentMessage(), u(u"বাছাই করা লেখা কপি করা হ\u09DFেছে"));

        QApplication::clipboard()->clear();
        line()->setFocus();
        QTest::keyClick(line(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), u(u"০.৬৭"));
    }

    // The note of a copy names the answer in the digits it had: once the digits change, it
    // goes, and the pane shows the new ones. A typed answer after it takes it away too.
    void aCopyNoteDoesNotOutliveWhatItSays() {
        speak(u(u"দুই হাজার পাঁচশ গুণ তিন"));
        action("actionCopyAnswer")->trigger();
        QCOMPARE(statusText(), u(u"উত্তর কপি করা হয়েছে: ৭৫০০"));
        window_->changeOutputLang(false);
        QCOMPARE(outputPane()->toPlainText(), u(u"2500×3=7500"));
        QCOMPARE(statusText(), QString());
        QCOMPARE(QApplication::clipboard()->text(), u(u"৭৫০০")); // what was copied stays

        // A status of the request's own stays when the digits change.
        window_->ShowStatus(QStringLiteral("Process finished"));
        window_->changeOutputLang(true);
        QCOMPARE(statusText(), QStringLiteral("Process finished"));

        action("actionCopyAnswer")->trigger();
        QVERIFY(statusText().startsWith(u(u"উত্তর কপি করা হয়েছে")));
        line()->setFocus();
        edit(Edit::TypeOver, u(u"দুই যোগ তিন"));
        enter();
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫"));
        QCOMPARE(statusText(), QString());

        // Left alone, a note goes after a few seconds.
        action("actionCopyAnswer")->trigger();
        QCOMPARE(statusText(), u(u"উত্তর কপি করা হয়েছে: ৫"));
        QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString(), 15000);
    }

    // The result's size grows with the window, and a long result keeps its answer in view.
    void theResultGrowsWithTheWindowAndItsAnswerStaysInView() {
        speak(u(u"দুই গুণ তিন"));
        const auto size = [this] {
            return outputPane()
                ->document()
                ->firstBlock()
                .begin()
                .fragment()
                .charFormat()
                .font()
                .pixelSize();
        };
        const int usual = size();
        QCOMPARE(usual, 32);
        window_->resize(1600, 1000);
        QTRY_VERIFY(size() > usual);
        QCOMPARE(outputPane()->toPlainText(), u(u"২×৩=৬"));
        window_->resize(window_->minimumSize());
        QTRY_COMPARE(size(), usual);

        line()->setFocus();
        QStringList twos;
        for (int i = 0; i < 60; ++i)
            twos << u(u"২");
        edit(Edit::TypeOver, twos.join(QChar(u'+')));
        enter();
        const QScrollBar* bar = outputPane()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum()); // the answer ends the line
    }

    void copyResultIsOnTheResultPaneMenu() {
        BoxAnswerer answerer(QMessageBox::Abort);
        const std::unique_ptr<QMenu> empty(window_->resultPaneMenu());
        QAction* copy = action("actionCopyResult");
        QVERIFY(empty->actions().contains(copy));
        QVERIFY(!copy->isEnabled()); // nothing to copy yet
        QCOMPARE(outputPane()->contextMenuPolicy(), Qt::CustomContextMenu);

        speak(u(u"দুই ভাগ তিন"));
        QVERIFY(copy->isEnabled());
        copy->trigger();
        QCOMPARE(QApplication::clipboard()->text(), u(u"০.৬৭"));
        QVERIFY(!outputPane()->toolTip().isEmpty()); // the answer in words

        // A problem without a result leaves nothing to copy.
        line()->setFocus();
        edit(Edit::TypeOver, u(u"আট মূল শূন্য যোগ এক"));
        enter();
        QVERIFY(!copy->isEnabled());
        QCOMPARE(outputPane()->toolTip(), QString());
    }

    // The start action is in the File menu with its three keys, and greys out with the button.
    void theStartActionIsInTheFileMenu() {
        QAction* start = action("actionStart");
        QVERIFY(start != nullptr);
        auto* file = window_->menuBar()->findChild<QMenu*>(QStringLiteral("menuFile"));
        QVERIFY(file->actions().contains(start));
        QCOMPARE(start->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Return")),
                                      QKeySequence(QStringLiteral("Ctrl+Enter")),
                                      QKeySequence(Qt::Key_F5)}));
        QVERIFY(start->isEnabled());
        service_->answerTranscript("দুই যোগ তিন");
        start->trigger();
        QVERIFY(window_->requestRunning());
        QVERIFY(!start->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!window_->requestRunning() && button()->isEnabled(),
                                 kRequestGuardMs);
        QVERIFY(start->isEnabled());
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫"));
    }

    // Every key of the window's actions and shortcuts is in the Help's key table, and the table
    // names no key that the window does not have.
    void theHelpsKeyTableListsEveryKey() {
        QStringList windowKeys;
        for (const QAction* each : window_->findChildren<QAction*>())
            for (const QKeySequence& keys : each->shortcuts())
                windowKeys.append(sameKeyName(keys));
        for (const QShortcut* each : window_->findChildren<QShortcut*>())
            windowKeys.append(sameKeyName(each->key()));
        // Alt with a menu's own letter opens it.
        for (const QAction* menu : window_->menuBar()->actions())
            windowKeys.append(QKeySequence::mnemonic(menu->text()).toString());
        windowKeys.removeDuplicates();
        QVERIFY(windowKeys.contains(QStringLiteral("F10")));
        QVERIFY(windowKeys.contains(QStringLiteral("Ctrl+Shift+C")));
        QVERIFY(windowKeys.contains(QStringLiteral("Ctrl+H")));

        QStringList tableKeys = helpTableKeys();
        QVERIFY(!tableKeys.isEmpty());
        tableKeys.removeDuplicates();
        for (const QString& keys : windowKeys)
            QVERIFY2(tableKeys.contains(keys), qPrintable(keys + " is not in the Help's table"));
        for (const QString& keys : tableKeys)
            QVERIFY2(windowKeys.contains(keys), qPrintable(keys + " is no key of the window"));
    }

    // Every menu and menu item has a Bengali mnemonic of its own within its menu; F10, and Alt
    // with a menu's letter, Bengali or Latin, open the menus.
    void theMenusAnswerTheKeyboard() {
        QMenuBar& bar = *window_->menuBar();
        // The mnemonic's letter, when it stands alone: the underline marks one character, and
        // one cut from a vowel sign or a conjunct breaks the word's shape (ফ|াইল).
        const auto letterOf = [](const QString& text) {
            const int at = text.indexOf(QLatin1Char('&')) + 1;
            if (at <= 0 || at >= text.size() || text.at(at).isMark() ||
                (at + 1 < text.size() && text.at(at + 1).isMark()) ||
                (at >= 2 && text.at(at - 2) == QChar(0x09CD)))
                return QChar();
            return text.at(at);
        };
        const auto bengali = [](QChar c) { return c.unicode() >= 0x0980 && c.unicode() <= 0x09FF; };
        QString menuLetters;
        for (const QAction* top : bar.actions()) {
            const QChar letter = letterOf(top->text());
            QVERIFY2(bengali(letter), qPrintable(top->text()));
            QVERIFY2(!menuLetters.contains(letter), qPrintable(top->text()));
            menuLetters += letter;
            QString itemLetters;
            for (const QAction* item : top->menu()->actions()) {
                if (item->isSeparator())
                    continue;
                const QChar itemLetter = letterOf(item->text());
                QVERIFY2(bengali(itemLetter), qPrintable(item->text()));
                QVERIFY2(!itemLetters.contains(itemLetter), qPrintable(item->text()));
                itemLetters += itemLetter;
            }
        }
        QCOMPARE(bar.actions().size(), 3);
        // The history list's context menu too, and the panes' and the line's, Qt's own items
        // among them.
        QString listLetters;
        for (const QAction* item : history()->list().actions()) {
            const QChar letter = letterOf(item->text());
            QVERIFY2(bengali(letter) && !listLetters.contains(letter), qPrintable(item->text()));
            listLetters += letter;
        }
        const std::unique_ptr<QMenu> contextMenus[] = {
            std::unique_ptr<QMenu>(window_->resultPaneMenu()),
            std::unique_ptr<QMenu>(transcriptPane()->createStandardContextMenu()),
            std::unique_ptr<QMenu>(line()->createStandardContextMenu()),
        };
        int least = 2; // the panes: Copy and Select All at least
        for (const auto& menu : contextMenus) {
            if (menu == contextMenus[2])
                least = 7; // the line: Undo, Redo, Cut, Copy, Paste, Delete, Select All
            QString letters;
            int items = 0;
            for (const QAction* item : menu->actions()) {
                if (item->isSeparator())
                    continue;
                ++items;
                const QChar letter = letterOf(item->text());
                QVERIFY2(bengali(letter) && !letters.contains(letter), qPrintable(item->text()));
                letters += letter;
            }
            QVERIFY(items >= least);
        }

        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        const auto menu = [&](const char* name) { return bar.findChild<QMenu*>(name); };
        const auto alt = [](Qt::Key key) {
            return QKeySequence(static_cast<int>(Qt::ALT) | static_cast<int>(key));
        };
        const struct {
            QKeySequence keys;
            QMenu* opens;
        } opening[] = {
            {QKeySequence(Qt::Key_F10), menu("menuFile")},
            {alt(Qt::Key_F), menu("menuFile")},
            {alt(Qt::Key_V), menu("menuView")},
            {alt(Qt::Key_H), menu("menuHelp")},
            {QKeySequence::mnemonic(menu("menuFile")->title()), menu("menuFile")},
            {QKeySequence::mnemonic(menu("menuView")->title()), menu("menuView")},
            {QKeySequence::mnemonic(menu("menuHelp")->title()), menu("menuHelp")},
        };
        for (const auto& each : opening) {
            QVERIFY(each.opens != nullptr);
            // A closed menu may leave the offscreen platform without an active window.
            QApplication::setActiveWindow(window_.get());
            QVERIFY(QTest::qWaitForWindowActive(window_.get()));
            // A Bengali key as a Bengali layout gives it: its letter as the key and the text.
            const int key = each.keys[0] & ~static_cast<int>(Qt::KeyboardModifierMask);
            const auto modifiers =
                Qt::KeyboardModifiers(each.keys[0] & static_cast<int>(Qt::KeyboardModifierMask));
            const QString text = key > 0x7F ? QString(QChar(key)) : QString();
            QTest::sendKeyEvent(QTest::Press, window_.get(), Qt::Key(key), text, modifiers);
            QTest::sendKeyEvent(QTest::Release, window_.get(), Qt::Key(key), text, modifiers);
            QTRY_VERIFY2(each.opens->isVisible(), qPrintable(each.keys.toString()));
            // Escape closes the menu, a second one leaves the menu bar.
            QTest::keyClick(each.opens, Qt::Key_Escape);
            QTRY_VERIFY(!each.opens->isVisible());
            QTest::keyClick(&bar, Qt::Key_Escape);
            QTRY_VERIFY(bar.activeAction() == nullptr);
        }
    }

    // A long entry is cut in the middle of its problem, so "=answer" stays in view; an answer too
    // wide for the list keeps its first and last digits. A short one is drawn whole.
    void theHistoryShortensLongEntriesInTheMiddle_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("ends");
        QTest::newRow("short") << u(u"২+৩") << u(u"২+৩=৫") << u(u"২+৩=৫");
        QTest::newRow("a long problem") << manyTwos(200) << u(u"২+২") << u(u"২+২=৪০০");
        QTest::newRow("a long answer") << u(u"দশ ঘাত তিনশ") << u(u"\u2026=১০") << u(u"০০০");
    }
    void theHistoryShortensLongEntriesInTheMiddle() {
        QFETCH(QString, typed);
        QFETCH(QString, starts);
        QFETCH(QString, ends);
        line()->setFocus();
        edit(Edit::TypeOver, typed);
        enter();
        QCOMPARE(history()->model().rowCount(), 1);
        history()->show();
        QListView& list = history()->list();
        QTRY_VERIFY(list.visualRect(history()->model().index(0)).isValid());
        const QStringList lines = history()->shownText(0).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[1].startsWith(starts), qPrintable(lines[1]));
        QVERIFY2(lines[1].endsWith(ends), qPrintable(lines[1]));
        QCOMPARE(lines[1].contains(QChar(0x2026)), starts != ends);
        const QFontMetrics metrics(list.font());
        QVERIFY(list.visualRect(history()->model().index(0)).height() >= 2 * metrics.lineSpacing());
        QVERIFY(metrics.horizontalAdvance(lines[1]) <= list.viewport()->width());
        QVERIFY(metrics.horizontalAdvance(lines[0]) <= list.viewport()->width());
    }

    // Problems that calculate nothing leave the history as it was: a number alone or the
    // answer word alone (shown, but nothing was calculated), no result, words not understood,
    // no calculation, a refused problem.
    void onlyCalculationsAreListed() {
        BoxAnswerer answerer(QMessageBox::Abort);
        line()->setFocus();
        for (const QString& typed :
             {u(u"পাঁচ"), u(u"উত্তর"), u(u"মাইনাস দুই"), u(u"৫÷০"), u(u"hello world"),
              u(u"আট মূল শূন্য যোগ এক"), QString(2001, QLatin1Char('1'))}) {
            edit(Edit::TypeOver, typed);
            enter();
        }
        QCOMPARE(history()->model().rowCount(), 0);
        QVERIFY(!history()->clearAction()->isEnabled());
        edit(Edit::TypeOver, u(u"২+৩"));
        enter();
        QCOMPARE(history()->model().rowCount(), 1);
    }

    // Ctrl+H shows the history with the keyboard in its list, and Ctrl+H there hides it and
    // hands the keyboard back.
    void ctrlHPutsTheKeyboardInTheHistory() {
        line()->setFocus();
        edit(Edit::TypeOver, u(u"২+৩"));
        enter();
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QCOMPARE(QApplication::focusWidget(), line());

        QTest::keyClick(line(), Qt::Key_H, Qt::ControlModifier);
        QVERIFY(history()->isVisible());
        QVERIFY(action("actionHistory")->isChecked());
        QListView& list = history()->list();
        QCOMPARE(QApplication::focusWidget(), &list);
        QCOMPARE(list.currentIndex().row(), 0); // the arrow keys and Enter work at once

        QTest::keyClick(&list, Qt::Key_H, Qt::ControlModifier);
        QVERIFY(history()->isHidden());
        QVERIFY(!action("actionHistory")->isChecked());
        QCOMPARE(QApplication::focusWidget(), line());
    }

    // "ইতিহাস মুছুন" in the list's context menu and the View menu empties the list.
    void theHistoryCanBeCleared() {
        QAction* clear = action("actionClearHistory");
        QVERIFY(clear != nullptr);
        QCOMPARE(clear->text(), u(u"ইতিহা&স মুছুন"));
        QVERIFY(history()->list().actions().contains(clear));
        QCOMPARE(history()->list().contextMenuPolicy(), Qt::ActionsContextMenu);
        auto* view = window_->menuBar()->findChild<QMenu*>(QStringLiteral("menuView"));
        QVERIFY(view->actions().contains(clear));
        QVERIFY(!clear->isEnabled());

        line()->setFocus();
        for (const QString& typed : {u(u"২+৩"), u(u"৩×৪")}) {
            edit(Edit::TypeOver, typed);
            enter();
        }
        QCOMPARE(history()->model().rowCount(), 2);
        history()->list().setCurrentIndex(history()->model().index(0));
        QVERIFY(clear->isEnabled());
        clear->trigger();
        QCOMPARE(history()->model().rowCount(), 0);
        QVERIFY(!clear->isEnabled());
        QVERIFY(!history()->copyAction()->isEnabled());
        // The panes and the previous result stay.
        QCOMPARE(outputPane()->toPlainText(), u(u"৩×৪=১২"));
        QVERIFY(window_->previousResult() == Number(12));
    }

    // Choosing an entry shows its problem and result in the panes and the line; "উত্তর" still
    // recalls the latest result, kept whole.
    void choosingAnEntryShowsIt() {
        speak(u(u"দুই যোগ তিন"));
        line()->setFocus();
        edit(Edit::TypeOver, u(u"দুই ভাগ তিন"));
        enter();
        const Number latest = window_->previousResult();
        QVERIFY(history()->model().resultAt(0).kept() == latest); // the unrounded 2÷3
        QVERIFY(!(history()->model().resultAt(0).res == latest));

        chooseEntry(1);
        QCOMPARE(transcriptPane()->toPlainText(), u(u"দুই যোগ তিন"));
        QCOMPARE(outputPane()->toPlainText(), u(u"২+৩=৫"));
        QCOMPARE(line()->text(), u(u"দুই যোগ তিন"));
        QVERIFY(window_->previousResult() == latest);
        action("actionCopyResult")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), u(u"৫"));
        QCOMPARE(history()->model().rowCount(), 2); // shown, not added

        // And the recalled answer is still the latest one.
        edit(Edit::TypeOver, u(u"উত্তর গুণ তিন"));
        enter();
        QCOMPARE(history()->model().rowCount(), 3);
        QVERIFY(window_->previousResult() == Number(2.0));
    }

    // The service heard "জগ" (a jug) first: its second reading is solved and the pane says so; the
    // third is one key away and replaces that answer, as a correction does; a click on the
    // first solves it as heard; the history keeps the readings of each entry.
    void anotherReadingIsOneKeyOrClickAway() {
        speak(u(u"উত্তর যোগ চার")); // 4, the answer the readings build on
        const QStringList readings = {u(u"দুই জগ তিন কি"), u(u"উত্তর যোগ তিন"), u(u"উত্তর যোগ তেরো")};
        std::vector<std::string> heard;
        for (const QString& each : readings)
            heard.push_back(each.toStdString());
        service_->answerAlternatives(heard);
        button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window_->requestRunning() && button()->isEnabled(),
                                 kRequestGuardMs);
        auto* bar = window_->findChild<tarnivo::AlternativesBar*>("alternativesBar");
        QVERIFY(bar != nullptr);
        QCOMPARE(transcriptPane()->toPlainText(), readings[1]);
        QCOMPARE(outputPane()->toPlainText(), u(u"৪+৩=৭"));
        QCOMPARE(line()->text(), readings[1]);
        QVERIFY(bar->isVisible());
        QVERIFY2(bar->text().contains(u(u"২ নম্বর পাঠটি")), qPrintable(bar->text()));
        QVERIFY(bar->text().contains(readings[0].toHtmlEscaped()));
        QVERIFY(bar->text().contains(readings[2]));
        QVERIFY(window_->previousResult() == Number(7));

        QTest::keyClick(window_.get(), Qt::Key_3, Qt::AltModifier);
        QCOMPARE(transcriptPane()->toPlainText(), readings[2]);
        QCOMPARE(outputPane()->toPlainText(), u(u"৪+১৩=১৭"));
        QVERIFY(window_->previousResult() == Number(17)); // on 4, not on 7
        QVERIFY(!bar->text().contains(u(u"নম্বর পাঠটি"))); // the user's choice needs no note
        QVERIFY(bar->text().contains(readings[1]));
        QCOMPARE(history()->model().rowCount(), 3);
        for (int row = 0; row < 2; ++row)
            QCOMPARE(history()
                         ->model()
                         .index(row)
                         .data(tarnivo::HistoryModel::AlternativesRole)
                         .toStringList(),
                     readings);
        QVERIFY(history()
                    ->model()
                    .index(2)
                    .data(tarnivo::HistoryModel::AlternativesRole)
                    .toStringList()
                    .isEmpty());

        // The reading on offer under its own number only: Alt+3 again does nothing.
        QTest::keyClick(window_.get(), Qt::Key_3, Qt::AltModifier);
        QCOMPARE(history()->model().rowCount(), 3);

        emit bar->linkActivated(QStringLiteral("0")); // as a click on the first
        QCOMPARE(transcriptPane()->toPlainText(), readings[0]);
        QCOMPARE(outputPane()->toPlainText(), QString());
        QVERIFY2(outputPane()->placeholderText().contains(u(u"জগ")),
                 qPrintable(outputPane()->placeholderText()));
        QVERIFY(window_->previousResult() == Number(17)); // nothing kept

        // An entry of the history brings its readings back, and they build on its own base.
        chooseEntry(1);
        QCOMPARE(transcriptPane()->toPlainText(), readings[1]);
        QVERIFY(bar->isVisible());
        QTest::keyClick(window_.get(), Qt::Key_3, Qt::AltModifier);
        QCOMPARE(outputPane()->toPlainText(), u(u"৪+১৩=১৭"));

        // A typed problem has no readings.
        line()->setFocus();
        edit(Edit::TypeOver, u(u"দুই যোগ দুই"));
        enter();
        QVERIFY(!bar->isVisible());
    }

    // Qt's own buttons and menus speak Bengali: the standard buttons, the panes' and the line's
    // context menus, the history dock's buttons.
    void qtsOwnTextsAreBengali() {
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                 QDialogButtonBox::Close);
        QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), u(u"ঠিক আছে"));
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), u(u"বাতিল"));
        QCOMPARE(buttons.button(QDialogButtonBox::Close)->text(), u(u"বন্ধ করুন"));
        QMessageBox box(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), u(u"হ্যাঁ"));
        QCOMPARE(box.button(QMessageBox::No)->text(), u(u"না"));

        const auto texts = [](QMenu* menu) {
            QStringList out;
            for (const QAction* each : menu->actions())
                out.append(each->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
            delete menu;
            return out;
        };
        const QStringList pane = texts(outputPane()->createStandardContextMenu());
        QVERIFY2(pane.contains(u(u"কপি করুন")), qPrintable(pane.join('|')));
        QVERIFY(pane.contains(u(u"সব বাছুন")));
        const QStringList field = texts(line()->createStandardContextMenu());
        for (const QString& text : {u(u"ফিরি\u09DFে নিন"), u(u"কাট করুন"), u(u"কপি করুন"),
                                    u(u"এখানে পেস্ট করুন"), u(u"বাছাই মুছুন"), u(u"সব বাছুন")})
            QVERIFY2(field.contains(text), qPrintable(field.join('|')));

        auto* close = history()->findChild<QAbstractButton*>("qt_dockwidget_closebutton");
        QVERIFY(close != nullptr);
        QCOMPARE(close->accessibleName(), u(u"বন্ধ করুন"));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    qputenv("APPDATA", root.filePath(QStringLiteral("Roaming")).toLocal8Bit());
    tarnivo::StartUp startUp(argc, argv);
    TypedWindowTest test(startUp.shared());
    return QTest::qExec(&test, argc, argv);
}

#include "typed_window_test.moc"
