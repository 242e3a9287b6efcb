/*
 * Checks what reading a settings file yields: a record, and a problem when something is wrong with
 * it. The tests write raw bytes to a temporary file, read them, and look at the problem, at the
 * record itself and at the values that the accessors take from it. Two outcomes run through the
 * cases: an object with a missing or bad member is still handed over, while a file that cannot be
 * read as an object within the bounds gives the default record. Files that could block or exhaust
 * a reader, such as pipes, devices and deep nesting, must be refused as well.
 */
#include "settings/settings_record.h"

#include "settings/settings_cache.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarnivo {
namespace {

using testing::TempFolder;
using testing::writeBytes;

// An empty `problem` means that the file is in order. An empty `limit` means no limit, whether the
// file says null, lacks the member or holds a bad value; only `problem` tells these apart.
struct ReadCase {
    const char* name;
    QByteArray bytes;
    std::optional<SettingsProblem> problem;
    std::optional<std::int64_t> limit; // what the worker takes
    bool bangla;                       // what the window takes
};

TEST(ReadSettings, ProblemsAndTheValuesReadersFallBackTo) {
    using P = SettingsProblem;
    // Where the bytes are not JSON, the values fall back to no limit and bangla on, even if the
    // text says otherwise. A bad or missing member costs only itself: a limit of "5" is dropped,
    // but the false beside it counts. The rows with a NUL byte give their length, since a
    // QByteArray made from the literal alone would end at the first NUL; in the row with the NUL
    // at the end, 29 bytes of JSON and the NUL make 30. The huge limit is 2^64 - 1, more than a
    // signed 64-bit integer holds.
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
        {"NUL byte, then garbage",
         QByteArray("{\"limit\": 7, \"bangla\": false}\0garbage", 38),
         P::NotJson,
         {},
         true},
        {"NUL byte at the end",
         QByteArray("{\"limit\": 7, \"bangla\": false}\0", 30),
         P::NotJson,
         {},
         true},
        {"NUL byte inside a text",
         QByteArray("{\"limit\": 7, \"bangla\": false, \"x\": \"a\0b\"}", 40),
         P::NotJson,
         {},
         true},
        {"NUL byte first",
         QByteArray("\0{\"limit\": 7, \"bangla\": false}", 30),
         P::NotJson,
         {},
         true},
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
        // Each case overwrites the same file, so no row depends on the one before it.
        writeBytes(path, c.bytes);
        const auto reading = readSettings(path);
        EXPECT_EQ(reading.problem, c.problem) << c.name << ": " << reading.detail;
        EXPECT_EQ(settingsLimit(reading.record), c.limit) << c.name;
        EXPECT_EQ(settingsBangla(reading.record), c.bangla) << c.name;
        EXPECT_EQ(reading.ok(), !c.problem.has_value()) << c.name;
    }
}

// "speak" is a further member: only the boolean true turns reading aloud on, and no value of
// it makes the record a problem.
TEST(ReadSettings, SpeakIsOnOnlyForTrue) {
    // Stricter than bangla, which goes by truthiness: here 1, "true" and [true] all leave speech
    // off. Of two speak members the last decides, so true followed by false is off.
    const std::pair<QByteArray, bool> cases[] = {
        {R"({"limit": null, "bangla": true})", false},
        {R"({"limit": null, "bangla": true, "speak": true})", true},
        {R"({"speak": true, "limit": 5, "bangla": false})", true},
        {R"({"limit": null, "bangla": true, "speak": false})", false},
        {R"({"limit": null, "bangla": true, "speak": 1})", false},
        {R"({"limit": null, "bangla": true, "speak": "true"})", false},
        {R"({"limit": null, "bangla": true, "speak": null})", false},
        {R"({"limit": null, "bangla": true, "speak": [true]})", false},
        {R"({"limit": null, "bangla": true, "speak": true, "speak": false})", false},
        {"not JSON", false},
    };
    TempFolder folder;
    const QString path = folder.path("settings.json");
    for (const auto& [bytes, speak] : cases) {
        writeBytes(path, bytes);
        const auto reading = readSettings(path);
        EXPECT_EQ(settingsSpeak(reading.record), speak) << bytes.constData();
        // The rows that begin with a brace are whole objects with a valid limit and bangla, so an
        // odd speak must leave them without a problem. The row that is not JSON is left out of
        // this check.
        if (bytes.startsWith('{')) {
            EXPECT_TRUE(reading.ok()) << bytes.constData();
        }
    }
}

