// Reading numeric addresses and telling the nearby ones, beyond the service targets that
// connection_probe_test.cpp checks.
#include "pipeline/ip_address.h"

#include <gtest/gtest.h>

namespace tarnivo {
namespace {

TEST(IpAddress, OnlyNumericAddressesAreRead) {
    EXPECT_TRUE(parseIpAddress("192.0.2.1"));
    // On an unread address value() throws, which fails the test instead of reading an empty
    // optional.
    EXPECT_TRUE(parseIpAddress("::1").value().v6);
    EXPECT_FALSE(parseIpAddress("192.0.2.1").value().v6);
    EXPECT_FALSE(parseIpAddress("localhost"));
    EXPECT_FALSE(parseIpAddress("[::1]")); // brackets belong to URLs
    EXPECT_FALSE(parseIpAddress(""));
    EXPECT_FALSE(parseIpAddress("300.1.2.3"));
}

TEST(IpAddress, NearbyAreLoopbackPrivateAndLinkLocal) {
    const struct {
        const char* text;
        bool nearby;
    } cases[] = {
        {"127.255.0.1", true},     {"169.254.3.4", true},    {"169.255.0.1", false},
        {"172.15.255.255", false}, {"172.31.255.255", true}, {"192.169.0.1", false},
        {"fe80::1", true},         {"febf::1", true},        {"fec0::1", false},
        {"fc00::1", true},         {"fe00::1", false},       {"::ffff:127.0.0.1", true},
        {"::ffff:8.8.8.8", false}, {"::2", false},           {"8.8.8.8", false},
    };
    for (const auto& c : cases) {
        const auto address = parseIpAddress(c.text);
        // Must be ASSERT, as the next line dereferences the optional; a failure here also skips
        // the remaining rows.
        ASSERT_TRUE(address) << c.text;
        EXPECT_EQ(isNearbyAddress(*address), c.nearby) << c.text;
    }
}

} // namespace
} // namespace tarnivo
