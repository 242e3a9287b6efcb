// How the program ends once its event loop has returned.
#pragma once

namespace tarnivo {

class MainWindow;

// Gives the event loop's exit code back when no request is running. When the window was closed
// while a request still runs, the request is abandoned: the process ends at once with that code
// (standard output flushed first), which releases the microphone and the service connection.
int endOfRun(const MainWindow& window, int loopCode);

} // namespace tarnivo
