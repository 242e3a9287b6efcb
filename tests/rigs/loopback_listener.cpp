/*
 * Gives connection tests a loopback peer that listens, refuses or stays silent. Each class opens
 * its socket in the constructor and reads back the port the system picked, which stays 0 when a
 * step fails, so tests can check port() first. The sockets live as long as the object.
 */
#include "rigs/loopback_listener.h"

namespace tarnivo::testing {

using rigs::kNoSocket;
using rigs::Socket;

LoopbackListener::LoopbackListener(int backlog) {
    socket_ = rigs::openSocket(rigs::SocketKind::Stream);
    if (socket_ != kNoSocket && rigs::bindToLoopback(socket_) && rigs::listenOn(socket_, backlog)) {
        port_ = rigs::boundPort(socket_);
    }
}

LoopbackListener::~LoopbackListener() {
    for (const Socket filler : fillers_) {
        rigs::closeSocket(filler);
    }
    if (socket_ != kNoSocket) {
        rigs::closeSocket(socket_);
    }
}

// Both calls block, so the client must have connected and must close its end. A read gives 0 only
// at an orderly end of stream; a byte or a reset gives false.
bool LoopbackListener::acceptClosedSilentConnection() {
    const Socket connection = rigs::acceptOne(socket_);
    if (connection == kNoSocket) {
        return false;
    }
    char byte = 0;
    const long long got = rigs::receiveSome(connection, &byte, 1);
    rigs::closeSocket(connection);
    return got == 0;
}

bool LoopbackListener::fillQueue() {
    // Connections complete at once while the queue has room; the first one that does not
    // complete shows that it is full.
    for (int i = 0; i < 64; ++i) {
        const Socket filler = rigs::openSocket(rigs::SocketKind::Stream);
        if (filler == kNoSocket) {
            return false;
        }
        rigs::setNonBlocking(filler);
        // Stored before connecting, so the destructor closes it on whichever path returns; while
        // open it keeps its place in the queue.
        fillers_.push_back(filler);
        if (!rigs::connectToLoopback(filler, port_)) {
            return false;
        }
        if (rigs::waitFor(filler, rigs::Direction::Out, 200) == 0) {
            return true;
        }
    }
    return false;
}

int closedLoopbackPort() {
    // Binding without listening makes the system pick a free port, and closing releases it.
    const Socket s = rigs::openSocket(rigs::SocketKind::Stream);
    int port = 0;
    if (s != kNoSocket && rigs::bindToLoopback(s)) {
        port = rigs::boundPort(s);
    }
    if (s != kNoSocket) {
        rigs::closeSocket(s);
    }
    return port;
}

SilentNameServer::SilentNameServer() {
    socket_ = rigs::openSocket(rigs::SocketKind::Datagram);
    if (socket_ != kNoSocket && rigs::bindToLoopback(socket_)) {
        port_ = rigs::boundPort(socket_);
    }
}

SilentNameServer::~SilentNameServer() {
    if (socket_ != kNoSocket) {
        rigs::closeSocket(socket_);
    }
}

bool SilentNameServer::receivedQuery() const {
    return rigs::datagramWaiting(socket_);
}

} // namespace tarnivo::testing
