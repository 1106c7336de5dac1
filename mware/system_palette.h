#pragma once

// The CAD database's 16-colour system palette as it is after creation (TColor values), from
// which the view takes its own colours by index.

#include <cstdint>
#include <vector>

namespace mware {

inline std::vector<std::int32_t> DefaultSystemPalette() {
    return {0x000080, 0x00FF00, 0xFF00FF, 0xFFFFFF, 0x3EC41C, 0xFF47FF, 0xAEE862, 0xC0A0D6,
            0xFFFF00, 0xFF0000, 0xFF0080, 0x0000FF, 0x00FFFF, 0x808000, 0xC0C0C0, 0x000000};
}

} // namespace mware
