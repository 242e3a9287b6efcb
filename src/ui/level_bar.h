// A slim live meter of the microphone's level while a request calibrates and listens: each
// chunk's energy as a bar, the threshold that speech has to cross as a mark. It draws only when
// a new chunk arrives and holds no timer, so it costs nothing while no request listens.
#pragma once

#include <QWidget>

namespace tarnivo {

class LevelBar : public QWidget {
    Q_OBJECT
public:
    explicit LevelBar(QWidget* parent = nullptr);

    // Where an energy (the whole-number RMS of 16-bit samples) stands on the bar, from 0 to 1:
    // a logarithmic scale, as loudness is heard, from a whisper of 10 to full scale.
    static double position(double energy);

    unsigned energy() const { return energy_; }
    double threshold() const { return threshold_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setLevel(unsigned energy, double threshold);
    // Empty bar, no mark: what a new request starts from.
    void reset();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned energy_ = 0;
    double threshold_ = 0.0;
};

} // namespace tarnivo
