#pragma once

// Every text a window shows, in the order of its widgets: its title, captions of labels,
// buttons and group boxes, edits' contents, the entries of its menus (with their submenus),
// combo box entries, tabs, the headers and items of its lists, trees and tables, and the
// captions of painted controls. Each entry says where it comes from and whether it fits.

#include <QJsonArray>

class QWidget;

namespace ui_driver {

QJsonArray ShownTexts(const QWidget& window);

} // namespace ui_driver
