// Reading a file that must be a regular file, without ever waiting on what is not one: a named
// pipe, a device or a socket at the settings path would otherwise hold the reading thread (the
// window's, too) until something writes to it. The one platform-specific piece of the settings
// reader: regular_file_posix.cpp, regular_file_windows.cpp.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

namespace tarnivo {

struct RegularFileRead {
    enum class Outcome {
        Read,         // `bytes` holds the file's first bytes, up to the limit and one more
        Missing,      // nothing there
        NotPermitted, // there, but this user may not read it
        Folder,       // a folder
        NotRegular,   // a named pipe, a device, a socket: not opened for reading
        Failed,       // an I/O error
    };
    Outcome outcome = Outcome::Failed;
    QByteArray bytes;
    std::string detail; // the system's words, or what the thing there is
};

// At most `limit` + 1 bytes of the file at `path` (symbolic links followed): opened without
// blocking, checked to be a regular file on the open handle, then read.
RegularFileRead readRegularFile(const QString& path, std::int64_t limit);

} // namespace tarnivo
