// tarnivo: the desktop calculator for spoken Bengali arithmetic.
#include "ui/start_up.h"

int main(int argc, char** argv) {
    tarnivo::StartUp startUp(argc, argv);
    return tarnivo::runMainWindow(startUp);
}
