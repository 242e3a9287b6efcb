// A helper for main_window_test: the program's start-up in a folder without the forms. It
// answers the box that reports the missing form and prints what the box said and the exit
// code that the program gives.
#include "box_answerer.h"

#include "ui/start_up.h"

#include <cstdio>

int main(int argc, char** argv) {
    tarnivo::StartUp startUp(argc, argv);
    tarnivo::testing::BoxAnswerer answerer(QMessageBox::Abort);
    const int code = tarnivo::runMainWindow(startUp);
    for (const tarnivo::testing::SeenBox& box : answerer.seen())
        std::printf("box: %s | %s | %s\n", qPrintable(box.title), qPrintable(box.text),
                    box.icon == QMessageBox::Critical ? "critical" : "other");
    std::printf("code: %d\n", code);
    return 0;
}
