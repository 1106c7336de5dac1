#pragma once

// Test helper: a circle drawn as a chain of equal counter-clockwise arcs.

#include "engine/element/elem_records.h"

#include <cmath>
#include <vector>

inline std::vector<arc_t> arc_chain(pt_t c, double r, int n) {
    std::vector<arc_t> arcs;
    const double step = 2 * M_PI / n;
    auto at = [&](double a) { return pt_t{c.x + r * std::cos(a), c.y + r * std::sin(a)}; };
    for (int i = 0; i < n; ++i) {
        const double a0 = i * step;
        const double a1 = (i + 1) * step;
        arcs.push_back({at(a0), at((a0 + a1) / 2), at(i + 1 == n ? 0 : a1), c, r, 1, a0, a1});
    }
    return arcs;
}
