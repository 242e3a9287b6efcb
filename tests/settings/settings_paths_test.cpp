/*
 * Checks how the settings locations are built from a base folder. joinPath follows the style it is
 * given and not the platform, so the Windows results can be checked anywhere. settingsPathsFor
 * puts Tarnivo and Settings under the application data folder, or under the fallback folder, and
 * adds the file name. settingsPathsFromEnvironment gets those two candidates from the environment.
 */
#include "settings/settings_paths.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarnivo {
namespace {

struct JoinCase {
    const char* base;
    const char* expected;
};

// A backslash is added unless the base is empty, already ends in either kind of slash, or is just
// a drive letter and a colon. "C:" stays relative to the drive's current folder, giving
// C:Tarnivo\Settings, while "1:" is an ordinary name and gets the backslash.
TEST(JoinPath, WindowsRulesOnEveryPlatform) {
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

// Only a forward slash counts as a separator here, so "C:" and a name ending in a backslash both
// get one added, and "/" is not doubled.
TEST(JoinPath, PosixRules) {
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
    // The second argument is the fallback, which must leave no trace when application data is
    // given.
    const auto paths = settingsPathsFor(QString(R"(C:\Users\user\AppData\Roaming)"), "C:/ignored",
                                        PathStyle::Windows);
    EXPECT_EQ(paths.app_data, R"(C:\Users\user\AppData\Roaming)");
    EXPECT_EQ(paths.settings_dir, R"(C:\Users\user\AppData\Roaming\Tarnivo\Settings)");
    EXPECT_EQ(paths.settings_file,
              R"(C:\Users\user\AppData\Roaming\Tarnivo\Settings/settings.json)");
}

TEST(SettingsPathsFor, UnsetOrEmptyAppDataFallsBackToTheConfigurationFolder) {
    // No value and an empty value must act alike; otherwise an empty one would give a path
    // relative to the working folder.
    for (const auto& appData : {std::optional<QString>{}, std::optional<QString>{QString()}}) {
        const auto paths = settingsPathsFor(appData, "/home/u/.config", PathStyle::Posix);
        EXPECT_EQ(paths.app_data, "/home/u/.config");
        EXPECT_EQ(paths.settings_dir, "/home/u/.config/Tarnivo/Settings");
        EXPECT_EQ(paths.settings_file, "/home/u/.config/Tarnivo/Settings/settings.json");
    }
}

#ifndef _WIN32
TEST(SettingsPathsFromEnvironment, ReadsAppDataThenTheXdgConfigurationFolder) {
    testing::TempFolder folder;
    // The bytes are kept in named variables because constData() points into them.
    const QByteArray appData = folder.path("roaming").toUtf8();
    const QByteArray config = folder.path("config").toUtf8();
    ::setenv("XDG_CONFIG_HOME", config.constData(), 1);

    ::setenv("APPDATA", appData.constData(), 1);
    EXPECT_EQ(settingsPathsFromEnvironment().settings_file,
              folder.path("roaming/Tarnivo/Settings/settings.json"));

    ::unsetenv("APPDATA");
    // The same call now gives another path, so the environment is read afresh each time.
    EXPECT_EQ(settingsPathsFromEnvironment().settings_file,
              folder.path("config/Tarnivo/Settings/settings.json"));
}
#endif

} // namespace
} // namespace tarnivo
