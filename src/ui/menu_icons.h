// The pictures of the menus' actions, read when a menu first opens: decoding them costs the
// window's first paint a few per cent and their memory stays unused until then.
#pragma once

class QMenuBar;

namespace tarnivo {

// The form names an action's picture in its dynamic property "menuIcon" (a resource path). The
// first time any menu of `bar` is about to show, every action of the bar's window with that
// property gets its icon from the file, as the form would have given it.
void loadMenuIconsOnFirstShow(QMenuBar& bar);

} // namespace tarnivo
