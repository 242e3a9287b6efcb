#include "ui/menu_icons.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

namespace tarnivo {

namespace {

constexpr char kIconProperty[] = "menuIcon";

void loadIcons(QWidget& window) {
    for (QAction* action : window.findChildren<QAction*>()) {
        const QString path = action->property(kIconProperty).toString();
        if (path.isEmpty())
            continue;
        action->setIcon(QIcon(path));
        action->setProperty(kIconProperty, QVariant()); // once is enough
    }
}

} // namespace

void loadMenuIconsOnFirstShow(QMenuBar& bar) {
    QWidget* window = bar.window();
    for (QMenu* menu : bar.findChildren<QMenu*>()) {
        // aboutToShow comes before the menu measures its items, so the icons take their room.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [window] { loadIcons(*window); });
    }
}

} // namespace tarnivo
