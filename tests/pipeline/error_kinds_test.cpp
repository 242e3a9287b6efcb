#include "pipeline/error_kinds.h"
#include "settings/settings_writer.h"

#include "settings/settings_notice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarnivo {
namespace {

// The boxes of the two kinds the main window has always known show exactly these texts; the
// YYA letters of the connection text are the single code point U+09DF.
TEST(ErrorKinds, MathAndConnectionTextsAreExact) {
    const ErrorKindText* math = findErrorKind(std::string_view("MathError"));
    ASSERT_NE(math, nullptr);
    EXPECT_EQ(math->title, "Math Error");
    EXPECT_EQ(math->text, "\u09AE\u09CD\u09AF\u09BE\u09A5 \u0987\u09B0\u09CB\u09B0!");
    EXPECT_EQ(math->detail, "");

    const ErrorKindText* connection = findErrorKind(QStringLiteral("ConnectionError"));
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->title, "Connection Error");
    EXPECT_EQ(connection->text, "\u09B8\u0982\u09AF\u09CB\u0997 \u09AA\u09BE\u0993\u09DF\u09BE "
                                "\u09AF\u09BE\u09DF \u09A8\u09BF!");
    EXPECT_EQ(connection->detail, "");
}

TEST(ErrorKinds, EveryKindHasATitleATextAndAnExplanation) {
    std::set<std::string_view> kinds;
    for (const auto& row : errorKindTexts()) {
        EXPECT_TRUE(kinds.insert(row.kind).second) << "twice: " << row.kind;
        EXPECT_FALSE(row.title.empty()) << row.kind;
        EXPECT_FALSE(row.text.empty()) << row.kind;
        const bool original = row.kind == error_kind::kMath || row.kind == error_kind::kConnection;
        EXPECT_EQ(row.detail.empty(), original) << row.kind;
        // Bengali texts never use the decomposed YYA.
        EXPECT_EQ(std::string(row.text).find("\u09AF\u09BC"), std::string::npos) << row.kind;
    }
    for (const auto kind :
         {error_kind::kMath, error_kind::kConnection, error_kind::kMicrophone,
          error_kind::kRecording, error_kind::kNoSpeech, error_kind::kServiceAddress,
          error_kind::kSettingsMissing, error_kind::kSettingsNotPermitted,
          error_kind::kSettingsUnreadable, error_kind::kSettingsTooLarge,
          error_kind::kSettingsDamaged, error_kind::kSettingsTooDeep, error_kind::kSettingsInvalid,
          error_kind::kSettingsSave, error_kind::kInternal}) {
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
    }
    EXPECT_EQ(findErrorKind(std::string_view("mathError")), nullptr);
    EXPECT_EQ(findErrorKind(QString()), nullptr);
}

TEST(ErrorKinds, SettingsExplanationsNameTheFile) {
    const QString file = "/home/u/.config/Tarnivo/Settings/settings.json";
    for (const auto problem :
         {SettingsProblem::Missing, SettingsProblem::NotPermitted, SettingsProblem::Unreadable,
          SettingsProblem::TooLarge, SettingsProblem::NotJson, SettingsProblem::TooDeep,
          SettingsProblem::NotObject, SettingsProblem::MissingKey, SettingsProblem::BadLimit}) {
        const ErrorKindText* row = findErrorKind(settingsErrorKind(problem));
        ASSERT_NE(row, nullptr);
        const QString detail = errorDetail(*row, file);
        EXPECT_TRUE(detail.contains(file)) << detail.toStdString();
        EXPECT_FALSE(detail.contains("%1"));
        // A file that a save would replace without having read it is kept, and the notice
        // says where.
        const QString kept = QStringLiteral("settings.json") + kUnreadableSettingsSuffix;
        if (mustKeepBeforeSaving(problem)) {
            EXPECT_TRUE(detail.contains(kept)) << detail.toStdString();
        }
    }
    EXPECT_TRUE(errorDetail(*findErrorKind(error_kind::kSettingsSave), file).contains(file));
    EXPECT_EQ(errorDetail(*findErrorKind(error_kind::kMath), file), "");
}

TEST(ErrorKinds, SettingsNoticeKindTellsEachBreakageOnce) {
    SettingsReading damaged;
    damaged.problem = SettingsProblem::NotJson;
    SettingsNoticeMemory told;
    EXPECT_EQ(settingsNoticeKind(damaged, told), QString("SettingsDamaged"));
    EXPECT_EQ(settingsNoticeKind(damaged, told), std::nullopt);
    EXPECT_EQ(settingsNoticeKind(SettingsReading{}, told), std::nullopt);
    EXPECT_EQ(settingsNoticeKind(damaged, told), QString("SettingsDamaged"));
}

} // namespace
} // namespace tarnivo
