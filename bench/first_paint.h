// The start-up figures that bench/startup-vs-bare-qt compares: the time from process start
// (TARNIVO_T0_NS, the launcher's CLOCK_REALTIME in nanoseconds just before exec) to a window's
// first paint with the processor time spent by then, and the process's memory (resident and
// proportional) after a second of idling. Shared by the program's probe and the bare Qt window
// so that both are measured alike. Linux only (reads /proc).
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tarnivo::bench {

inline double millisecondsSince(long long t0ns) {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return static_cast<double>(now - t0ns) / 1e6;
}

// The processor time of all the process's threads so far: on a machine shared with other work
// it varies far less than the time on the clock.
inline double processorMilliseconds() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

inline QByteArray statusLine(const char* key,
                             const QString& file = QStringLiteral("/proc/self/status")) {
    QFile status(file);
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
                std::printf("window shown after %.1f ms, processor time %.1f ms\n",
                            millisecondsSince(t0_), processorMilliseconds());
                QTimer::singleShot(1000, this, [] {
                    std::printf(
                        "peak resident memory %s, now %s, proportional %s\n",
                        statusLine("VmHWM:").constData(), statusLine("VmRSS:").constData(),
                        statusLine("Pss:", QStringLiteral("/proc/self/smaps_rollup")).constData());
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
