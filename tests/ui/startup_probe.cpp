// tarnivo-startup-probe: the program's start-up, measured. Prints the time from process start
// (TARNIVO_T0_NS, the launcher's CLOCK_REALTIME in nanoseconds just before exec) to the main
// window's first paint, and the process's peak resident memory after a second of idling.
// scripts/measure-startup and bench/startup-vs-bare-qt run it; Linux only (reads /proc).
#include "ui/main_window.h"
#include "ui/process_end.h"
#include "ui/start_up.h"

#include "bench/first_paint.h"

int main(int argc, char** argv) {
    const long long t0 = qEnvironmentVariable("TARNIVO_T0_NS").toLongLong();
    tarnivo::StartUp startUp(argc, argv);
    tarnivo::MainWindow window(startUp.shared());
    if (!window.formError().isEmpty())
        return 1;
    tarnivo::bench::FirstPaint firstPaint(t0);
    window.installEventFilter(&firstPaint);
    window.show();
    return tarnivo::endOfRun(window, startUp.context().exec());
}
