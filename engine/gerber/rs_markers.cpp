/*
 * Turns a centre, a size and a type code into lines, arcs and circles with integer coordinates,
 * handed one by one to the caller's callback. Both entry points keep no state: they refuse a null
 * callback, work out corners in doubles and round them through one helper. Each element is a local
 * that is gone once the callback returns, so a callback must copy what it keeps.
 */
#include "engine/gerber/rs_markers.h"

#include "engine/base/status.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using usrcl::math::kPi;

// Halves go away from zero (2.5 gives 3, -2.5 gives -3), so offsets on opposite sides of a centre
// stay mirror images.
int32_t round_away(double v) {
    return static_cast<int32_t>(v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5));
}

void line(rs_outline_fn callback, void* user, ipt_t a, ipt_t b) {
    const rs_outline_part_t part{2, a, b, {}, 0, 0};
    callback(user, &part);
}

void chain(rs_outline_fn callback, void* user, const ipt_t* pts, int32_t n) {
    // The modulo joins the last point back to the first, which closes the figure.
    for (int32_t k = 0; k < n; ++k)
        line(callback, user, pts[k], pts[(k + 1) % n]);
}

ipt_t polar(int32_t x, int32_t y, double r, double a) {
    return {x + round_away(r * std::cos(a)), y + round_away(r * std::sin(a))};
}

void arc(rs_outline_fn callback, void* user, int32_t x, int32_t y, double r, double a0, double a1,
         int32_t dir) {
    const rs_outline_part_t part{3,      polar(x, y, r, a0), polar(x, y, r, a1),
                                 {x, y}, round_away(r),      dir};
    callback(user, &part);
}

} // namespace

int32_t marker_outline(int32_t type, int32_t x, int32_t y, int32_t size, rs_outline_fn callback,
                       void* user) {
    if (!callback)
        return err_raise(ST_BAD_ARG);
    const int32_t d = size / 2;
    if (type == RS_MARKER_STAR) {
        const int32_t c = size / 8;
        const ipt_t pts[8] = {{x, y - d}, {x + c, y - c}, {x + d, y}, {x + c, y + c},
                              {x, y + d}, {x - c, y + c}, {x - d, y}, {x - c, y - c}};
        chain(callback, user, pts, 8);
    } else if (type == RS_MARKER_OCTAGON) {
        ipt_t pts[8];
        // Corners start at 22.5 degrees, so flat sides face the axes: size 200 puts the first
        // corner at (92, 38) from the centre.
        for (int32_t k = 0; k < 8; ++k)
            pts[k] = polar(x, y, d, kPi / 8 + k * kPi / 4);
        chain(callback, user, pts, 8);
    }
    return 0;
}

int32_t marker_ring(int32_t type, int32_t x, int32_t y, int32_t width, int32_t height,
                    rs_outline_fn callback, void* user) {
    if (!callback)
        return err_raise(ST_BAD_ARG);
    if (width <= 0 && height <= 0)
        return 0;
    if (type == RS_RING_DONUT) {
        // Each circle goes out as two half turns, so no arc has to start and end at the same
        // angle.
        for (const double r : {width / 2.0, height / 2.0}) {
            arc(callback, user, x, y, r, 0, kPi, 1);
            arc(callback, user, x, y, r, kPi, 2 * kPi, 1);
        }
        return 0;
    }
    const double r1 = std::max(width, height) / 2.0;
    const double r2 = std::min(width, height) / 2.0;
    // Half the gap width; with sizes 200 and 120 the radii are 100 and 60, g is 20 and the gap is
    // 40, as wide as the ring is thick.
    const double g = std::fabs(r1 - r2) / 2;
    if (r2 <= 0 || g <= 0) {
        const rs_outline_part_t circle{5, {x, y}, {x, y}, {x, y}, round_away(r1), 1};
        callback(user, &circle);
        return 0;
    }
    const double first = type == RS_RING_THERMAL_DIAGONAL ? kPi / 4 : 0.0;
    // The angle differs per radius (about 11.5 and 19.5 degrees for that ring) to keep both gap
    // sides parallel to the gap's centre line.
    const double outer_gap = std::asin(std::min(1.0, g / r1));
    const double inner_gap = std::asin(std::min(1.0, g / r2));
    for (int32_t k = 0; k < 4; ++k) {
        // The piece between the gap centred at angle c and the next one.
        const double c = first + k * kPi / 2;
        const double next = c + kPi / 2;
        const double o0 = c + outer_gap;
        const double o1 = next - outer_gap;
        const double i0 = c + inner_gap;
        const double i1 = next - inner_gap;
        arc(callback, user, x, y, r1, o0, o1, 1);
        line(callback, user, polar(x, y, r1, o1), polar(x, y, r2, i1));
        // Runs backwards so the four elements form one closed path; repeated polar calls give
        // neighbours identical rounded end points.
        arc(callback, user, x, y, r2, i1, i0, -1);
        line(callback, user, polar(x, y, r2, i0), polar(x, y, r1, o0));
    }
    return 0;
}
