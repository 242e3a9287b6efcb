// tarnivo: the desktop calculator for spoken Bengali arithmetic.
#include "pipeline/quellix_shared.h"
#include "resources/resources.h"
#include "settings/settings_store.h"
#include "ui/build_settings.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/process_end.h"

#include <utility>

int main(int argc, char** argv) {
    // The start-up order matters: the build settings first, then the resource bundle (so fonts
    // and pictures open before any window exists), then the settings file and the application
    // object, then the one recogniser, and only then the window.
    tarnivo::BuildSettings build = tarnivo::tarnivoBuildSettings();
    tarnivo::registerResources();
    tarnivo::SettingsStore store(argc, argv, std::move(build));
    tarnivo::QuellixShared shared;

    tarnivo::MainWindow window(shared);
    if (!window.formError().isEmpty()) {
        tarnivo::showFormError(window.formError());
        return 1;
    }
    window.show();
    return tarnivo::endOfRun(window, store.appContext().exec());
}
