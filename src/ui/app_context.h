// The application context: owns the one QApplication with Qt's own texts in Bengali, keeps the
// build settings and finds the forms shipped beside the program.
#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarnivo {

class BengaliQtTexts;

// The build settings in their given order: app_name, author, version, environment.
using BuildSettings = std::vector<std::pair<std::string, std::string>>;

class AppContext {
public:
    // Creates the application object; it lives as long as the context. `argc` must outlive it.
    AppContext(int& argc, char** argv, BuildSettings build);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    QApplication& application() { return *app_; }
    const BuildSettings& buildSettings() const { return build_; }

    // Runs the event loop until the application quits; gives the loop's exit code.
    int exec();

private:
    BuildSettings build_;
    std::unique_ptr<QApplication> app_;
    // Declared after the application, so it leaves the application's translators first.
    std::unique_ptr<BengaliQtTexts> qtTexts_;
};

// Before the application object exists: the windows draw nothing with OpenGL, so none asks for
// a GL surface, and on X11 Qt loads no GL driver (Mesa and LLVM were half the memory and a third
// of the start-up on an X display). A user's own QT_XCB_GL_INTEGRATION, even an empty one, is
// kept. The context's constructor calls it.
void leaveOutOpenGl();

// Folders searched for forms, in order, for a program in `programDir`: the program's own folder
// (the build tree) and ../share/tarnivo beside it (an installed tree).
QStringList formSearchDirs(const QString& programDir);

// The first existing file `relativeName` in formSearchDirs(programDir); where none exists, the
// path in the program's own folder, so an error names where the form was expected.
QString formPathIn(const QString& programDir, const QString& relativeName);

// formPathIn() for the running program (QCoreApplication::applicationDirPath()).
QString formPath(const QString& relativeName);

} // namespace tarnivo
