// The program's message boxes. They share one look: no parent, the title icon as window icon,
// white text on slate at 20 px; each runs modally and returns the user's answer.
#pragma once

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

// The error box for an error kind of the worker's table (error_kinds.h): Critical, the single
// button Abort for MathError, ConnectionError and unknown kinds and OK for the others, the kind's
// title and Bengali text, and its English explanation, if it has one, as informative text ("%1"
// there names `settingsFile`), followed by `reason` when given. A kind not in the table gives a box
// with no title and no text.
void showErrorKindBox(const QString& kind, const QString& settingsFile, const QString& reason = {});

// A window's form could not be built: what is wrong, in a Critical box with OK.
void showFormError(const QString& error);

} // namespace tarnivo
