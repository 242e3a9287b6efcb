/*
 * Fills the dialog from its form file, then replaces the version label's text with the running
 * application's version in Bengali digits. A form that fails to load does not throw: the reason
 * stays in formError_ for the caller to check after construction.
 */
#include "ui/about_window.h"

#include "core/conversions.h"
#include "ui/app_context.h"
#include "ui/form_loader.h"
#include "ui/screen_fit.h"
#include "ui/window_texts.h"

#include <QCoreApplication>
#include <QLabel>

namespace tarnivo {

AboutWindow::AboutWindow() : QDialog(nullptr) {
    const FormLoadResult loaded =
        loadFormInto(*this, formPath(QStringLiteral("ui/aboutWindow.ui")));
    if (!loaded.ok)
        formError_ = loaded.error;
    // The form's version is a placeholder: the build's own version is the one shown.
    if (auto* label = findChild<QLabel*>(QStringLiteral("versionLabel"))) {
        // Read from the application object, so its version must be set before this window is
        // built.
        const QString version = QCoreApplication::applicationVersion();
        const QString bengali = QString::fromStdString(BengalizeNumber(version.toStdString()));
        label->setText(qtText(window_text::kAboutVersion).arg(bengali));
    }
    if (loaded.ok)
        fitOnScreen(*this);
}

} // namespace tarnivo
