#include "pipeline/connection_probe.h"

#include "pipeline/ip_address.h"
#include "pipeline/socket_address.h"
#include "pipeline/tcp_connect.h"

#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace tarnivo {

namespace {

constexpr const char* kHostVariable = "TARNIVO_PROBE_HOST";

// The failure, its description written to standard output first.
ProbeResult failed(ProbeFailure kind, const QString& description) {
    // A windowed program may have no standard output; writing then simply goes nowhere.
    const QByteArray line = description.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fflush(stdout);
    return {kind, description};
}

// "[::1]" as written in a URL is the address ::1.
QString withoutBrackets(const QString& host) {
    if (host.size() > 2 && host.startsWith(u'[') && host.endsWith(u']')) {
        const QString inner = host.mid(1, host.size() - 2);
        if (const auto address = parseIpAddress(inner.toStdString()); address && address->v6) {
            return inner;
        }
    }
    return host;
}

struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    int status = 0;                          // getaddrinfo's result
    std::vector<sockaddr_storage> addresses; // in the resolver's order
};

// Runs on a thread of its own: the system's resolver cannot be given a time limit, so the
// probe waits for it only until its deadline and leaves a lookup that is still going to finish
// by itself. The thread touches nothing but `lookup`, which it shares, and no Qt at all, so it
// may still be running while the process ends.
void lookUp(const std::shared_ptr<Lookup>& lookup, const std::string& name, NameLookup function) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int status = function(name.c_str(), nullptr, &hints, &found);
    std::vector<sockaddr_storage> addresses;
    if (status == 0) {
        for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
            if (entry->ai_addr != nullptr && entry->ai_addrlen <= sizeof(sockaddr_storage)) {
                sockaddr_storage address{};
                std::memcpy(&address, entry->ai_addr, entry->ai_addrlen);
                addresses.push_back(address);
            }
        }
        ::freeaddrinfo(found);
    }
    const std::lock_guard<std::mutex> lock(lookup->mutex);
    lookup->status = status;
    lookup->addresses = std::move(addresses);
    lookup->finished = true;
    lookup->done.notify_all();
}

// The addresses of `host`, an address itself or a name, looked up by `deadline`; none, with
// `error` set, when there are none in time.
std::vector<IpAddress> addressesOf(const QString& host,
                                   std::chrono::steady_clock::time_point deadline,
                                   NameLookup function, QString& error) {
    if (const auto address = parseIpAddress(host.toStdString())) {
        return {*address};
    }
    const QByteArray name = QUrl::toAce(host);
    if (name.isEmpty()) {
        error = QStringLiteral("Host not found");
        return {};
    }
    auto lookup = std::make_shared<Lookup>();
    startSockets();
    try {
        std::thread(lookUp, lookup, name.toStdString(),
                    function != nullptr ? function : &::getaddrinfo)
            .detach();
    } catch (const std::system_error& e) {
        error = QStringLiteral("Host lookup could not start: ") + QString::fromLocal8Bit(e.what());
        return {};
    }
    std::unique_lock<std::mutex> lock(lookup->mutex);
    if (!lookup->done.wait_until(lock, deadline, [&] { return lookup->finished; })) {
        error = QStringLiteral("Host lookup timed out");
        return {};
    }
    std::vector<IpAddress> addresses;
    for (const sockaddr_storage& stored : lookup->addresses) {
        if (const auto address = ipAddressOf(reinterpret_cast<const sockaddr&>(stored))) {
            addresses.push_back(*address);
        }
    }
    if (addresses.empty()) {
        error = lookup->status == 0 || lookup->status == EAI_NONAME
                    ? QStringLiteral("Host not found")
                    : QString::fromLocal8Bit(gai_strerror(lookup->status));
    }
    return addresses;
}

} // namespace

QString defaultProbeHost() {
    // Set but empty is a mistake to report, never a reason to reach the public default.
    if (qEnvironmentVariableIsSet(kHostVariable)) {
        return qEnvironmentVariable(kHostVariable);
    }
    return QStringLiteral("8.8.8.8");
}

int defaultProbePort() {
    const QString text = qEnvironmentVariable("TARNIVO_PROBE_PORT");
    if (text.isEmpty()) {
        return 53;
    }
    bool ok = false;
    const int port = text.toInt(&ok);
    return ok && port >= 1 && port <= 65535 ? port : 0;
}

std::optional<ProbeTarget> nearbyServiceTarget(const std::string& endpoint) {
    const QUrl url(QString::fromStdString(endpoint), QUrl::StrictMode);
    const QString host = url.host();
    if (!url.isValid() || host.isEmpty()) {
        return std::nullopt;
    }
    const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return ProbeTarget{host, port};
    }
    // A name is left out too: where it leads is for the default probe to find out.
    const auto address = parseIpAddress(host.toStdString());
    if (!address || !isNearbyAddress(*address)) {
        return std::nullopt;
    }
    return ProbeTarget{host, port};
}

ProbeResult checkConnection(const QString& host, int port, std::chrono::milliseconds timeout,
                            NameLookup lookUp) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    if (host.isEmpty()) {
        return failed(ProbeFailure::NoHost,
                      qEnvironmentVariableIsSet(kHostVariable) &&
                              qEnvironmentVariableIsEmpty(kHostVariable)
                          ? QStringLiteral("TARNIVO_PROBE_HOST is set but empty: no host to "
                                           "connect to")
                          : QStringLiteral("No host to connect to"));
    }
    if (port < 1 || port > 65535) {
        return failed(ProbeFailure::BadPort,
                      QStringLiteral("Invalid port %1 for %2").arg(port).arg(host));
    }
    QString error;
    const std::vector<IpAddress> addresses =
        addressesOf(withoutBrackets(host), deadline, lookUp, error);
    ProbeFailure kind = error == QLatin1String("Host lookup timed out")
                            ? ProbeFailure::LookupTimedOut
                        : addresses.empty() ? ProbeFailure::NameNotFound
                                            : ProbeFailure::Other;
    // Tried in the resolver's order, as a TCP client does, until one takes or time runs out.
    // No proxy is asked: the question is whether this machine reaches the internet itself.
    for (const IpAddress& address : addresses) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            error = QStringLiteral("Socket operation timed out");
            kind = ProbeFailure::TimedOut;
            break;
        }
        const TcpAttempt attempt = connectTcp(address, port, left);
        if (attempt.outcome == TcpAttempt::Outcome::Connected) {
            return {};
        }
        error = QString::fromStdString(attempt.description);
        kind = attempt.outcome == TcpAttempt::Outcome::Refused    ? ProbeFailure::Refused
               : attempt.outcome == TcpAttempt::Outcome::TimedOut ? ProbeFailure::TimedOut
                                                                  : ProbeFailure::Other;
    }
    return failed(kind, error);
}

} // namespace tarnivo
