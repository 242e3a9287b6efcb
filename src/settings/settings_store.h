// The settings store's start-up: where the one settings file of the process lives, and the
// default file written there when none exists (an existing file is never touched). Start-up
// hands paths().settings_file to every reader and to the writer; nothing here is global.
#pragma once

#include "settings/settings_paths.h"

namespace tarnivo {

// What start-up did about the settings file.
enum class DefaultFileOutcome {
    Existed, // something was already at the path: left as it is
    Created, // the default record was written
    Failed,  // the folder or file could not be made; readers will report the file as missing
};

// When nothing exists at paths.settings_file, creates paths.settings_dir with its missing
// parents and writes the default record there.
DefaultFileOutcome ensureDefaultSettingsFile(const SettingsPaths& paths);

class SettingsStore {
public:
    // Start-up: the paths from the environment, then the default file when it is missing.
    SettingsStore();

    const SettingsPaths& paths() const { return paths_; }
    DefaultFileOutcome defaultFileOutcome() const { return outcome_; }

private:
    SettingsPaths paths_;
    DefaultFileOutcome outcome_;
};

} // namespace tarnivo
