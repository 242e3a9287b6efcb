#include "ui/app_context.h"

#include "ui/qt_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tarnivo {

namespace {

QString valueOf(const BuildSettings& build, const std::string& key) {
    for (const auto& [k, v] : build) {
        if (k == key) {
            return QString::fromStdString(v);
        }
    }
    return {};
}

} // namespace

void leaveOutOpenGl() {
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

AppContext::AppContext(int& argc, char** argv, BuildSettings build) : build_(std::move(build)) {
    // Qt reads these only before the application object exists: on a screen scaled to 200 %
    // the windows, their fonts and pictures grow with it instead of staying small.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    leaveOutOpenGl();
    app_ = std::make_unique<QApplication>(argc, argv);
    // The boxes' buttons and the panes' menus speak the window's language.
    qtTexts_ = std::make_unique<BengaliQtTexts>();
    QCoreApplication::installTranslator(qtTexts_.get());
    // The build settings name the application to Qt (window titles of dialogs without one,
    // the platform's about boxes); nothing else reads them.
    if (const QString name = valueOf(build_, "app_name"); !name.isEmpty()) {
        QCoreApplication::setApplicationName(name);
    }
    if (const QString version = valueOf(build_, "version"); !version.isEmpty()) {
        QCoreApplication::setApplicationVersion(version);
    }
    if (const QString author = valueOf(build_, "author"); !author.isEmpty()) {
        QCoreApplication::setOrganizationName(author);
    }
}

AppContext::~AppContext() = default;

int AppContext::exec() {
    return QApplication::exec();
}

QStringList formSearchDirs(const QString& programDir) {
    return {programDir, QDir(programDir).filePath(QStringLiteral("../share/tarnivo"))};
}

QString formPathIn(const QString& programDir, const QString& relativeName) {
    const QStringList dirs = formSearchDirs(programDir);
    for (const QString& dir : dirs) {
        const QString candidate = QDir::cleanPath(QDir(dir).filePath(relativeName));
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    return QDir::cleanPath(QDir(programDir).filePath(relativeName));
}

QString formPath(const QString& relativeName) {
    return formPathIn(QCoreApplication::applicationDirPath(), relativeName);
}

} // namespace tarnivo
