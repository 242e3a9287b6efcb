// The settings as a value: what the program uses of the settings file, each member typed, and
// the one place that reads and writes the file in that form. A request, the main window and the
// settings dialog each take a snapshot; a saved change shows in the next one.
#pragma once

#include "settings/settings_record.h"
#include "settings/settings_writer.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tarnivo {

struct Settings {
    std::optional<std::int64_t> limit; // the phrase time limit in seconds; nullopt: none
    bool bangla = true;                // results in Bengali digits
    bool speak = false;                // results read aloud
    // Which recognition service ("web", "cloud" or "openai"), its address and key; nullopt:
    // the web service, and the chosen service's defaults.
    std::optional<std::string> speech_service;
    std::optional<std::string> speech_url;
    std::optional<std::string> speech_key;

    // The object the values were read from, unknown members and their order included, so that a
    // write puts every member back in its place. Not to be read for the values above.
    SettingsRecord members = defaultSettingsRecord();
};

// The typed values of a record, each falling back to its default when missing or bad.
Settings settingsFrom(const SettingsRecord& record);

// The record a write puts in the file: the kept members, with "limit" and "bangla" set in
// place (added at the end when missing) and every further typed member set only where it
// differs from what the kept members give, so that a member the user never changed is never
// written: the default file stays {"limit": null, "bangla": true}.
SettingsRecord recordOf(const Settings& settings);

// What a save writes when the file may have changed since `read` was taken from it: `now`, what
// the file holds at the save, with each typed member that `chosen` changes against `read` set
// as `chosen` has it. Another window's change to any other member is kept.
Settings changedOnto(const Settings& read, const Settings& chosen, Settings now);

// The snapshot a reading gives: the defaults where the file could not be read.
inline Settings settingsOf(const SettingsReading& reading) {
    return settingsFrom(reading.record);
}

// The settings file at one path: the readers and the writer of the program go through this.
class SettingsFile {
public:
    explicit SettingsFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }

    // readSettings(); settingsOf() gives its snapshot.
    SettingsReading read() const { return readSettings(path_); }

    // saveSettings() of recordOf(settings), `problem` being what the reading that gave the
    // settings found.
    SettingsWriteResult save(const Settings& settings,
                             const std::optional<SettingsProblem>& problem) const {
        return saveSettings(path_, recordOf(settings), problem);
    }

private:
    QString path_;
};

} // namespace tarnivo
