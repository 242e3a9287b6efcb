#include "settings/settings_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace tarnivo {

PathStyle nativePathStyle() {
#ifdef Q_OS_WIN
    return PathStyle::Windows;
#else
    return PathStyle::Posix;
#endif
}

namespace {

bool isBareDrive(const QString& path) {
    if (path.size() != 2 || path[1] != QLatin1Char(':')) {
        return false;
    }
    const char16_t c = path[0].unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

QString joinPath(const QString& base, const QString& relative, PathStyle style) {
    if (base.isEmpty()) {
        return relative;
    }
    if (style == PathStyle::Windows) {
        if (base.endsWith(QLatin1Char('\\')) || base.endsWith(QLatin1Char('/')) ||
            isBareDrive(base)) {
            return base + relative;
        }
        return base + QLatin1Char('\\') + relative;
    }
    if (base.endsWith(QLatin1Char('/'))) {
        return base + relative;
    }
    return base + QLatin1Char('/') + relative;
}

SettingsPaths settingsPathsFor(const std::optional<QString>& appData, const QString& configHome,
                               PathStyle style) {
    // An empty APPDATA would put the settings below whatever folder the program was started
    // in, so it counts as unset.
    SettingsPaths paths;
    paths.app_data = appData && !appData->isEmpty() ? *appData : configHome;
    // On Posix a backslash is an ordinary file-name character, so the product folder and its
    // Settings folder are joined with '/' there to make a real folder chain.
    const QString relative = style == PathStyle::Windows ? QStringLiteral("Tarnivo\\Settings")
                                                         : QStringLiteral("Tarnivo/Settings");
    paths.settings_dir = joinPath(paths.app_data, relative, style);
    paths.settings_file = paths.settings_dir + QStringLiteral("/settings.json");
    return paths;
}

SettingsPaths settingsPathsFromEnvironment() {
    std::optional<QString> appData;
    if (qEnvironmentVariableIsSet("APPDATA")) {
        appData = qEnvironmentVariable("APPDATA");
    }
    QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (configHome.isEmpty()) {
        configHome = QDir::homePath();
    }
    if (nativePathStyle() == PathStyle::Windows) {
        configHome = QDir::toNativeSeparators(configHome);
    }
    return settingsPathsFor(appData, configHome, nativePathStyle());
}

} // namespace tarnivo
