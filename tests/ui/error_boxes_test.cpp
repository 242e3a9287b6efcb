#include "ui/error_boxes.h"

#include "settings/settings_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnivo {
namespace {

// The boxes of the two kinds the main window has always known show exactly these texts and keep
// their Abort; the YYA letters of the connection text are the single code point U+09DF.
TEST(ErrorBoxes, MathAndConnectionTextsAreExact) {
    const ErrorBoxText& math = errorBoxText(ErrorKind::Math);
    EXPECT_EQ(math.title, "Math Error");
    EXPECT_EQ(math.text, "\u09AE\u09CD\u09AF\u09BE\u09A5 \u0987\u09B0\u09CB\u09B0!");
    EXPECT_EQ(math.detail, "");
    EXPECT_TRUE(math.abort);

    const ErrorBoxText& connection = errorBoxText(ErrorKind::Connection);
    EXPECT_EQ(connection.title, "Connection Error");
    EXPECT_EQ(connection.text, "\u09B8\u0982\u09AF\u09CB\u0997 \u09AA\u09BE\u0993\u09DF\u09BE "
                               "\u09AF\u09BE\u09DF \u09A8\u09BF!");
    EXPECT_EQ(connection.detail, "");
    EXPECT_TRUE(connection.abort);
}

// Every other kind explains itself in English, is acknowledged with OK, and leaves a Bengali
// line in the result pane; the two above get theirs from the failure's own reason.
TEST(ErrorBoxes, EveryKindHasATitleATextAnExplanationAndALine) {
    for (const auto& row : errorBoxTexts()) {
        const std::string_view name = errorKindName(row.kind);
        EXPECT_FALSE(row.title.empty()) << name;
        EXPECT_FALSE(row.text.empty()) << name;
        const bool original = row.kind == ErrorKind::Math || row.kind == ErrorKind::Connection;
        EXPECT_EQ(row.detail.empty(), original) << name;
        EXPECT_EQ(row.abort, original) << name;
        EXPECT_EQ(row.line.empty(), original) << name;
        // Bengali texts never use the decomposed YYA.
        for (const std::string_view text : {row.text, row.line})
            EXPECT_EQ(std::string(text).find("\u09AF\u09BC"), std::string::npos) << name;
    }
}

TEST(ErrorBoxes, SettingsExplanationsNameTheFileAndWhereItIsKept) {
    const QString file = "/home/u/.config/Tarnivo/Settings/settings.json";
    const QString kept = QStringLiteral("settings.json") + kUnreadableSettingsSuffix;
    for (const auto problem :
         {SettingsProblem::Missing, SettingsProblem::NotPermitted, SettingsProblem::Unreadable,
          SettingsProblem::TooLarge, SettingsProblem::NotJson, SettingsProblem::TooDeep,
          SettingsProblem::NotObject, SettingsProblem::MissingKey, SettingsProblem::BadLimit}) {
        const ErrorBoxText& row = errorBoxText(settingsErrorKind(problem));
        const QString detail = errorDetail(row, file);
        EXPECT_TRUE(detail.contains(file)) << detail.toStdString();
        EXPECT_FALSE(detail.contains("%1"));
        // A file that a save would replace without having read it is kept, and both the box and
        // the line say where.
        if (mustKeepBeforeSaving(problem) && problem != SettingsProblem::NotObject) {
            EXPECT_TRUE(detail.contains(kept)) << detail.toStdString();
            EXPECT_TRUE(qtText(row.line).contains(kept)) << row.line;
        }
    }
    EXPECT_TRUE(errorDetail(errorBoxText(ErrorKind::SettingsSave), file).contains(file));
    EXPECT_EQ(errorDetail(errorBoxText(ErrorKind::Math), file), "");
}

} // namespace
} // namespace tarnivo
