/*
 * Probes the session bus over a non-blocking socket of its own, so that a silent bus can be given
 * up on in time. sessionBusAnswers() takes the socket's name out of the address, connects, sends
 * the opening of the authentication and waits for bytes to come back, all against one deadline. An
 * address it cannot probe gives true; false means that connecting, sending or waiting for the
 * answer failed.
 */
#include "settings/session_bus.h"

#include <QByteArray>
#include <QtGlobal>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace tarnivo {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

namespace {

// A D-Bus address value with its %XX escapes undone.
std::string unescaped(std::string_view value) {
    return QByteArray::fromPercentEncoding(QByteArray(value.data(), static_cast<int>(value.size())))
        .toStdString();
}

// Milliseconds left until `end`, for poll().
int msLeft(std::chrono::steady_clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    // Never negative, because poll() takes a negative timeout as no time limit. Once the deadline
    // has passed, 0 makes it look once and return.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

bool sessionBusAnswers(std::chrono::milliseconds timeout) {
    const char* variable = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (variable == nullptr || *variable == '\0') {
        return true;
    }
    std::string_view address(variable);
    address = address.substr(0, address.find(';'));
    if (address.substr(0, 5) != "unix:") {
        return true;
    }
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::string path;
    bool abstract = false;
    // Walks the comma-separated pairs: "path=/tmp/bus,guid=ab" sets path to /tmp/bus, then passes
    // over the guid. The last pair leaves rest empty, which ends the loop.
    for (std::string_view rest = address.substr(5); !rest.empty();) {
        const std::string_view pair = rest.substr(0, rest.find(','));
        rest = pair.size() < rest.size() ? rest.substr(pair.size() + 1) : std::string_view();
        if (pair.substr(0, 5) == "path=") {
            path = unescaped(pair.substr(5));
        } else if (pair.substr(0, 9) == "abstract=") {
            path = unescaped(pair.substr(9));
            abstract = true;
        }
    }
    // An abstract name starts after a leading NUL, which takes one byte of sun_path.
    const std::size_t room = sizeof(where.sun_path) - (abstract ? 1 : 0);
    if (path.empty() || path.size() >= room) {
        return true;
    }
    std::memcpy(where.sun_path + (abstract ? 1 : 0), path.data(), path.size());
    // Counts only the bytes in use: in an abstract name trailing zeros would be part of the name
    // and point to another socket.
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));

    const auto end = std::chrono::steady_clock::now() + timeout;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return true;
    }
    bool answers = false;
    // NOLINTNEXTLINE: the C interface
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&where), length) == 0 ||
        errno == EINPROGRESS) {
        pollfd writable{fd, POLLOUT, 0};
        if (::poll(&writable, 1, msLeft(end)) == 1 && (writable.revents & POLLOUT) != 0) {
            // The first line of D-Bus's authentication: a NUL byte, then AUTH EXTERNAL with
            // this user's id in hex. Any answer at all will do.
            const std::string hello = std::string("\0AUTH EXTERNAL ", 15) +
                                      QByteArray::number(::getuid()).toHex().toStdString() + "\r\n";
            // The user id goes out as the hex of its decimal digits, so 1000 becomes 31303030.
            // MSG_NOSIGNAL makes a closed peer an error here rather than a SIGPIPE that could end
            // the process.
            if (::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) ==
                static_cast<ssize_t>(hello.size())) {
                pollfd readable{fd, POLLIN, 0};
                char answer[64];
                // A peer that hangs up also makes the socket readable, but recv() then gives 0,
                // which is no answer.
                answers = ::poll(&readable, 1, msLeft(end)) == 1 &&
                          ::recv(fd, answer, sizeof answer, 0) > 0;
            }
        }
    }
    ::close(fd);
    return answers;
}

#else

bool sessionBusAnswers(std::chrono::milliseconds) {
    return true;
}

#endif

} // namespace tarnivo
