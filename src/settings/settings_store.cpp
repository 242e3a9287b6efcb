#include "settings/settings_store.h"

#include "settings/settings_writer.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>
#include <optional>

namespace tarnivo {

namespace {

// Fixed once by the store on the GUI thread before any worker thread exists; read-only after.
std::optional<SettingsPaths> g_storePaths;

std::mutex g_noticeMutex;
std::optional<SettingsProblem> g_toldProblem;

bool existsAtPath(const QString& path) {
    // A dangling symbolic link counts as something there: the store must not write through it.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

DefaultFileOutcome ensureDefaultSettingsFile(const SettingsPaths& paths) {
    if (existsAtPath(paths.settings_file)) {
        return DefaultFileOutcome::Existed;
    }
    // A folder that cannot be made shows up as a failed write just below.
    QDir().mkpath(paths.settings_dir);
    return writeSettings(paths.settings_file, defaultSettingsRecord()).ok
               ? DefaultFileOutcome::Created
               : DefaultFileOutcome::Failed;
}

SettingsStore::SettingsStore(int& argc, char** argv, BuildSettings build)
    : paths_(settingsPathsFromEnvironment()), outcome_(ensureDefaultSettingsFile(paths_)) {
    g_storePaths = paths_;
    appContext_ = std::make_unique<AppContext>(argc, argv, std::move(build));
}

SettingsStore::~SettingsStore() = default;

QString settingsFile() {
    if (g_storePaths) {
        return g_storePaths->settings_file;
    }
    return settingsPathsFromEnvironment().settings_file;
}

bool settingsProblemIsNew(const SettingsReading& reading) {
    const std::lock_guard<std::mutex> lock(g_noticeMutex);
    if (!reading.problem) {
        g_toldProblem.reset();
        return false;
    }
    if (g_toldProblem == reading.problem) {
        return false;
    }
    g_toldProblem = reading.problem;
    return true;
}

} // namespace tarnivo
