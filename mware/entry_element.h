#pragma once

// The one line or arc a selection entry stands for, as the measuring and snapping operations
// read it.

#include "mware/selected_geoms.h"

namespace mware {

// The entry's own element; for a whole pattern the edge of a one-edge pattern, edge 0 of a
// two-edge pattern where `two_edges` allows it, or the middle edge of three. Null for other
// edge counts and for an element the pattern lacks.
inline const usrcl::geometric::dedge2* entry_element(const selected_geom& entry, bool two_edges) {
    const auto& edges = entry.pattern->edges();
    std::size_t index = 0;
    if (entry.element_index >= 0)
        index = static_cast<std::size_t>(entry.element_index);
    else if (edges.size() == 3)
        index = 1;
    else if (edges.size() != 1 && !(two_edges && edges.size() == 2))
        return nullptr;
    return index < edges.size() ? &edges[index] : nullptr;
}

} // namespace mware
