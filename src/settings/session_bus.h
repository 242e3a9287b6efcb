// Whether the desktop's session bus answers at all, asked with a deadline before QtKeychain uses
// it: Qt's D-Bus connects and authenticates synchronously, blocking the asking thread for as
// long as a socket that accepts and never speaks keeps it waiting, and no event loop's timer
// can end that.
#pragma once

#include <chrono>

namespace tarnivo {

// Whether the first address in DBUS_SESSION_BUS_ADDRESS, where it is a local socket, takes a
// connection and answers the first line of D-Bus's authentication within `timeout`. No address,
// or one of another kind, gives true: QtKeychain finds out about those itself, quickly.
bool sessionBusAnswers(std::chrono::milliseconds timeout);

} // namespace tarnivo
