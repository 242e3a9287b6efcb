/*
 * Checks how a form's path is resolved from the program's folder: a form beside the program is
 * taken, otherwise one under ../share/tarnivo, and when neither exists the path beside the program
 * comes back.
 */
#include "settings/app_context.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace tarnivo {
namespace {

using testing::TempFolder;
using testing::writeBytes;

TEST(FormPath, FindsFormsInTheBuildTreeAndTheInstalledTree) {
    TempFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.path("build/ui")));
    ASSERT_TRUE(QDir().mkpath(folder.path("prefix/bin")));
    ASSERT_TRUE(QDir().mkpath(folder.path("prefix/share/tarnivo/ui")));
    writeBytes(folder.path("build/ui/mainWindow.ui"), "<ui/>");
    writeBytes(folder.path("prefix/share/tarnivo/ui/help.ui"), "<ui/>");

    EXPECT_EQ(formPathIn(folder.path("build"), "ui/mainWindow.ui"),
              folder.path("build/ui/mainWindow.ui"));
    // prefix/bin has no ui folder, so the lookup goes up to prefix and down into share/tarnivo.
    EXPECT_EQ(formPathIn(folder.path("prefix/bin"), "ui/help.ui"),
              folder.path("prefix/share/tarnivo/ui/help.ui"));
}

TEST(FormPath, AMissingFormNamesThePlaceBesideTheProgram) {
    TempFolder folder;
    EXPECT_EQ(formPathIn(folder.path(), "ui/aboutWindow.ui"), folder.path("ui/aboutWindow.ui"));
}

} // namespace
} // namespace tarnivo
