// The main window's problem line, history, the menus' added actions and "copy result": a problem
// typed or corrected under the transcript pane is solved at once on the GUI thread, offline, and
// every result of the session goes into the history panel.
#include "core/conversions.h"
#include "core/display_text.h"
#include "core/number_text.h"
#include "core/number_words.h"
#include "core/request_report.h"
#include "core/typed_problem.h"
#include "pipeline/quellix.h"
#include "ui/alternatives_bar.h"
#include "ui/history_model.h"
#include "ui/history_panel.h"
#include "ui/main_window.h"
#include "ui/problem_line.h"
#include "ui/result_pane.h"
#include "ui/shown_words.h"
#include "ui/window_texts.h"

#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include <variant>

namespace tarnivo {

namespace {

// Keeps an action enabled exactly while a widget is: the start action greys out with the button.
class EnabledFollower : public QObject {
public:
    explicit EnabledFollower(QAction& action) : QObject(&action), action_(action) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange)
            if (auto* widget = qobject_cast<QWidget*>(watched))
                action_.setEnabled(widget->isEnabled());
        return false;
    }

private:
    QAction& action_;
};

} // namespace

void MainWindow::setUpTyping() {
    // The line sits right under the transcript pane, in the same column of the form.
    problem_line = new ProblemLine(listen_txt->parentWidget());
    if (auto* column = qobject_cast<QBoxLayout*>(listen_txt->parentWidget()->layout());
        column != nullptr && column->indexOf(listen_txt) >= 0)
        column->insertWidget(column->indexOf(listen_txt) + 1, problem_line);
    alternatives_bar = new AlternativesBar(listen_txt->parentWidget());
    if (auto* column = qobject_cast<QBoxLayout*>(listen_txt->parentWidget()->layout());
        column != nullptr && column->indexOf(listen_txt) >= 0)
        column->insertWidget(column->indexOf(listen_txt) + 1, alternatives_bar);
    connect(alternatives_bar, &AlternativesBar::chosen, this, &MainWindow::solveAlternative);
    for (int place = 0; place < kAlternativeKeys; ++place) {
        auto* key = new QShortcut(QKeySequence(Qt::ALT | (Qt::Key_1 + place)), this);
        connect(key, &QShortcut::activated, this, [this, place] {
            if (!requestRunning())
                alternatives_bar->choose(place);
        });
    }
    setTabOrder(listen_txt, alternatives_bar);
    setTabOrder(alternatives_bar, problem_line);
    problem_line->setEscapeTarget(btn);
    connect(problem_line, &ProblemLine::entered, this, &MainWindow::solveTyped);

    auto* typeProblem = new QAction(qtText(window_text::kTypeProblem), this);
    typeProblem->setObjectName(QStringLiteral("actionTypeProblem"));
    typeProblem->setToolTip(qtText(window_text::kTypeProblemTip));
    typeProblem->setShortcuts({QKeySequence(QStringLiteral("Ctrl+L")), QKeySequence(Qt::Key_F6)});
    connect(typeProblem, &QAction::triggered, this,
            [this] { problem_line->setFocus(Qt::ShortcutFocusReason); });

    history = new HistoryPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, history);
    connect(history, &HistoryPanel::entryChosen, this, &MainWindow::showHistoryEntry);

    // The start keys belong to an action rather than to the button: setting the button's text
    // (the worker's prompt) would drop a shortcut of the button's own.
    // The form's picture beside the title is this one: QPixmap finds it in Qt's pixmap cache,
    // decoded already, where an icon made from the file would decode it a second time.
    auto* start = new QAction(QIcon(QPixmap(QStringLiteral(":/Resources/mic.png"))),
                              qtText(window_text::kStartAction), this);
    start->setObjectName(QStringLiteral("actionStart"));
    start->setToolTip(qtText(window_text::kStartActionTip));
    start->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Return")),
                         QKeySequence(QStringLiteral("Ctrl+Enter")), QKeySequence(Qt::Key_F5)});
    connect(start, &QAction::triggered, btn, &QPushButton::click);
    btn->installEventFilter(new EnabledFollower(*start));
    if (auto* fileMenu = menuBar()->findChild<QMenu*>(QStringLiteral("menuFile"))) {
        QAction* first = fileMenu->actions().value(0);
        fileMenu->insertAction(first, start);
        fileMenu->insertSeparator(first);
    }

    copy_result = new QAction(qtText(window_text::kCopyResult), this);
    copy_result->setObjectName(QStringLiteral("actionCopyResult"));
    copy_result->setToolTip(qtText(window_text::kCopyResultTip));
    copy_result->setEnabled(false);
    connect(copy_result, &QAction::triggered, this, &MainWindow::copyShownResult);

    // The window holds the actions too, so their keys work without the menu bar.
    addActions({start, typeProblem, history->showAction()});
    auto* view = new QMenu(qtText(window_text::kViewMenu), menuBar());
    view->setObjectName(QStringLiteral("menuView"));
    view->addAction(typeProblem);
    view->addAction(history->showAction());
    view->addAction(history->clearAction());
    if (auto* helpMenu = menuBar()->findChild<QMenu*>(QStringLiteral("menuHelp")))
        menuBar()->insertMenu(helpMenu->menuAction(), view);
    else
        menuBar()->addMenu(view);

    output_txt->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(output_txt, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const std::unique_ptr<QMenu> menu(resultPaneMenu());
        menu->exec(output_txt->viewport()->mapToGlobal(at));
    });
}

