// Why the connectivity probe found no connection, as a value the core's report can hold.
#pragma once

namespace tarnivo {

// Why the connectivity probe found no connection.
enum class ProbeFailure {
    None,           // connected
    NoHost,         // an empty host
    BadPort,        // a port that is no port number
    NameNotFound,   // the host name does not resolve
    LookupTimedOut, // the name was not looked up within the time
    Refused,        // the connection was refused
    TimedOut,       // no answer within the time
    Other,          // unreachable, or anything else; the description tells
};

} // namespace tarnivo
