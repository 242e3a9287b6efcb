#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace tarnivo {

namespace {

int barWidth(const QScrollArea& scroll) {
    return scroll.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                       scroll.verticalScrollBar());
}

// How much taller `window` would have to be for its scroll areas to show all of their contents
// at the width they have now.
int hiddenHeight(const QWidget& window) {
    int hidden = 0;
    for (const QScrollArea* scroll : window.findChildren<QScrollArea*>()) {
        const QWidget* contents = scroll->widget();
        if (contents == nullptr)
            continue;
        const int width = scroll->width() - barWidth(*scroll) - 2 * scroll->frameWidth();
        const int height = contents->hasHeightForWidth() ? contents->heightForWidth(width)
                                                         : contents->sizeHint().height();
        hidden = std::max(hidden, height + 2 * scroll->frameWidth() - scroll->height());
    }
    return hidden;
}

void layOut(QWidget& window) {
    if (QLayout* layout = window.layout())
        layout->activate();
}

// Centres a window of `size` in `room`.
void place(QWidget& window, const QRect& room, const QSize& size) {
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(room.center());
    // A window larger than the room keeps its top left corner, and so its title bar, in view.
    placed.moveLeft(std::max(placed.left(), room.left()));
    placed.moveTop(std::max(placed.top(), room.top()));
    // A window's position is that of its frame.
    window.move(placed.marginsAdded(kFrameAllowance).topLeft());
}

const QScreen* screenOf(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

} // namespace

void fitWithin(QWidget& window, const QRect& available) {
    for (QScrollArea* scroll : window.findChildren<QScrollArea*>()) {
        // Wide enough for the contents and the vertical bar beside them: only the height scrolls.
        if (const QWidget* contents = scroll->widget())
            scroll->setMinimumWidth(contents->minimumSizeHint().width() + barWidth(*scroll) +
                                    2 * scroll->frameWidth());
    }
    const QRect room = available.marginsRemoved(kFrameAllowance);
    const auto bounded = [&](QSize size) {
        const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
        return size.boundedTo(room.size()).expandedTo(least);
    };
    // First the width, then the height the contents take at that width.
    layOut(window);
    // The form's width, or what the contents need at least; a scroll area's hint would widen a
    // dialog of word-wrapped text to 36 lines' height.
    window.resize(
        bounded(QSize(window.width(), std::max(window.height(), window.sizeHint().height()))));
    layOut(window);
    QSize size = window.size();
    size.rheight() += hiddenHeight(window);
    size = bounded(size);
    window.resize(size);

    place(window, room, size);
}

void keepWithin(QWidget& window, const QRect& available) {
    const QRect room = available.marginsRemoved(kFrameAllowance);
    layOut(window);
    if (room.size().boundedTo(window.size()) == window.size())
        return;
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    const QSize size = window.size().boundedTo(room.size()).expandedTo(least);
    window.resize(size);
    place(window, room, size);
}

void fitOnScreen(QWidget& window) {
    if (const QScreen* screen = screenOf(window))
        fitWithin(window, screen->availableGeometry());
}

void keepOnScreen(QWidget& window) {
    if (const QScreen* screen = screenOf(window))
        keepWithin(window, screen->availableGeometry());
}

} // namespace tarnivo
