/*
 * Checks how the settings file's path is put together, from a plain join up to the process
 * environment. The join takes its path style as an argument, so both sets of rules are tested on
 * either platform. The next layer picks a base folder, APPDATA or else the configuration folder,
 * and derives the settings folder and file from it. Only the last test touches real environment
 * variables, and only there does the expected value depend on the platform.
 */
#include "settings/settings_paths.h"

#include "temp_folder.h"

#include "rigs/scoped_environment.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>

namespace tarnivo {
namespace {

struct JoinCase {
    const char* base;
    const char* expected;
};

TEST(JoinPath, WindowsRulesOnEveryPlatform) {
    // A base that ends in either slash gets no second separator, and its own slashes stay as they
    // are. A single letter with a colon is joined bare, because on Windows C:Tarnivo is relative
    // to the drive's current folder while C:\Tarnivo starts at its root. An empty base leaves the
    // relative path alone.
    const JoinCase cases[] = {
        {R"(C:\Users\user\AppData\Roaming)", R"(C:\Users\user\AppData\Roaming\Tarnivo\Settings)"},
        {R"(C:\Users\user\AppData\Roaming\)", R"(C:\Users\user\AppData\Roaming\Tarnivo\Settings)"},
        {"C:/Users/user/AppData/Roaming/", R"(C:/Users/user/AppData/Roaming/Tarnivo\Settings)"},
        {"C:", R"(C:Tarnivo\Settings)"},
        {"d:", R"(d:Tarnivo\Settings)"},
        {"", R"(Tarnivo\Settings)"},
        {R"(\\server\share)", R"(\\server\share\Tarnivo\Settings)"},
        {"1:", R"(1:\Tarnivo\Settings)"}, // not a drive letter
        {"C:x", R"(C:x\Tarnivo\Settings)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(joinPath(c.base, R"(Tarnivo\Settings)", PathStyle::Windows), c.expected)
            << "base " << c.base;
    }
}

TEST(JoinPath, PosixRules) {
    // Only the forward slash separates here. A backslash or a drive letter is an ordinary part of
    // a name, so both get a slash after them.
    const JoinCase cases[] = {
        {"/home/user/.config", "/home/user/.config/Tarnivo/Settings"},
        {"/home/user/.config/", "/home/user/.config/Tarnivo/Settings"},
        {"/", "/Tarnivo/Settings"},
        {"", "Tarnivo/Settings"},
        {"C:", "C:/Tarnivo/Settings"},
        {R"(odd\)", R"(odd\/Tarnivo/Settings)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(joinPath(c.base, "Tarnivo/Settings", PathStyle::Posix), c.expected)
            << "base " << c.base;
    }
}

TEST(SettingsPathsFor, AppDataOnWindowsGivesBackslashFolderAndSlashBeforeTheFile) {
    // The fallback folder is given as well, and must leave no trace in any of the three paths.
    const auto paths = settingsPathsFor(QString(R"(C:\Users\user\AppData\Roaming)"), "C:/ignored",
                                        PathStyle::Windows);
    EXPECT_EQ(paths.app_data, R"(C:\Users\user\AppData\Roaming)");
    EXPECT_EQ(paths.settings_dir, R"(C:\Users\user\AppData\Roaming\Tarnivo\Settings)");
    EXPECT_EQ(paths.settings_file,
              R"(C:\Users\user\AppData\Roaming\Tarnivo\Settings/settings.json)");
}

TEST(SettingsPathsFor, UnsetOrEmptyAppDataFallsBackToTheConfigurationFolder) {
    // A variable that is absent and one that is set but empty are different optionals, and both
    // must lead to the fallback.
    for (const auto& appData : {std::optional<QString>{}, std::optional<QString>{QString()}}) {
        const auto paths = settingsPathsFor(appData, "/home/u/.config", PathStyle::Posix);
        EXPECT_EQ(paths.app_data, "/home/u/.config");
        EXPECT_EQ(paths.settings_dir, "/home/u/.config/Tarnivo/Settings");
        EXPECT_EQ(paths.settings_file, "/home/u/.config/Tarnivo/Settings/settings.json");
    }
}

// APPDATA as Windows sets it, else the per-user configuration folder: XDG_CONFIG_HOME on
// Linux, which the test points at its folder; on Windows the local application data, which
// Qt asks the system for. APPDATA is set in the process: wine replaces the one it is given.
TEST(SettingsPathsFromEnvironment, ReadsAppDataThenTheConfigurationFolder) {
    testing::TempFolder folder;
    const QString roaming = QDir::toNativeSeparators(folder.path("roaming"));
#ifdef _WIN32
    const QString config = QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    ASSERT_FALSE(config.isEmpty());
#else
    const QString config = folder.path("config");
    rigs::ScopedEnvironment xdg("XDG_CONFIG_HOME", config.toStdString());
#endif
    {
        // The block ends this setting before APPDATA is unset below, so the two changes to one
        // variable never overlap.
        rigs::ScopedEnvironment appData("APPDATA", roaming.toStdString());
        EXPECT_EQ(settingsPathsFromEnvironment().settings_file,
                  testing::settingsFileUnder(roaming));
    }
    rigs::ScopedEnvironment noAppData("APPDATA", std::nullopt);
    EXPECT_EQ(settingsPathsFromEnvironment().settings_file, testing::settingsFileUnder(config));
}

} // namespace
} // namespace tarnivo
