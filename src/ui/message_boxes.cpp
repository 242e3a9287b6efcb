/*
 * Builds the modal message boxes from one styled base, adding texts and buttons and then blocking
 * in exec() until the user closes the box. An error that arrives by name is first looked up as a
 * kind, so both forms end in the same box. Only the exit question hands an answer back.
 */
#include "ui/message_boxes.h"

#include "core/display_text.h"
#include "resources/resources.h"
#include "ui/error_boxes.h"
#include "ui/window_texts.h"

#include <QIcon>

namespace tarnivo {

std::unique_ptr<QMessageBox> makeStyledBox(QMessageBox::Icon icon) {
    // Without a parent, no other object deletes the box; the caller's pointer does, once exec()
    // has returned.
    auto box = std::make_unique<QMessageBox>();
    box->setWindowIcon(QIcon(QString::fromLatin1(kTitleIconPath)));
    box->setStyleSheet(QString::fromLatin1(kMessageBoxStyle));
    box->setIcon(icon);
    return box;
}

QMessageBox::StandardButton askExit() {
    auto box = makeStyledBox(QMessageBox::Question);
    box->setText(qtText(window_text::kExitText));
    box->setWindowTitle(qtText(window_text::kExitTitle));
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // A reflexive Enter keeps the program open.
    box->setDefaultButton(QMessageBox::No);
    // Escape or closing the window also gives No, which Qt takes as the escape button here.
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

void showErrorKindBox(const QString& kind, const QString& settingsFile, const QString& reason) {
    if (const auto known = errorKindNamed(kind)) {
        showErrorBox(*known, settingsFile, reason);
        return;
    }
    auto box = makeStyledBox(QMessageBox::Critical);
    box->setStandardButtons(QMessageBox::Abort);
    box->exec();
}

void showErrorBox(ErrorKind kind, const QString& settingsFile, const QString& reason) {
    const ErrorBoxText& row = errorBoxText(kind);
    auto box = makeStyledBox(QMessageBox::Critical);
    box->setText(qtText(row.text));
    box->setWindowTitle(qtText(row.title));
    QString detail = errorDetail(row, settingsFile);
    // An explanation "A" with reason "B" reads "A", a line break, "B"; a reason alone gets no
    // blank line above it.
    if (!reason.isEmpty())
        detail += (detail.isEmpty() ? QString() : QStringLiteral("\n")) +
                  QString::fromStdString(visibleControls(reason.toStdString()));
    if (!detail.isEmpty())
        box->setInformativeText(detail);
    box->setStandardButtons(row.abort ? QMessageBox::Abort : QMessageBox::Ok);
    box->exec();
}

void showFormError(const QString& error) {
    auto box = makeStyledBox(QMessageBox::Critical);
    box->setWindowTitle(qtText(window_text::kFormErrorTitle));
    box->setText(qtText(window_text::kFormErrorText));
    box->setInformativeText(error);
    box->setStandardButtons(QMessageBox::Ok);
    box->exec();
}

} // namespace tarnivo
