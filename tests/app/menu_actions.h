#pragma once

// The names of the actions a menu and its submenus offer, in menu order.

#include <string>
#include <vector>

#include "platform/vcl/menus.h"

inline void CollectMenuActions(TMenuItem* item, std::vector<std::string>& names) {
    for (int i = 0; i < item->Count(); ++i) {
        if (item->Items(i)->Action())
            names.push_back(item->Items(i)->Action()->Name());
        CollectMenuActions(item->Items(i), names);
    }
}

inline std::vector<std::string> MenuActionNames(TMenuItem* menu) {
    std::vector<std::string> names;
    CollectMenuActions(menu, names);
    return names;
}
