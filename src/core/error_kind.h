// The message boxes a request can ask the window for, as values. Their names on errorSignal are
// the pipeline's (pipeline/error_kinds.h), their words the window's (ui/error_boxes.h).
#pragma once

namespace tarnivo {

enum class ErrorKind {
    Math,                 // no value for the expression
    Connection,           // the probe failed
    Microphone,           // no microphone would open
    Recording,            // the device failed mid-request
    NoSpeech,             // nobody spoke within 10 s
    ServiceAddress,       // the service address is not https:// or loopback http://
    SettingsMissing,      // no settings file
    SettingsNotPermitted, // there, but its permissions forbid reading it
    SettingsUnreadable,   // there, but it cannot be read
    SettingsTooLarge,     // over 1 MiB
    SettingsDamaged,      // not JSON
    SettingsTooDeep,      // nested too deep
    SettingsInvalid,      // wrong keys or values
    SettingsSave,         // the settings dialog's write failed
    Internal,             // anything unforeseen
};

} // namespace tarnivo
