// The main window: one start button, the transcript and output panes, a progress bar, the status
// bar and four menu actions. Each press runs one request on its own thread and shows what the
// worker reports.
#pragma once

#include "core/number.h"
#include "core/speech_to_exp.h"
#include "pipeline/answer_speaker.h"
#include "pipeline/request_report.h"
#include "settings/settings_cache.h"
#include "settings/settings_notice.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <optional>
#include <stop_token>

class QAction;
class QCloseEvent;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QThread;

namespace tarnivo {

class AboutWindow;
class HelpWindow;
class LevelBar;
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

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    // Puts the whole value of the result shown in the output pane on the clipboard, in the
    // digits of the setting: a long value is shown shortened.
    void copyWholeValue();

private:
    // What the window shows around the microphone and the end of a request, beyond the
    // worker's seven notifications.
    void showMicStage(tarnivo::MicStage stage);
    void showEnd(tarnivo::RequestEnd end);
    void setLive(bool live);
    void endMicrophoneLook();

    Number Result;
    QuellixShared& shared_;
    // What the user has been told about the settings file, by any reader of it.
    SettingsNoticeMemory toldSettings_;
    // The settings file as last read; read again only when it may have changed.
    SettingsCache settingsCache_;
    // The value of the result in the output pane, kept whole while the pane may show it
    // shortened; none while the pane shows no result.
    std::optional<Number> shownValue_;
    QAction* copyWhole_ = nullptr;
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
    QColor placeholderColour_;
    // Declared last, so destroyed first: its thread is joined while everything else stands.
    AnswerSpeaker speaker_;
};

} // namespace tarnivo
