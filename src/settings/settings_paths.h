// Where the settings file lives: "settings.json" in "Tarnivo\Settings" under the folder named by
// APPDATA, or under the per-user configuration folder where APPDATA is unset or empty.
#pragma once

#include <QString>

#include <optional>

namespace tarnivo {

// How a platform joins path parts.
enum class PathStyle {
    Windows, // backslash between parts; "C:" and a trailing '\' or '/' take no separator
    Posix,   // forward slash between parts; a trailing '/' takes none
};

PathStyle nativePathStyle();

// Joins `base` and `relative` as the platform's path join does. Windows: a backslash goes
// between them unless `base` is empty, already ends with '\' or '/', or is a bare drive letter
// with its colon ("C:"). Posix: a '/' goes between them unless `base` is empty or ends with '/'.
QString joinPath(const QString& base, const QString& relative, PathStyle style);

struct SettingsPaths {
    QString app_data;      // APPDATA, or the per-user configuration folder when it is unset
    QString settings_dir;  // app_data joined with Tarnivo\Settings (Tarnivo/Settings on Posix)
    QString settings_file; // settings_dir + "/settings.json", by plain concatenation
};

// The three paths for an APPDATA value (nullopt when unset) and a configuration folder used in
// its place when it is unset or empty. Pure: the same inputs give the same paths everywhere.
SettingsPaths settingsPathsFor(const std::optional<QString>& appData, const QString& configHome,
                               PathStyle style);

// The paths for this process: APPDATA from the environment, the platform's per-user
// configuration folder (~/.config on Linux) as the fallback, the native path style.
SettingsPaths settingsPathsFromEnvironment();

} // namespace tarnivo
