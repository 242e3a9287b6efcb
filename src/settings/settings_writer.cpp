#include "settings/settings_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdint>
#include <string_view>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tarnivo {

namespace {

// fsync; on Windows _commit, which flushes the file's handle (Qt gives a C descriptor there too).
int syncToDisk(int fd) {
#ifdef Q_OS_WIN
    return ::_commit(fd);
#else
    return ::fsync(fd);
#endif
}

// One scalar (a key, a text, a number, true, false, null) in the file's form: the library's
// own, with every non-ASCII character escaped and broken UTF-8 (possible only in a record built
// in code, the parser refuses it) turned into U+FFFD.
void appendScalar(std::string& out, const SettingsRecord& value) {
    out += value.dump(-1, ' ', true, SettingsRecord::error_handler_t::replace);
}

// The library writes either no blank after ":" and "," or line breaks with indentation; the file
// has ": " and ", " and nothing else, so objects and arrays are walked here.
void appendValue(std::string& out, const SettingsRecord& value) {
    switch (value.type()) {
    case SettingsRecord::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) {
                out += ", ";
            }
            first = false;
            appendScalar(out, SettingsRecord(key));
            out += ": ";
            appendValue(out, member);
        }
        out += '}';
        break;
    }
    case SettingsRecord::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) {
                out += ", ";
            }
            first = false;
            appendValue(out, element);
        }
        out += ']';
        break;
    }
    default:
        appendScalar(out, value);
    }
}

// Where a save writes: `path` itself, or the file its symbolic links lead to when that is a
// regular file this user may read and write (a settings file kept with the user's dotfiles).
// A link to anything else (nothing, a folder, a device, a file of another user) is refused with
// the reason: a save must not make or move anything outside the settings folder.
struct WriteTarget {
    QString file;
    QString refusal; // empty: write to `file`
};

WriteTarget writeTarget(const QString& path) {
    QFileInfo info(path);
    if (!info.isSymLink()) {
        return {path, {}};
    }
    // As many hops as the system itself follows before it gives up on a loop.
    for (int hops = 0; hops < 40 && info.isSymLink(); ++hops) {
        info.setFile(info.symLinkTarget());
    }
    const QString target = info.filePath();
    const auto refused = [&](const char* why) {
        return WriteTarget{{},
                           QStringLiteral("%1 is a link to %2, %3; the settings were not saved")
                               .arg(path, target, QLatin1String(why))};
    };
    if (info.isSymLink()) {
        return refused("which leads round in a loop of links");
    }
    if (!info.exists()) {
        return refused("which does not exist");
    }
    if (!info.isFile()) {
        return refused("which is not a regular file");
    }
    if (!info.isReadable() || !info.isWritable()) {
        return refused("which this user may not read and write");
    }
    return {target, {}};
}

// Why a file could not be kept as `kept`, in the system's words.
SettingsWriteResult notKept(const QString& path, const QString& kept, const QString& why) {
    return {false, QStringLiteral("%1 could not be kept as %2: %3").arg(path, kept, why), {}};
}

// The first of path.unreadable, path.unreadable.1, path.unreadable.2, ... with nothing there:
// an older kept file is never replaced. Empty when all of them are taken.
QString freeKeptName(const QString& path) {
    const QString first = path + QLatin1String(kUnreadableSettingsSuffix);
    for (int number = 0; number <= kMaxKeptUnreadable; ++number) {
        const QString name =
            number == 0 ? first : first + QLatin1Char('.') + QString::number(number);
        const QFileInfo there(name);
        if (!there.exists() && !there.isSymLink()) {
            return name;
        }
    }
    return {};
}

// A copy of the regular file `from` as the new file `to`, for its owner alone (it may hold a
// key): written to a temporary file, made only for the owner, and renamed to `to` only while
// nothing is there. Empty when all went well, else why not.
QString copyPrivately(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return source.errorString();
    }
    QTemporaryFile copy(to + QStringLiteral(".XXXXXX"));
    if (!copy.open()) {
        return copy.errorString();
    }
    // QTemporaryFile makes the file for its owner alone already; said here, as it matters.
    if (!copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return copy.errorString();
    }
    char chunk[1 << 16];
    for (;;) {
        const qint64 got = source.read(chunk, sizeof chunk);
        if (got < 0) {
            return source.errorString();
        }
        if (got == 0) {
            break;
        }
        if (copy.write(chunk, got) != got) {
            return copy.errorString();
        }
    }
    if (!copy.flush()) {
        return copy.errorString();
    }
    // QTemporaryFile::rename does not replace a file that appeared meanwhile.
    if (!copy.rename(to)) {
        return copy.errorString();
    }
    copy.setAutoRemove(false);
    return {};
}

} // namespace

std::string serializeSettings(const SettingsRecord& record) {
    std::string out;
    appendValue(out, record);
    return out;
}

