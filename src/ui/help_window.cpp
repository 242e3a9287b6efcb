#include "ui/help_window.h"

#include "resources/resources.h"
#include "ui/app_context.h"
#include "ui/form_loader.h"
#include "ui/screen_fit.h"

#include <QFont>
#include <QTextBrowser>

namespace tarnivo {

HelpWindow::HelpWindow() : QDialog(nullptr) {
    const QString formFile = formPath(QStringLiteral("ui/help.ui"));
    if (const FormLoadResult loaded = loadFormInto(*this, formFile); !loaded.ok) {
        formError_ = loaded.error;
        return;
    }
    FormObjects objects(*this);
    textBrowser = objects.find<QTextBrowser>("textBrowser");
    if (!objects.complete()) {
        formError_ = objects.missingText(formFile);
        return;
    }
    // The family alone: whatever font the form gives the browser, the help reads in Bengali type.
    textBrowser->setFont(QFont(QString::fromLatin1(kBengaliFontFamily)));
    fitOnScreen(*this);
}

} // namespace tarnivo
