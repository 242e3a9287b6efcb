#include "ui/request_wiring.h"

#include "pipeline/quellix.h"

#include <QThread>

namespace tarnivo {

RequestWiring::RequestWiring(QuellixShared& shared, QObject* parent)
    : QObject(parent), shared_(shared) {}

RequestWiring::~RequestWiring() {
    // A finished request's thread object waits for a deferred deletion that no event loop will
    // run any more.
    if (thread && thread->isFinished())
        delete thread.data();
}

Quellix& RequestWiring::prepare(Number previous, SettingsNoticeMemory told) {
    thread = new QThread();
    GetSpeech = new Quellix(std::move(previous), shared_, told);
    stop_ = GetSpeech->stopSource();
    GetSpeech->moveToThread(thread);
    connect(thread, &QThread::started, GetSpeech, &Quellix::speech);
    connect(GetSpeech, &Quellix::finished, thread, &QThread::quit);
    connect(GetSpeech, &Quellix::finished, GetSpeech, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The thread object belongs to this (the GUI) thread, so its end arrives here queued.
    connect(thread, &QThread::finished, this, &RequestWiring::threadFinished);
    return *GetSpeech;
}

void RequestWiring::launch() {
    thread->start();
}

bool RequestWiring::running() const {
    return thread && thread->isRunning();
}

void RequestWiring::cancel() {
    if (running())
        stop_.request_stop();
}

} // namespace tarnivo
