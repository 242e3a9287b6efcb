#include "settings/settings_record.h"
#include "settings/settings_writer.h"

#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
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

TEST(WriteSettings, AMissingFolderIsCreatedAndOneThatCannotBeIsAnError) {
    TempFolder folder;
    const QString path = folder.path("gone/Tarnivo/Settings/settings.json");
    const auto created = writeSettings(path, defaultSettingsRecord());
    EXPECT_TRUE(created.ok) << created.error.toStdString();
    EXPECT_EQ(readBytes(path), R"({"limit": null, "bangla": true})");
    // A file where a folder should be: the folder cannot be made.
    writeBytes(folder.path("file"), "x");
    const auto result = writeSettings(folder.path("file/settings.json"), defaultSettingsRecord());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

// Before a save replaces a file the reader could not take in, the file is kept beside it; an
// older kept file stays, and the new one takes the next number.
TEST(SaveSettings, KeepsTheFileBesideItAfterTheOlderOnes) {
    struct Case {
        const char* name;
        std::optional<SettingsProblem> problem;
        bool kept;
    };
    const Case cases[] = {
        {"not permitted", SettingsProblem::NotPermitted, true},
        {"unreadable", SettingsProblem::Unreadable, true},
        {"too large", SettingsProblem::TooLarge, true},
        {"not JSON", SettingsProblem::NotJson, true},
        {"too deep", SettingsProblem::TooDeep, true},
        {"not an object", SettingsProblem::NotObject, true},
        {"a key missing: the rest is written back", SettingsProblem::MissingKey, false},
        {"a bad limit: the rest is written back", SettingsProblem::BadLimit, false},
        {"missing: nothing to keep", SettingsProblem::Missing, false},
        {"sound", std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mustKeepBeforeSaving(c.problem), c.kept) << c.name;
    }

    TempFolder folder;
    const QString path = folder.path("settings.json");
    const QString older = path + ".unreadable";
    writeBytes(older, "an older one");
    const QByteArray broken[] = {R"({"limit": 5, "bangla": false, "speech_key": "k",})",
                                 R"({"limit": 6, "bangla": false, "speech_key": "k2",})"};
    const QString kept[] = {path + ".unreadable.1", path + ".unreadable.2"};
    for (int k = 0; k < 2; ++k) {
        writeBytes(path, broken[k]);
        // Made for anyone to read, as a careless editor might: the copy is for its owner alone.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                        QFileDevice::ReadOther | QFileDevice::WriteOther);
        const auto reading = readSettings(path);
        ASSERT_TRUE(mustKeepBeforeSaving(reading.problem));
        const auto saved = saveSettings(path, defaultSettingsRecord(), reading.problem);
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        EXPECT_EQ(saved.kept, kept[k]);
        EXPECT_EQ(readBytes(kept[k]), broken[k]);
#ifndef _WIN32
        EXPECT_EQ(QFileInfo(kept[k]).permissions() &
                      ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
        EXPECT_EQ(readBytes(path), R"({"limit": null, "bangla": true})");
    }
    EXPECT_EQ(readBytes(older), "an older one");
    // Nothing at the path, or a folder: nothing to keep.
    EXPECT_TRUE(
        saveSettings(folder.path("none.json"), defaultSettingsRecord(), SettingsProblem::Missing)
            .ok);
    QDir(folder.path()).mkdir("dir.json");
    EXPECT_FALSE(
        saveSettings(folder.path("dir.json"), defaultSettingsRecord(), SettingsProblem::Unreadable)
            .ok);
    EXPECT_FALSE(QFileInfo::exists(folder.path("none.json.unreadable")));
    EXPECT_FALSE(QFileInfo::exists(folder.path("dir.json.unreadable")));
}

#ifndef _WIN32
// settings.json may be a symbolic link into a folder of the user's own (dotfiles): a save
// replaces the file the link names and keeps the link; a file it could not read is kept as a
// real copy of that file's bytes, beside the link.
TEST(SaveSettings, ASymbolicLinkIsFollowedAndStays) {
    struct Case {
        const char* name;
        QByteArray contents; // of the file the link names; empty: there is none
        QString link;        // what the link holds, "%1" standing for the test's folder
        QString hop;         // a second link on the way, or empty
        bool kept;
    };
    const QByteArray broken = R"({"limit": 5, "bangla": false, "speech_key": "mine",})";
    const QByteArray sound = R"({"limit": 5, "speech_key": "mine", "bangla": false})";
    const Case cases[] = {
        {"broken, absolute link", broken, "%1/dotfiles/settings.json", "", true},
        {"broken, relative link", broken, "../dotfiles/settings.json", "", true},
        {"broken, through a second link", broken, "%1/hop.json", "dotfiles/settings.json", true},
        {"sound file", sound, "%1/dotfiles/settings.json", "", false},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        QDir(folder.path()).mkpath("dotfiles");
        QDir(folder.path()).mkpath("Settings");
        const QString target = folder.path("dotfiles/settings.json");
        const QString path = folder.path("Settings/settings.json");
        if (!c.contents.isEmpty()) {
            writeBytes(target, c.contents);
        }
        if (!c.hop.isEmpty()) {
            ASSERT_TRUE(QFile::link(c.hop, folder.path("hop.json"))) << c.name;
        }
        ASSERT_TRUE(QFile::link(QString(c.link).replace("%1", folder.path()), path)) << c.name;

        if (c.kept) {
            // What an earlier version kept: a link to the very file about to be replaced.
            ASSERT_TRUE(QFile::link(target, path + ".unreadable")) << c.name;
        }
        auto reading = readSettings(path);
        reading.record["limit"] = 7;
        const auto saved = saveSettings(path, reading.record, reading.problem);
        ASSERT_TRUE(saved.ok) << c.name << ": " << saved.error.toStdString();

        EXPECT_TRUE(QFileInfo(path).isSymLink()) << c.name;
        EXPECT_EQ(QFileInfo(path).canonicalFilePath(), QFileInfo(target).canonicalFilePath())
            << c.name;
        const QByteArray expected = c.contents == sound
                                        ? R"({"limit": 7, "speech_key": "mine", "bangla": false})"
                                        : R"({"limit": 7, "bangla": true})";
        EXPECT_EQ(readBytes(target), expected) << c.name;
        const QFileInfo kept(path + ".unreadable");
        EXPECT_EQ(kept.exists(), c.kept) << c.name;
        if (c.kept) {
            EXPECT_FALSE(kept.isSymLink()) << c.name;
            EXPECT_EQ(readBytes(kept.filePath()), broken) << c.name;
        }
        EXPECT_EQ(QDir(folder.path("dotfiles")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"settings.json"})
            << c.name;
    }
}
#endif

// What the writer writes, the reader reads back: a record whose file form would pass the
// reader's bound is refused and the old file stays, though its compact or UTF-8 form fitted.
TEST(WriteSettings, WhatIsWrittenReadsBackAndWhatWouldNotIsRefused) {
    constexpr auto kLimit = kMaxSettingsFileBytes;
    SettingsRecord empty = defaultSettingsRecord();
    empty["note"] = "";
    const auto base = static_cast<std::int64_t>(serializeSettings(empty).size());
    const std::string bengali = "\u09ac"; // in the file: six bytes for one character
    struct Case {
        const char* name;
        std::string note; // what "note" holds
        bool fits;
    };
    const auto ascii = [&](std::int64_t size) { return std::string(size - base, 'x'); };
    // In the file, six bytes for each character.
    const auto bangla = [&](std::int64_t size) {
        std::string note;
        for (std::int64_t k = 0; k < (size - base) / 6; ++k) {
            note += "\u09ac";
        }
        return SettingsRecord::parse('"' + note + '"').get<std::string>();
    };
    const Case cases[] = {
        {"ASCII, one byte under the bound", ascii(kLimit - 1), true},
        {"ASCII, at the bound", ascii(kLimit), true},
        {"ASCII, one byte over", ascii(kLimit + 1), false},
        {"Bengali, under the bound", bangla(kLimit - 6), true},
        {"Bengali, over the bound", bangla(kLimit + 6), false},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const QString path = folder.path("settings.json");
        const QByteArray old = R"({"limit": 5, "bangla": false})";
        writeBytes(path, old);
        SettingsRecord record = defaultSettingsRecord();
        record["note"] = c.note;
        const auto written = writeSettings(path, record);
        EXPECT_EQ(written.ok, c.fits) << c.name << ": " << written.error.toStdString();
        const auto reading = readSettings(path);
        EXPECT_TRUE(reading.ok()) << c.name << ": " << reading.detail;
        if (c.fits) {
            EXPECT_EQ(reading.record, record) << c.name;
        } else {
            EXPECT_TRUE(written.error.contains("bytes")) << c.name;
            EXPECT_EQ(readBytes(path), old) << c.name;
        }
    }

    // Every file the reader takes in can be written back, with the dialog's change: a file
    // whose written form (blanks after ":" and ",", six bytes for a Bengali letter of three,
    // numbers in full) would pass the bound is refused as too large when it is read, not at
    // every save.
    const QByteArray head = R"({"limit":null,"bangla":true,"note":")";
    const auto filled = [&](const QByteArray& character) {
        const auto count = (kLimit - 3 - head.size()) / character.size();
        return head + character.repeated(static_cast<int>(count)) + "\"}";
    };
    const QByteArray spaced = R"({"limit": null, "bangla": true, "note": ")";
    const auto writtenBase = static_cast<std::int64_t>(spaced.size()) + 2;
    // A file of raw UTF-8 Bengali letters whose written form is `written` bytes.
    const auto rawBengali = [&](std::int64_t written) {
        const std::int64_t letters = (written - writtenBase) / 6;
        const std::int64_t rest = written - writtenBase - 6 * letters;
        return spaced + QByteArray("\u09AC").repeated(static_cast<int>(letters)) +
               QByteArray(static_cast<int>(rest), 'x') + "\"}";
    };
    const auto escapedBengali = [&](std::int64_t size) {
        const std::int64_t letters = (size - writtenBase) / 6;
        return spaced + QByteArray("\\u09ac").repeated(static_cast<int>(letters)) +
               QByteArray(static_cast<int>(size - writtenBase - 6 * letters), 'x') + "\"}";
    };
    const auto numbers = [](int count) {
        return R"({"limit": null, "bangla": true, "n": [)" +
               QByteArray("1e14,").repeated(count - 1) + "1e14]}";
    };
    struct FileCase {
        const char* name;
        QByteArray file;
        bool readable;
    };
    const FileCase files[] = {
        {"compact ASCII just under the bound", filled("x"), false},
        {"raw Bengali just under the bound", filled("\u09AC"), false},
        {"raw Bengali, 600 KB", rawBengali(1200000), false},
        {"raw Bengali, written at the bound", rawBengali(kLimit), true},
        {"raw Bengali, written a letter past the bound", rawBengali(kLimit + 6), false},
        {"raw Bengali, written a byte past the bound", rawBengali(kLimit + 1), false},
        {"escaped Bengali at the bound", escapedBengali(kLimit), true},
        {"numbers written four times as long, under the bound", numbers(40000), true},
        {"numbers written four times as long, past the bound", numbers(60000), false},
    };
    for (const auto& c : files) {
        TempFolder folder;
        const QString path = folder.path("settings.json");
        ASSERT_LE(c.file.size(), kLimit) << c.name;
        writeBytes(path, c.file);
        auto reading = readSettings(path);
        EXPECT_EQ(reading.ok(), c.readable) << c.name << ": " << reading.detail;
        if (!reading.ok()) {
            EXPECT_EQ(reading.problem, SettingsProblem::TooLarge) << c.name;
            EXPECT_TRUE(mustKeepBeforeSaving(reading.problem)) << c.name;
            continue;
        }
        reading.record["limit"] = 7;
        reading.record["bangla"] = false;
        const auto saved = saveSettings(path, reading.record, reading.problem);
        ASSERT_TRUE(saved.ok) << c.name << ": " << saved.error.toStdString();
        const auto back = readSettings(path);
        EXPECT_TRUE(back.ok()) << c.name << ": " << back.detail;
        EXPECT_EQ(back.record, reading.record) << c.name;
    }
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

// Runs `check` in this (forked) process after giving up root's right to read any file, as
// nobody, so that permissions count; exits with 0 when it passes, printing why it did not
// otherwise.
[[noreturn]] void runWithoutRoot(std::string (*check)()) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        std::_Exit(2);
    }
    const std::string failed = check();
    std::fprintf(stderr, "%s\n", failed.c_str());
    std::_Exit(failed.empty() ? 0 : 1);
}

