#include "settings/settings_writer.h"

#include <QSaveFile>

#include <cerrno>
#include <cstdint>
#include <string_view>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace tarnivo {

namespace {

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

} // namespace

std::string serializeSettings(const SettingsRecord& record) {
    std::string out;
    appendValue(out, record);
    return out;
}

SettingsWriteResult writeSettings(const QString& path, const SettingsRecord& record) {
    const std::string bytes = serializeSettings(record);
    // QSaveFile writes a temporary file beside `path`; leaving without commit() removes it, so
    // every early return below leaves the old file (or no file at all) as it was.
    QSaveFile file(path);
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
#ifndef Q_OS_WIN
    // Some file systems report a full disk only when the data reaches it; commit() ignores a
    // failed sync, so sync here, before the rename.
    if (::fsync(file.handle()) != 0) {
        return {false, qt_error_string(errno)};
    }
#endif
    // commit() renames the temporary file over the old one; on failure the old file stays as it
    // was and the temporary file is removed.
    if (!file.commit()) {
        return {false, file.errorString()};
    }
    return {true, {}};
}

} // namespace tarnivo
