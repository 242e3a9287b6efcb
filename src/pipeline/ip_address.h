// Numeric IP addresses for the connectivity probe: reading one from text, and telling whether it
// belongs to this machine or a private network. Plain data, so that callers need no socket
// headers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tarnivo {

struct IpAddress {
    bool v6 = false;
    std::array<std::uint8_t, 16> bytes{}; // IPv4 in the first four, in network order
    std::uint32_t scope = 0;              // an IPv6 link-local address's interface, or 0
};

// The address written in `text` ("192.0.2.1", "::1", "fe80::1%eth0"), or nullopt for anything
// that is not a numeric address (a name, an empty text). Reads what the system's resolver reads
// as numeric, so short IPv4 forms such as "127.1" count too.
std::optional<IpAddress> parseIpAddress(const std::string& text);

// Loopback (127.0.0.0/8, ::1, and IPv4 loopback written as IPv6) or a private or link-local
// network: 10/8, 172.16/12, 192.168/16, 169.254/16, fc00::/7, fe80::/10.
bool isNearbyAddress(const IpAddress& address);

} // namespace tarnivo
