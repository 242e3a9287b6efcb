#include "settings/settings_store.h"

#include "settings/settings_record.h"
#include "settings/settings_writer.h"

#include <QDir>
#include <QFileInfo>

namespace tarnivo {

namespace {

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

SettingsStore::SettingsStore()
    : paths_(settingsPathsFromEnvironment()), outcome_(ensureDefaultSettingsFile(paths_)) {}

} // namespace tarnivo
