// tarnivo-startup-probe: the program's start-up, measured. Prints the time from process start
// (TARNIVO_T0_NS, the launcher's CLOCK_REALTIME in nanoseconds just before exec) to the main
// window's first paint, and the process's peak resident memory after a second of idling.
// scripts/measure-startup runs it; Linux only (reads /proc).
#include "ui/main_window.h"
#include "ui/process_end.h"
#include "ui/start_up.h"

#include <QEvent>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

double millisecondsSince(long long t0ns) {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return static_cast<double>(now - t0ns) / 1e6;
}

QByteArray statusLine(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "?";
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(static_cast<int>(qstrlen(key))).trimmed();
    return "?";
}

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

} // namespace

int main(int argc, char** argv) {
    const long long t0 = qEnvironmentVariable("TARNIVO_T0_NS").toLongLong();
    tarnivo::StartUp startUp(argc, argv);
    tarnivo::MainWindow window(startUp.shared());
    if (!window.formError().isEmpty())
        return 1;
    FirstPaint firstPaint(t0);
    window.installEventFilter(&firstPaint);
    window.show();
    return tarnivo::endOfRun(window, startUp.context().exec());
}
