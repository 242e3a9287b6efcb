// The history panel on its own, offscreen: order and the size bound, the digits of the lines
// and of what is copied, choosing an entry, Ctrl+C and the context menu.
#include "ui/history_model.h"
#include "ui/history_panel.h"
#include "window_rig.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

using tarnivo::HistoryModel;
using tarnivo::HistoryPanel;
using tarnivo::Number;

namespace {

using tarnivo::testing::u;

QString lineAt(const HistoryPanel& panel, int row) {
    return panel.model().index(row).data(HistoryModel::ResultLineRole).toString();
}

QString transcriptAt(const HistoryPanel& panel, int row) {
    return panel.model().index(row).data(HistoryModel::TranscriptRole).toString();
}

// A spoken, a typed and a long-division result, in that order.
void addThree(HistoryPanel& panel) {
    panel.addEntry(u(u"দুই যোগ তিন"), {"2+3", Number(5)});
    panel.addEntry(u(u"১২×৩"), {"12*3", Number(36)});
    panel.addEntry(u(u"দুই ভাগ চার"), {"2/4", Number(0.5)});
}

// Shows the panel as a window of its own and gives the list the keyboard.
void showAndFocus(HistoryPanel& panel) {
    panel.show();
    QApplication::setActiveWindow(&panel);
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    panel.list().setFocus();
}

} // namespace

