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
    QString kept;  // where the file the reader could not take in was kept; empty for none
};

// Writes the record to a temporary file beside the file `path` names and renames it into place,
// so a crash or a full disk leaves the old file whole. A symbolic link at `path` is followed
// only to a regular file this user may read and write: that file is replaced and the link
// stays; a link to anything else is refused with the reason, and nothing is made or moved. A
// named pipe, a device or a socket at `path` is replaced, never opened. A missing settings
// folder is created first. A file that holds "speech_key" is for its owner alone (0600) from
// its first byte on. A record whose form would pass kMaxSettingsFileBytes is refused and nothing
// is written: the reader would not take it back.
SettingsWriteResult writeSettings(const QString& path, const SettingsRecord& record);

// What a file that could not be read becomes before a save replaces it: the same name with
// this ending, beside it.
inline constexpr char kUnreadableSettingsSuffix[] = ".unreadable";
// An older kept file stays: the next one is path.unreadable.1, then .2, up to this number.
inline constexpr int kMaxKeptUnreadable = 99;

// Whether a save after a reading that found `problem` would replace something the reader could
// not take in (a file that is unreadable, too large, not JSON, too deep, or not an object), so
// that the file has to be kept first.
bool mustKeepBeforeSaving(const std::optional<SettingsProblem>& problem);

// The settings dialog's save: writes the record to `path` as writeSettings does, first keeping
// the regular file there as path + kUnreadableSettingsSuffix (or, when that is taken, the first
// free path.unreadable.N: an older one is never replaced) when the reading that gave the record
// found `problem` and mustKeepBeforeSaving says so. The kept file is a copy of the bytes of the
// file `path` names, a symbolic link followed, made for its owner alone; a file this user may
// not read is moved there instead, and moved back when the write then fails, so that the new
// file is written with permissions of its own. A failure says why; nothing is lost either way.
SettingsWriteResult saveSettings(const QString& path, const SettingsRecord& record,
                                 const std::optional<SettingsProblem>& problem);

} // namespace tarnivo
