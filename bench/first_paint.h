// The start-up figures that bench/startup-vs-bare-qt compares: the time from process start
// (TARNIVO_T0_NS, the launcher's CLOCK_REALTIME in nanoseconds just before exec) to a window's
// first paint, and the process's memory after a second of idling. Shared by the program's probe
// and the bare Qt window so that both are measured alike. Linux only (reads /proc).
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace tarnivo::bench {

inline double millisecondsSince(long long t0ns) {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return static_cast<double>(now - t0ns) / 1e6;
}

inline QByteArray statusLine(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "?";
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(static_cast<int>(qstrlen(key))).trimmed();
    return "?";
}

// Installed on the window: prints the figures after its first paint, then ends the event loop.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(long long t0) : t0_(t0) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // After the paint itself has run.
            QTimer::singleShot(0, this, [this] {
                std::printf("window shown after %.1f ms\n", millisecondsSince(t0_));
                QTimer::singleShot(1000, this, [] {
                    std::printf("peak resident memory %s, now %s\n",
                                statusLine("VmHWM:").constData(), statusLine("VmRSS:").constData());
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                });
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    long long t0_;
    bool seen_ = false;
};

} // namespace tarnivo::bench
