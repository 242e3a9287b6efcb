// The problem line: a one-line field under the transcript pane where a user types a problem or
// corrects what was heard. Enter hands its text on; Escape hands the keyboard back to the start
// button.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>

class QEvent;
class QKeyEvent;

namespace tarnivo {

class ProblemLine : public QLineEdit {
    Q_OBJECT
public:
    explicit ProblemLine(QWidget* parent = nullptr);

    // Where Escape sends the keyboard focus. While that widget is disabled (a request runs),
    // Escape is left to the window.
    void setEscapeTarget(QWidget* target) { escapeTarget_ = target; }

    // Puts a spoken transcript here to be corrected: what is entered corrects it until the user
    // empties the line or types over the whole of it.
    void holdTranscript(const QString& transcript);
    // Puts a text here as a new problem.
    void offer(const QString& text);

    // While a spoken problem is heard, the line is empty and says so; the transcript comes here
    // when it is heard.
    void setHearing(bool hearing);

    // Whether the text is still a correction of the transcript last held.
    bool correcting() const { return correcting_; }

signals:
    // Enter: the text, and whether it corrects the transcript last held.
    void entered(const QString& text, bool correction);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addClearButton();
    bool escapes(const QKeyEvent& event) const;
    void edited(const QString& now);

    QPointer<QWidget> escapeTarget_;
    bool correcting_ = false;
    bool wholeSelected_ = false; // the whole text is selected
};

} // namespace tarnivo
