// The main window: one start button, the transcript and output panes, a progress bar, the status
// bar and four menu actions. Each press runs one request on its own thread and shows what the
// worker reports.
#pragma once

#include "core/number.h"
#include "core/speech_to_exp.h"
#include "pipeline/answer_speaker.h"
#include "pipeline/connection_probe.h"
#include "pipeline/error_kinds.h"
#include "pipeline/request_report.h"
#include "settings/settings.h"
#include "settings/settings_cache.h"
#include "settings/settings_notice.h"
#include "speech/result.h"
#include "ui/history_model.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <stop_token>
#include <string_view>

class QAction;
class QCloseEvent;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QThread;

namespace tarnivo {

class AboutWindow;
class AlternativesBar;
class HelpWindow;
class HistoryPanel;
class LevelBar;
class ProblemLine;
class Quellix;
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
    // The lower pane's line that names the words of a problem: instead of a result, those that
    // make any answer a guess (nothing is kept, recorded or read aloud); for a problem without
    // a result, those left out.
    void showNotUnderstood(const QStringList& words);
    void showWordsLeftOut(const QStringList& words);
    // Why the problem has no value, with the words it left out when there were some: the line
    // stays after the box is closed.
    void showFailureReason(tarnivo::FailureReason reason);
    // What went wrong with the speech service, for the line at the end of the request.
    void keepSpeechFailure(const tarnivo::speech::Error& error);
    void keepConnectionFailure(tarnivo::ProbeFailure failure);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What the window shows around the microphone and the end of a request, beyond the
    // worker's seven notifications.
    void showMicStage(tarnivo::MicStage stage);
    void showEnd(tarnivo::RequestEnd end);
    // A failure line in the empty output pane, and the form's placeholder back in its place.
    void showFailureLine(std::string_view text);
    void showFailureLine(const QString& text);
    void clearFailureLine();
    // The kept result in the result pane, with its notes, in the digits of the setting.
    void drawResult();
    int resultPixelSize() const;
    // A smaller line in the failure colour under the result line.
    void appendNote(const QString& text);
    // Ctrl+C in the panes, and a result pane whose size changed.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setUpCopying();
    // The box of an error kind; its line is drawn when the request ends.
    void showErrorKind(tarnivo::ErrorKind kind);
    // A bad settings file: its line under whatever the pane shows, then its box with the
    // reader's own words.
    void tellSettings(tarnivo::ErrorKind kind);
    void setLive(bool live);
    // The failure lines, and the notes under a result.
    static QColor failureColour();
    void endMicrophoneLook();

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
    // Both delete themselves once their request is over.
    QPointer<QThread> thread;
    QPointer<Quellix> GetSpeech;
    // The latest dialog of each kind; a replaced one is released once its run has ended.
    QPointer<HelpWindow> Show_Help;
    QPointer<SettingWindow> show_settings;
    QPointer<AboutWindow> show_about;
    QString formError_;
    // The microphone's level while a request calibrates and listens.
    LevelBar* level_bar = nullptr;
    // Stops the latest request; kept here so that the window never touches a worker that may
    // already be deleted on its own thread.
    std::stop_source requestStop_;
    // The panes' placeholders from the form, shown again once a hint or a line is over.
    QString transcriptPlaceholder_;
    QString outputPlaceholder_;
    // The failure line's parts for the request under way: the words left out, and why the
    // problem has no value.
    QString leftOutLine_;
    QString reasonLine_;
    QString speechLine_;     // what the service or the microphone did
    QString boxLine_;        // the line of the error box the request showed
    QString settingsLine_;   // what is wrong with the settings file, told under everything
    QString settingsDetail_; // the settings reader's own words, for the box
    QString failureLine_;    // the failure line shown, without the settings line
    tarnivo::ProbeFailure probeFailure_ = tarnivo::ProbeFailure::None;
    QColor placeholderColour_;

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
    // The panes for a problem solved on this thread: typed, or an alternative chosen.
    template <class Outcome> void showSolved(const Outcome& outcome);
    void copyShownResult();
    ProblemLine* problem_line = nullptr;
    AlternativesBar* alternatives_bar = nullptr;
    // The alternatives of the spoken problem shown, when the recogniser offered several.
    std::optional<HeardAlternatives> heard_;
    HistoryPanel* history = nullptr;
    QAction* copy_result = nullptr;
    // The result in the output pane, drawn from here: kept whole while the pane may show it
    // shortened, and drawn again when the digits change.
    std::optional<CalculationResult> shownResult_;
    bool bangla_ = true;  // the digits it is drawn in
    int drawnPixels_ = 0; // the size its line was drawn at
    QSize paneBase_;      // the result pane's first size, where the line is 32 px
    QAction* copy_answer = nullptr;
    // The previous result that the last spoken problem used: a correction of its transcript
    // replaces its answer rather than building on it.
    Number correctionBase_;
    // Declared last, so destroyed first: its thread is joined while everything else stands.
    AnswerSpeaker speaker_;
};

} // namespace tarnivo
