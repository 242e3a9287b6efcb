// The settings record and its readers. There is no settings object in memory: every user reads
// the file when it needs a value, so a saved change takes effect at the next reading.
#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tarnivo {

// A JSON object with "limit" (null or whole seconds) and "bangla" (true or false), and any other
// members a user put there; ordered_json keeps the members in file order so a write puts each
// one back in its place.
using SettingsRecord = nlohmann::ordered_json;

// The largest settings file the reader takes in, and so the largest the writer writes: a
// settings file is a few dozen bytes; the bound only keeps a wrong file from costing much.
inline constexpr std::int64_t kMaxSettingsFileBytes = 1 << 20;
inline constexpr std::int64_t kMebibyte = 1 << 20;
static_assert(kMaxSettingsFileBytes % kMebibyte == 0, "texts name the bound in whole MiB");

// How deeply a settings file may nest: it keeps a wrong file from costing much stack (the
// writer walks the record recursively).
inline constexpr std::size_t kMaxSettingsDepth = 256;

// {"limit": null, "bangla": true}
SettingsRecord defaultSettingsRecord();

// What can be wrong with the settings file, in the order the reader finds it.
enum class SettingsProblem {
    Missing,      // nothing at the path
    NotPermitted, // there, but its permissions forbid this user to read it
    Unreadable,   // there, but not readable: a folder, an I/O error
    TooLarge,     // larger than any settings file needs to be (1 MiB); not parsed
    NotJson,      // not one whole JSON text
    TooDeep,      // a JSON text, but nested deeper than the reader goes (256 levels)
    NotObject,    // JSON, but not an object
    MissingKey,   // an object without "limit" or without "bangla"
    BadLimit,     // "limit" is neither null nor a whole number of seconds from 1 up
};

struct SettingsReading {
    // The object read from the file, unknown members included; the default record when no
    // object could be read. Read values through settingsLimit() and settingsBangla(), which
    // fall back to the defaults for a missing or bad value.
    SettingsRecord record = defaultSettingsRecord();
    std::optional<SettingsProblem> problem; // the first thing found wrong; none when all is well
    std::string detail; // technical detail for the problem (the parser's or system's words)

    bool ok() const { return !problem.has_value(); }
};

// Opens, parses and closes the file. Any valid JSON text is accepted; where a key occurs twice,
// the last occurrence counts, in the place of the first. Takes time linear in the file's size.
// Never throws.
SettingsReading readSettings(const QString& path);

// The phrase time limit in seconds; nullopt for no limit, which is also the fallback for a
// missing or bad "limit".
std::optional<std::int64_t> settingsLimit(const SettingsRecord& record);

// Whether results show Bengali digits: "bangla" as a truth value (false, null, 0, "", [] and {}
// are false, everything else true); true when it is missing.
bool settingsBangla(const SettingsRecord& record);

// Whether results are read aloud: "speak" is a further member, written only once the user has
// changed it; only the boolean true turns it on (missing, false or any other value: off).
bool settingsSpeak(const SettingsRecord& record);

// A text member such as "speech_key" or "speech_url"; nullopt when it is missing, not a text or
// empty. The file need not have them: the recognition service's defaults apply then.
std::optional<std::string> settingsText(const SettingsRecord& record, const char* key);

// JSON truthiness: false, null, a zero number and an empty text, array or object are false.
bool isTruthy(const nlohmann::ordered_json& value);

} // namespace tarnivo
