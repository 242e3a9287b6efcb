// The main window: one start button, the transcript and output panes, a progress bar, the status
// bar and four menu actions. It builds the window from its form and connects its parts: each
// press runs one request on its own thread (RequestWiring), whose notifications it shows, and
// whose report it draws in the result pane (ResultPane) or the failure line (FailureLine).
#pragma once

#include "core/number.h"
#include "core/request_report.h"
#include "core/speech_to_exp.h"
#include "pipeline/answer_speaker.h"
#include "pipeline/mic_stage.h"
#include "settings/settings_cache.h"
#include "settings/settings_notice.h"
#include "ui/history_model.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

class QAction;
class QCloseEvent;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace tarnivo {

class AboutWindow;
class AlternativesBar;
class FailureLine;
class HelpWindow;
class HistoryPanel;
class LevelBar;
class ProblemLine;
class Quellix;
class RequestWiring;
class ResultPane;
class SettingWindow;
struct QuellixShared;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window from ui/mainWindow.ui; `shared` (the one recogniser and the settings
    // file) is handed to every worker and the settings dialog and must outlive the window.
    explicit MainWindow(QuellixShared& shared);
    ~MainWindow() override;

    // Empty when the form was loaded with all its objects; otherwise what is wrong, and the
    // window must not be shown.
    const QString& formError() const { return formError_; }

    // Whether a request's thread is still running (it may outlive the window's closing).
    bool requestRunning() const;

    // The previous result, recalled by "উত্তর".
    const Number& previousResult() const { return Result; }

    // The result menu of the output pane, for its context menu: the pane's own actions and
    // "copy result". The caller owns it.
    QMenu* resultPaneMenu();

    // Reads the answers aloud when the setting is on.
    AnswerSpeaker& speaker() { return speaker_; }

public slots:
    void BtnClicked();
    void ShowProgress(int value);
    void ShowStatus(const QString& text);
    void ButtonStatus(const QString& text);
    void ShowListendText(const QString& transcript);
    void ShowCalculation(const tarnivo::CalculationResult& result);
    void SetResult(const tarnivo::CalculationResult& result);
    void ShowError(const QString& kind);
    void ShowHelp();
    void ShowSettings();
    void OpenAbout();
    void changeOutputLang(bool bangla);
    // Escape: stops the running request, if there is one (see Quellix::cancel).
    void cancelRequest();
    // Enter in the problem line: the typed text solved offline with the previous result, or,
    // for a correction, with the one that the corrected spoken problem used.
    void solveTyped(const QString& text, bool correction);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Where a report comes from: the worker, whose result and box came with finishedCalculation
    // and errorSignal already, or a problem solved here on the GUI thread (typed, or an
    // alternative chosen).
    enum class ReportFrom { Worker, SolvedHere };
    // What a request came to, drawn from its one report: the result (solved here), else the
    // failure line, and the status that says what ended it; the box of a problem solved here.
    void showReport(const tarnivo::RequestReport& report, ReportFrom from);
    // What the window shows around the microphone, beyond the worker's seven notifications.
    void showMicStage(tarnivo::MicStage stage);
    void endMicrophoneLook();
    void setLive(bool live);
    // While the recording is sent, the progress bar is a busy indicator; the form's range comes
    // back with the next progress value or the end of the request.
    void setProgressBusy(bool busy);
    bool busyAfterNextValue_ = false;
    // A note of something the user did (copied, saved), which times out after a few seconds;
    // `namesAnswer`: it names the answer in the digits shown, and goes when they change.
    void showActionNote(const QString& text, bool namesAnswer);
    // Both panes emptied, and what they showed forgotten, for a new problem.
    void clearPanes();
    // Ctrl+C in the panes.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setUpCopying();
    // The box of an error kind.
    void showErrorKind(tarnivo::ErrorKind kind);
    // A bad settings file: its line under whatever the pane shows, then its box with the
    // reader's own words.
    void tellSettings(tarnivo::ErrorKind kind);

    Number Result;
    QuellixShared& shared_;
    // What the user has been told about the settings file, by any reader of it.
    SettingsNoticeMemory toldSettings_;
    // The settings file as last read; read again only when it may have changed.
    SettingsCache settingsCache_;
    QPushButton* btn = nullptr;
    QPlainTextEdit* listen_txt = nullptr;
    QPlainTextEdit* output_txt = nullptr;
    QProgressBar* progress_bar = nullptr;
    QStatusBar* status_bar = nullptr;
    QAction* help = nullptr;
    QAction* settings = nullptr;
    QAction* about = nullptr;
    QAction* exit = nullptr;
    // The latest request's thread and worker.
    RequestWiring* request_ = nullptr;
    bool buttonHadFocus_ = false; // when the latest request began: it comes back to the button
    // The latest dialog of each kind; a replaced one is released once its run has ended.
    QPointer<HelpWindow> Show_Help;
    QPointer<SettingWindow> show_settings;
    QPointer<AboutWindow> show_about;
    QString formError_;
    // The microphone's level while a request calibrates and listens.
    LevelBar* level_bar = nullptr;
    // The transcript pane's placeholder from the form, shown again once a hint is over.
    QString transcriptPlaceholder_;
    QColor placeholderColour_;
    // The result pane's result, and its line when there is none.
    ResultPane* result_pane = nullptr;
    std::unique_ptr<FailureLine> failure_line;
    // The settings reader's own words, between the worker's settingsTrouble and its box.
    QString settingsDetail_;
    // The progress bar's range in the form.
    std::pair<int, int> progressRange_{0, 100};
    // The latest note that names the answer in its digits.
    QString answerNote_;

    // The problem line, the history, the menus' added actions and "copy result"
    // (main_window_typed.cpp).
    void setUpTyping();
    void connectTyping(Quellix& worker);
    void clearShownResult();
    void recordResult(const tarnivo::CalculationResult& result);
    // A chosen history entry: its problem and result in the panes, and its text in the line.
    void showHistoryEntry(int row);
    // What else the recogniser heard: the one solved in the transcript pane when it was not
    // the first, and the others offered under it. A chosen one is solved as if it had been
    // heard, on the previous result its problem was solved on, and replaces its answer.
    void showHeardAlternatives(const QStringList& alternatives, int used);
    void solveAlternative(int place);
    void withdrawAlternatives();
    void copyShownResult();
    ProblemLine* problem_line = nullptr;
    AlternativesBar* alternatives_bar = nullptr;
    // The alternatives of the spoken problem shown, when the recogniser offered several.
    std::optional<HeardAlternatives> heard_;
    HistoryPanel* history = nullptr;
    QAction* copy_result = nullptr;
    QAction* copy_answer = nullptr;
    // The previous result that the last spoken problem used: a correction of its transcript
    // replaces its answer rather than building on it.
    Number correctionBase_;
    // Declared last, so destroyed first: its thread is joined while everything else stands.
    AnswerSpeaker speaker_;
};

} // namespace tarnivo
