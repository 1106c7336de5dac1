#include "engine/raster/line_meet.h"

#include "engine/element/point_match.h"
#include "engine/kernel/intersection_dispatch.h"

#include <cmath>

namespace {

// The kernel's tolerance of boxes that meet.
constexpr double BOX_EPS = 1e-6;
// The kernel calls lines collinear where both ends of the second lie within 1e-6 of the
// first's carrier, parallel where the cross product of their directions is at most 1e-12 times
// their lengths. With the lengths bounded by |dx| + |dy| (at least the length), an end's side
// of at least this much times that bound lies surely beyond the first tolerance ...
constexpr double SURELY_OFF = 2e-6;
// ... and a cross product above this much times both bounds surely beyond the second.
constexpr double SURELY_CROSSING = 2e-12;
// The kernel's reach of a segment's parameter past its ends.
constexpr double PARAM_LO = -1e-10;
constexpr double PARAM_HI = 1.0000000001;

// The kernel's box bounds (a NaN never gets here: such boxes are asked of the kernel).
double lo(double a, double b) {
    return b < a ? b : a;
}
double hi(double a, double b) {
    return b > a ? b : a;
}

bool boxes_meet(const line_t& a, const line_t& b) {
    return lo(a.start.x, a.end.x) < hi(b.start.x, b.end.x) + BOX_EPS &&
           lo(a.start.y, a.end.y) < hi(b.start.y, b.end.y) + BOX_EPS &&
           lo(b.start.x, b.end.x) - BOX_EPS < hi(a.start.x, a.end.x) &&
           lo(b.start.y, b.end.y) - BOX_EPS < hi(a.start.y, a.end.y);
}

bool share_an_end(const line_t& a, const line_t& b) {
    return pt_match(a.start, b.start) || pt_match(a.start, b.end) || pt_match(a.end, b.start) ||
           pt_match(a.end, b.end);
}

int32_t ask_kernel(const line_t& a, const line_t& b, int32_t* count, pt_t pts[2]) {
    return qvsct_points(ELEM_LINE, &a, ELEM_LINE, &b, count, pts);
}

} // namespace

int32_t rline_meet(const line_t& a, const line_t& b, int32_t* count, pt_t pts[2]) {
    *count = 0;
    if (!boxes_meet(a, b) || share_an_end(a, b))
        return ask_kernel(a, b, count, pts);
    // The kernel's own expressions, in its order: the same roundings give the same point.
    const pt_t d1 = {a.end.x - a.start.x, a.end.y - a.start.y};
    const pt_t d2 = {b.end.x - b.start.x, b.end.y - b.start.y};
    const pt_t e = {b.start.x - a.start.x, b.start.y - a.start.y};
    const double den = d2.x * d1.y - d2.y * d1.x;
    const double side0 = e.y * d1.x - e.x * d1.y;
    const double side1 = (b.end.y - a.start.y) * d1.x - (b.end.x - a.start.x) * d1.y;
    const double n1 = std::fabs(d1.x) + std::fabs(d1.y);
    const double n2 = std::fabs(d2.x) + std::fabs(d2.y);
    const bool surely_off =
        std::fabs(side0) >= SURELY_OFF * n1 || std::fabs(side1) >= SURELY_OFF * n1;
    if (!(n1 > 0) || !surely_off || !(std::fabs(den) > SURELY_CROSSING * n1 * n2))
        return ask_kernel(a, b, count, pts);
    const double inv = 1.0 / den;
    const double t = (d2.x * e.y - d2.y * e.x) * inv;
    const double u = (d1.x * e.y - d1.y * e.x) * inv;
    if (t < PARAM_LO || t > PARAM_HI || u < PARAM_LO || u > PARAM_HI)
        return 0;
    *count = 1;
    pts[0] = {a.start.x + t * d1.x, a.start.y + t * d1.y};
    return 0;
}
