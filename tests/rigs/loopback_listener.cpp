#include "rigs/loopback_listener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarnivo::testing {

namespace {

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int boundPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

} // namespace

LoopbackListener::LoopbackListener(int backlog) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(0);
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(fd_, backlog) == 0) {
        port_ = boundPort(fd_);
    }
}

LoopbackListener::~LoopbackListener() {
    for (const int fd : fillers_) {
        ::close(fd);
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool LoopbackListener::acceptClosedSilentConnection() {
    // Blocks until a client has connected; the read below then blocks until that client sends or
    // closes.
    const int connection = ::accept(fd_, nullptr, nullptr);
    if (connection < 0) {
        return false;
    }
    char byte = 0;
    ssize_t got = 0;
    do {
        got = ::recv(connection, &byte, 1, 0);
    } while (got < 0 && errno == EINTR);
    ::close(connection);
    // Zero is an orderly close with nothing sent; 1 means a byte came, and -1 an error such as a
    // reset.
    return got == 0;
}

bool LoopbackListener::fillQueue() {
    const sockaddr_in address = loopback(port_);
    // Connections complete at once while the queue has room; the first one that does not
    // complete shows that it is full.
    for (int i = 0; i < 64; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) {
            return false;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        // Stored before connecting, so the destructor closes it whichever way this function
        // returns.
        fillers_.push_back(fd);
        const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        // A non-blocking connect normally reports EINPROGRESS while the handshake runs; other
        // errors end the attempt.
        if (rc != 0 && errno != EINPROGRESS) {
            return false;
        }
        pollfd waiting{fd, POLLOUT, 0};
        // No event within 200 ms means the handshake is still unanswered.
        if (::poll(&waiting, 1, 200) == 0) {
            return true;
        }
    }
    return false;
}

// Binds without listening, notes the port and closes the socket; 0 means none could be bound.
int closedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(0);
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        port = boundPort(fd);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return port;
}

SilentNameServer::SilentNameServer() {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in address = loopback(0);
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        port_ = boundPort(fd_);
    }
}

SilentNameServer::~SilentNameServer() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool SilentNameServer::receivedQuery() const {
    char query[512];
    // MSG_PEEK leaves the datagram queued, so later calls still see it; MSG_DONTWAIT returns at
    // once when none waits.
    return ::recv(fd_, query, sizeof query, MSG_DONTWAIT | MSG_PEEK) > 0;
}

} // namespace tarnivo::testing
