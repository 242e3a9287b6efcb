#include "ui/message_boxes.h"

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

void showErrorBox(const QString& title, const QString& text) {
    auto box = makeStyledBox(QMessageBox::Critical);
    if (!text.isEmpty())
        box->setText(text);
    if (!title.isEmpty())
        box->setWindowTitle(title);
    box->setStandardButtons(QMessageBox::Abort);
    box->exec();
}

} // namespace tarnivo
