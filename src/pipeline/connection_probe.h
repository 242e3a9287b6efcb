// The connectivity probe: can the internet be reached before anything is recorded?
#pragma once

#include "core/probe_failure.h"

#include <QString>

#include <chrono>
#include <optional>
#include <string>

struct addrinfo;

namespace tarnivo {

// Where the probe connects by default: a public DNS server's port 53, unless the environment
// says otherwise with TARNIVO_PROBE_HOST and TARNIVO_PROBE_PORT (tests and manual tries point
// them at loopback). A TARNIVO_PROBE_HOST that is set but empty gives an empty host, and a
// TARNIVO_PROBE_PORT that is not a port number gives port 0; the probe reports either as a
// failure rather than falling back to the public default.
QString defaultProbeHost();
int defaultProbePort();
inline constexpr std::chrono::milliseconds kProbeTimeout{3000};

struct ProbeResult {
    ProbeFailure failure = ProbeFailure::None;
    QString description; // what failed, as written to standard output; empty when connected
    explicit operator bool() const { return failure == ProbeFailure::None; }
};

// One TCP connection attempt to host:port within `timeout`, looking up a host name included.
// The host is an IPv4 or IPv6 address (also in brackets, "[::1]") or a name. True when the
// connection was made; it is closed at once, with nothing sent or received. A failure
// (refused, timed out, unreachable, a name that does not resolve in time, an empty host, a
// bad port) comes with its kind and description, after the description and a line break are
// written to standard output. Blocks the calling thread for at most `timeout`; keeps no state.
// `lookUp` turns a host name into addresses (nullptr: the system's getaddrinfo); tests pass
// one that asks a name server on loopback.
using NameLookup = int (*)(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** result);
ProbeResult checkConnection(const QString& host = defaultProbeHost(), int port = defaultProbePort(),
                            std::chrono::milliseconds timeout = kProbeTimeout,
                            NameLookup lookUp = nullptr);

// Where to probe for a recognition service at `endpoint` (a URL): its own host and port when
// the host is this machine or a private network's (localhost, 127.0.0.0/8, ::1, 10/8,
// 172.16/12, 192.168/16, 169.254/16, fc00::/7, fe80::/10), so that a server nearby works with
// no internet; nullopt for any other address, which the default probe stands for.
struct ProbeTarget {
    QString host;
    int port = 0;
};
std::optional<ProbeTarget> nearbyServiceTarget(const std::string& endpoint);

} // namespace tarnivo
