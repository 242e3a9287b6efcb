// What the user has already been told about the settings file, so that a bad file is told once
// rather than at every reading. The main window keeps one on the GUI thread; each worker gets a
// copy and hands back what it read.
#pragma once

#include "settings/settings_record.h"

#include <optional>

namespace tarnivo {

class SettingsNoticeMemory {
public:
    // Whether a reading that found `found` (nullopt: all was well) is news to the user: a
    // problem other than the one told last. Remembers it either way: a good reading forgets,
    // so a later breakage is told again.
    bool isNew(const std::optional<SettingsProblem>& found) {
        const bool news = found.has_value() && found != told_;
        told_ = found;
        return news;
    }

    const std::optional<SettingsProblem>& told() const { return told_; }

private:
    std::optional<SettingsProblem> told_;
};

} // namespace tarnivo
