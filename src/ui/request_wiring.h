// One request's thread and worker: made at each press, the worker moved into its own thread,
// the thread's start and end wired to the worker's; the window connects the worker's
// notifications to itself between prepare() and launch(). Both delete themselves once the
// request is over.
#pragma once

#include "core/number.h"
#include "settings/settings_notice.h"

#include <QObject>
#include <QPointer>

#include <stop_token>

class QThread;

namespace tarnivo {

class Quellix;
struct QuellixShared;

class RequestWiring : public QObject {
    Q_OBJECT
public:
    // `shared` is handed to every worker and must outlive this.
    RequestWiring(QuellixShared& shared, QObject* parent);
    ~RequestWiring() override;

    // A new thread and a new worker with the previous result and what the user has been told
    // about the settings file, moved into the thread; the thread runs the worker's speech()
    // once started, and quits and releases both on the worker's finished().
    Quellix& prepare(Number previous, SettingsNoticeMemory told);
    // Starts the thread of the prepared worker.
    void launch();

    // Whether a request's thread is still running (it may outlive the window's closing).
    bool running() const;
    // Stops the latest request, if it runs (see Quellix::cancel).
    void cancel();

signals:
    // The latest request's thread has finished: the window is idle again.
    void threadFinished();

private:
    QuellixShared& shared_;
    // Both delete themselves once their request is over.
    QPointer<QThread> thread;
    QPointer<Quellix> GetSpeech;
    // Stops the latest request; kept here so that nothing touches a worker that may already
    // be deleted on its own thread.
    std::stop_source stop_;
};

} // namespace tarnivo
