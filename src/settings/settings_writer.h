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
// a full disk leaves the old file whole. The folder must exist.
SettingsWriteResult writeSettings(const QString& path, const SettingsRecord& record);

} // namespace tarnivo
