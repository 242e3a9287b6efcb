#include "ui/message_boxes.h"

#include "pipeline/error_kinds.h"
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
    box->setText(QStringLiteral("আপনি কি শিওর প্রস্থান করতে চান?"));
    box->setWindowTitle(QStringLiteral("Exit Warning"));
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

} // namespace

void showErrorKindBox(const QString& kind, const QString& settingsFile, const QString& reason) {
    auto box = makeStyledBox(QMessageBox::Critical);
    if (const ErrorKindText* row = findErrorKind(kind)) {
        box->setText(fromView(row->text));
        box->setWindowTitle(fromView(row->title));
        QString detail = errorDetail(*row, settingsFile);
        if (!reason.isEmpty())
            detail += (detail.isEmpty() ? QString() : QStringLiteral("\n")) + reason;
        if (!detail.isEmpty())
            box->setInformativeText(detail);
    }
    box->setStandardButtons(QMessageBox::Abort);
    box->exec();
}

void showFormError(const QString& error) {
    auto box = makeStyledBox(QMessageBox::Critical);
    box->setWindowTitle(QStringLiteral("Form Error"));
    box->setText(QStringLiteral("উইন্ডো তৈরি করা যায়নি!"));
    box->setInformativeText(error);
    box->setStandardButtons(QMessageBox::Abort);
    box->exec();
}

} // namespace tarnivo
