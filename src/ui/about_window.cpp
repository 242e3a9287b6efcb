#include "ui/about_window.h"

#include "ui/app_context.h"
#include "ui/form_loader.h"

namespace tarnivo {

AboutWindow::AboutWindow() : QDialog(nullptr) {
    const FormLoadResult loaded =
        loadFormInto(*this, formPath(QStringLiteral("ui/aboutWindow.ui")));
    if (!loaded.ok)
        formError_ = loaded.error;
}

} // namespace tarnivo
