// Sizes and places a window so that it lies whole within its screen's available area, with room
// for the title bar and borders that the window manager adds, and so that no control in it is
// squeezed below the size it asks for.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace tarnivo {

// What a window manager adds around a window, in logical pixels: a title bar and thin borders.
// Reserved before the window is shown, when the real frame is not yet known.
inline constexpr QMargins kFrameAllowance{8, 40, 8, 8};

// Grows the window from the size its form gives it to what its contents ask for (a scroll area
// asks for the height of all of its contents), shrinks it to the room `available` leaves inside the
// frame allowance, never below its layout's minimum, and centres it there. A scroll area is made at
// least as wide as its contents need, so that only its height scrolls.
void fitWithin(QWidget& window, const QRect& available);

// The same within the available area of the screen the window will open on.
void fitOnScreen(QWidget& window);

// For a window whose form gives the size it opens with: a window that fits the room `available`
// leaves inside the frame allowance keeps its size and its place; a larger one shrinks to the
// room, never below its layout's minimum, and is centred there. Its panes give way, as they do
// when the user makes it smaller.
void keepWithin(QWidget& window, const QRect& available);

// The same within the available area of the screen the window will open on.
void keepOnScreen(QWidget& window);

} // namespace tarnivo
