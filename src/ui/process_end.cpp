#include "ui/process_end.h"

#include "ui/main_window.h"

#include <cstdio>
#include <cstdlib>

namespace tarnivo {

int endOfRun(const MainWindow& window, int loopCode) {
    if (!window.requestRunning())
        return loopCode;
    // Waiting would leave a process without a window until the worker's time-outs ran out
    // (listening, the service); nobody is left to see the request's result.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(loopCode);
}

} // namespace tarnivo
