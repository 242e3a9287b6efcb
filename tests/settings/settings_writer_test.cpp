#include "settings/settings_record.h"
#include "settings/settings_writer.h"

#include "temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#endif

namespace tarnivo {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

struct FormCase {
    const char* name;
    const char* json; // parsed, then written
    const char* bytes;
};

TEST(SerializeSettings, ByteForm) {
    const FormCase cases[] = {
        {"default record", R"({"limit":null,"bangla":true})", R"({"limit": null, "bangla": true})"},
        {"limit and bangla off", R"({"limit":7,"bangla":false})",
         R"({"limit": 7, "bangla": false})"},
        {"member order kept", R"({"bangla":true,"x":1,"limit":null})",
         R"({"bangla": true, "x": 1, "limit": null})"},
        {"empty object", "{}", "{}"},
        {"nested values", R"({"a":[1,[],{},{"b":[null,false]}],"c":{"d":-5}})",
         R"({"a": [1, [], {}, {"b": [null, false]}], "c": {"d": -5}})"},
        {"doubles in shortest form", R"({"a":1.0,"b":0.1,"c":1e16,"d":1e-5,"e":-0.0,"f":2.5})",
         R"({"a": 1.0, "b": 0.1, "c": 1e+16, "d": 1e-05, "e": -0.0, "f": 2.5})"},
        {"large whole numbers", R"({"a":18446744073709551615,"b":-9223372036854775808})",
         R"({"a": 18446744073709551615, "b": -9223372036854775808})"},
        {"Bengali text escaped in lower case", R"({"name":"বাংলা"})",
         R"({"name": "\u09ac\u09be\u0982\u09b2\u09be"})"},
        {"YYA kept as written", "{\"w\":\"\u09DF\u09AF\u09BC\"}", R"({"w": "\u09df\u09af\u09bc"})"},
        {"beyond the BMP as a surrogate pair", "{\"e\":\"\U0001F600\"}",
         R"({"e": "\ud83d\ude00"})"},
        {"non-ASCII keys escaped too", "{\"\u00e9\":1}", R"({"\u00e9": 1})"},
        {"quotes, backslashes and controls", R"({"s":"a\"b\\c\/d\n\r\t\b\f\u0001\u001f\u007f"})",
         R"({"s": "a\"b\\c/d\n\r\t\b\f\u0001\u001f\u007f"})"},
    };
    for (const auto& c : cases) {
        const auto record = SettingsRecord::parse(c.json);
        EXPECT_EQ(serializeSettings(record), c.bytes) << c.name;
    }
}

TEST(SerializeSettings, DefaultRecordIsExactlyThe31Bytes) {
    const std::string bytes = serializeSettings(defaultSettingsRecord());
    EXPECT_EQ(bytes, R"({"limit": null, "bangla": true})");
    EXPECT_EQ(bytes.size(), 31u);
}

TEST(SerializeSettings, BrokenUtf8InACodeBuiltRecordBecomesReplacementCharacters) {
    SettingsRecord record = SettingsRecord::object();
    record["s"] = std::string("a\xff"
                              "b\xe0\x80"
                              "c\xed\xa0\x80");
    EXPECT_EQ(serializeSettings(record), R"({"s": "a\ufffdb\ufffd\ufffdc\ufffd\ufffd\ufffd"})");
}

// A record read from a file, changed as the settings dialog changes it and written back, keeps
// every other member with its value and in its place.
TEST(WriteSettings, DialogRoundTripKeepsUnknownMembersInPlace) {
    TempFolder folder;
    const QString path = folder.path("settings.json");
    writeBytes(path, "{\n  \"limit\": null,\n  \"note\": \"\\u09ac\u09be\",\n  \"bangla\": true,"
                     "\n  \"extra\": [1, 2.50, {\"k\": null}]\n}\n");

    auto reading = readSettings(path);
    ASSERT_TRUE(reading.ok()) << reading.detail;
    reading.record["limit"] = 7;
    reading.record["bangla"] = false;
    const auto result = writeSettings(path, reading.record);
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    EXPECT_EQ(readBytes(path), R"({"limit": 7, "note": "\u09ac\u09be", "bangla": false, )"
                               R"("extra": [1, 2.5, {"k": null}]})");
}

TEST(WriteSettings, DefaultFileAfterConfirmationIsThe29Bytes) {
    TempFolder folder;
    const QString path = folder.path("settings.json");
    ASSERT_TRUE(writeSettings(path, defaultSettingsRecord()).ok);
    auto record = readSettings(path).record;
    record["limit"] = 7;
    record["bangla"] = false;
    ASSERT_TRUE(writeSettings(path, record).ok);
    EXPECT_EQ(readBytes(path), R"({"limit": 7, "bangla": false})");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"settings.json"})
        << "no temporary file is left beside it";
}

TEST(WriteSettings, MissingFolderIsAnErrorNotACrash) {
    TempFolder folder;
    const auto result =
        writeSettings(folder.path("no/such/folder/settings.json"), defaultSettingsRecord());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

#ifndef _WIN32
// A disk that fills up in the middle of a write: the old file must survive whole. A file-size
// limit makes the write fail the way a full disk does (EFBIG instead of ENOSPC).
TEST(WriteSettings, FailedWriteLeavesTheOldFileWhole) {
    TempFolder folder;
    const QString path = folder.path("settings.json");
    const QByteArray old = R"({"limit": 5, "bangla": false})";
    writeBytes(path, old);

    SettingsRecord big = defaultSettingsRecord();
    big["padding"] = std::string(64 * 1024, 'x');

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result = writeSettings(path, big);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"settings.json"});
}

// What a full disk does to a save, without filling one: in a child process whose file-size
// limit is `limitBytes` (a write past it fails with EFBIG, as one on a full disk fails with
// ENOSPC), writes `record` to `path`. The child exits with 0 when the save reported success and
// with 1, after printing the reported error, when it did not.
void saveUnderFileSizeLimit(const QString& path, const SettingsRecord& record, rlim_t limitBytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit limit = saved;
    limit.rlim_cur = limitBytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::_Exit(2);
    }
    const auto result = writeSettings(path, record);
    // The error goes to a file that the test reads, which the limit would stop too.
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::fprintf(stderr, "%s\n", qPrintable(result.error));
    std::_Exit(result.ok ? 0 : 1);
}

// Whatever the size of the record, a save that cannot be written whole fails, says why, and
// leaves the old file byte for byte with nothing beside it.
TEST(WriteSettingsDeathTest, FullDiskLeavesTheOldFileAndSaysSo) {
    SettingsRecord big = defaultSettingsRecord();
    big["padding"] = std::string(64 * 1024, 'x');
    struct Case {
        const char* name;
        SettingsRecord record;
        rlim_t limitBytes;
    };
    const Case cases[] = {
        {"small record, nothing fits", defaultSettingsRecord(), 0},
        {"small record, a few bytes fit", defaultSettingsRecord(), 10},
        {"large record, part fits", big, 4096},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const QString path = folder.path("settings.json");
        const QByteArray old = R"({"limit": 5, "speech_key": "mine", "bangla": false})";
        writeBytes(path, old);
        EXPECT_EXIT(saveUnderFileSizeLimit(path, c.record, c.limitBytes),
                    ::testing::ExitedWithCode(1), "[A-Za-z]")
            << c.name;
        EXPECT_EQ(readBytes(path), old) << c.name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"settings.json"})
            << c.name;
    }
}
#endif

} // namespace
} // namespace tarnivo
