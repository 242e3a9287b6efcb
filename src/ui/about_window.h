// The about dialog: what its form holds about the program.
#pragma once

#include <QDialog>
#include <QString>

namespace tarnivo {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    AboutWindow();
    // Empty when the form was loaded.
    const QString& formError() const { return formError_; }

private:
    QString formError_;
};

} // namespace tarnivo
