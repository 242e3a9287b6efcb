// Finds the message boxes that the program opens, records how they look and answers them, so a
// test never leaves a box waiting.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>

namespace tarnivo::testing {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString styleSheet;
    bool hasParent = false;
    bool hasWindowIcon = false;
    bool modal = false;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

class BoxAnswerer : public QObject {
    Q_OBJECT
public:
    // Boxes are answered with `fallback` once the queued answers have been used up.
    explicit BoxAnswerer(QMessageBox::StandardButton fallback = QMessageBox::NoButton);

    // The next box is answered with this button.
    void queue(QMessageBox::StandardButton answer) { answers_.push_back(answer); }

    const QList<SeenBox>& seen() const { return seen_; }
    void clear() { seen_.clear(); }

private:
    void poll();

    QTimer timer_;
    std::deque<QMessageBox::StandardButton> answers_;
    QMessageBox::StandardButton fallback_;
    QList<SeenBox> seen_;
};

} // namespace tarnivo::testing
