#include "settings/settings_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdint>
#include <string_view>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace tarnivo {

namespace {

void appendEscape(std::string& out, std::uint32_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    out += kHex[(unit >> 12) & 0xF];
    out += kHex[(unit >> 8) & 0xF];
    out += kHex[(unit >> 4) & 0xF];
    out += kHex[unit & 0xF];
}

// Decodes one UTF-8 sequence starting at text[i]; the parser only lets valid UTF-8 into a
// record, but a record built in code might hold anything, so a bad byte becomes U+FFFD.
std::uint32_t decodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t cp = 0;
    std::uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07u;
        least = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += length;
    return cp;
}

void appendString(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::uint32_t cp = decodeUtf8(text, i);
            if (cp > 0xFFFF) {
                const std::uint32_t v = cp - 0x10000;
                appendEscape(out, 0xD800 + (v >> 10));
                appendEscape(out, 0xDC00 + (v & 0x3FF));
            } else {
                appendEscape(out, cp);
            }
            continue;
        }
        ++i;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            // Other control characters, and DEL, escaped so the file stays printable ASCII.
            if (c < 0x20 || c == 0x7F) {
                appendEscape(out, c);
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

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
            appendString(out, key);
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
    case SettingsRecord::value_t::string:
        appendString(out, value.get_ref<const std::string&>());
        break;
    default:
        // null, true, false and numbers: the library's form is already the file's (whole
        // numbers in plain decimal, doubles in their shortest round-trip text such as 1.0).
        out += value.dump();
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
    // The folder may have been removed since start-up; a failure shows when the file is opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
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

bool mustKeepBeforeSaving(const std::optional<SettingsProblem>& problem) {
    if (!problem) {
        return false;
    }
    switch (*problem) {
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

SettingsWriteResult keepUnreadableSettings(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists() || file.isDir()) {
        return {true, {}};
    }
    const QString kept = path + QLatin1String(kUnreadableSettingsSuffix);
    if (QFileInfo(kept).isFile() && !QFile::remove(kept)) {
        return {false, QStringLiteral("%1 could not be replaced").arg(kept)};
    }
#ifndef Q_OS_WIN
    // A link keeps the very file, even one the user may not read.
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) == 0) {
        return {true, {}};
    }
    const QString linkError = qt_error_string(errno);
#else
    const QString linkError;
#endif
    QFile original(path);
    if (original.copy(kept)) {
        return {true, {}};
    }
    return {false, QStringLiteral("%1 could not be kept as %2: %3")
                       .arg(path, kept, linkError.isEmpty() ? original.errorString() : linkError)};
}

} // namespace tarnivo
