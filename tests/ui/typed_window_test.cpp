// The problem line and the history through the real main window, offscreen: typed problems and
// corrections of spoken ones, what the panes, the previous result, the boxes and the failure
// line show, the keys, the history after spoken and typed requests, copying results; and that
// no typed problem opens the microphone, checks the connection or calls the service.
#include "box_answerer.h"

#include "core/number_text.h"
#include "rigs/local_speech_service.h"
#include "rigs/test_sounds.h"
#include "rigs/virtual_microphone.h"
#include "ui/history_model.h"
#include "ui/history_panel.h"
#include "ui/main_window.h"
#include "ui/start_up.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <memory>

using tarnivo::MainWindow;
using tarnivo::Number;
using tarnivo::testing::BoxAnswerer;

namespace {

constexpr int kRequestGuardMs = 60000;

QString u(const char16_t* text) {
    return QString::fromUtf16(text);
}

const QString kNotACalculation = u(u"এই কথাগুলো থেকে কোনো হিসাব হয় না।");
QString leftOutLine(const QString& words) {
    return u(u"বোঝা যা\u09DFনি, বাদ দেও\u09DFা হ\u09DFেছে: ") + words;
}

const QString kTooLong = u(u"সমস্যাটি অনেক লম্বা: ২০০০ অক্ষরের বেশি হিসাব করা হয় না।");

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

// How the user changes the line before pressing Enter.
enum class Edit {
    TypeOver,     // select all, then type: a new problem
    EmptyAndType, // select all, Backspace, then type: a new problem
    FixLastWord,  // End, delete the last word, type its replacement: a correction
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
        }
        typeText(field, text);
    }

    void enter() { QTest::keyClick(line(), Qt::Key_Return); }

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
        window_ = std::make_unique<MainWindow>(shared_);
        QVERIFY2(window_->formError().isEmpty(), qPrintable(window_->formError()));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup() {
        if (window_)
            QTRY_VERIFY_WITH_TIMEOUT(!window_->requestRunning(), kRequestGuardMs);
        window_.reset();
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
        QCOMPARE(view->title(), u(u"দেখুন"));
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
            << QStringLiteral("5") << "Math Error" << u(u"শূন্য দিয়ে ভাগ করা যায় না");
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
        history()->show();
        QListView& list = history()->list();
        QTRY_VERIFY(list.visualRect(history()->model().index(1)).isValid());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(history()->model().index(1)).center());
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
        const Outside before = outside();
        line()->setFocus();
        typeText(*line(), u(u"দুই হাজার পাঁচশ গুণ তিন"));
        enter();
        QCOMPARE(outputPane()->toPlainText(), u(u"২৫০০×৩=৭৫০০"));
        QVERIFY(outside() == before);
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
                 QStringLiteral("Cancelled by the user"));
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
        QCOMPARE(QApplication::focusWidget(), line());

        // Copying: the chosen entry's value, and the result pane's value, in the setting's
        // digits.
        QVERIFY(history()->copySelected());
        QCOMPARE(QApplication::clipboard()->text(), u(u"২০"));
        action("actionCopyResult")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), u(u"১.৫"));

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

    // An entry keeps the words its problem left out and names them in its tooltip; a typed
    // correction that leaves none out gets an entry without words, the earlier keeps its own.
    void theHistoryKeepsTheWordsLeftOut() {
        using tarnivo::HistoryModel;
        shared_.translate = [](std::string_view, const Number&, std::stop_token) {
            return tarnivo::Translation(tarnivo::CalculationResult{"2+3", Number(5), {"হ্যালো"}});
        };
        speak(u(u"দুই যোগ তিন হ্যালো"));
        const QString leftOut = leftOutLine(u(u"\"হ্যালো\""));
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
            << u(u"hello world") << QString() << u(u"বোঝা যা\u09DFনি: \"hello\", \"world\"")
            << QString() << QStringLiteral("5") << QStringList();
        QTest::newRow("a word left out beside a result")
            << u(u"দুই যোগ চার হ্যালো") << u(u"২+৪=৬\n") + leftOutLine(u(u"\"হ্যালো\"")) << QString()
            << QString() << QStringLiteral("6") << QStringList{u(u"হ্যালো")};
        QTest::newRow("a word left out beside no result")
            << u(u"পাঁচ ভাগ শূন্য হ্যালো") << QString()
            << u(u"শূন্য দিয়ে ভাগ করা যায় না\n") + leftOutLine(u(u"\"হ্যালো\""))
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
