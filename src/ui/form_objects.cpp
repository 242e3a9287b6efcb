/*
 * Joins the names that failed lookups gathered into one message for the form.
 */
#include "ui/form_loader.h"

#include "ui/window_texts.h"

namespace tarnivo {

QString FormObjects::missingText(const QString& formFile) const {
    return qtText(window_text::kFormLacks).arg(formFile, missing_.join(QStringLiteral(", ")));
}

} // namespace tarnivo
