// The error kinds that the worker sends with errorSignal, and how to look up what a user is
// told for each (the texts themselves are in window_texts.h).
#pragma once

#include "settings/settings_notice.h"
#include "settings/settings_record.h"

#include <QString>

#include <optional>
#include <span>
#include <string_view>

namespace tarnivo {

namespace error_kind {
inline constexpr std::string_view kMath = "MathError";             // no value for the expression
inline constexpr std::string_view kConnection = "ConnectionError"; // the probe failed
inline constexpr std::string_view kMicrophone = "MicrophoneError"; // no microphone would open
inline constexpr std::string_view kRecording = "RecordingError";   // the device failed mid-request
inline constexpr std::string_view kNoSpeech = "NoSpeechError";     // nobody spoke within 10 s
inline constexpr std::string_view kServiceAddress = "ServiceAddressError"; // not https:// etc.
inline constexpr std::string_view kSettingsMissing = "SettingsMissing";    // no settings file
inline constexpr std::string_view kSettingsNotPermitted = "SettingsNotPermitted"; // permissions
inline constexpr std::string_view kSettingsUnreadable = "SettingsUnreadable";     // cannot be read
inline constexpr std::string_view kSettingsTooLarge = "SettingsTooLarge";         // over 1 MiB
inline constexpr std::string_view kSettingsDamaged = "SettingsDamaged";           // not JSON
inline constexpr std::string_view kSettingsTooDeep = "SettingsTooDeep";           // nested too deep
inline constexpr std::string_view kSettingsInvalid = "SettingsInvalid"; // wrong keys or values
inline constexpr std::string_view kSettingsSave = "SettingsSaveError";  // the dialog's write
inline constexpr std::string_view kInternal = "InternalError";          // anything unforeseen
} // namespace error_kind

struct ErrorKindText {
    std::string_view kind;
    std::string_view title; // the box's window title
    std::string_view text;  // the box's text, in Bengali
    // An English explanation for the box's informative text, "%1" standing for the settings
    // file's path; empty for MathError and ConnectionError, whose boxes show only their text.
    std::string_view detail;
};

// Every error kind, MathError and ConnectionError first.
std::span<const ErrorKindText> errorKindTexts();

// The row for a kind; nullptr for a kind not in the table (its box gets no text and no title).
const ErrorKindText* findErrorKind(std::string_view kind);
const ErrorKindText* findErrorKind(const QString& kind);

// The row's detail with "%1" replaced by `settingsFile`; empty when the row has none.
QString errorDetail(const ErrorKindText& row, const QString& settingsFile);

// The kind that tells a user about a settings problem.
std::string_view settingsErrorKind(SettingsProblem problem);

// For every reader of the settings file: the kind to show now when `reading` found a problem
// that `told` says the user has not been told about yet; nullopt otherwise. `told` remembers
// the reading either way.
std::optional<QString> settingsNoticeKind(const SettingsReading& reading,
                                          SettingsNoticeMemory& told);

// A text of the tables as a QString.
inline QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

} // namespace tarnivo
