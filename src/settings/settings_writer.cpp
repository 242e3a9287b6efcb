#include "settings/settings_writer.h"

#include <QSaveFile>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {false, file.errorString()};
    }
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    // commit() flushes the temporary file and renames it over the old one; on failure the old
    // file stays as it was and the temporary file is removed.
    if (!file.commit()) {
        return {false, file.errorString()};
    }
    return {true, {}};
}

} // namespace tarnivo