void MainWindow::connectTyping(Quellix& worker) {
    withdrawAlternatives();
    connect(&worker, &Quellix::heardAlternatives, this, &MainWindow::showHeardAlternatives);
    // The transcript goes into the line for correction, with the previous result that this
    // request was given; connected after ShowListendText, so the pane already shows it.
    connect(&worker, &Quellix::finishedListen, this, [this, base = Result](const QString&) {
        correctionBase_ = base;
        problem_line->holdTranscript(listen_txt->toPlainText());
    });
    // Connected after ShowCalculation and SetResult: the history gets the line as shown.
    connect(&worker, &Quellix::finishedCalculation, this, &MainWindow::recordResult);
}

void MainWindow::solveTyped(const QString& text, bool correction) {
    // A running request owns the panes until it ends; an empty line asks nothing.
    if (requestRunning() || text.trimmed().isEmpty())
        return;
    const Number previous = correction ? correctionBase_ : Result;
    withdrawAlternatives();
    clearPanes();
    const RequestReport report = reportRequest(SolveTypedProblem(text.toStdString(), previous));
    // A refused text is not shown as a problem.
    if (report.end != RequestEnd::Refused)
        ShowListendText(text);
    showReport(report, ReportFrom::SolvedHere);
}

void MainWindow::showHeardAlternatives(const QStringList& alternatives, int used) {
    heard_ = HeardAlternatives{alternatives, used, correctionBase_};
    if (used > 0 && used < alternatives.size()) {
        listen_txt->clear();
        ShowListendText(alternatives[used]);
        problem_line->holdTranscript(listen_txt->toPlainText());
    }
    alternatives_bar->offer(alternatives, used, /*passedOver=*/true);
}

void MainWindow::solveAlternative(int place) {
    if (requestRunning() || !heard_ || place < 0 || place >= heard_->texts.size())
        return;
    HeardAlternatives heard = *heard_;
    heard.used = place;
    clearPanes();
    const QString& text = heard.texts[place];
    ShowListendText(text);
    correctionBase_ = heard.base;
    problem_line->holdTranscript(listen_txt->toPlainText());
    heard_ = heard;
    alternatives_bar->offer(heard.texts, place, /*passedOver=*/false);
    showReport(reportRequest(SpeechToExp(text.toStdString(), heard.base)), ReportFrom::SolvedHere);
}

void MainWindow::withdrawAlternatives() {
    heard_.reset();
    alternatives_bar->withdraw();
}

void MainWindow::clearShownResult() {
    result_pane->forget();
    copy_result->setEnabled(false);
    copy_answer->setEnabled(false);
    output_txt->setToolTip(QString()); // the words of the answer that was shown
}

void MainWindow::recordResult(const CalculationResult& result) {
    copy_result->setEnabled(result_pane->shown().has_value());
    copy_answer->setEnabled(result_pane->shown().has_value());
    // A number alone ("পাঁচ", "উত্তর") is shown, but it calculated nothing to look back on.
    if (parseNumberText(result.exp))
        return;
    history->addEntry(listen_txt->toPlainText(), result, heard_);
}

void MainWindow::showHistoryEntry(int row) {
    const QString transcript =
        history->model().index(row).data(HistoryModel::TranscriptRole).toString();
    // A running request owns the panes until it ends; the line takes the entry all the same.
    if (!requestRunning()) {
        clearPanes();
        listen_txt->setPlainText(QString::fromStdString(visibleControls(transcript.toStdString())));
        if (const HeardAlternatives* heard = history->model().alternativesAt(row)) {
            heard_ = *heard;
            alternatives_bar->offer(heard->texts, heard->used, /*passedOver=*/false);
        } else {
            withdrawAlternatives();
        }
        // Shown as it was, and neither read aloud again nor kept: what "উত্তর" recalls stays
        // the latest result.
        const CalculationResult& shown = history->model().resultAt(row);
        result_pane->show(shown, result_pane->bangla());
        output_txt->setToolTip(QString::fromStdString(NumberWords(shown.res, WordsFor::Speech)));
        copy_result->setEnabled(true);
        copy_answer->setEnabled(true);
    }
    // The keyboard stays in the list, where Ctrl+C copies the entry and the arrows go on.
    problem_line->offer(transcript);
}

QMenu* MainWindow::resultPaneMenu() {
    QMenu* menu = output_txt->createStandardContextMenu();
    menu->addSeparator();
    menu->addAction(copy_result);
    return menu;
}

} // namespace tarnivo
