#include "ui/app_context.h"

#include "rigs/scoped_environment.h"
#include "temp_folder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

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

// Whatever the user set for Qt's GL integration stays; only an unset one becomes "none", so the
// X11 platform loads no GL driver for windows that never draw with OpenGL.
TEST(LeaveOutOpenGl, SetsNoGlIntegrationUnlessTheUserChoseOne) {
    struct Case {
        std::optional<std::string> before;
        std::string after;
    };
    const Case cases[] = {
        {std::nullopt, "none"},
        {"xcb_egl", "xcb_egl"},
        {"none", "none"},
#ifndef _WIN32
        {"", ""}, // set but empty: Qt's own choice, which the user asked for
#endif
    };
    for (const Case& c : cases) {
        const rigs::ScopedEnvironment integration("QT_XCB_GL_INTEGRATION", c.before);
        leaveOutOpenGl();
        EXPECT_TRUE(qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"));
        EXPECT_EQ(qgetenv("QT_XCB_GL_INTEGRATION").toStdString(), c.after)
            << "before: " << c.before.value_or("(unset)");
    }
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
}

#ifndef _WIN32
TEST(AppContext, CreatesTheApplicationWithTheBuildSettings) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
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
