// The help dialog: how to speak a sum, in the bundled Bengali font.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace tarnivo {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    HelpWindow();
    // Empty when the form was loaded with its text browser.
    const QString& formError() const { return formError_; }

private:
    QTextBrowser* textBrowser = nullptr;
    QString formError_;
};

} // namespace tarnivo
