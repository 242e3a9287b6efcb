// The settings store's start-up and the one settings file of the process.
//
// Start-up forms the paths, writes the default file when none exists (an existing file is
// never touched), then creates the application context. After that, every reader and the
// writer use settingsFile().
#pragma once

#include "settings/app_context.h"
#include "settings/settings_paths.h"
#include "settings/settings_record.h"

#include <QString>

#include <memory>

namespace tarnivo {

// What start-up did about the settings file.
enum class DefaultFileOutcome {
    Existed, // something was already at the path: left as it is
    Created, // the default record was written
    Failed,  // the folder or file could not be made; readers will report the file as missing
};

// Step 3 of start-up on its own: when nothing exists at paths.settings_file, creates
// paths.settings_dir with its missing parents and writes the default record there.
DefaultFileOutcome ensureDefaultSettingsFile(const SettingsPaths& paths);

class SettingsStore {
public:
    // Start-up: paths from the environment, the default file when missing, then the application
    // context with its application object. Fixes settingsFile() for the rest of the process.
    SettingsStore(int& argc, char** argv, BuildSettings build);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const SettingsPaths& paths() const { return paths_; }
    DefaultFileOutcome defaultFileOutcome() const { return outcome_; }
    AppContext& appContext() { return *appContext_; }

private:
    SettingsPaths paths_;
    DefaultFileOutcome outcome_;
    std::unique_ptr<AppContext> appContext_;
};

// The settings file of this process: fixed by the SettingsStore at start-up; before that (in
// tests that build no store) the path that the environment gives now. Safe from any thread once
// the store exists.
QString settingsFile();

// Readers call this with what they read, to tell a user about a bad settings file once rather
// than at every reading: true the first time a problem is seen, false while the same problem
// stays; a good reading forgets it, so a later breakage is told again. Thread-safe.
bool settingsProblemIsNew(const SettingsReading& reading);

} // namespace tarnivo
