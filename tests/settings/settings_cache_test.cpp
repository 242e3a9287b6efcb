// The settings file is read again only when it may have changed.
#include "settings/settings_cache.h"
#include "settings/settings_writer.h"
#include "temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace tarnivo {
namespace {

using testing::TempFolder;
using testing::writeBytes;

// Rewrites the file in place and dates it a second later, as an editor saving it later would:
// the system's clock may not have moved between two quick writes.
void editInPlace(const QString& path, const QByteArray& bytes) {
    const std::filesystem::path file(path.toStdU16String());
    std::error_code error;
    // Taken before the write, so that the date set below counts from the one the cache may have
    // seen at its last reading, not from the present time.
    const auto before = std::filesystem::last_write_time(file, error);
    ASSERT_FALSE(error) << error.message();
    writeBytes(path, bytes);
    std::filesystem::last_write_time(file, before + std::chrono::seconds(1), error);
    ASSERT_FALSE(error) << error.message();
}

TEST(SettingsCache, ReadsTheFileOnlyWhenItMayHaveChanged) {
    TempFolder folder;
    QString path = folder.path("settings.json");
    writeBytes(path, R"({"limit": null, "bangla": true})");
    SettingsCache cache;
    // `readings` is the running total after the step, not the step's own share: a step that
    // repeats the total before it was answered without opening the file again.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::size_t readings;
        bool bangla;
        bool ok;
    };
    // The steps build on one another, so their order matters. A file that stays as it was keeps
    // the total (1, 1, 1), but a missing one is tried again at each call (4, then 5). In the step
    // written in place, 1.000 is as long as false and counts as true, so the file's length cannot
    // give the change away.
    const Step steps[] = {
        {"first reading", [] {}, 1, true, true},
        {"nothing changed", [] {}, 1, true, true},
        {"nothing changed, again", [] {}, 1, true, true},
        {"a save",
         [&] {
             ASSERT_TRUE(
                 writeSettings(path, SettingsRecord::parse(R"({"limit": 7, "bangla": false})")).ok);
         },
         2, false, true},
        {"the same size, written in place",
         [&] { editInPlace(path, R"({"limit": 7, "bangla": 1.000})"); }, 3, true, true},
        {"removed", [&] { QFile::remove(path); }, 4, true, false},
        {"still missing", [] {}, 5, true, false},
        {"back", [&] { writeBytes(path, R"({"limit": null, "bangla": false})"); }, 6, false, true},
        {"nothing changed at last", [] {}, 6, false, true},
        {"another file", [&] { path = folder.path("other.json"); }, 7, true, false},
    };
    for (const auto& step : steps) {
        // The change comes before the reading, and the last one assigns `path` itself, which the
        // lambdas hold by reference.
        step.change();
        const SettingsReading& reading = cache.read(path);
        EXPECT_EQ(cache.fileReadings(), step.readings) << step.what;
        EXPECT_EQ(settingsBangla(reading.record), step.bangla) << step.what;
        EXPECT_EQ(reading.ok(), step.ok) << step.what;
    }
}

} // namespace
} // namespace tarnivo
