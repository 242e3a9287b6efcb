/*
 * Borrows a text pane's placeholder to show a failure. The constructor saves the placeholder and
 * its colour, show() replaces both, and clear() restores them, however many show() calls came
 * between.
 */
#include "ui/failure_line.h"

#include <QPalette>
#include <QPlainTextEdit>

namespace tarnivo {

namespace {

// Darker than a placeholder is usually drawn, so that the line is read.
const QColor kFailureColour(0x9c, 0x2f, 0x1f);

} // namespace

FailureLine::FailureLine(QPlainTextEdit& pane)
    : pane_(pane), placeholder_(pane.placeholderText()),
      colour_(pane.palette().color(QPalette::PlaceholderText)) {}

void FailureLine::show(const QString& text) {
    text_ = text;
    setColour(kFailureColour);
    pane_.setPlaceholderText(text);
}

void FailureLine::clear() {
    if (text_.isEmpty())
        return;
    text_.clear();
    setColour(colour_);
    pane_.setPlaceholderText(placeholder_);
}

void FailureLine::setColour(const QColor& colour) {
    // Works on a copy of the pane's palette, so its other colours stay as they are.
    QPalette palette = pane_.palette();
    palette.setColor(QPalette::PlaceholderText, colour);
    pane_.setPalette(palette);
}

} // namespace tarnivo
