/*
 * Checks two things against real folders and a real application object: where a form file is
 * looked for from a program's folder, and what an AppContext sets up from its build settings. The
 * form checks need no application object. The application check requires that none exists yet and
 * leaves its own alive until the process ends.
 */
#include "ui/app_context.h"

#include "temp_folder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>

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
    // Nothing lies under prefix/bin/ui, so the answer comes from the share/tarnivo/ui folder next
    // to bin.
    EXPECT_EQ(formPathIn(folder.path("prefix/bin"), "ui/help.ui"),
              folder.path("prefix/share/tarnivo/ui/help.ui"));
}

TEST(FormPath, AMissingFormNamesThePlaceBesideTheProgram) {
    TempFolder folder;
    EXPECT_EQ(formPathIn(folder.path(), "ui/aboutWindow.ui"), folder.path("ui/aboutWindow.ui"));
}

#ifndef _WIN32
TEST(AppContext, CreatesTheApplicationWithTheBuildSettings) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    // Static, because Qt keeps hold of argc and argv for as long as the application object lives,
    // and that object outlives this function.
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    // Kept until the process ends, as in the program: Qt's offscreen platform leaks its screen
    // objects when the application object is destroyed, which the leak checker would report.
    static AppContext& context = *new AppContext(
        argc, argv,
        {{"app_name", "Tarnivo"}, {"author", "A"}, {"version", "0.0.0"}, {"environment", "local"}});
    EXPECT_EQ(QCoreApplication::instance(), &context.application());
    EXPECT_EQ(QCoreApplication::applicationName(), "Tarnivo");
    EXPECT_EQ(context.buildSettings().front().first, "app_name");
}
#endif

} // namespace
} // namespace tarnivo
