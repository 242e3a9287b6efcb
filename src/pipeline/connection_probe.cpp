#include "pipeline/connection_probe.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifdef Q_OS_WIN
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <sys/socket.h>
#endif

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
        if (QHostAddress(inner).protocol() == QAbstractSocket::IPv6Protocol) {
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

#ifdef Q_OS_WIN
// getaddrinfo fails until Winsock is started, which Qt does only with its first socket.
bool winsockStarted() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}
#endif

// The addresses of `host`, an address itself or a name, looked up by `deadline`; none, with
// `error` set, when there are none in time.
std::vector<QHostAddress> addressesOf(const QString& host,
                                      std::chrono::steady_clock::time_point deadline,
                                      NameLookup function, QString& error) {
    if (const QHostAddress address(host); !address.isNull()) {
        return {address};
    }
    const QByteArray name = QUrl::toAce(host);
    if (name.isEmpty()) {
        error = QStringLiteral("Host not found");
        return {};
    }
#ifdef Q_OS_WIN
    if (!winsockStarted()) {
        error = QStringLiteral("Winsock could not start");
        return {};
    }
#endif
    auto lookup = std::make_shared<Lookup>();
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
    std::vector<QHostAddress> addresses;
    for (const sockaddr_storage& stored : lookup->addresses) {
        if (const QHostAddress address(reinterpret_cast<const sockaddr*>(&stored));
            !address.isNull()) {
            addresses.push_back(address);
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
    const QHostAddress address(host);
    if (address.isNull()) {
        return std::nullopt; // a name: where it leads is for the default probe to find out
    }
    static const std::pair<QHostAddress, int> kNearby[] = {
        {QHostAddress(QStringLiteral("10.0.0.0")), 8},
        {QHostAddress(QStringLiteral("172.16.0.0")), 12},
        {QHostAddress(QStringLiteral("192.168.0.0")), 16},
        {QHostAddress(QStringLiteral("169.254.0.0")), 16},
        {QHostAddress(QStringLiteral("fc00::")), 7},
        {QHostAddress(QStringLiteral("fe80::")), 10},
    };
    const bool nearby = address.isLoopback() ||
                        std::any_of(std::begin(kNearby), std::end(kNearby), [&](const auto& net) {
                            return address.isInSubnet(net.first, net.second);
                        });
    if (!nearby) {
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
    const std::vector<QHostAddress> addresses =
        addressesOf(withoutBrackets(host), deadline, lookUp, error);
    ProbeFailure kind = error == QLatin1String("Host lookup timed out")
                            ? ProbeFailure::LookupTimedOut
                        : addresses.empty() ? ProbeFailure::NameNotFound
                                            : ProbeFailure::Other;
    // Tried in the resolver's order, as a TCP client does, until one takes or time runs out.
    for (const QHostAddress& address : addresses) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            error = QStringLiteral("Socket operation timed out");
            kind = ProbeFailure::TimedOut;
            break;
        }
        QTcpSocket socket;
        // The question is whether this machine reaches the internet itself, not through a proxy.
        socket.setProxy(QNetworkProxy::NoProxy);
        socket.connectToHost(address, static_cast<quint16>(port));
        if (socket.waitForConnected(static_cast<int>(std::min<long long>(left, INT_MAX)))) {
            socket.abort();
            return {};
        }
        error = socket.errorString();
        kind = socket.error() == QAbstractSocket::ConnectionRefusedError ? ProbeFailure::Refused
               : socket.error() == QAbstractSocket::SocketTimeoutError   ? ProbeFailure::TimedOut
                                                                         : ProbeFailure::Other;
        socket.abort();
    }
    return failed(kind, error);
}

} // namespace tarnivo
