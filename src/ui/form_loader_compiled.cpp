// The forms compiled in by uic, for builds without Qt UI Tools (the Windows sysroot: Debian
// serves no qttools source). The form's file name picks it; its setupUi builds into the
// existing window as QUiLoader does, and the form file itself is not read.
#include "ui/form_loader.h"

#include "ui/window_texts.h"

#include "ui_SettingsWindow.h"
#include "ui_aboutWindow.h"
#include "ui_help.h"
#include "ui_mainWindow.h"

#include <QDialog>
#include <QFileInfo>
#include <QMainWindow>

namespace tarnivo {

namespace {

template <class Form, class Top> FormLoadResult setUp(QWidget& target, const QString& formFile) {
    auto* top = qobject_cast<Top*>(&target);
    if (top == nullptr)
        return {false, qtText(window_text::kFormWrongClass)
                           .arg(formFile, QString::fromLatin1(Top::staticMetaObject.className()),
                                QString::fromLatin1(target.metaObject()->className()))};
    Form().setupUi(top);
    return {true, {}};
}

} // namespace

FormLoadResult loadFormInto(QWidget& target, const QString& formFile) {
    const QString name = QFileInfo(formFile).fileName();
    if (name == QLatin1String("mainWindow.ui"))
        return setUp<Ui::MainWindow, QMainWindow>(target, formFile);
    if (name == QLatin1String("SettingsWindow.ui"))
        return setUp<Ui::SettingsWindow, QDialog>(target, formFile);
    if (name == QLatin1String("help.ui"))
        return setUp<Ui::HelpWindow, QDialog>(target, formFile);
    if (name == QLatin1String("aboutWindow.ui"))
        return setUp<Ui::AboutWindow, QDialog>(target, formFile);
    return {false, qtText(window_text::kFormCannotOpen)
                       .arg(formFile, QStringLiteral("no such form is compiled in"))};
}

} // namespace tarnivo
