#include "settings/settings_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

// The file that `path` names: symbolic links followed to the end, even a dangling one, so that
// a save replaces the user's file wherever the link points and leaves the link in place.
QString fileBehindLinks(const QString& path) {
    QFileInfo info(path);
    // As many hops as the system itself follows before it gives up on a loop.
    for (int hops = 0; hops < 40 && info.isSymLink(); ++hops) {
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

// Why a file could not be kept as `kept`, in the system's words.
SettingsWriteResult notKept(const QString& path, const QString& kept, const QString& why) {
    return {false, QStringLiteral("%1 could not be kept as %2: %3").arg(path, kept, why)};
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
        return {false, QStringLiteral("the settings would take %1 bytes, more than the %2 that a "
                                      "settings file may hold")
                           .arg(bytes.size())
                           .arg(kMaxSettingsFileBytes)};
    }
    const QString target = fileBehindLinks(path);
    // The folder may have been removed since start-up; a failure shows when the file is opened.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QSaveFile writes a temporary file beside `target`; leaving without commit() removes it, so
    // every early return below leaves the old file (or no file at all) as it was.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        return {false, file.errorString()};
    }
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        return {false, file.errorString()};
    }
    // A small write only fills Qt's buffer: a full disk shows up when it is flushed. commit()
    // would flush it as well but rename all the same when that fails, so flush here first.
    if (!file.flush()) {
        return {false, file.errorString()};
    }
    // A key of the user's own is a secret: the file that holds one is for its owner alone.
    if (record.is_object() && record.contains("speech_key") &&
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return {false, file.errorString()};
    }
    // Some file systems report a full disk only when the data reaches it; commit() ignores a
    // failed sync, so sync here, before the rename.
    if (syncToDisk(file.handle()) != 0) {
        return {false, qt_error_string(errno)};
    }
    // commit() renames the temporary file over the old one; on failure the old file stays as it
    // was and the temporary file is removed.
    if (!file.commit()) {
        return {false, file.errorString()};
    }
    return {true, {}};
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
    const QString target = fileBehindLinks(path);
    const QFileInfo file(target);
    if (!mustKeepBeforeSaving(problem) || !file.exists() || file.isDir()) {
        return writeSettings(path, record);
    }
    const QString kept = path + QLatin1String(kUnreadableSettingsSuffix);
    // An older one goes, a link included (as earlier versions kept a linked settings.json).
    if (const QFileInfo older(kept);
        (older.isFile() || older.isSymLink()) && !QFile::remove(kept)) {
        return {false, QStringLiteral("%1 could not be replaced").arg(kept)};
    }
    // A copy, never a link: the write below replaces the file it would link to.
    QFile original(target);
    if (original.copy(kept)) {
        return writeSettings(path, record);
    }
    if (file.isReadable()) {
        return notKept(target, kept, original.errorString());
    }
    // Not even readable: moved aside whole, so the new file is not given its permissions.
    QFile moving(target);
    if (!moving.rename(kept)) {
        return notKept(target, kept, moving.errorString());
    }
    const SettingsWriteResult written = writeSettings(path, record);
    if (!written.ok) {
        QFile::rename(kept, target);
    }
    return written;
}

} // namespace tarnivo
