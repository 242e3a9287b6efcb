// The socket calls of the rigs, the same on POSIX and on Windows (Winsock), which differs in the
// socket's type, its start-up, how a socket is closed, polled and made non-blocking, and how a
// failed call is told. Only loopback (127.0.0.1) addresses. The header includes no system
// header, so that a test can include it after <windows.h>, which winsock2.h must precede.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarnivo::rigs {

#ifdef _WIN32
using Socket = std::uintptr_t;                  // Winsock's SOCKET
inline constexpr Socket kNoSocket = ~Socket{0}; // INVALID_SOCKET
#else
using Socket = int;
inline constexpr Socket kNoSocket = -1;
#endif

enum class SocketKind { Stream, Datagram };
enum class Direction { In, Out };

// An IPv4 socket; kNoSocket when there is none. Starts Winsock on the first call.
Socket openSocket(SocketKind kind);
void closeSocket(Socket s);
bool setNonBlocking(Socket s);
// Lets a listener take its port again at once (SO_REUSEADDR; on Windows that option would let
// another socket share the port, so there it does nothing).
void allowQuickReuse(Socket s);
// Binds `s` to 127.0.0.1 at `port` (0: a free port).
bool bindToLoopback(Socket s, int port = 0);
bool listenOn(Socket s, int backlog);
// kNoSocket when no connection could be taken.
Socket acceptOne(Socket listener);
// Connects `s` to 127.0.0.1 at `port`: true when connected or, for a non-blocking socket,
// under way.
bool connectToLoopback(Socket s, int port);
// The port that `s` is bound to; 0 when that cannot be read.
int boundPort(Socket s);
// Both directions shut down, before the socket is closed.
void shutdownBoth(Socket s);

// Waits up to `ms` until `s` can be read (In) or written (Out): 1 when it can, or the peer hung
// up, or the socket failed; 0 when the time ran out; -1 on an error. A signal waits again.
int waitFor(Socket s, Direction direction, int ms);

// send() and recv() with the sizes of the platform; a peer that has gone is an error, never a
// signal, and a call cut short by a signal is made again. Give the bytes moved, 0 at the end of
// the stream, below 0 on an error.
long long sendSome(Socket s, const char* data, std::size_t size);
long long receiveSome(Socket s, char* data, std::size_t size);
// Whether a datagram is waiting, without taking it and without waiting for one.
bool datagramWaiting(Socket s);

} // namespace tarnivo::rigs
