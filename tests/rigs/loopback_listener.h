// Loopback targets for connection tests: a listener, a closed port, a listener whose queue is
// full so that a further connection attempt is never answered, and a name server that never
// answers.
#pragma once

#include "rigs/sockets.h"

#include <vector>

namespace tarnivo::testing {

class LoopbackListener {
public:
    // Listens on 127.0.0.1 at a free port.
    explicit LoopbackListener(int backlog = 16);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int port() const { return port_; }

    // Accepts one waiting connection and reads from it until the peer closes: true when the
    // peer had closed it without sending a byte.
    bool acceptClosedSilentConnection();

    // Fills the listener's queue (it never accepts), so the next attempt to connect goes
    // unanswered until the client gives up. False when the queue would not fill.
    bool fillQueue();

private:
    rigs::Socket socket_ = rigs::kNoSocket;
    int port_ = 0;
    std::vector<rigs::Socket> fillers_;
};

// A loopback port with nothing listening on it: a connection there is refused.
int closedLoopbackPort();

// A UDP socket on 127.0.0.1 at a free port that takes name queries and never answers them.
class SilentNameServer {
public:
    SilentNameServer();
    ~SilentNameServer();
    SilentNameServer(const SilentNameServer&) = delete;
    SilentNameServer& operator=(const SilentNameServer&) = delete;

    int port() const { return port_; }
    // True when at least one query has arrived.
    bool receivedQuery() const;

private:
    rigs::Socket socket_ = rigs::kNoSocket;
    int port_ = 0;
};

} // namespace tarnivo::testing
