#include "ui/level_bar.h"

#include "ui/window_texts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tarnivo {

namespace {

constexpr double kQuietest = 10.0;   // the left end: below what a quiet room gives
constexpr double kLoudest = 32768.0; // the right end: full scale of 16-bit samples
constexpr int kHeight = 8;           // slim: a strip under the panes, not a control
const QColor kTrack(0xe1, 0xe7, 0xea);
const QColor kBelow(0x17, 0x89, 0x7f); // the window's teal: noise the recogniser ignores
const QColor kAbove(0xc6, 0x28, 0x28); // the live red of the prompt: heard as speech
const QColor kMark(0x2b, 0x33, 0x3c);

} // namespace

LevelBar::LevelBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("levelBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Microphone level"));
    setToolTip(qtText(window_text::kLevelTip));
}

double LevelBar::position(double energy) {
    if (energy <= kQuietest)
        return 0.0;
    return std::clamp(std::log(energy / kQuietest) / std::log(kLoudest / kQuietest), 0.0, 1.0);
}

QSize LevelBar::sizeHint() const {
    return {200, kHeight};
}

QSize LevelBar::minimumSizeHint() const {
    return {40, kHeight};
}

void LevelBar::setLevel(unsigned energy, double threshold) {
    if (energy == energy_ && threshold == threshold_)
        return;
    energy_ = energy;
    threshold_ = threshold;
    update();
}

void LevelBar::reset() {
    setLevel(0, 0.0);
}

void LevelBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = QRectF(rect());
    const double radius = track.height() / 2.0;
    painter.setBrush(kTrack);
    painter.drawRoundedRect(track, radius, radius);

    const double fill = position(energy_) * track.width();
    if (fill > 0.0) {
        painter.setBrush(threshold_ > 0.0 && energy_ > threshold_ ? kAbove : kBelow);
        painter.drawRoundedRect(
            QRectF(track.left(), track.top(), std::max(fill, track.height()), track.height()),
            radius, radius);
    }
    if (threshold_ > 0.0) {
        const double x = track.left() + position(threshold_) * track.width();
        painter.setBrush(kMark);
        painter.drawRect(QRectF(x - 1.5, track.top(), 3.0, track.height()));
    }
}

} // namespace tarnivo