TEST(ReadSettings, DuplicateKeyKeepsItsFirstPlaceWithTheLastValue) {
    TempFolder folder;
    const QString path = folder.path("settings.json");
    writeBytes(path, R"({"limit": 3, "bangla": true, "limit": 9})");
    const auto reading = readSettings(path);
    ASSERT_TRUE(reading.ok());
    // The dump shows the order as well as the values: limit stays ahead of bangla although its 9
    // came after it.
    EXPECT_EQ(reading.record.dump(), R"({"limit":9,"bangla":true})");
}

TEST(ReadSettings, AnObjectWithProblemsIsStillHandedOverWithItsOtherMembers) {
    TempFolder folder;
    const QString path = folder.path("settings.json");
    writeBytes(path, R"({"bangla": false, "theme": "dark"})");
    const auto reading = readSettings(path);
    EXPECT_EQ(reading.problem, SettingsProblem::MissingKey);
    // The record holds just what the file had: no limit is filled in, and the unknown theme is
    // kept.
    EXPECT_EQ(reading.record.dump(), R"({"bangla":false,"theme":"dark"})");
}

TEST(ReadSettings, FilesThatCannotBeReadAreReportedNotThrown) {
    TempFolder folder;
    EXPECT_EQ(readSettings(folder.path("absent.json")).problem, SettingsProblem::Missing);

    // A folder under the file's name exists but cannot be read as a file, so it must be told apart
    // from a missing one.
    ASSERT_TRUE(QDir(folder.path()).mkdir("settings.json"));
    const auto dir = readSettings(folder.path("settings.json"));
    EXPECT_EQ(dir.problem, SettingsProblem::Unreadable);
    EXPECT_FALSE(dir.detail.empty());

    const QString big = folder.path("big.json");
    // The padding alone is 2 MiB, twice the 1 MiB that a settings file may have.
    writeBytes(big, "{\"limit\": null, \"bangla\": true, \"pad\": \"" +
                        QByteArray(2 * 1024 * 1024, 'x') + "\"}");
    EXPECT_EQ(readSettings(big).problem, SettingsProblem::TooLarge);
}

#ifndef _WIN32
// Opens the named pipe for writing after a while and closes it again, so that a reader that
// waits on it gets its end of file and the test fails rather than hangs.
class PipeUnblocker {
public:
    // Waits for up to 30 times 100 ms, about three seconds. When the object goes, the jthread asks
    // the loop to stop and joins it, so a reading that returns at once costs about a tenth of a
    // second at most. The thread has its own copy of the path.
    explicit PipeUnblocker(const QString& pipe)
        : thread_([path = pipe.toStdString()](std::stop_token stop) {
              for (int k = 0; k < 30 && !stop.stop_requested(); ++k) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              }
              // Without O_NONBLOCK this open would itself wait for a reader, and the destructor's
              // join with it. With the flag it fails at once when nobody has the pipe open for
              // reading.
              const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) {
                  ::close(fd);
              }
          }) {}

private:
    std::jthread thread_;
};

// A named pipe, a device or a socket where the settings file should be is never waited on: it
// is not a settings file, told as a file that cannot be read is, straight away.
TEST(ReadSettings, WhatIsNotARegularFileIsNotASettingsFile) {
    TempFolder folder;
    const QString pipe = folder.path("settings.json");
    ASSERT_EQ(::mkfifo(qPrintable(pipe), 0600), 0);
    const QString link = folder.path("link.json");
    // The link shows that the target counts, not the link: /dev/zero never ends, so reading it to
    // the end would not return.
    ASSERT_TRUE(QFile::link("/dev/zero", link));
    for (const QString& path : {pipe, link, QStringLiteral("/dev/null")}) {
        // It watches the pipe in all three rounds but is needed only in the first; for the two
        // devices it finds no reader and does nothing.
        const PipeUnblocker unblocker(pipe);
        const auto reading = readSettings(path);
        EXPECT_EQ(reading.problem, SettingsProblem::Unreadable) << path.toStdString();
        EXPECT_NE(reading.detail.find("not a settings file"), std::string::npos)
            << path.toStdString() << ": " << reading.detail;
        EXPECT_EQ(reading.record, defaultSettingsRecord());
    }
    // Through the cache as the window reads it: a file replaced by a pipe while it runs.
    const QString path = folder.path("cached.json");
    writeBytes(path, R"({"limit": null, "bangla": false})");
    SettingsCache cache;
    // This first reading must succeed, so that the cache already holds a good record when the pipe
    // takes the file's place.
    EXPECT_TRUE(cache.read(path).ok());
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(qPrintable(path), 0600), 0);
    const PipeUnblocker unblocker(path);
    EXPECT_EQ(cache.read(path).problem, SettingsProblem::Unreadable);
}
#endif