// A settings file whose permissions keep this user from reading it is told as such; a save
// moves it aside and writes a file the user can read, or, where the folder does not let it,
// says why and leaves the file as it was.
std::string permissionCases() {
    struct Case {
        const char* name;
        QFileDevice::Permissions file;
        bool folderWritable;
    };
    const Case cases[] = {
        {"mode 000", {}, true},
        {"write-only", QFileDevice::WriteOwner, true},
        {"mode 000 in a folder that may not change", {}, false},
    };
    const QByteArray mine = R"({"limit": 5, "bangla": false, "speech_key": "mine"})";
    std::string failed;
    const auto expect = [&](bool holds, const char* name, const std::string& what) {
        if (!holds) {
            failed += std::string(name) + ": " + what + "\n";
        }
    };
    for (const auto& c : cases) {
        QTemporaryDir dir(QDir::tempPath() + "/tarnivo-permissions-XXXXXX");
        const QString path = dir.filePath("settings.json");
        const QString kept = path + ".unreadable";
        {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(mine);
        }
        QFile::setPermissions(path, c.file);
        const auto folderMode = QFileInfo(dir.path()).permissions();
        if (!c.folderWritable) {
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        const auto reading = readSettings(path);
        expect(reading.problem == SettingsProblem::NotPermitted, c.name, "not told as such");
        const auto saved = saveSettings(path, defaultSettingsRecord(), reading.problem);
        expect(saved.ok == c.folderWritable, c.name, "saved: " + saved.error.toStdString());
        if (c.folderWritable) {
            expect(readSettings(path).ok(), c.name, "the new file does not read");
            expect(QFileInfo(kept).size() == mine.size(), c.name, "not kept");
            // Qt adds the "user" bits, the owner's as this user sees them.
            const auto user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
            expect((QFileInfo(kept).permissions() & ~user) == c.file, c.name,
                   "kept with other permissions");
        } else {
            expect(saved.error.contains("Permission denied"), c.name,
                   "why not: " + saved.error.toStdString());
            expect(QFileInfo(path).size() == mine.size(), c.name, "the file changed");
            expect(!QFileInfo::exists(kept), c.name, "a file kept");
        }
        QFile::setPermissions(dir.path(), folderMode);
    }
    return failed;
}

TEST(SaveSettingsDeathTest, AFileThatMayNotBeReadIsReplacedOrKeptSayingWhy) {
    EXPECT_EXIT(runWithoutRoot(permissionCases), ::testing::ExitedWithCode(0), "");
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
// A link is written through only to a regular file this user may read and write; to anything
// else the save is refused, says why, and makes, moves and keeps nothing, inside the settings
// folder or out of it.
TEST(SaveSettings, ALinkToAnythingButAFileOfTheUsersOwnIsNotWrittenThrough) {
    struct Case {
        const char* name;
        QString link; // "%1" standing for the test's folder
        const char* why;
    };
    const Case cases[] = {
        {"dangling, into folders that are not there", "%1/elsewhere/deeper/settings.json",
         "does not exist"},
        {"to a folder", "%1/elsewhere", "not a regular file"},
        {"to a named pipe", "%1/elsewhere/pipe", "not a regular file"},
        {"in a loop", "%1/Settings/settings.json", "loop"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        QDir(folder.path()).mkpath("Settings");
        if (QString(c.link).contains("elsewhere/pipe") || c.link == "%1/elsewhere") {
            QDir(folder.path()).mkpath("elsewhere");
        }
        if (QString(c.link).contains("pipe")) {
            ASSERT_EQ(::mkfifo(qPrintable(folder.path("elsewhere/pipe")), 0600), 0);
        }
        const QString path = folder.path("Settings/settings.json");
        ASSERT_TRUE(QFile::link(QString(c.link).replace("%1", folder.path()), path)) << c.name;
        const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);
        const auto reading = readSettings(path);
        const auto saved = saveSettings(path, defaultSettingsRecord(), reading.problem);
        EXPECT_FALSE(saved.ok) << c.name;
        EXPECT_TRUE(saved.error.contains(c.why)) << c.name << ": " << saved.error.toStdString();
        EXPECT_TRUE(QFileInfo(path).isSymLink()) << c.name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), before) << c.name;
        EXPECT_EQ(
            QDir(folder.path("Settings")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System),
            QStringList({".", "..", "settings.json"}))
            << c.name;
    }
}