SettingsWriteResult writeSettings(const QString& path, const SettingsRecord& record) {
    const std::string bytes = serializeSettings(record);
    if (static_cast<std::int64_t>(bytes.size()) > kMaxSettingsFileBytes) {
        return {false,
                QStringLiteral("the settings would take %1 bytes, more than the %2 that a "
                               "settings file may hold")
                    .arg(bytes.size())
                    .arg(kMaxSettingsFileBytes),
                {}};
    }
    const WriteTarget target = writeTarget(path);
    if (!target.refusal.isEmpty()) {
        return {false, target.refusal, {}};
    }
    // A named pipe, a device or a socket where the file should be holds no settings and is
    // never opened: the new file takes its place.
    if (const QFileInfo there(target.file);
        there.exists() && !there.isFile() && !there.isDir() && !QFile::remove(target.file)) {
        return {
            false,
            QStringLiteral("%1 is not a settings file and could not be replaced").arg(target.file),
            {}};
    }
    // The folder may have been removed since start-up; a failure shows when the file is opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes a temporary file beside the file; leaving without commit() removes it, so
    // every early return below leaves the old file (or no file at all) as it was.
    QSaveFile file(target.file);
    if (!file.open(QIODevice::WriteOnly)) {
        return {false, file.errorString(), {}};
    }
    // A key of the user's own is a secret: the file that holds one is for its owner alone,
    // from before the first byte is written.
    if (record.is_object() && record.contains("speech_key") &&
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return {false, file.errorString(), {}};
    }
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        return {false, file.errorString(), {}};
    }
    // A small write only fills Qt's buffer: a full disk shows up when it is flushed. commit()
    // would flush it as well but rename all the same when that fails, so flush here first.
    if (!file.flush()) {
        return {false, file.errorString(), {}};
    }
    // Some file systems report a full disk only when the data reaches it; commit() ignores a
    // failed sync, so sync here, before the rename.
    if (syncToDisk(file.handle()) != 0) {
        return {false, qt_error_string(errno), {}};
    }
    // commit() renames the temporary file over the old one; on failure the old file stays as it
    // was and the temporary file is removed.
    if (!file.commit()) {
        return {false, file.errorString(), {}};
    }
    return {true, {}, {}};
}

bool mustKeepBeforeSaving(const std::optional<SettingsProblem>& problem) {
    if (!problem) {
        return false;
    }
    switch (*problem) {
    case SettingsProblem::NotPermitted:
    case SettingsProblem::Unreadable:
    case SettingsProblem::TooLarge:
    case SettingsProblem::NotJson:
    case SettingsProblem::TooDeep:
    case SettingsProblem::NotObject:
        return true;
    case SettingsProblem::Missing:
    case SettingsProblem::MissingKey: // the members read are all written back
    case SettingsProblem::BadLimit:
        return false;
    }
    return true;
}

SettingsWriteResult saveSettings(const QString& path, const SettingsRecord& record,
                                 const std::optional<SettingsProblem>& problem) {
    const WriteTarget target = writeTarget(path);
    if (!target.refusal.isEmpty()) {
        return {false, target.refusal, {}};
    }
    const QFileInfo file(target.file);
    // Nothing there, a folder, or a named pipe, a device, a socket: nothing to keep.
    if (!mustKeepBeforeSaving(problem) || !file.isFile()) {
        return writeSettings(path, record);
    }
    // What an earlier version kept was a link, to the very file about to be replaced: it kept
    // nothing, and goes.
    const QString first = path + QLatin1String(kUnreadableSettingsSuffix);
    if (QFileInfo(first).isSymLink() && !QFile::remove(first)) {
        return {false, QStringLiteral("%1 could not be replaced").arg(first), {}};
    }
    const QString kept = freeKeptName(path);
    if (kept.isEmpty()) {
        return notKept(target.file, first,
                       QStringLiteral("%1 older copies are there already; remove some")
                           .arg(kMaxKeptUnreadable + 1));
    }
    if (file.isReadable()) {
        // A copy, never a link: the write below replaces the file it would link to.
        if (const QString why = copyPrivately(target.file, kept); !why.isEmpty()) {
            return notKept(target.file, kept, why);
        }
        SettingsWriteResult written = writeSettings(path, record);
        written.kept = kept;
        return written;
    }
    // Not even readable (never through a link: that is refused above): moved aside whole,
    // within the settings folder, so the new file is not given its permissions.
    QFile moving(target.file);
    if (!moving.rename(kept)) {
        return notKept(target.file, kept, moving.errorString());
    }
    SettingsWriteResult written = writeSettings(path, record);
    if (!written.ok) {
        QFile::rename(kept, target.file);
    } else {
        written.kept = kept;
    }
    return written;
}

} // namespace tarnivo
