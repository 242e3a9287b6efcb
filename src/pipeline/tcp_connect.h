// One TCP connection attempt with a time limit, closed at once when it is made: the network
// part of the connectivity probe, in the platform's own sockets.
#pragma once

#include "pipeline/ip_address.h"

#include <chrono>
#include <string>

namespace tarnivo {

struct TcpAttempt {
    enum class Outcome { Connected, Refused, TimedOut, Failed };
    Outcome outcome = Outcome::Failed;
    std::string description; // what failed, in the words Qt's sockets use; empty when connected
};

// Connects to `address` at `port`, waiting at most `timeout`; nothing is sent or received.
TcpAttempt connectTcp(const IpAddress& address, int port, std::chrono::milliseconds timeout);

} // namespace tarnivo
