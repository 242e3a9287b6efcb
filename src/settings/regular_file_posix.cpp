/*
 * Reads a regular file into memory up to a bound, and sorts whatever else stands at the path into
 * outcomes the caller can tell apart. The path is opened first and its kind is checked on the open
 * descriptor, so a pipe, device or folder is turned away before a byte is read. Descriptor closes
 * the file on every return.
 */
#include "settings/regular_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnivo {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a regular file";
}

// Closes the descriptor however the reading ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

RegularFileRead readRegularFile(const QString& path, std::int64_t limit) {
    using Outcome = RegularFileRead::Outcome;
    RegularFileRead read;
    // O_NONBLOCK: opening a named pipe for reading would wait for a writer; O_NOCTTY: a
    // terminal there must not become the process's own.
    const Descriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        // Copied at once, since the calls that follow may change errno before the outcome is
        // chosen from it.
        const int error = errno;
        read.detail = std::strerror(error);
        read.outcome = error == ENOENT   ? Outcome::Missing
                       : error == EACCES ? Outcome::NotPermitted
                                         : Outcome::Failed;
        return read;
    }
    struct stat info {};
    // Asks the descriptor, not the path, so the file checked is the one read even if the path is
    // replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) {
        read.detail = std::strerror(errno);
        return read;
    }
    if (S_ISDIR(info.st_mode)) {
        read.outcome = Outcome::Folder;
        read.detail = "it is a folder";
        return read;
    }
    if (!S_ISREG(info.st_mode)) {
        read.outcome = Outcome::NotRegular;
        read.detail = "not a settings file: it is " + kindOf(info.st_mode);
        return read;
    }
    // One byte past the limit tells a file that is too large from one that just fits: with a limit
    // of 1048576, a result of 1048577 bytes means too large.
    std::int64_t left = limit + 1;
    char chunk[1 << 16];
    while (left > 0) {
        const ssize_t got = ::read(fd.get(), chunk,
                                   static_cast<std::size_t>(std::min<std::int64_t>(
                                       static_cast<std::int64_t>(sizeof chunk), left)));
        // A signal came before any byte was read; `left` is unchanged, so the same read is tried
        // again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            read.detail = std::strerror(errno);
            // Drops the chunks already read, so a failed reading never hands back half a file.
            read.bytes.clear();
            return read;
        }
        if (got == 0) {
            break;
        }
        read.bytes.append(chunk, static_cast<int>(got));
        left -= got;
    }
    read.outcome = Outcome::Read;
    return read;
}

} // namespace tarnivo
