#pragma once

// Simulated board surfaces for the height map tests: a blank lying tilted on the bed and one
// bowed into a bowl, as functions of x and y (millimetres), and a map measured on them.

#include "mware/height_map.h"

#include <functional>

namespace test_surfaces {

using surface = std::function<double(double x, double y)>;

// 0.4 mm of rise over 100 mm in x and -0.15 mm over 100 mm in y, 0.05 mm at the origin.
inline surface tilted_plane() {
    return [](double x, double y) { return 0.05 + 0.004 * x - 0.0015 * y; };
}

// A paraboloid: lowest at the centre, z = bottom + curvature * r^2.
struct bowl_shape {
    double cx = 50, cy = 40;
    double bottom = -0.1;
    double curvature = 0.3 / (50.0 * 50.0 + 40.0 * 40.0); // 0.3 mm higher at the corners
};

inline bowl_shape default_bowl() {
    return {};
}

inline surface bowl(const bowl_shape& b) {
    return [b](double x, double y) {
        const double dx = x - b.cx, dy = y - b.cy;
        return b.bottom + b.curvature * (dx * dx + dy * dy);
    };
}

// Every point of the map measured on the surface.
inline void measure(mware::height_map& map, const surface& s) {
    for (const mware::height_map_point& p : map.probing_order())
        map.set_z(p.column, p.row, s(p.x, p.y));
}

} // namespace test_surfaces
