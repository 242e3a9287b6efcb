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

// "আপনি কি শিওর প্রস্থান করতে চান?" with Yes and No; the button the user chose.
QMessageBox::StandardButton askExit();

// A Critical box with the single button Abort, with this title and text (either may be empty).
void showErrorBox(const QString& title, const QString& text);

} // namespace tarnivo
