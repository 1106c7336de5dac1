#pragma once

// Choosing a menu item as a user does: a click on the menu's title in the menu bar, a click on
// each submenu's entry once its menu is shown, and a click on the item. The whole path is
// checked before the first click (each caption shown and enabled), so that a mistyped caption
// is answered at once with the captions there are.

#include <QString>
#include <QStringList>

class QWidget;

namespace ui_driver {

// Through the menu bar of the window; false with the reason when the path is not there.
bool StartMenuBarWalk(QWidget& window, const QStringList& captions, QString& error);

// Through the popup menu shown now (a context menu, a drop-down button's menu).
bool StartPopupMenuWalk(const QStringList& captions, QString& error);

} // namespace ui_driver