class HistoryPanelTest : public QObject {
    Q_OBJECT
private slots:
    void startsHiddenAndToggles() {
        HistoryPanel panel;
        QVERIFY(panel.isHidden());
        QCOMPARE(panel.showAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
        panel.showAction()->trigger();
        QVERIFY(panel.isVisible());
        panel.showAction()->trigger();
        QVERIFY(panel.isHidden());
    }

    void newestFirstInTheDigitsOfTheSetting() {
        HistoryPanel panel;
        addThree(panel);
        QCOMPARE(panel.model().rowCount(), 3);
        QCOMPARE(transcriptAt(panel, 0), u(u"দুই ভাগ চার"));
        QCOMPARE(transcriptAt(panel, 2), u(u"দুই যোগ তিন"));
        QCOMPARE(lineAt(panel, 0), u(u"২÷৪=০.৫"));
        QCOMPARE(lineAt(panel, 1), u(u"১২×৩=৩৬"));
        QCOMPARE(panel.model().index(1).data(Qt::DisplayRole).toString(), u(u"১২×৩\n১২×৩=৩৬"));

        // Switching the setting redraws the lines already listed.
        QSignalSpy changed(&panel.model(), &QAbstractItemModel::dataChanged);
        panel.setBangla(false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 2);
        QCOMPARE(lineAt(panel, 0), u(u"2÷4=0.5"));
        QCOMPARE(lineAt(panel, 2), QStringLiteral("2+3=5"));
        QCOMPARE(transcriptAt(panel, 1), u(u"১২×৩")); // the transcript stays as it was
    }

    // An entry's tooltip holds what was said and the value in words, as the voice reads it.
    void tooltipSaysTheValueInWords() {
        HistoryPanel panel;
        addThree(panel);
        panel.addEntry(u(u"দুই হাজার পাঁচশ গুণ তিন"), {"2500*3", Number(7500)});
        QCOMPARE(panel.model().index(0).data(Qt::ToolTipRole).toString(),
                 u(u"দুই হাজার পাঁচশ গুণ তিন\nসাত হাজার পাঁচশ"));
        QCOMPARE(panel.model().index(1).data(Qt::ToolTipRole).toString(),
                 u(u"দুই ভাগ চার\nশূন্য দশমিক পাঁচ"));
    }

    // An entry keeps the words its problem left out: they are named in its tooltip, after the
    // value in words, and the list's own two lines stay as they are.
    void anEntryKeepsTheWordsLeftOut() {
        HistoryPanel panel;
        panel.addEntry(u(u"দুই যোগ তিন হ্যালো"), {"2+3", Number(5), {"হ্যালো", "x\x1b"}});
        panel.addEntry(u(u"দুই যোগ তিন"), {"2+3", Number(5)});
        const QModelIndex without = panel.model().index(0);
        const QModelIndex with = panel.model().index(1);
        QCOMPARE(with.data(HistoryModel::SkippedRole).toStringList(),
                 (QStringList{u(u"হ্যালো"), QStringLiteral("x\x1b")}));
        QCOMPARE(with.data(Qt::ToolTipRole).toString(),
                 u(u"দুই যোগ তিন হ্যালো\nপাঁচ\nহিসাবে লাগে না, বাদ দেও\u09DFা হ\u09DFেছে: "
                   u"“হ্যালো”, “x\u241B”"));
        QCOMPARE(with.data(Qt::DisplayRole).toString(), u(u"দুই যোগ তিন হ্যালো\n২+৩=৫"));
        QVERIFY(without.data(HistoryModel::SkippedRole).toStringList().isEmpty());
        QCOMPARE(without.data(Qt::ToolTipRole).toString(), u(u"দুই যোগ তিন\nপাঁচ"));
    }

    void keepsTheNewestThousand() {
        HistoryPanel panel;
        panel.setBangla(false);
        for (int n = 1; n <= tarnivo::kMaxHistoryEntries; ++n) {
            panel.addEntry(QString::number(n), {std::to_string(n), Number(n)});
        }
        QCOMPARE(panel.model().rowCount(), tarnivo::kMaxHistoryEntries);
        QCOMPARE(transcriptAt(panel, tarnivo::kMaxHistoryEntries - 1), QStringLiteral("1"));

        // The chosen oldest entry goes; that chooses nothing and leaves nothing to copy.
        panel.list().setCurrentIndex(panel.model().index(tarnivo::kMaxHistoryEntries - 1));
        QVERIFY(panel.copyAction()->isEnabled());
        QSignalSpy chosen(&panel, &HistoryPanel::entryChosen);
        panel.addEntry(QStringLiteral("1001"), {"1001", Number(1001)});
        QCOMPARE(panel.model().rowCount(), tarnivo::kMaxHistoryEntries);
        QCOMPARE(transcriptAt(panel, 0), QStringLiteral("1001"));
        QCOMPARE(transcriptAt(panel, tarnivo::kMaxHistoryEntries - 1), QStringLiteral("2"));
        QCOMPARE(lineAt(panel, tarnivo::kMaxHistoryEntries - 1), QStringLiteral("2=2"));
        QCOMPARE(chosen.count(), 0);
    }

    // Entries of a long transcript, a 2 MB expression and a million-digit value: the oldest go
    // once their bytes pass the bound, the newest stays, and a row draws shortened text only.
    void holdsAFixedNumberOfBytes() {
        HistoryModel model;
        mpz_class big;
        mpz_ui_pow_ui(big.get_mpz_t(), 10, 999999);
        std::string sum;
        for (int k = 0; k < 1'000'000; ++k) {
            sum += "1+";
        }
        sum += '1';
        const QString said(500'000, QLatin1Char('x'));
        constexpr int kAdded = 60;
        for (int n = 0; n < kAdded; ++n) {
            if (n % 2 == 0) {
                model.addEntry(said + QString::number(n), {sum, Number(1'000'001)});
            } else {
                model.addEntry(QString::number(n), {"10**999999", Number(big)});
            }
            QVERIFY(model.bytes() <= tarnivo::kMaxHistoryBytes);
        }
        QVERIFY2(model.rowCount() < kAdded / 4, qPrintable(QString::number(model.rowCount())));
        QCOMPARE(model.index(0).data(HistoryModel::TranscriptRole).toString(),
                 QString::number(kAdded - 1));
        QCOMPARE(model.index(1).data(HistoryModel::TranscriptRole).toString(),
                 said + QString::number(kAdded - 2));
        // Copying still gives the whole value.
        QCOMPARE(model.index(0).data(HistoryModel::ValueTextRole).toString().size(), 1'000'000);
        // Drawn twice: the first time makes a row's texts, the second finds them made.
        for (const char* time : {"first", "again"}) {
            QElapsedTimer clock;
            clock.start();
            for (int row = 0; row < model.rowCount(); ++row) {
                for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
                    const QString drawn = model.index(row).data(role).toString();
                    QVERIFY2(drawn.size() < 10'000, qPrintable(QString::number(drawn.size())));
                }
            }
            qInfo("%d rows of %zu bytes, drawn %s: %.2f ms a row", model.rowCount(), model.bytes(),
                  time, static_cast<double>(clock.nsecsElapsed()) / 1e6 / model.rowCount());
        }
        // One large entry alone is kept, past the bound or not.
        HistoryModel one;
        one.addEntry(QString(9'000'000, QLatin1Char('x')), {"1", Number(1)});
        QCOMPARE(one.rowCount(), 1);
    }

    void choosingAnEntryGivesItsTranscript() {
        HistoryPanel panel;
        addThree(panel);
        showAndFocus(panel);
        QSignalSpy chosen(&panel, &HistoryPanel::entryChosen);

        QListView& list = panel.list();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(panel.model().index(1)).center());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.last().at(0).toInt(), 1);

        // The arrow keys move through the list; Enter chooses.
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(chosen.count(), 1);
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.last().at(0).toInt(), 2);

