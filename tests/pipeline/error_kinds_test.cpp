/*
 * Checks two ways of arriving at an ErrorKind: its fixed text name, looked up in both directions,
 * and the notice chosen for a settings reading, which also depends on a memory carried from one
 * reading to the next.
 */
#include "pipeline/error_kinds.h"

#include "settings/settings_notice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarnivo {
namespace {

// Every kind travels under its own name and comes back from it; anything else is no kind.
TEST(ErrorKinds, EachKindHasItsOwnName) {
    const std::pair<ErrorKind, const char*> table[] = {
        {ErrorKind::Math, "MathError"},
        {ErrorKind::Connection, "ConnectionError"},
        {ErrorKind::Microphone, "MicrophoneError"},
        {ErrorKind::Recording, "RecordingError"},
        {ErrorKind::NoSpeech, "NoSpeechError"},
        {ErrorKind::ServiceAddress, "ServiceAddressError"},
        {ErrorKind::SettingsMissing, "SettingsMissing"},
        {ErrorKind::SettingsNotPermitted, "SettingsNotPermitted"},
        {ErrorKind::SettingsUnreadable, "SettingsUnreadable"},
        {ErrorKind::SettingsTooLarge, "SettingsTooLarge"},
        {ErrorKind::SettingsDamaged, "SettingsDamaged"},
        {ErrorKind::SettingsTooDeep, "SettingsTooDeep"},
        {ErrorKind::SettingsInvalid, "SettingsInvalid"},
        {ErrorKind::SettingsSave, "SettingsSaveError"},
        {ErrorKind::Internal, "InternalError"},
    };
    for (const auto& [kind, name] : table) {
        EXPECT_EQ(errorKindName(kind), name);
        // The round trip also catches two kinds sharing a name, since the lookup could give back
        // only one of them.
        EXPECT_EQ(errorKindNamed(QString::fromLatin1(name)), kind) << name;
    }
    // Lookup is case-sensitive: "MathError" is a name, "mathError" is not.
    EXPECT_EQ(errorKindNamed(std::string_view("mathError")), std::nullopt);
    EXPECT_EQ(errorKindNamed(QString()), std::nullopt);
}

TEST(ErrorKinds, SettingsNoticeKindTellsEachBreakageOnce) {
    SettingsReading damaged;
    damaged.problem = SettingsProblem::NotJson;
    SettingsNoticeMemory told;
    EXPECT_EQ(settingsNoticeKind(damaged, told), ErrorKind::SettingsDamaged);
    EXPECT_EQ(settingsNoticeKind(damaged, told), std::nullopt);
    // A reading without a problem gives no notice but makes the memory forget the damage. Without
    // this call the next expectation would get nullopt, as the repeat above did.
    EXPECT_EQ(settingsNoticeKind(SettingsReading{}, told), std::nullopt);
    EXPECT_EQ(settingsNoticeKind(damaged, told), ErrorKind::SettingsDamaged);
}

} // namespace
} // namespace tarnivo
