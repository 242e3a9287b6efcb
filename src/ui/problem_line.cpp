#include "ui/problem_line.h"

#include "core/display_text.h"
#include "ui/window_texts.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QStyle>

namespace tarnivo {

namespace {

// What came from outside, as it is drawn: the line is edited and entered as it reads.
QString shownText(const QString& text) {
    return QString::fromStdString(visibleControls(text.toStdString()));
}

} // namespace

ProblemLine::ProblemLine(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("problemLine"));
    setPlaceholderText(qtText(window_text::kProblemLinePlaceholder));
    setToolTip(qtText(window_text::kProblemLineTip));
    addClearButton();
    // Sent after textEdited, so at an edit the flag still tells the selection before it.
    connect(this, &QLineEdit::selectionChanged, this,
            [this] { wholeSelected_ = hasSelectedText() && selectedText() == text(); });
    connect(this, &QLineEdit::textEdited, this, &ProblemLine::edited);
    connect(this, &QLineEdit::returnPressed, this, [this] {
        emit entered(text(), correcting_);
        // Typing next replaces the problem rather than running on from its end; the arrow keys
        // still edit it.
        selectAll();
    });
}

namespace {

// Qt's own picture for a line's clear button, as its styles draw it where the icon theme has
// none: the 16-pixel picture, or the 32-pixel one on a scaled screen, at the screen's scale.
// The theme is not asked: that search through the theme's folders, with the icon plug-ins it
// loads, was a tenth of the start-up's work on an X display.
QIcon clearButtonIcon(const QWidget& line) {
    const QString pictures = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
    const QString small = pictures + QStringLiteral("cleartext-16.png");
    if (!QFile::exists(small))
        return line.style()->standardIcon(QStyle::SP_LineEditClearButton, nullptr, &line);
    QIcon files;
    files.addFile(small);
    files.addFile(pictures + QStringLiteral("cleartext-32.png"));
    return QIcon(files.pixmap(QSize(16, 16)));
}

} // namespace

void ProblemLine::addClearButton() {
    // Shown while the line holds text, like Qt's own clear button.
    QAction* clearAction = addAction(clearButtonIcon(*this), QLineEdit::TrailingPosition);
    clearAction->setObjectName(QStringLiteral("actionClearProblemLine"));
    clearAction->setVisible(false);
    connect(this, &QLineEdit::textChanged, clearAction,
            [clearAction](const QString& now) { clearAction->setVisible(!now.isEmpty()); });
    connect(clearAction, &QAction::triggered, this, [this] {
        if (text().isEmpty())
            return;
        clear();
        // As Qt's clear button does: clearing is an edit by the user.
        emit textEdited(QString());
    });
}

void ProblemLine::setHearing(bool hearing) {
    if (hearing) {
        clear();
        correcting_ = false;
    }
    setPlaceholderText(
        qtText(hearing ? window_text::kProblemLineHearing : window_text::kProblemLinePlaceholder));
}

void ProblemLine::holdTranscript(const QString& transcript) {
    setText(shownText(transcript));
    wholeSelected_ = false;
    correcting_ = true;
}

void ProblemLine::offer(const QString& text) {
    setText(shownText(text));
    wholeSelected_ = false;
    correcting_ = false;
}

void ProblemLine::edited(const QString& now) {
    // Emptying the line or typing over the whole of it starts a new problem.
    if (now.isEmpty() || wholeSelected_)
        correcting_ = false;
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
