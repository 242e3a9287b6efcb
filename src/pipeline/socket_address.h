// The platform's socket headers, and socket addresses to and from IpAddress; for the probe's
// own files only.
#pragma once

#include "pipeline/ip_address.h"

#include <optional>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace tarnivo {

// Makes the platform's sockets ready for use (Windows wants this once per process).
void startSockets();

// An IPv4 or IPv6 socket address as an IpAddress; nullopt for any other family.
std::optional<IpAddress> ipAddressOf(const sockaddr& socketAddress);

// `address` at `port` as a socket address in `out`; gives its length.
int socketAddressOf(const IpAddress& address, int port, sockaddr_storage& out);

} // namespace tarnivo
