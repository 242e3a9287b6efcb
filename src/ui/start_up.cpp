#include "ui/start_up.h"

#include "resources/resources.h"
#include "ui/build_settings.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/process_end.h"

#include <clocale>

namespace tarnivo {

namespace {

bool prepareProcess() {
    leaveOutOpenGl();
#ifndef _WIN32
    // As QCoreApplication does on Unix (and only there); then its own call changes nothing.
    std::setlocale(LC_ALL, "");
#endif
    return true;
}

} // namespace

// The members are made in the order they are declared, which is the start-up order.
StartUp::StartUp(int& argc, char** argv)
    : processPrepared_(prepareProcess()), build_(tarnivoBuildSettings()),
      resourcesRegistered_(registerResources()), store_(), context_(argc, argv, build_) {
    (void)processPrepared_;
    (void)resourcesRegistered_;
    shared_.settings_file = store_.paths().settings_file;
    fontSetUp_.wait();
}

int runMainWindow(StartUp& startUp) {
    MainWindow window(startUp.shared());
    if (!window.formError().isEmpty()) {
        showFormError(window.formError());
        return 1;
    }
    window.show();
    return endOfRun(window, startUp.context().exec());
}

} // namespace tarnivo