        // A new result at the top shifts the list but chooses nothing.
        panel.addEntry(QStringLiteral("7"), {"7", Number(7)});
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(list.currentIndex().data(HistoryModel::TranscriptRole).toString(),
                 u(u"দুই যোগ তিন"));
    }

    void copiesThePlainValue() {
        HistoryPanel panel;
        addThree(panel);
        panel.addEntry(QStringLiteral("big"),
                       {"10**30", Number(mpz_class("1000000000000000000000000000000"))});
        QClipboard* clipboard = QGuiApplication::clipboard();
        QListView& list = panel.list();

        // Nothing chosen: nothing to copy, and the clipboard keeps what it had.
        clipboard->setText(QStringLiteral("kept"));
        QVERIFY(!panel.copyAction()->isEnabled());
        QVERIFY(!panel.copySelected());
        QCOMPARE(clipboard->text(), QStringLiteral("kept"));

        showAndFocus(panel);

        list.setCurrentIndex(panel.model().index(1)); // 2/4 = 0.5
        QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), u(u"০.৫"));

        panel.setBangla(false);
        QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("0.5"));

        // The context menu holds the same action; a whole number is copied in full.
        QCOMPARE(list.contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(list.actions().contains(panel.copyAction()));
        list.setCurrentIndex(panel.model().index(0));
        panel.copyAction()->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("1000000000000000000000000000000"));
    }

    // A result line too wide for its room keeps "=answer" whole at its end and cuts the problem
    // in its middle; an answer too wide on its own keeps its first and last digits.
    void fittedResultLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("room"); // in widths of "২"
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("ends");
        QString twos = u(u"২");
        for (int k = 1; k < 60; ++k)
            twos += u(u"+২");
        QTest::newRow("fits") << u(u"২+৩=৫") << 20 << u(u"২+৩=৫") << u(u"২+৩=৫");
        QTest::newRow("long problem") << twos + u(u"=১২০") << 30 << u(u"২+২") << u(u"২+২=১২০");
        QTest::newRow("long answer")
            << u(u"১০^৬০=১") + QString(60, QChar(0x09E6)) << 20 << u(u"\u2026=১০") << u(u"০০");
        QTest::newRow("no answer") << twos << 30 << u(u"২+২") << u(u"২+২");
    }
    void fittedResultLines() {
        QFETCH(QString, line);
        QFETCH(int, room);
        QFETCH(QString, starts);
        QFETCH(QString, ends);
        const QFontMetrics metrics(QApplication::font());
        const int width = room * metrics.horizontalAdvance(u(u"২"));
        const QString fitted = tarnivo::fittedResultLine(line, metrics, width);
        QVERIFY2(fitted.startsWith(starts), qPrintable(fitted));
        QVERIFY2(fitted.endsWith(ends), qPrintable(fitted));
        QVERIFY(metrics.horizontalAdvance(fitted) <= width);
        QCOMPARE(fitted.contains(QChar(0x2026)), fitted != line);
    }

    void clearEmptiesTheList() {
        HistoryPanel panel;
        QVERIFY(!panel.clearAction()->isEnabled());
        addThree(panel);
        QVERIFY(panel.clearAction()->isEnabled());
        panel.list().setCurrentIndex(panel.model().index(0));
        QVERIFY(panel.list().actions().contains(panel.clearAction()));
        panel.clearAction()->trigger();
        QCOMPARE(panel.model().rowCount(), 0);
        QVERIFY(!panel.clearAction()->isEnabled());
        QVERIFY(!panel.copyAction()->isEnabled());
    }

    // The whole result is kept, with the value that "উত্তর" would recall.
    void anEntryKeepsTheWholeResult() {
        HistoryPanel panel;
        panel.addEntry(u(u"দুই ভাগ তিন"), tarnivo::calculated("2/3", Number(2.0 / 3.0)));
        QCOMPARE(lineAt(panel, 0), u(u"২÷৩=০.৬৭"));
        QVERIFY(panel.model().resultAt(0).kept() == Number(2.0 / 3.0));
    }
};

QTEST_MAIN(HistoryPanelTest)
#include "history_panel_test.moc"
