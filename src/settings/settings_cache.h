// The settings file read again only when it may have changed: a window that shows many results
// must not parse the file for each of them.
#pragma once

#include "settings/settings_record.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tarnivo {

class SettingsCache {
public:
    // The reading of the file at `path`, taken again when the path, or the file's size,
    // modification time, status change time or identity differ from those of the last reading,
    // or when the file could not be looked at. A save replaces the file, which always counts as
    // a change.
    const SettingsReading& read(const QString& path);

    // How often the file itself has been read, for those who check that it is not read in vain.
    std::size_t fileReadings() const { return fileReadings_; }

private:
    struct Stamp {
        std::int64_t size = 0;
        std::int64_t modified = 0; // nanoseconds
        std::int64_t changed = 0;  // nanoseconds
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    static std::optional<Stamp> stampOf(const QString& path);

    QString path_;
    std::optional<Stamp> stamp_;
    std::optional<SettingsReading> reading_;
    std::size_t fileReadings_ = 0;
};

} // namespace tarnivo
