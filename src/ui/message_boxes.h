// The program's message boxes. They share one look: no parent, the title icon as window icon,
// white text on slate at 20 px; each runs modally and returns the user's answer.
#pragma once

#include "pipeline/error_kinds.h"

#include <QMessageBox>
#include <QString>

#include <memory>

namespace tarnivo {

// The style sheet every box carries, exactly.
inline constexpr char kMessageBoxStyle[] =
    "color: white; background-color:#47515c; font-size:20px;";

// A box with the common look, not yet shown.
std::unique_ptr<QMessageBox> makeStyledBox(QMessageBox::Icon icon);

// "আপনি কি শিওর প্রস্থান করতে চান?" with Yes and No, No the default; the button the user chose.
QMessageBox::StandardButton askExit();

// The error box for an error kind (ui/error_boxes.h): Critical, the kind's button (Abort for
// MathError and ConnectionError, OK for the others), title and Bengali text, and its English
// explanation, if it has one, as informative text ("%1" there names `settingsFile`), followed by
// `reason` when given.
void showErrorBox(ErrorKind kind, const QString& settingsFile, const QString& reason = {});
// The same for a kind as errorSignal names it; a name that is no kind gives a box with no
// title, no text and Abort.
void showErrorKindBox(const QString& kind, const QString& settingsFile, const QString& reason = {});

// A window's form could not be built: what is wrong, in a Critical box with OK.
void showFormError(const QString& error);

} // namespace tarnivo
