/*
 * Converts IP addresses between text, the system's socket structures and IpAddress, and tells
 * whether one is loopback, private or link-local. Text goes through the system resolver in
 * numeric-only mode, and ipAddressOf() turns the resolver's answer into the plain value;
 * socketAddressOf() goes the opposite way, adding a port. The nearness test needs no sockets: it
 * compares leading bits with fixed prefixes, which works because the bytes stay in network order
 * throughout.
 */
#include "pipeline/ip_address.h"

#include "pipeline/socket_address.h"

#include <algorithm>
#include <cstring>

namespace tarnivo {

namespace {

struct Network {
    std::array<std::uint8_t, 4> prefix;
    int bits;
};

bool inNetwork(const std::uint8_t* bytes, const std::uint8_t* prefix, int bits) {
    const int whole = bits / 8;
    if (std::memcmp(bytes, prefix, static_cast<std::size_t>(whole)) != 0)
        return false;
    const int rest = bits % 8;
    const auto mask = static_cast<std::uint8_t>(0xff << (8 - rest));
    return rest == 0 || (bytes[whole] & mask) == (prefix[whole] & mask);
}

bool nearbyV4(const std::uint8_t* bytes) {
    static constexpr Network kNearby[] = {
        {{127, 0, 0, 0}, 8},    {{10, 0, 0, 0}, 8},     {{172, 16, 0, 0}, 12},
        {{192, 168, 0, 0}, 16}, {{169, 254, 0, 0}, 16},
    };
    return std::any_of(std::begin(kNearby), std::end(kNearby), [&](const Network& net) {
        return inNetwork(bytes, net.prefix.data(), net.bits);
    });
}

} // namespace

void startSockets() {
#ifdef _WIN32
    // A static's initialiser runs once even when threads arrive together; a failed start is not
    // retried.
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
#endif
}

std::optional<IpAddress> ipAddressOf(const sockaddr& socketAddress) {
    IpAddress address;
    if (socketAddress.sa_family == AF_INET) {
        sockaddr_in v4{};
        std::memcpy(&v4, &socketAddress, sizeof v4);
        std::memcpy(address.bytes.data(), &v4.sin_addr, 4);
        return address;
    }
    if (socketAddress.sa_family == AF_INET6) {
        sockaddr_in6 v6{};
        // Copies more than a bare sockaddr holds, so the caller's reference must lie in storage
        // large enough for its family.
        std::memcpy(&v6, &socketAddress, sizeof v6);
        address.v6 = true;
        std::memcpy(address.bytes.data(), &v6.sin6_addr, 16);
        address.scope = v6.sin6_scope_id;
        return address;
    }
    return std::nullopt;
}

int socketAddressOf(const IpAddress& address, int port, sockaddr_storage& out) {
    out = {};
    if (!address.v6) {
        sockaddr_in v4{};
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<std::uint16_t>(port));
        std::memcpy(&v4.sin_addr, address.bytes.data(), 4);
        std::memcpy(&out, &v4, sizeof v4);
        return static_cast<int>(sizeof v4);
    }
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(static_cast<std::uint16_t>(port));
    std::memcpy(&v6.sin6_addr, address.bytes.data(), 16);
    v6.sin6_scope_id = address.scope;
    std::memcpy(&out, &v6, sizeof v6);
    return static_cast<int>(sizeof v6);
}

std::optional<IpAddress> parseIpAddress(const std::string& text) {
    // Brackets belong to URLs. Windows' getaddrinfo takes "[::1]" as an address; glibc's does
    // not, and both platforms must read the same texts.
    if (text.empty() || text.find_first_of("[]") != std::string::npos)
        return std::nullopt;
    startSockets();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Keeps the resolver from looking up host names: a name fails at once instead of going to the
    // network.
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (::getaddrinfo(text.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return std::nullopt;
    // Copied out before the list is freed, as the entry's address belongs to it.
    std::optional<IpAddress> address = ipAddressOf(*found->ai_addr);
    ::freeaddrinfo(found);
    return address;
}

bool isNearbyAddress(const IpAddress& address) {
    const std::uint8_t* b = address.bytes.data();
    if (!address.v6)
        return nearbyV4(b);
    static constexpr std::array<std::uint8_t, 16> kLoopback{0, 0, 0, 0, 0, 0, 0, 0,
                                                            0, 0, 0, 0, 0, 0, 0, 1};
    static constexpr std::array<std::uint8_t, 12> kMappedV4{0, 0, 0, 0, 0,    0,
                                                            0, 0, 0, 0, 0xff, 0xff};
    if (address.bytes == kLoopback)
        return true;
    if (std::equal(kMappedV4.begin(), kMappedV4.end(), b))
        return b[12] == 127; // of IPv4 written as IPv6, only loopback counts
    // First bytes fc and fd pass the first test, fe80 to febf the second.
    return (b[0] & 0xfe) == 0xfc || (b[0] == 0xfe && (b[1] & 0xc0) == 0x80);
}

} // namespace tarnivo
