#include "engine/outline/region_corner_cut.h"

#include "engine/raster/line_meet.h"

#include <cstdint>

namespace {

// The cuts at a line's two ends are kept on its own halves.
constexpr double HALF = 0.5;

// Where the point's projection falls along the line, 0 at its start and 1 at its end; -1 for a
// line without length.
double fraction_along(const line_t& l, pt_t p) {
    const double dx = l.end.x - l.start.x, dy = l.end.y - l.start.y;
    const double length2 = dx * dx + dy * dy;
    return length2 > 0 ? ((p.x - l.start.x) * dx + (p.y - l.start.y) * dy) / length2 : -1.0;
}

} // namespace

bool rgrow_corner_crossing(const line_t& before, const line_t& after, pt_t* crossing) {
    int32_t count = 0;
    pt_t pts[2];
    // One point only: collinear and overlapping lines give none or two, and the kernel's
    // tolerances refuse lines too nearly parallel for their crossing to be placed.
    if (rline_meet(before, after, &count, pts) != 0 || count != 1)
        return false;
    const double on_before = fraction_along(before, pts[0]);
    const double on_after = fraction_along(after, pts[0]);
    if (!(on_before > HALF && on_before < 1 && on_after > 0 && on_after < HALF))
        return false;
    *crossing = pts[0];
    return true;
}
