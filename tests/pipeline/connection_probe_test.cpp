// The platform's socket headers first: on Windows winsock2.h must come before windows.h.
#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <resolv.h>
#endif

#include "pipeline/connection_probe.h"

#include "rigs/loopback_listener.h"
#include "rigs/scoped_environment.h"

#include <gtest/gtest.h>

#include <optional>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>

namespace tarnivo {
namespace {

using namespace std::chrono_literals;
using rigs::ScopedEnvironment;
using testing::closedLoopbackPort;
using testing::LoopbackListener;
using testing::SilentNameServer;

// The probe's result together with what it wrote to standard output.
struct Probe {
    bool reachable;
    std::string output;
    ProbeFailure failure;
    QString description;
};

Probe probe(const QString& host, int port, std::chrono::milliseconds timeout = 3s,
            NameLookup lookUp = nullptr) {
    ::testing::internal::CaptureStdout();
    const ProbeResult result = checkConnection(host, port, timeout, lookUp);
    return {static_cast<bool>(result), ::testing::internal::GetCapturedStdout(), result.failure,
            result.description};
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
        ProbeFailure failure; // the kind the window words
    };
    const Case cases[] = {
        {"refused", "127.0.0.1", closedLoopbackPort(), "Connection refused\n",
         ProbeFailure::Refused},
        {"never answers", "127.0.0.1", full.port(), "Socket operation timed out\n",
         ProbeFailure::TimedOut},
        {"port zero", "127.0.0.1", 0, "Invalid port 0 for 127.0.0.1\n", ProbeFailure::BadPort},
        {"port too large", "127.0.0.1", 70000, "Invalid port 70000 for 127.0.0.1\n",
         ProbeFailure::BadPort},
        {"IPv6 address in brackets", "[::1]", closedLoopbackPort(), "Connection refused\n",
         ProbeFailure::Refused},
        {"empty host", "", closedLoopbackPort(), "No host to connect to\n", ProbeFailure::NoHost},
    };
    for (const auto& c : cases) {
        // A short time-out for the one that never answers; the others fail at once anyway.
        const Probe result = probe(c.host, c.port, 300ms);
        EXPECT_FALSE(result.reachable) << c.name;
        ASSERT_FALSE(result.output.empty()) << c.name;
        EXPECT_EQ(result.output.back(), '\n') << c.name;
        EXPECT_EQ(result.output.find('\n'), result.output.size() - 1) << c.name;
        EXPECT_EQ(result.output, c.description) << c.name;
        EXPECT_EQ(result.failure, c.failure) << c.name;
        EXPECT_EQ(result.description.toStdString() + "\n", c.description) << c.name;
    }
}

// Name lookups for the probe, through its test seam.
#ifndef _WIN32
// The POSIX resolver can be pointed at a name server of the test's own; Windows' cannot.
std::atomic<int> g_nameServerPort{0};

// The system's getaddrinfo, asking only the silent name server on loopback and willing to wait
// for it far longer than the probe may: the calling thread's resolver state is pointed there.
int lookUpThroughSilentServer(const char* node, const char* service, const addrinfo* hints,
                              addrinfo** result) {
    if (::res_init() != 0) {
        return EAI_FAIL;
    }
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(g_nameServerPort.load()));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    _res.nsaddr_list[0] = server;
    _res.nscount = 1;
    _res.retrans = 30;
    _res.retry = 1;
    return ::getaddrinfo(node, service, hints, result);
}
#endif

// Every name is 127.0.0.1.
int lookUpAsLoopback(const char*, const char* service, const addrinfo* hints, addrinfo** result) {
    return ::getaddrinfo("127.0.0.1", service, hints, result);
}

TEST(CheckConnection, AHostNameIsLookedUpThenConnected) {
    LoopbackListener listener;
    const Probe result = probe("probe.tarnivo.test", listener.port(), 3s, &lookUpAsLoopback);
    EXPECT_TRUE(result.reachable) << result.output;
    EXPECT_TRUE(listener.acceptClosedSilentConnection());
}

#ifndef _WIN32
// A name server that never answers: the lookup counts towards the time-out, so the probe ends
// at its deadline, not after the resolver's own 30 seconds.
TEST(CheckConnection, TheTimeOutCoversTheNameLookup) {
    SilentNameServer server;
    ASSERT_NE(server.port(), 0);
    g_nameServerPort = server.port();
    const Probe result =
        probe("probe.tarnivo.invalid.", closedLoopbackPort(), 500ms, &lookUpThroughSilentServer);
    EXPECT_FALSE(result.reachable);
    EXPECT_EQ(result.output, "Host lookup timed out\n");
    EXPECT_EQ(result.failure, ProbeFailure::LookupTimedOut);
    EXPECT_TRUE(server.receivedQuery()) << "the lookup asked the silent server";
}
#endif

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
#ifndef _WIN32
    // A Windows program cannot set a variable to "" (_putenv_s removes it).
    {
        // A host that is set but empty fails the probe, naming the variable, instead of
        // reaching the default server.
        ScopedEnvironment host("TARNIVO_PROBE_HOST", "");
        ScopedEnvironment port("TARNIVO_PROBE_PORT", std::to_string(closedLoopbackPort()));
        ASSERT_EQ(defaultProbeHost(), "");
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(checkConnection());
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "TARNIVO_PROBE_HOST is set but empty: no host to connect to\n");
    }
#endif
    {
        ScopedEnvironment host("TARNIVO_PROBE_HOST", std::nullopt);
        EXPECT_EQ(defaultProbeHost(), "8.8.8.8");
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

// A service nearby is probed at its own address; anything else is left to the default probe.
TEST(NearbyServiceTarget, OnlyThisMachineAndPrivateNetworks) {
    struct Case {
        const char* endpoint;
        std::optional<std::pair<const char*, int>> target;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", std::pair{"127.0.0.1", 8080}},
        {"http://localhost/v1", std::pair{"localhost", 80}},
        {"http://[::1]:9000", std::pair{"::1", 9000}},
        {"https://192.168.1.20", std::pair{"192.168.1.20", 443}},
        {"http://10.1.2.3:5", std::pair{"10.1.2.3", 5}},
        {"http://172.20.0.1:8000", std::pair{"172.20.0.1", 8000}},
        {"http://[fd00::7]:81", std::pair{"fd00::7", 81}},
        {"http://172.32.0.1:8000", std::nullopt},
        {"https://speech.googleapis.com", std::nullopt},
        {"https://8.8.8.8", std::nullopt},
        {"not a url", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto target = nearbyServiceTarget(c.endpoint);
        ASSERT_EQ(target.has_value(), c.target.has_value()) << c.endpoint;
        if (target) {
            EXPECT_EQ(target->host.toStdString(), c.target->first) << c.endpoint;
            EXPECT_EQ(target->port, c.target->second) << c.endpoint;
        }
    }
}

} // namespace
} // namespace tarnivo
