#include "mware/height_map_check.h"

#include <cmath>
#include <cstdio>

namespace mware {

namespace {

// Half of the last decimal shown.
constexpr double kShownRounding = 0.0005;

} // namespace

height_map_check check_height_map_point(const height_map& map, double x, double y,
                                        double measured) {
    height_map_check check;
    check.x = x;
    check.y = y;
    check.measured = measured;
    check.mapped = map.height_at(x, y);
    check.difference = measured - check.mapped;
    const height_map_area& a = map.area();
    check.inside = x >= a.x && x <= a.x + a.width && y >= a.y && y <= a.y + a.height;
    return check;
}

std::string height_text(double z) {
    const double shown = std::abs(z) < kShownRounding ? 0.0 : z;
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", shown);
    return text;
}

} // namespace mware
