#include "pipeline/connection_probe.h"

#include <QNetworkProxy>
#include <QTcpSocket>

#include <cstdio>

namespace tarnivo {

namespace {

void writeFailure(const QString& description) {
    // A windowed program may have no standard output; writing then simply goes nowhere.
    const QByteArray line = description.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace

QString defaultProbeHost() {
    const QString host = qEnvironmentVariable("TARNIVO_PROBE_HOST");
    return host.isEmpty() ? QStringLiteral("8.8.8.8") : host;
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

bool checkConnection(const QString& host, int port, std::chrono::milliseconds timeout) {
    if (port < 1 || port > 65535) {
        writeFailure(QStringLiteral("Invalid port %1 for %2").arg(port).arg(host));
        return false;
    }
    QTcpSocket socket;
    // The question is whether this machine reaches the internet itself, not through a proxy.
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(host, static_cast<quint16>(port));
    if (socket.waitForConnected(static_cast<int>(timeout.count()))) {
        socket.abort();
        return true;
    }
    writeFailure(socket.errorString());
    socket.abort();
    return false;
}

} // namespace tarnivo
