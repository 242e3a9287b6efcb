// The settings file's byte form and the writer that replaces the file in one step.
#pragma once

#include "settings/settings_record.h"

#include <QString>

#include <string>

namespace tarnivo {

// The record as the file holds it: ASCII only, members in record order, ": " after a key and
// ", " between members, no other white space and no final line break; every non-ASCII character
// as \uXXXX in lower-case hex (two escapes, a surrogate pair, beyond U+FFFF). The default record
// gives exactly {"limit": null, "bangla": true}.
std::string serializeSettings(const SettingsRecord& record);

struct SettingsWriteResult {
    bool ok = false;
    QString error; // why the file could not be written, in the system's words; empty when ok
};

// Writes the record to a temporary file beside `path` and renames it into place, so a crash or
// a full disk leaves the old file whole. A missing folder is created first.
SettingsWriteResult writeSettings(const QString& path, const SettingsRecord& record);

// What a file that could not be read becomes before a save replaces it: the same name with
// this ending, beside it.
inline constexpr char kUnreadableSettingsSuffix[] = ".unreadable";

// Whether a save after a reading that found `problem` would replace something the reader could
// not take in (a file that is unreadable, too large, not JSON, too deep, or not an object), so
// that the file has to be kept first.
bool mustKeepBeforeSaving(const std::optional<SettingsProblem>& problem);

// Keeps the file at `path` as path + kUnreadableSettingsSuffix, replacing an older one, without
// reading it (a hard link where the system has them, a copy otherwise). Nothing to keep (no
// file, or a folder) is success; a failure says why, and the caller must not save then.
SettingsWriteResult keepUnreadableSettings(const QString& path);

} // namespace tarnivo
