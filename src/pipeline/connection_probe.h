// The connectivity probe: can the internet be reached before anything is recorded?
#pragma once

#include <QString>

#include <chrono>

namespace tarnivo {

// Where the probe connects by default: a public DNS server's port 53, unless the environment
// says otherwise with TARNIVO_PROBE_HOST and TARNIVO_PROBE_PORT (tests and manual tries point
// them at loopback). A TARNIVO_PROBE_PORT that is not a port number gives port 0, which the
// probe reports as a failure rather than falling back to the public default.
QString defaultProbeHost();
int defaultProbePort();
inline constexpr std::chrono::milliseconds kProbeTimeout{3000};

// One TCP connection attempt to host:port within `timeout`. True when the connection was made;
// it is closed at once, with nothing sent or received. False on any failure (refused, timed
// out, unreachable, a name that does not resolve, a bad port), after writing the failure's
// description and a line break to standard output. Blocks the calling thread; keeps no state.
bool checkConnection(const QString& host = defaultProbeHost(), int port = defaultProbePort(),
                     std::chrono::milliseconds timeout = kProbeTimeout);

} // namespace tarnivo
