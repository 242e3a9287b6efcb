/*
 * Checks the way from a settings file to the Settings fields and back to bytes. A Settings value
 * carries the record it came from, so members it has no field for survive a save with their value
 * and place. The tests read or parse, change fields where needed, and compare the exact text
 * written.
 */
#include "settings/settings.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdint>
#include <optional>
#include <string>

namespace tarnivo {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// The fields after the bytes are what Settings must hold once the file is read. A member absent
// from the file is expected at its default: speak is false and url has no value.
struct RoundTripCase {
    const char* name;
    const char* bytes; // the file, read into Settings and written back unchanged
    // No value stands for null in the file.
    std::optional<std::int64_t> limit;
    bool bangla;
    bool speak;
    std::optional<std::string> url;
};

TEST(Settings, ReadThenWrittenBackKeepsTheBytes) {
    // An absent speak reads as false and is not added on saving, while one written as false stays.
    // The text "yes" also reads as false, yet the file is still sound and "yes" is written back,
    // since the field was not changed.
    const RoundTripCase cases[] = {
        {"default file", R"({"limit": null, "bangla": true})", std::nullopt, true, false, {}},
        {"user values", R"({"limit": 7, "bangla": false})", 7, false, false, {}},
        {"speak on",
         R"({"limit": null, "bangla": true, "speak": true})",
         std::nullopt,
         true,
         true,
         {}},
        {"speak off, written once changed",
         R"({"limit": 3, "bangla": true, "speak": false})",
         3,
         true,
         false,
         {}},
        {"unknown member first",
         R"({"x": [1, {"y": null}], "limit": 5, "bangla": true})",
         5,
         true,
         false,
         {}},
        {"unknown member between",
         R"({"limit": null, "note": "\u09e7", "bangla": false})",
         std::nullopt,
         false,
         false,
         {}},
        {"unknown member last",
         R"({"limit": null, "bangla": true, "z": {}})",
         std::nullopt,
         true,
         false,
         {}},
        {"bangla before limit", R"({"bangla": false, "limit": 60})", 60, false, false, {}},
        {"service members",
         R"({"limit": null, "speech_url": "http://127.0.0.1:9/", "bangla": true, "speech_key": "k"})",
         std::nullopt, true, false, "http://127.0.0.1:9/"},
        {"speak not a truth value",
         R"({"limit": null, "bangla": true, "speak": "yes"})",
         std::nullopt,
         true,
         false,
         {}},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const SettingsFile file(folder.path("settings.json"));
        writeBytes(file.path(), c.bytes);
        const SettingsReading reading = file.read();
        // Stops here on a failed reading, because settingsOf would then give defaults and the
        // later comparisons would say nothing about the file.
        ASSERT_TRUE(reading.ok()) << c.name;
        const Settings settings = settingsOf(reading);
        EXPECT_EQ(settings.limit, c.limit) << c.name;
        EXPECT_EQ(settings.bangla, c.bangla) << c.name;
        EXPECT_EQ(settings.speak, c.speak) << c.name;
        EXPECT_EQ(settings.speech_url, c.url) << c.name;
        // Passing on the reading's problem tells the save whether the old file was taken in.
        ASSERT_TRUE(file.save(settings, reading.problem).ok) << c.name;
        EXPECT_EQ(readBytes(file.path()).toStdString(), c.bytes) << c.name;
    }
}

// The change is a plain function pointer, which the lambdas in the table convert to because they
// capture nothing.
struct ChangeCase {
    const char* name;
    void (*change)(Settings&);
    const char* written;
};

// A member already in the record changes where it stands, and a new one goes to the end. Turning
// speak on therefore adds it after bangla, while the other cases leave it out because it is still
// at its default.
TEST(Settings, AChangedMemberIsWrittenInItsPlace) {
    const ChangeCase cases[] = {
        {"limit set", [](Settings& s) { s.limit = 7; }, R"({"x": 1, "limit": 7, "bangla": true})"},
        {"bangla off", [](Settings& s) { s.bangla = false; },
         R"({"x": 1, "limit": null, "bangla": false})"},
        {"speak on, added at the end", [](Settings& s) { s.speak = true; },
         R"({"x": 1, "limit": null, "bangla": true, "speak": true})"},
        {"a key of one's own", [](Settings& s) { s.speech_key = "mine"; },
         R"({"x": 1, "limit": null, "bangla": true, "speech_key": "mine"})"},
        {"a service of one's own",
         [](Settings& s) {
             s.speech_service = "openai";
             s.speech_url = "http://127.0.0.1:8080";
         },
         R"({"x": 1, "limit": null, "bangla": true, "speech_service": "openai", )"
         R"("speech_url": "http://127.0.0.1:8080"})"},
    };
    for (const auto& c : cases) {
        // Parsed afresh for each case, so that one change does not show up in the next.
        Settings settings =
            settingsFrom(SettingsRecord::parse(R"({"x": 1, "limit": null, "bangla": true})"));
        c.change(settings);
        EXPECT_EQ(serializeSettings(recordOf(settings)), c.written) << c.name;
    }
}

// The default file stays its 31 bytes, readable as any settings file; once it holds a key of
// the user's own, only its owner may read it. The file modes are POSIX's: on Windows Qt maps
// them to the read-only attribute alone, and the file is kept from others by the folder's ACL
// (APPDATA is the user's own).
TEST(Settings, AFileWithAKeyIsForItsOwnerAlone) {
    TempFolder folder;
    const SettingsFile file(folder.path("settings.json"));
    ASSERT_TRUE(file.save(settingsFrom(defaultSettingsRecord()), std::nullopt).ok);
    EXPECT_EQ(readBytes(file.path()), R"({"limit": null, "bangla": true})");
    EXPECT_EQ(readBytes(file.path()).size(), 31);
#ifndef _WIN32
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // At least one of the group and other read bits must be set before the key is added; otherwise
    // the check after the second save would prove nothing.
    EXPECT_NE(QFile::permissions(file.path()) & others, 0);
#endif

    // Starts from the file just written, so the second save replaces a file that others could read
    // and must narrow its permissions.
    Settings settings = settingsOf(file.read());
    settings.speech_service = "cloud";
    settings.speech_key = "mine";
    ASSERT_TRUE(file.save(settings, std::nullopt).ok);
#ifndef _WIN32
    // The mask drops the extra "user" bits that Qt reports, leaving owner read and write as the
    // only bits expected.
    EXPECT_EQ(QFile::permissions(file.path()) & (owner | others), owner);
#endif
    EXPECT_EQ(settingsOf(file.read()).speech_service, "cloud");
    EXPECT_EQ(settingsOf(file.read()).speech_key, "mine");
}

TEST(Settings, AFileThatCouldNotBeReadGivesTheDefaults) {
    TempFolder folder;
    const SettingsFile file(folder.path("settings.json"));
    // The object is cut off after a complete limit member, which makes the whole text invalid
    // JSON.
    writeBytes(file.path(), "{\"limit\": 5,");
    const SettingsReading reading = file.read();
    EXPECT_EQ(reading.problem, SettingsProblem::NotJson);
    const Settings settings = settingsOf(reading);
    // The 5 is not rescued from the broken text: limit has no value and bangla is true, as in the
    // default record.
    EXPECT_EQ(settings.limit, std::nullopt);
    EXPECT_TRUE(settings.bangla);
    // The record behind the settings is the default one as well, so nothing of the broken file
    // reaches the output.
    EXPECT_EQ(serializeSettings(recordOf(settings)), R"({"limit": null, "bangla": true})");
}

} // namespace
} // namespace tarnivo
