#include "ui/problem_line.h"

#include "pipeline/window_texts.h"

#include <QEvent>
#include <QKeyEvent>

#include <algorithm>

namespace tarnivo {

namespace {

// Whether an edit from `before` to `now` kept any of the old text at either end; typing over a
// selection of the whole line keeps none of it.
bool keepsSomething(const QString& before, const QString& now) {
    const int most = std::min(before.size(), now.size());
    return most > 0 && (before.front() == now.front() || before.back() == now.back());
}

} // namespace

ProblemLine::ProblemLine(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("problemLine"));
    setPlaceholderText(qtText(window_text::kProblemLinePlaceholder));
    setToolTip(qtText(window_text::kProblemLineTip));
    setClearButtonEnabled(true);
    connect(this, &QLineEdit::textEdited, this, &ProblemLine::edited);
    connect(this, &QLineEdit::returnPressed, this, [this] { emit entered(text(), correcting_); });
}

void ProblemLine::holdTranscript(const QString& transcript) {
    setText(transcript);
    before_ = transcript;
    correcting_ = true;
}

void ProblemLine::offer(const QString& text) {
    setText(text);
    before_ = text;
    correcting_ = false;
}

void ProblemLine::edited(const QString& now) {
    if (correcting_ && !keepsSomething(before_, now))
        correcting_ = false;
    before_ = now;
}

bool ProblemLine::escapes(const QKeyEvent& event) const {
    return event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier &&
           escapeTarget_ != nullptr && escapeTarget_->isEnabled();
}

bool ProblemLine::event(QEvent* event) {
    // Claimed before the window's own Escape shortcut can take it.
    if (event->type() == QEvent::ShortcutOverride && escapes(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void ProblemLine::keyPressEvent(QKeyEvent* event) {
    if (escapes(*event)) {
        escapeTarget_->setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace tarnivo
