#include "pipeline/connection_probe.h"

#include "loopback_listener.h"
#include "rigs/scoped_environment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace tarnivo {
namespace {

using namespace std::chrono_literals;
using rigs::ScopedEnvironment;
using testing::closedLoopbackPort;
using testing::LoopbackListener;

// The probe's result together with what it wrote to standard output.
struct Probe {
    bool reachable;
    std::string output;
};

Probe probe(const QString& host, int port, std::chrono::milliseconds timeout = 3s) {
    ::testing::internal::CaptureStdout();
    const bool reachable = checkConnection(host, port, timeout);
    return {reachable, ::testing::internal::GetCapturedStdout()};
}

TEST(CheckConnection, ReachableListenerIsTrueSilentAndLeavesNoConnectionOpen) {
    LoopbackListener listener;
    ASSERT_NE(listener.port(), 0);
    const Probe result = probe("127.0.0.1", listener.port());
    EXPECT_TRUE(result.reachable);
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(listener.acceptClosedSilentConnection())
        << "the probe must close the connection without sending anything";
}

TEST(CheckConnection, FailuresAreFalseWithTheirDescriptionOnALine) {
    LoopbackListener full(0);
    ASSERT_TRUE(full.fillQueue());
    struct Case {
        const char* name;
        QString host;
        int port;
        const char* description;
    };
    const Case cases[] = {
        {"refused", "127.0.0.1", closedLoopbackPort(), "Connection refused\n"},
        {"never answers", "127.0.0.1", full.port(), "Socket operation timed out\n"},
        {"port zero", "127.0.0.1", 0, "Invalid port 0 for 127.0.0.1\n"},
        {"port too large", "127.0.0.1", 70000, "Invalid port 70000 for 127.0.0.1\n"},
    };
    for (const auto& c : cases) {
        // A short time-out for the one that never answers; the others fail at once anyway.
        const Probe result = probe(c.host, c.port, 300ms);
        EXPECT_FALSE(result.reachable) << c.name;
        ASSERT_FALSE(result.output.empty()) << c.name;
        EXPECT_EQ(result.output.back(), '\n') << c.name;
        EXPECT_EQ(result.output.find('\n'), result.output.size() - 1) << c.name;
        EXPECT_EQ(result.output, c.description) << c.name;
    }
}

TEST(CheckConnection, IPv6Loopback) {
    // Refused on ::1 (nothing listens on the closed port there either).
    const Probe result = probe("::1", closedLoopbackPort());
    EXPECT_FALSE(result.reachable);
    EXPECT_FALSE(result.output.empty());
}

TEST(CheckConnection, DefaultsComeFromTheEnvironment) {
    LoopbackListener listener;
    {
        ScopedEnvironment host("TARNIVO_PROBE_HOST", "127.0.0.1");
        ScopedEnvironment port("TARNIVO_PROBE_PORT", std::to_string(listener.port()));
        EXPECT_EQ(defaultProbeHost(), "127.0.0.1");
        EXPECT_EQ(defaultProbePort(), listener.port());
        EXPECT_TRUE(checkConnection());
    }
    struct PortCase {
        const char* text;
        int port;
    };
    const PortCase ports[] = {{"53", 53}, {"65535", 65535}, {"0", 0},  {"65536", 0},
                              {"-1", 0},  {"http", 0},      {"53x", 0}};
    for (const auto& c : ports) {
        ScopedEnvironment port("TARNIVO_PROBE_PORT", std::string(c.text));
        EXPECT_EQ(defaultProbePort(), c.port) << c.text;
    }
    {
        // A port that is not a number fails the probe instead of reaching the default server.
        ScopedEnvironment host("TARNIVO_PROBE_HOST", "127.0.0.1");
        ScopedEnvironment port("TARNIVO_PROBE_PORT", "http");
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(checkConnection());
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Invalid port 0 for 127.0.0.1\n");
    }
}

} // namespace
} // namespace tarnivo
