/*
 * Makes one non-blocking connection attempt and turns its ending into a TcpAttempt. The two
 * platform blocks define the same small helpers, so connectTcp() is written once for both. It
 * starts the connect, waits for the socket to become writable, then asks the socket how the
 * attempt ended. System errors go through failedWith(), which picks the outcome and its wording; a
 * wait that runs out is answered directly.
 */
#include "pipeline/tcp_connect.h"

#include "pipeline/socket_address.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#ifdef _WIN32
using Socket = SOCKET;
#else
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
using Socket = int;
#endif

namespace tarnivo {

namespace {

#ifdef _WIN32
// Lets the error table be written once: ECONNREFUSED becomes WSAECONNREFUSED here and stays as it
// is in the other block.
#define TARNIVO_SOCKET_ERROR(name) WSA##name
constexpr Socket kNoSocket = INVALID_SOCKET;
int lastError() {
    return WSAGetLastError();
}
void closeSocket(Socket s) {
    ::closesocket(s);
}
bool setNonBlocking(Socket s) {
    u_long on = 1;
    return ::ioctlsocket(s, FIONBIO, &on) == 0;
}
bool inProgress(int error) {
    return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS;
}
int waitWritable(Socket s, int ms) {
    WSAPOLLFD entry{s, POLLOUT, 0};
    return ::WSAPoll(&entry, 1, ms);
}
#else
#define TARNIVO_SOCKET_ERROR(name) name
constexpr Socket kNoSocket = -1;
int lastError() {
    return errno;
}
void closeSocket(Socket s) {
    ::close(s);
}
bool setNonBlocking(Socket s) {
    const int flags = ::fcntl(s, F_GETFL);
    return flags >= 0 && ::fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
}
// An interrupted connect() carries on in the background, so EINTR leads to the wait just as
// EINPROGRESS does.
bool inProgress(int error) {
    return error == EINPROGRESS || error == EINTR;
}
int waitWritable(Socket s, int ms) {
    pollfd entry{s, POLLOUT, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, ms);
    } while (ready < 0 && errno == EINTR); // a signal may cut the wait short; rare enough
    return ready;
}
#endif

// The descriptions that Qt's sockets gave before, so that what the probe writes stays the same.
TcpAttempt failedWith(int error) {
    using Outcome = TcpAttempt::Outcome;
    static const struct {
        int error;
        Outcome outcome;
        const char* description;
    } kKnown[] = {
        {TARNIVO_SOCKET_ERROR(ECONNREFUSED), Outcome::Refused, "Connection refused"},
        {TARNIVO_SOCKET_ERROR(ETIMEDOUT), Outcome::Failed, "Connection timed out"},
        {TARNIVO_SOCKET_ERROR(EHOSTUNREACH), Outcome::Failed, "Host unreachable"},
        {TARNIVO_SOCKET_ERROR(ENETUNREACH), Outcome::Failed, "Network unreachable"},
        {TARNIVO_SOCKET_ERROR(EACCES), Outcome::Failed, "Permission denied"},
        {TARNIVO_SOCKET_ERROR(EADDRNOTAVAIL), Outcome::Failed, "Address not available"},
    };
    for (const auto& known : kKnown)
        if (known.error == error)
            return {known.outcome, known.description};
    return {Outcome::Failed, std::strerror(error)};
}

// Closes the socket on every return after it is opened. The returned value is built before this
// destructor runs, so closing cannot change the error being reported. Copying is deleted because
// two closers would close one socket twice.
class SocketCloser {
public:
    explicit SocketCloser(Socket s) : s_(s) {}
    ~SocketCloser() { closeSocket(s_); }
    SocketCloser(const SocketCloser&) = delete;
    SocketCloser& operator=(const SocketCloser&) = delete;

private:
    Socket s_;
};

} // namespace

TcpAttempt connectTcp(const IpAddress& address, int port, std::chrono::milliseconds timeout) {
    startSockets();
    sockaddr_storage target{};
    const int length = socketAddressOf(address, port, target);
    const Socket s = ::socket(target.ss_family, SOCK_STREAM, IPPROTO_TCP);
    if (s == kNoSocket)
        return failedWith(lastError());
    const SocketCloser closer(s);
    // Must come before connect(), which would otherwise block for as long as the system likes and
    // ignore `timeout`.
    if (!setNonBlocking(s))
        return failedWith(lastError());
    if (::connect(s, reinterpret_cast<const sockaddr*>(&target), length) != 0) {
        if (const int error = lastError(); !inProgress(error))
            return failedWith(error);
        // The wait takes an int: 3,000,000,000 ms is cut to 2,147,483,647 instead of overflowing.
        const auto ms = static_cast<int>(std::min<long long>(timeout.count(), INT_MAX));
        const int ready = waitWritable(s, ms);
        if (ready == 0)
            return {TcpAttempt::Outcome::TimedOut, "Socket operation timed out"};
        if (ready < 0)
            return failedWith(lastError());
        // Writable means only that the attempt has ended; SO_ERROR tells how. A refused port gives
        // ECONNREFUSED here, which failedWith() reports as Refused.
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0)
            return failedWith(lastError());
        if (error != 0)
            return failedWith(error);
    }
    return {TcpAttempt::Outcome::Connected, {}};
}

} // namespace tarnivo
