// QtKeychain's keyring on a machine without one: no D-Bus session at the address, one that
// never answers, and a real session bus with no keyring service on it. Each answers "no
// keyring", so the settings dialog falls back to the file. Linux only, as the keyring module.
#include "settings/keychain_store.h"
#include "temp_folder.h"

#include "rigs/scoped_environment.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarnivo {
namespace {

using namespace std::chrono_literals;
using Variable = rigs::ScopedEnvironment;

// Every call of a store without a keyring answers "none" (a hang here fails the test by its
// time limit).
void expectNoKeyring(QtKeychainStore& keys) {
    EXPECT_FALSE(keys.store("cloud", "never-kept"));
    EXPECT_FALSE(keys.load("cloud"));
    EXPECT_FALSE(keys.remove("cloud"));
}

TEST(QtKeychainStore, WithNoBusAtTheAddressThereIsNoKeyring) {
    testing::TempFolder folder;
    Variable bus("DBUS_SESSION_BUS_ADDRESS",
                 "unix:path=" + folder.path("no-bus-here").toStdString());
    QtKeychainStore keys(3s);
    expectNoKeyring(keys);
}

// A socket that takes connections and never says a word: Qt's D-Bus would wait on it for ever
// with the thread blocked. The store gives up after its timeout, and asks no more.
TEST(QtKeychainStore, ABusThatNeverAnswersCountsAsNoKeyring) {
    testing::TempFolder folder;
    const std::string path = folder.path("silent-bus").toStdString();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof(where.sun_path));
    path.copy(where.sun_path, path.size());
    // NOLINTNEXTLINE: the C interface
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&where), sizeof where), 0);
    ASSERT_EQ(::listen(listener, 8), 0); // connections wait in the backlog, never answered
    {
        Variable bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path);
        QtKeychainStore keys(300ms);
        expectNoKeyring(keys);
        EXPECT_FALSE(keys.load("openai"));
    }
    int connections = 0;
    for (int fd; (fd = ::accept(listener, nullptr, nullptr)) >= 0; ++connections) {
        ::close(fd);
    }
    EXPECT_EQ(connections, 1);
    ::close(listener);
}

// A real session bus (a private dbus-daemon that starts no services, whatever is installed)
// with no keyring service on it: QtKeychain itself finds no keyring.
TEST(QtKeychainStore, ABusWithoutAKeyringServiceHasNoKeyring) {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        GTEST_SKIP() << "no dbus-daemon";
    }
    testing::TempFolder folder;
    testing::writeBytes(
        folder.path("bus.conf"),
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
        "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
        "busconfig.dtd\"><busconfig><type>session</type><listen>unix:tmpdir=" +
            folder.path().toUtf8() +
            "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
            "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
            "<allow own=\"*\"/></policy>"
            "</busconfig>");
    QProcess bus;
    bus.start(daemon, {QStringLiteral("--config-file=") + folder.path("bus.conf"),
                       QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                       QStringLiteral("--print-address=1")});
    ASSERT_TRUE(bus.waitForStarted(5000));
    ASSERT_TRUE(bus.waitForReadyRead(5000)) << bus.readAllStandardError().toStdString();
    const std::string address = bus.readLine().trimmed().toStdString();
    ASSERT_FALSE(address.empty());
    {
        Variable at("DBUS_SESSION_BUS_ADDRESS", address);
        // No desktop named: QtKeychain tries what it can find, KWallet over the bus last.
        Variable desktop("XDG_CURRENT_DESKTOP", std::nullopt);
        Variable session("DESKTOP_SESSION", std::nullopt);
        Variable kde("KDE_FULL_SESSION", std::nullopt);
        QtKeychainStore keys(3s);
        expectNoKeyring(keys);
    }
    bus.terminate();
    bus.waitForFinished(5000);
}

} // namespace
} // namespace tarnivo
