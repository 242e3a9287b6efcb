/*
 * Turns the JSON record into typed settings and back, and merges a user's choice into newer
 * settings. The source object travels along in `members`, and recordOf() starts from it, which
 * keeps unknown members and their order.
 */
#include "settings/settings.h"

#include <utility>

namespace tarnivo {

namespace {

// Sets a text member only when it differs from what the kept members give; a text taken away
// takes the member with it.
void putText(SettingsRecord& record, const char* key, const std::optional<std::string>& text) {
    // An empty or non-text member also reads as nullopt, so with no text chosen a "speech_url" of
    // "" stays as it is.
    if (text == settingsText(record, key)) {
        return;
    }
    if (text) {
        record[key] = *text;
    } else {
        record.erase(key);
    }
}

} // namespace

Settings settingsFrom(const SettingsRecord& record) {
    Settings settings;
    settings.limit = settingsLimit(record);
    settings.bangla = settingsBangla(record);
    settings.speak = settingsSpeak(record);
    settings.speech_service = settingsText(record, "speech_service");
    settings.speech_url = settingsText(record, "speech_url");
    settings.speech_key = settingsText(record, "speech_key");
    settings.members = record.is_object() ? record : defaultSettingsRecord();
    return settings;
}

Settings changedOnto(const Settings& read, const Settings& chosen, Settings now) {
    const auto take = [](const auto& before, const auto& after, auto& into) {
        if (after != before) {
            into = after;
        }
    };
    // With a limit of 30 in `read` and 60 in `now`, choosing 30 keeps 60, while choosing 45 gives
    // 45. `members` is not merged: it stays that of `now`.
    take(read.limit, chosen.limit, now.limit);
    take(read.bangla, chosen.bangla, now.bangla);
    take(read.speak, chosen.speak, now.speak);
    take(read.speech_service, chosen.speech_service, now.speech_service);
    take(read.speech_url, chosen.speech_url, now.speech_url);
    take(read.speech_key, chosen.speech_key, now.speech_key);
    return now;
}

SettingsRecord recordOf(const Settings& settings) {
    SettingsRecord record =
        settings.members.is_object() ? settings.members : defaultSettingsRecord();
    if (settings.limit) {
        record["limit"] = *settings.limit;
    } else {
        // Written as null rather than erased, because readSettings() reports a missing "limit" as
        // a problem.
        record["limit"] = nullptr;
    }
    record["bangla"] = settings.bangla;
    // A missing "speak" reads as false, so false adds nothing and true adds the member.
    if (settings.speak != settingsSpeak(record)) {
        record["speak"] = settings.speak;
    }
    putText(record, "speech_service", settings.speech_service);
    putText(record, "speech_url", settings.speech_url);
    putText(record, "speech_key", settings.speech_key);
    return record;
}

} // namespace tarnivo
