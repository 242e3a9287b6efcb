/*
 * Keeps the last reading of one settings file and compares file stamps to decide whether it still
 * holds. It remembers one path at a time, so switching between two paths reads the file at each
 * switch.
 */
#include "settings/settings_cache.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace tarnivo {

std::optional<SettingsCache::Stamp> SettingsCache::stampOf(const QString& path) {
#ifndef Q_OS_WIN
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return std::nullopt;
    }
    const auto nanoseconds = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    return Stamp{static_cast<std::int64_t>(info.st_size), nanoseconds(info.st_mtim),
                 nanoseconds(info.st_ctim), static_cast<std::uint64_t>(info.st_dev),
                 static_cast<std::uint64_t>(info.st_ino)};
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        return std::nullopt;
    }
    // Device and inode stay 0 here, so size and times alone show a change.
    return Stamp{info.size(), info.lastModified().toMSecsSinceEpoch() * 1'000'000,
                 info.metadataChangeTime().toMSecsSinceEpoch() * 1'000'000, 0, 0};
#endif
}

const SettingsReading& SettingsCache::read(const QString& path) {
    const auto stamp = stampOf(path);
    // A file without a stamp, such as a missing one, is read again at each call.
    if (!reading_ || path != path_ || !stamp || stamp != stamp_) {
        path_ = path;
        reading_ = readSettings(path);
        ++fileReadings_;
        // A file changed while it was read is read again next time.
        const auto after = stampOf(path);
        stamp_ = after == stamp ? stamp : std::nullopt;
    }
    // The reference points into the cache, and a later read() can replace what it shows.
    return *reading_;
}

} // namespace tarnivo
