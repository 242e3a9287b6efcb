/*
 * Runs the default-file code against real folders, then checks the memory that decides whether a
 * settings problem is news. The file tests build their paths below a temporary folder, call the
 * code, and compare both the reported outcome and the bytes on disk, so a right answer with a
 * wrong file still fails. The last test goes through SettingsStore itself, whose constructor takes
 * its path from APPDATA and writes the file.
 */
#include "settings/settings_store.h"

#include "settings/settings_notice.h"

#include "temp_folder.h"

#include "rigs/scoped_environment.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace tarnivo {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// appData is relative to the temporary folder and may name several levels, as "a/b/Roaming" does.
// The native path style keeps the result usable in real file calls on the platform running the
// test.
SettingsPaths pathsUnder(const TempFolder& folder, const QString& appData) {
    return settingsPathsFor(folder.path(appData), {}, nativePathStyle());
}

TEST(EnsureDefaultSettingsFile, FirstStartCreatesTheWholeFolderChainAndThe31Bytes) {
    TempFolder folder;
    const auto paths = pathsUnder(folder, "a/b/Roaming");
    EXPECT_EQ(ensureDefaultSettingsFile(paths), DefaultFileOutcome::Created);
    EXPECT_TRUE(QFileInfo(paths.settings_dir).isDir());
    EXPECT_EQ(readBytes(paths.settings_file), R"({"limit": null, "bangla": true})");
}

TEST(EnsureDefaultSettingsFile, ExistingFolderWithoutTheFile) {
    TempFolder folder;
    const auto paths = pathsUnder(folder, "Roaming");
    ASSERT_TRUE(QDir().mkpath(paths.settings_dir));
    EXPECT_EQ(ensureDefaultSettingsFile(paths), DefaultFileOutcome::Created);
    EXPECT_EQ(readBytes(paths.settings_file), R"({"limit": null, "bangla": true})");
}

TEST(EnsureDefaultSettingsFile, AnExistingFileIsNeverTouched) {
    // The outcome must not depend on the contents: an empty file, broken JSON and a file with an
    // unknown member all count as existing. The final newline would be lost if the file were
    // parsed and written again.
    const QByteArray contents[] = {"", "not json", R"({"limit": 9, "bangla": false, "x": 1})",
                                   "{\"limit\": 5}\n"};
    for (const auto& content : contents) {
        TempFolder folder;
        const auto paths = pathsUnder(folder, "Roaming");
        ASSERT_TRUE(QDir().mkpath(paths.settings_dir));
        writeBytes(paths.settings_file, content);
        EXPECT_EQ(ensureDefaultSettingsFile(paths), DefaultFileOutcome::Existed);
        EXPECT_EQ(readBytes(paths.settings_file), content);
    }
}

TEST(EnsureDefaultSettingsFile, AFolderThatCannotBeMadeIsAFailureNotACrash) {
    TempFolder folder;
    // A plain file takes the place of the parent folder, so no folder can be made below it.
    writeBytes(folder.path("Roaming"), "a file where a folder should be");
    const auto paths = pathsUnder(folder, "Roaming");
    EXPECT_EQ(ensureDefaultSettingsFile(paths), DefaultFileOutcome::Failed);
    EXPECT_EQ(readBytes(folder.path("Roaming")), "a file where a folder should be");
}

#ifndef _WIN32
// A first start on a full disk (a file-size limit of 0 makes every write fail) reports the
// failure and leaves no settings file at all, rather than an empty one.
TEST(EnsureDefaultSettingsFileDeathTest, FullDiskAtFirstStartLeavesNoEmptyFile) {
    TempFolder folder;
    const auto paths = pathsUnder(folder, "Roaming");
    // The limit is set in the child process, so the parent can still write files afterwards.
    // SIGXFSZ is ignored there because its default action would kill the child before the write
    // could return an error. Exit code 1 stands for the Failed outcome.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit {};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::_Exit(ensureDefaultSettingsFile(paths) == DefaultFileOutcome::Failed ? 1 : 0);
        },
        ::testing::ExitedWithCode(1), "");
    // A file-size limit does not stop folders from being made, so the folder is there although the
    // file is not.
    EXPECT_TRUE(QFileInfo(paths.settings_dir).isDir());
    EXPECT_FALSE(QFileInfo::exists(paths.settings_file));
    // Hidden files are listed too, so that a leftover temporary file with a leading dot would
    // show.
    EXPECT_EQ(QDir(paths.settings_dir).entryList(QDir::Files | QDir::Hidden), QStringList{});
}
#endif

TEST(SettingsNoticeMemory, TellsEachBreakageOnce) {
    SettingsReading good;
    SettingsReading notJson;
    notJson.problem = SettingsProblem::NotJson;
    SettingsReading missing;
    missing.problem = SettingsProblem::Missing;

    // A problem is new when it differs from the last one seen, and a good reading clears the
    // memory. NotJson is therefore told once in three readings, and Missing is told again after
    // the good reading between.
    const std::pair<const SettingsReading*, bool> steps[] = {
        {&good, false},   {&notJson, true},  {&notJson, false}, {&notJson, false},
        {&missing, true}, {&missing, false}, {&good, false},    {&missing, true},
    };
    SettingsNoticeMemory told;
    int step = 0;
    for (const auto& [reading, isNew] : steps) {
        EXPECT_EQ(told.isNew(reading->problem), isNew) << "step " << step++;
    }
}

// APPDATA is set in the process, not by CTest: wine replaces the APPDATA it is given with its
// own.
TEST(SettingsStore, StartUpWritesTheDefaultFile) {
    TempFolder folder;
    const QString roaming = QDir::toNativeSeparators(folder.path("Roaming"));
    // Held in an optional so that emplace can end this override and start another while the store
    // is still alive.
    std::optional<rigs::ScopedEnvironment> appData(std::in_place, "APPDATA", roaming.toStdString());

    const SettingsStore store;

    const QString expected = testing::settingsFileUnder(roaming);
    EXPECT_EQ(store.paths().settings_file, expected);
    EXPECT_EQ(store.defaultFileOutcome(), DefaultFileOutcome::Created);
    EXPECT_EQ(readBytes(expected), R"({"limit": null, "bangla": true})");
    EXPECT_TRUE(QFileInfo::exists(folder.path("Roaming/Tarnivo/Settings/settings.json")));

    // The path stays fixed for the store's life, whatever the environment does.
    appData.emplace("APPDATA", QDir::toNativeSeparators(folder.path("elsewhere")).toStdString());
    EXPECT_EQ(store.paths().settings_file, expected);
}

} // namespace
} // namespace tarnivo