// A link to a file of another folder that this user may not read: nothing is moved into the
// settings folder (the file stays where it is, as it was), and the save says why.
std::string linkToAnUnreadableFile() {
    QTemporaryDir dir(QDir::tempPath() + "/tarnivo-link-XXXXXX");
    QDir(dir.path()).mkpath("Settings");
    QDir(dir.path()).mkpath("elsewhere");
    const QString target = dir.filePath("elsewhere/private.json");
    const QByteArray theirs = R"({"limit": 5, "bangla": false,)";
    {
        QFile file(target);
        file.open(QIODevice::WriteOnly);
        file.write(theirs);
    }
    QFile::setPermissions(target, QFileDevice::WriteOwner);
    const QString path = dir.filePath("Settings/settings.json");
    QFile::link(target, path);
    std::string failed;
    const auto reading = readSettings(path);
    if (reading.problem != SettingsProblem::NotPermitted) {
        failed += "not told as not permitted\n";
    }
    const auto saved = saveSettings(path, defaultSettingsRecord(), reading.problem);
    if (saved.ok || !saved.error.contains("may not read and write")) {
        failed += "saved, or not saying why: " + saved.error.toStdString() + "\n";
    }
    if (!QFileInfo(path).isSymLink() || QFileInfo(target).size() != theirs.size()) {
        failed += "the link or its file changed\n";
    }
    if (QDir(dir.filePath("Settings")).entryList(QDir::Files | QDir::Hidden | QDir::System) !=
        QStringList{"settings.json"}) {
        failed += "something made in the settings folder\n";
    }
    return failed;
}

TEST(SaveSettingsDeathTest, ALinkToAFileTheUserMayNotReadIsNotFollowed) {
    EXPECT_EXIT(runWithoutRoot(linkToAnUnreadableFile), ::testing::ExitedWithCode(0), "");
}
#endif

} // namespace
} // namespace tarnivo
