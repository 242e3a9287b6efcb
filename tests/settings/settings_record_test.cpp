#include "settings/settings_record.h"

#include "temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarnivo {
namespace {

using testing::TempFolder;
using testing::writeBytes;

struct ReadCase {
    const char* name;
    QByteArray bytes;
    std::optional<SettingsProblem> problem;
    std::optional<std::int64_t> limit; // what the worker takes
    bool bangla;                       // what the window takes
};

TEST(ReadSettings, ProblemsAndTheValuesReadersFallBackTo) {
    using P = SettingsProblem;
    const ReadCase cases[] = {
        {"default file", R"({"limit": null, "bangla": true})", {}, {}, true},
        {"limit and ASCII digits", R"({"limit": 7, "bangla": false})", {}, 7, false},
        {"any JSON layout", "\n {\"bangla\":false,\n\"limit\" :12 }\n", {}, 12, false},
        {"byte order mark", "\xEF\xBB\xBF{\"limit\": 3, \"bangla\": true}", {}, 3, true},
        {"last duplicate counts",
         R"({"limit": 3, "bangla": false, "limit": 9, "bangla": 1})",
         {},
         9,
         true},
        {"empty file", "", P::NotJson, {}, true},
        {"not JSON", "limit=5", P::NotJson, {}, true},
        {"cut short", R"({"limit": 5, "bangla": fal)", P::NotJson, {}, true},
        {"trailing garbage", R"({"limit": 5, "bangla": false} x)", P::NotJson, {}, true},
        {"invalid UTF-8",
         "{\"limit\": 5, \"bangla\": false, \"x\": \"\xff\"}",
         P::NotJson,
         {},
         true},
        {"lone surrogate", R"({"limit": 5, "bangla": false, "x": "\ud800"})", P::NotJson, {}, true},
        {"number too large for a double",
         R"({"limit": 1e400, "bangla": true})",
         P::NotJson,
         {},
         true},
        {"array", "[1, 2]", P::NotObject, {}, true},
        {"text", R"("limit")", P::NotObject, {}, true},
        {"null", "null", P::NotObject, {}, true},
        {"empty object", "{}", P::MissingKey, {}, true},
        {"no bangla", R"({"limit": 4})", P::MissingKey, 4, true},
        {"no limit", R"({"bangla": false})", P::MissingKey, {}, false},
        {"limit as text", R"({"limit": "5", "bangla": false})", P::BadLimit, {}, false},
        {"limit zero", R"({"limit": 0, "bangla": true})", P::BadLimit, {}, true},
        {"limit negative", R"({"limit": -3, "bangla": true})", P::BadLimit, {}, true},
        {"limit fractional", R"({"limit": 2.5, "bangla": true})", P::BadLimit, {}, true},
        {"limit boolean", R"({"limit": true, "bangla": true})", P::BadLimit, {}, true},
        {"limit huge", R"({"limit": 18446744073709551615, "bangla": true})", P::BadLimit, {}, true},
        {"bangla by truthiness", R"({"limit": null, "bangla": "no"})", {}, {}, true},
    };
    TempFolder folder;
    const QString path = folder.path("settings.json");
    for (const auto& c : cases) {
        writeBytes(path, c.bytes);
        const auto reading = readSettings(path);
        EXPECT_EQ(reading.problem, c.problem) << c.name << ": " << reading.detail;
        EXPECT_EQ(settingsLimit(reading.record), c.limit) << c.name;
        EXPECT_EQ(settingsBangla(reading.record), c.bangla) << c.name;
        EXPECT_EQ(reading.ok(), !c.problem.has_value()) << c.name;
    }
}

TEST(ReadSettings, DuplicateKeyKeepsItsFirstPlaceWithTheLastValue) {
    TempFolder folder;
    const QString path = folder.path("settings.json");
    writeBytes(path, R"({"limit": 3, "bangla": true, "limit": 9})");
    const auto reading = readSettings(path);
    ASSERT_TRUE(reading.ok());
    EXPECT_EQ(reading.record.dump(), R"({"limit":9,"bangla":true})");
}

TEST(ReadSettings, AnObjectWithProblemsIsStillHandedOverWithItsOtherMembers) {
    TempFolder folder;
    const QString path = folder.path("settings.json");
    writeBytes(path, R"({"bangla": false, "theme": "dark"})");
    const auto reading = readSettings(path);
    EXPECT_EQ(reading.problem, SettingsProblem::MissingKey);
    EXPECT_EQ(reading.record.dump(), R"({"bangla":false,"theme":"dark"})");
}

TEST(ReadSettings, FilesThatCannotBeReadAreReportedNotThrown) {
    TempFolder folder;
    EXPECT_EQ(readSettings(folder.path("absent.json")).problem, SettingsProblem::Missing);

    ASSERT_TRUE(QDir(folder.path()).mkdir("settings.json"));
    const auto dir = readSettings(folder.path("settings.json"));
    EXPECT_EQ(dir.problem, SettingsProblem::Unreadable);
    EXPECT_FALSE(dir.detail.empty());

    const QString big = folder.path("big.json");
    writeBytes(big, "{\"limit\": null, \"bangla\": true, \"pad\": \"" +
                        QByteArray(2 * 1024 * 1024, 'x') + "\"}");
    EXPECT_EQ(readSettings(big).problem, SettingsProblem::Unreadable);
}

TEST(ReadSettings, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    TempFolder folder;
    const QString path = folder.path("settings.json");
    const int depth = 100000;
    writeBytes(path, R"({"limit": null, "bangla": true, "x": )" + QByteArray(depth, '[') +
                         QByteArray(depth, ']') + "}");
    const auto reading = readSettings(path);
    EXPECT_EQ(reading.problem, SettingsProblem::NotJson);
    EXPECT_EQ(reading.record, defaultSettingsRecord());
}

TEST(IsTruthy, JsonValuesAsTruthValues) {
    const std::pair<const char*, bool> cases[] = {
        {"false", false},
        {"null", false},
        {"0", false},
        {"0.0", false},
        {"-0.0", false},
        {"\"\"", false},
        {"[]", false},
        {"{}", false},
        {"true", true},
        {"1", true},
        {"-1", true},
        {"0.5", true},
        {"\"0\"", true},
        {"\"false\"", true},
        {"[0]", true},
        {"{\"a\": 0}", true},
        {"18446744073709551615", true},
    };
    for (const auto& [json, truthy] : cases) {
        EXPECT_EQ(isTruthy(nlohmann::ordered_json::parse(json)), truthy) << json;
    }
}

} // namespace
} // namespace tarnivo
