// Quellix: the recognition worker. It carries one spoken request from the microphone to the
// calculation result on its own thread and reports every stage through its notifications.
//
// The main window creates one per press of the start button, moves it into a new QThread,
// connects the seven notifications, and starts the thread, whose started() runs speech().
// Every request ends with exactly one finished(), always the last notification. The spoken part
// (microphone, calibration, listening, transcription) is the shared speech::SpokenRequest; the
// microphone is released when that part is over, before the thread can finish.
#pragma once

#include "core/number.h"
#include "core/request_report.h"
#include "core/speech_to_exp.h"
#include "pipeline/mic_stage.h"
#include "pipeline/quellix_shared.h"
#include "settings/settings_notice.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <stop_token>

// The calculation result and the request's report cross from the worker's thread to the GUI
// thread in queued notifications, so Qt must be able to copy them.
Q_DECLARE_METATYPE(tarnivo::CalculationResult)
Q_DECLARE_METATYPE(tarnivo::RequestReport)
Q_DECLARE_METATYPE(tarnivo::SettingsNoticeMemory)

namespace tarnivo {

// Words of a problem as the worker's notifications carry them; bytes that are not UTF-8 become
// U+FFFD.
QStringList qtWords(const SkippedWords& words);

class Quellix : public QObject {
    Q_OBJECT

public:
    // `result` is the previous result, recalled by "উত্তর". `shared` holds the recogniser that
    // all workers use in turn and the settings file; it must outlive the worker. `told` is what
    // the user has already been told about the settings file. Nothing is opened or read here.
    Quellix(Number result, QuellixShared& shared, SettingsNoticeMemory told);

signals:
    // Just before listening begins, with "বলুন", the prompt for the start button.
    void startSpeech(const QString& prompt);
    // The percentage of the request done: 10, 20, 30, 40, 50, 60, 80, 100.
    void progress(int percent);
    // What the worker is doing, for the status bar.
    void status(const QString& text);
    // An error kind for a message box, by name: "ConnectionError", "MathError", or one of the
    // kinds in error_kinds.h for failures before recognition (microphone, nobody speaking,
    // settings).
    void errorSignal(const QString& kind);
    // The transcript exactly as the recognition service returned it.
    void finishedListen(const QString& transcript);
    // The expression text and its value.
    void finishedCalculation(const tarnivo::CalculationResult& result);
    // Once, as the last notification of every request.
    void finished();

    // Not one of the seven notifications: what the user has been told about the settings file
    // once the worker has read it, for the main window to keep. Sent once, before the probe.
    void settingsRead(const tarnivo::SettingsNoticeMemory& told);
    // Not one of the seven either: the reader's own words for what is wrong with the settings
    // file, sent just before errorSignal of a settings kind.
    void settingsTrouble(const QString& detail);
    // Not one of the seven either: where the microphone part stands, and after every chunk of
    // calibration and listening its energy and the threshold that speech has to exceed.
    void micStage(tarnivo::MicStage stage);
    void level(unsigned energy, double threshold);
    // Not one of the seven either: when the service offered more than one transcript, all of
    // them in its order and the one solved, sent after the choice and before the notifications
    // of its outcome. The first is solved unless it was not fully understood; finishedListen()
    // carries the first all the same.
    void heardAlternatives(const QStringList& alternatives, int used);
    // Not one of the seven: the whole request as one report (how it ended, the result or why
    // there is none, the words, what the speech client and the probe said, its box); sent
    // once, just before finished().
    void reported(const tarnivo::RequestReport& report);

public slots:
    // Runs the whole request on the calling thread (the worker's own); returns when it is over.
    void speech();

public:
    // Asks the request to stop; safe from any thread. Listening stops within a chunk, an upload
    // under way is abandoned, nothing is sent if the upload has not begun, and the request ends
    // with the status "Cancelled by the user" and finished(), without a result or a box.
    void cancel() { stop_.request_stop(); }
    // The same stop as cancel(), for a caller that must not touch the worker once it may have
    // been deleted (the window keeps this while the request runs).
    std::stop_source stopSource() const { return stop_; }

private:
    Number PrevResult;
    QuellixShared& shared_;
    SettingsNoticeMemory told_;
    std::stop_source stop_;
};

} // namespace tarnivo
