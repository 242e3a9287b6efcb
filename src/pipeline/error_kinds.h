// The error kinds that the worker sends with errorSignal: each kind as a value, and the name it
// travels under. What a user is told for each is the window's (ui/error_boxes.h).
#pragma once

#include "core/error_kind.h"
#include "settings/settings_notice.h"
#include "settings/settings_record.h"

#include <QString>

#include <optional>
#include <string_view>

namespace tarnivo {

// The names the kinds travel under, exactly.
namespace error_kind {
inline constexpr std::string_view kMath = "MathError";
inline constexpr std::string_view kConnection = "ConnectionError";
inline constexpr std::string_view kMicrophone = "MicrophoneError";
inline constexpr std::string_view kRecording = "RecordingError";
inline constexpr std::string_view kNoSpeech = "NoSpeechError";
inline constexpr std::string_view kServiceAddress = "ServiceAddressError";
inline constexpr std::string_view kSettingsMissing = "SettingsMissing";
inline constexpr std::string_view kSettingsNotPermitted = "SettingsNotPermitted";
inline constexpr std::string_view kSettingsUnreadable = "SettingsUnreadable";
inline constexpr std::string_view kSettingsTooLarge = "SettingsTooLarge";
inline constexpr std::string_view kSettingsDamaged = "SettingsDamaged";
inline constexpr std::string_view kSettingsTooDeep = "SettingsTooDeep";
inline constexpr std::string_view kSettingsInvalid = "SettingsInvalid";
inline constexpr std::string_view kSettingsSave = "SettingsSaveError";
inline constexpr std::string_view kInternal = "InternalError";
} // namespace error_kind

std::string_view errorKindName(ErrorKind kind);
// The kind a name stands for; nullopt for a name that is none of them (case counts).
std::optional<ErrorKind> errorKindNamed(std::string_view name);
std::optional<ErrorKind> errorKindNamed(const QString& name);

// The kind that tells a user about a settings problem.
ErrorKind settingsErrorKind(SettingsProblem problem);

// For every reader of the settings file: the kind to show now when `reading` found a problem
// that `told` says the user has not been told about yet; nullopt otherwise. `told` remembers
// the reading either way.
std::optional<ErrorKind> settingsNoticeKind(const SettingsReading& reading,
                                            SettingsNoticeMemory& told);

// A text of the tables as a QString.
inline QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The name of a kind as errorSignal carries it.
inline QString errorSignalText(ErrorKind kind) {
    return qtText(errorKindName(kind));
}

} // namespace tarnivo
