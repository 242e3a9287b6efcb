// The line under the transcript pane that offers what else the recogniser heard: each other
// alternative one click away (and Alt with its number), and, when the service's first was
// passed over, a short note that says so.
#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>

namespace tarnivo {

// Alt+1 to Alt+8 choose an alternative by its place in the service's list.
inline constexpr int kAlternativeKeys = 8;

class AlternativesBar : public QLabel {
    Q_OBJECT
public:
    explicit AlternativesBar(QWidget* parent = nullptr);

    // Offers all of `alternatives` but the one `used` (places count from 0, in the service's
    // order); hidden when there is no other. `passedOver`: the first was not understood and
    // the choice was Tarnivo's, which the note tells.
    void offer(const QStringList& alternatives, int used, bool passedOver);
    void withdraw();

    // Chooses the alternative at `place` as a click on it would; false when it is not offered.
    bool choose(int place);

signals:
    void chosen(int place);

private:
    QStringList alternatives_;
    int used_ = -1;
};

} // namespace tarnivo
