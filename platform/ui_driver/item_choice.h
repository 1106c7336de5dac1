#pragma once

// Choosing among what a widget offers, by the input a user gives: an entry of a combo box
// (its list opened with F4, the entry reached with the arrow keys, taken with Return), an item
// of a list, tree or table (the view scrolled and the branches above it opened, as the arrows
// would, and the item clicked), a tab of a tab bar, and a check box set as asked.

#include <QString>
#include <QStringList>

namespace ui_driver {

struct Target;

// The item path names a combo box entry, a tab, a table cell or list item by its text, or a
// tree item by the texts of its branches from the top. A double click opens the item.
bool StartChoice(const Target& target, const QStringList& item_path, bool double_click,
                 QString& error);

// Clicks a check box (or a checkable group box or button) when it is not as asked; in a list,
// tree or table, the check box of the item path's row in the column.
bool StartCheck(const Target& target, bool checked, const QStringList& item_path, int column,
                QString& error);

} // namespace ui_driver