// A file past the reader's bounds is named for what is wrong with it: too large or too deep,
// not "not JSON" when it is JSON. Nesting is refused without exhausting the stack.
TEST(ReadSettings, FilesPastTheBoundsAreTooLargeOrTooDeep) {
    using P = SettingsProblem;
    // Puts `depth` arrays inside one another within the object, which makes depth + 1 levels. When
    // not closed, one bracket is left out, so the text is no longer JSON.
    const auto nested = [](int depth, bool closed) {
        return R"({"limit": null, "bangla": true, "speech_key": "k", "x": )" +
               QByteArray(depth, '[') + QByteArray(closed ? depth : depth - 1, ']') + "}";
    };
    // A valid settings file of exactly `size` bytes.
    const auto ofSize = [](int size) {
        // The padding fills what the two ends leave over, so `size` must be at least their length
        // together.
        const QByteArray head = R"({"limit": null, "bangla": true, "speech_key": "k", "pad": ")";
        const QByteArray tail = "\"}";
        return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<P> problem;
    };
    // Both bounds are inclusive: 256 levels and 1,048,576 bytes are read, one more of either is
    // refused. Broken syntax goes before depth: the two damaged files of 300 levels are NotJson,
    // not TooDeep. The replacement puts a comma before a closing bracket, which JSON does not
    // allow.
    const Case cases[] = {
        // The object itself is one level, so 255 arrays inside it are the deepest file read.
        {"256 levels", nested(255, true), {}},
        {"257 levels", nested(256, true), P::TooDeep},
        {"300 levels", nested(299, true), P::TooDeep},
        {"100,000 levels", nested(99999, true), P::TooDeep},
        {"300 levels, cut short", nested(299, false), P::NotJson},
        {"300 levels, trailing comma", nested(299, true).replace("]]]", "]],]"), P::NotJson},
        {"exactly 1 MiB", ofSize(1 << 20), {}},
        {"1 MiB and a byte", ofSize((1 << 20) + 1), P::TooLarge},
        {"2 MB", ofSize(2000000), P::TooLarge},
    };
    TempFolder folder;
    const QString path = folder.path("settings.json");
    for (const auto& c : cases) {
        writeBytes(path, c.bytes);
        const auto reading = readSettings(path);
        EXPECT_EQ(reading.problem, c.problem) << c.name << ": " << reading.detail;
        if (c.problem) {
            // Unlike an object with a missing member, nothing of these files is handed over: a
            // speech_key in the record would make it differ from the default.
            EXPECT_EQ(reading.record, defaultSettingsRecord()) << c.name;
            EXPECT_FALSE(reading.detail.empty()) << c.name;
        }
    }
}

// The many-members path: a file near the size bound with every key twice keeps each member in
// the place of its first occurrence with the value of its last.
TEST(ReadSettings, ManyMembersKeepTheirOrderAndTheLastValue) {
    // Two passes of 30,000 members come to about 870,000 bytes, below the bound of 1,048,576. With
    // 40,000 the file would be refused as too large.
    const int count = 30000;
    QByteArray bytes = R"({"limit": 3, "bangla": false)";
    for (int pass = 0; pass < 2; ++pass) {
        // The keys run downwards, so a reader that sorted them would fail. The first pass writes 0
        // everywhere and the second the key's own number: k29999 is first 0, then 29999.
        for (int i = count - 1; i >= 0; --i) {
            bytes += ", \"k" + QByteArray::number(i) + "\": " + QByteArray::number(pass * i);
        }
    }
    bytes += R"(, "limit": 9})";
    TempFolder folder;
    const QString path = folder.path("settings.json");
    writeBytes(path, bytes);
    const auto reading = readSettings(path);
    ASSERT_TRUE(reading.ok()) << reading.detail;
    // The 30,000 numbered keys plus limit and bangla; a duplicate kept as a member of its own
    // would raise the count.
    ASSERT_EQ(reading.record.size(), static_cast<std::size_t>(count + 2));
    auto member = reading.record.items().begin();
    EXPECT_EQ(member.key(), "limit");
    EXPECT_EQ(member.value(), 9);
    ++member;
    EXPECT_EQ(member.key(), "bangla");
    ++member;
    for (int i = count - 1; i >= 0; --i, ++member) {
        // An assertion that ends the test, so that one shifted member does not bring thousands of
        // failures after it.
        ASSERT_EQ(member.key(), "k" + std::to_string(i));
        ASSERT_EQ(member.value(), i);
    }
}

TEST(IsTruthy, JsonValuesAsTruthValues) {
    // Zero is false in each spelling, as are null and the empty text, array and object. What a
    // text or a container holds is not looked at, so "0", "false" and [0] are true. The last row
    // is the largest unsigned 64-bit number, which a signed one cannot hold.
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
