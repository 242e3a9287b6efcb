// The menus from the keyboard: a Bengali mnemonic on every menu and menu item (Alt with it opens
// a menu; in an open menu the letter alone chooses), F10 for the menu bar, and Alt with a Latin
// letter for each menu, for keyboards without a Bengali layout.
#pragma once

class QMainWindow;

namespace tarnivo {

// Call once the window's menus hold all their actions.
void giveMenuKeys(QMainWindow& window);

} // namespace tarnivo
