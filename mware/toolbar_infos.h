#pragma once

// Position, size and state of one item of the main window's user interface, as the mode set-up
// keeps its inventory of the fixed menu items.

#include <cstdint>
#include <string>

namespace mware {

struct TToolBarInfos {
    std::string name;
    std::int32_t level = 0; // 0 top-level menu, 1 item, 2 sub-item
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 20;
    std::int32_t height = 20;
    bool visible = true;
    bool enabled = true;
};

} // namespace mware
