// A failure line in an empty text pane: the pane's placeholder, drawn in a dark red, says why a
// problem gave no result line. The form's own placeholder comes back with the next problem.
#pragma once

#include <QColor>
#include <QString>

class QPlainTextEdit;

namespace tarnivo {

class FailureLine {
public:
    // Remembers the pane's placeholder and its colour; the pane must outlive the object.
    explicit FailureLine(QPlainTextEdit& pane);

    void show(const QString& text);
    void clear();
    // The line shown now; empty when none is.
    const QString& text() const { return text_; }

private:
    void setColour(const QColor& colour);

    QPlainTextEdit& pane_;
    QString placeholder_;
    QColor colour_;
    QString text_;
};

} // namespace tarnivo
