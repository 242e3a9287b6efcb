/*
 * Wraps the platform's socket calls so that the rigs see one behaviour on Winsock and POSIX. The
 * helpers at the top build addresses and translate the enums and poll results for both branches;
 * the calls at the end are spelled the same on both systems. A server goes through openSocket(),
 * bindToLoopback(), listenOn() and acceptOne(), and a client through openSocket() and
 * connectToLoopback(). No state is shared except Winsock's one-time start-up, so whoever opens a
 * socket must close it.
 */
#include "rigs/sockets.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <type_traits>

namespace tarnivo::rigs {
namespace {

// Port and address go in network byte order: port 8080 (0x1F90) is stored as the bytes 1F 90. Port
// 0 lets bind() choose.
sockaddr_in loopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int typeOf(SocketKind kind) {
    return kind == SocketKind::Stream ? SOCK_STREAM : SOCK_DGRAM;
}

short eventsOf(Direction direction) {
    return direction == Direction::In ? POLLIN : POLLOUT;
}

// poll()'s answer for one socket as waitFor() gives it.
int readiness(int n, short events, short ready) {
    // A hang-up or error counts as ready, because the next send or receive then reports it without
    // blocking. Any other event, such as POLLNVAL for a bad descriptor, gives -1; a timeout (0) or
    // a failed poll (below 0) passes through.
    if (n > 0) {
        return (ready & (events | POLLHUP | POLLERR)) != 0 ? 1 : -1;
    }
    return n;
}

} // namespace

#ifdef _WIN32

// The header spells the type out without including winsock2.h; this stops the build if the two
// ever differ.
static_assert(std::is_same_v<Socket, SOCKET>);

Socket openSocket(SocketKind kind) {
    // A static local is initialised once, even when threads race to the first call. A failed
    // start-up is remembered, and later calls give kNoSocket.
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started ? ::socket(AF_INET, typeOf(kind), 0) : kNoSocket;
}

void closeSocket(Socket s) {
    ::closesocket(s);
}

bool setNonBlocking(Socket s) {
    u_long on = 1;
    return ::ioctlsocket(s, FIONBIO, &on) == 0;
}

void allowQuickReuse(Socket) {}

bool connectToLoopback(Socket s, int port) {
    const sockaddr_in address = loopbackAddress(port);
    if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return true;
    }
    // Must be read straight after the failed connect(), before another Winsock call can replace
    // it.
    const int error = ::WSAGetLastError();
    return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS;
}

void shutdownBoth(Socket s) {
    ::shutdown(s, SD_BOTH);
}

int waitFor(Socket s, Direction direction, int ms) {
    WSAPOLLFD entry{s, eventsOf(direction), 0};
    const int n = ::WSAPoll(&entry, 1, ms);
    return readiness(n, entry.events, entry.revents);
}

long long sendSome(Socket s, const char* data, std::size_t size) {
    // Winsock raises no signal for a peer that has gone.
    return ::send(s, data, static_cast<int>(size), 0);
}

long long receiveSome(Socket s, char* data, std::size_t size) {
    return ::recv(s, data, static_cast<int>(size), 0);
}

bool datagramWaiting(Socket s) {
    // Winsock's recv() has no flag for "do not wait".
    char datagram[512];
    // The zero-length wait comes first because recv() on a blocking socket would otherwise stall;
    // MSG_PEEK leaves the datagram queued.
    return waitFor(s, Direction::In, 0) > 0 && ::recv(s, datagram, sizeof datagram, MSG_PEEK) > 0;
}

#else

Socket openSocket(SocketKind kind) {
    return ::socket(AF_INET, typeOf(kind), 0);
}

void closeSocket(Socket s) {
    ::close(s);
}

bool setNonBlocking(Socket s) {
    // The present flags are read first so that setting O_NONBLOCK keeps the others.
    const int flags = ::fcntl(s, F_GETFL);
    return flags >= 0 && ::fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
}

void allowQuickReuse(Socket s) {
    const int yes = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

bool connectToLoopback(Socket s, int port) {
    const sockaddr_in address = loopbackAddress(port);
    // errno means something only after connect() has failed, hence the order. EINPROGRESS is the
    // normal answer of a non-blocking socket, whose completion shows later through waitFor() with
    // Direction::Out.
    return ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
           errno == EINPROGRESS;
}

void shutdownBoth(Socket s) {
    ::shutdown(s, SHUT_RDWR);
}

int waitFor(Socket s, Direction direction, int ms) {
    pollfd entry{s, eventsOf(direction), 0};
    int n = 0;
    do {
        // Each retry starts with the full `ms`, so signals can lengthen the wait.
        n = ::poll(&entry, 1, ms);
    } while (n < 0 && errno == EINTR);
    return readiness(n, entry.events, entry.revents);
}

long long sendSome(Socket s, const char* data, std::size_t size) {
    ssize_t sent = 0;
    do {
        // MSG_NOSIGNAL turns the SIGPIPE of a vanished peer, which would end the process, into an
        // error return. Fewer bytes than `size` may be taken, so the caller must look at the
        // count.
        sent = ::send(s, data, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

long long receiveSome(Socket s, char* data, std::size_t size) {
    ssize_t got = 0;
    do {
        got = ::recv(s, data, size, 0);
    } while (got < 0 && errno == EINTR);
    return got;
}

bool datagramWaiting(Socket s) {
    char datagram[512];
    return ::recv(s, datagram, sizeof datagram, MSG_DONTWAIT | MSG_PEEK) > 0;
}

#endif

bool bindToLoopback(Socket s, int port) {
    const sockaddr_in address = loopbackAddress(port);
    return ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool listenOn(Socket s, int backlog) {
    return ::listen(s, backlog) == 0;
}

Socket acceptOne(Socket listener) {
    return ::accept(listener, nullptr, nullptr);
}

int boundPort(Socket s) {
    sockaddr_in address{};
    // getsockname() reads this as the room available and writes back the length used, so it must
    // be set beforehand.
    socklen_t length = sizeof address;
    if (::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

} // namespace tarnivo::rigs
