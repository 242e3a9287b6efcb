// Start-up in the program's order: the build settings, the resource bundle (so fonts and
// pictures open before any window exists), the settings file, the application object, the one
// recogniser. What the main window needs, kept until the process ends; the program and the test
// programs that start the whole window use it alike.
#pragma once

#include "pipeline/quellix_shared.h"
#include "settings/settings_store.h"
#include "ui/app_context.h"
#include "ui/font_set_up.h"

namespace tarnivo {

class StartUp {
public:
    // `argc` must outlive the object.
    StartUp(int& argc, char** argv);
    StartUp(const StartUp&) = delete;
    StartUp& operator=(const StartUp&) = delete;

    const SettingsStore& store() const { return store_; }
    AppContext& context() { return context_; }
    // The recogniser and the settings file for the main window and its workers.
    QuellixShared& shared() { return shared_; }

private:
    // The process's environment and locale as the application object will have them, set
    // before the font set-up's thread starts, so that neither changes under it.
    bool processPrepared_;
    // Then fontconfig sets itself up beside everything below.
    FontSetUp fontSetUp_;
    BuildSettings build_;
    bool resourcesRegistered_;
    SettingsStore store_;
    AppContext context_;
    QuellixShared shared_;
};

// The program after start-up: builds and shows the main window and runs the event loop until
// the window has closed; gives the process's exit code. A window whose form cannot be built is
// reported in a box, and the code is then 1.
int runMainWindow(StartUp& startUp);

} // namespace tarnivo
