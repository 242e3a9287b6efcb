/*
 * Translates error kinds to and from the names they travel under, and settings problems into error
 * kinds. One constant table serves both directions: a kind indexes it directly, while a name is
 * found by a linear search. Compile-time checks tie the table to the enum, so the two must be
 * changed together.
 */
#include "pipeline/error_kinds.h"

#include <array>
#include <utility>

namespace tarnivo {

namespace {

constexpr std::array kNames{
    std::pair{ErrorKind::Math, error_kind::kMath},
    std::pair{ErrorKind::Connection, error_kind::kConnection},
    std::pair{ErrorKind::Microphone, error_kind::kMicrophone},
    std::pair{ErrorKind::Recording, error_kind::kRecording},
    std::pair{ErrorKind::NoSpeech, error_kind::kNoSpeech},
    std::pair{ErrorKind::ServiceAddress, error_kind::kServiceAddress},
    std::pair{ErrorKind::SettingsMissing, error_kind::kSettingsMissing},
    std::pair{ErrorKind::SettingsNotPermitted, error_kind::kSettingsNotPermitted},
    std::pair{ErrorKind::SettingsUnreadable, error_kind::kSettingsUnreadable},
    std::pair{ErrorKind::SettingsTooLarge, error_kind::kSettingsTooLarge},
    std::pair{ErrorKind::SettingsDamaged, error_kind::kSettingsDamaged},
    std::pair{ErrorKind::SettingsTooDeep, error_kind::kSettingsTooDeep},
    std::pair{ErrorKind::SettingsInvalid, error_kind::kSettingsInvalid},
    std::pair{ErrorKind::SettingsSave, error_kind::kSettingsSave},
    std::pair{ErrorKind::Internal, error_kind::kInternal},
};

// The table is in the enum's order, so a kind is its own index.
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (static_cast<std::size_t>(kNames[i].first) != i) {
            return false;
        }
    }
    return true;
}
// Internal must stay the last enumerator, as the count is taken from it: its value is 14, so the
// table needs 15 entries. A missing or misplaced row stops the build instead of giving a kind
// another's name.
static_assert(inEnumOrder() && kNames.size() == static_cast<std::size_t>(ErrorKind::Internal) + 1);

} // namespace

std::string_view errorKindName(ErrorKind kind) {
    // No range check: the kind must be one of the enumerators, not a number cast from outside.
    return kNames[static_cast<std::size_t>(kind)].second;
}

std::optional<ErrorKind> errorKindNamed(std::string_view name) {
    for (const auto& [kind, text] : kNames) {
        if (text == name) {
            return kind;
        }
    }
    return std::nullopt;
}

std::optional<ErrorKind> errorKindNamed(const QString& name) {
    // Named so that the bytes outlive the view made of them; the result is a plain value and keeps
    // no pointer to them.
    const QByteArray utf8 = name.toUtf8();
    return errorKindNamed(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

ErrorKind settingsErrorKind(SettingsProblem problem) {
    switch (problem) {
    case SettingsProblem::Missing:
        return ErrorKind::SettingsMissing;
    case SettingsProblem::NotPermitted:
        return ErrorKind::SettingsNotPermitted;
    case SettingsProblem::Unreadable:
        return ErrorKind::SettingsUnreadable;
    case SettingsProblem::TooLarge:
        return ErrorKind::SettingsTooLarge;
    case SettingsProblem::NotJson:
        return ErrorKind::SettingsDamaged;
    case SettingsProblem::TooDeep:
        return ErrorKind::SettingsTooDeep;
    // These three are valid JSON with unusable content, so they share one kind.
    case SettingsProblem::NotObject:
    case SettingsProblem::MissingKey:
    case SettingsProblem::BadLimit:
        return ErrorKind::SettingsInvalid;
    }
    // Reached only by a value outside the enumerators; with no default label, a compiler can still
    // warn about an unhandled one.
    return ErrorKind::SettingsInvalid;
}

std::optional<ErrorKind> settingsNoticeKind(const SettingsReading& reading,
                                            SettingsNoticeMemory& told) {
    // Asked on every reading, even one without a problem, so that the memory stays current. The
    // dereference below relies on isNew() being true only when there is a problem.
    if (!told.isNew(reading.problem)) {
        return std::nullopt;
    }
    return settingsErrorKind(*reading.problem);
}

} // namespace tarnivo
