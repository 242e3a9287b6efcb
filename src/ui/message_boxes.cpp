#include "ui/message_boxes.h"

#include "pipeline/error_kinds.h"
#include "pipeline/window_texts.h"
#include "resources/resources.h"

#include <QIcon>

namespace tarnivo {

std::unique_ptr<QMessageBox> makeStyledBox(QMessageBox::Icon icon) {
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
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

void showErrorKindBox(const QString& kind, const QString& settingsFile, const QString& reason) {
    auto box = makeStyledBox(QMessageBox::Critical);
    if (const ErrorKindText* row = findErrorKind(kind)) {
        box->setText(qtText(row->text));
        box->setWindowTitle(qtText(row->title));
        QString detail = errorDetail(*row, settingsFile);
        if (!reason.isEmpty())
            detail += (detail.isEmpty() ? QString() : QStringLiteral("\n")) + reason;
        if (!detail.isEmpty())
            box->setInformativeText(detail);
    }
    // The two kinds the window has always known, and a kind it does not know, keep their Abort;
    // the boxes added since only tell something, so the user acknowledges them with OK.
    const bool original = findErrorKind(kind) == nullptr || kind == qtText(error_kind::kMath) ||
                          kind == qtText(error_kind::kConnection);
    box->setStandardButtons(original ? QMessageBox::Abort : QMessageBox::Ok);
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
