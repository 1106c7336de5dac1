#include "engine/raster/line_meet.h"

#include "engine/element/point_match.h"
#include "engine/kernel/intersection_dispatch.h"
#include "engine/raster/vex_forms.h"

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
// With the lengths at least 1/sqrt(2) times those bounds, both sides below this much times the
// first's bound lie surely within the first tolerance (collinear) ...
constexpr double SURELY_ON = 0.7e-6;
// ... and a cross product at most this much times both bounds surely within the second.
constexpr double SURELY_PARALLEL = 0.49e-12;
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

// True only where one coordinate's ranges are apart beyond doubt: none of the bounds it
// compares is NaN, so the kernel's boxes (whose bounds are the same where not NaN) are apart.
bool boxes_apart(const line_t& a, const line_t& b) {
    return lo(a.start.x, a.end.x) >= hi(b.start.x, b.end.x) + BOX_EPS ||
           lo(a.start.y, a.end.y) >= hi(b.start.y, b.end.y) + BOX_EPS ||
           lo(b.start.x, b.end.x) - BOX_EPS >= hi(a.start.x, a.end.x) ||
           lo(b.start.y, b.end.y) - BOX_EPS >= hi(a.start.y, a.end.y);
}

bool boxes_meet(const line_t& a, const line_t& b) {
    return lo(a.start.x, a.end.x) < hi(b.start.x, b.end.x) + BOX_EPS &&
           lo(a.start.y, a.end.y) < hi(b.start.y, b.end.y) + BOX_EPS &&
           lo(b.start.x, b.end.x) - BOX_EPS < hi(a.start.x, a.end.x) &&
           lo(b.start.y, b.end.y) - BOX_EPS < hi(a.start.y, a.end.y);
}

// The first pair of ends that match, in the kernel's order, with the two far ends.
struct shared_end_t {
    const pt_t* at = nullptr; // a's end at the shared place, the kernel's answer
    const pt_t* far_a = nullptr;
    const pt_t* far_b = nullptr;
};

shared_end_t find_shared_end(const line_t& a, const line_t& b) {
    if (pt_match(a.start, b.start))
        return {&a.start, &a.end, &b.end};
    if (pt_match(a.start, b.end))
        return {&a.start, &a.end, &b.start};
    if (pt_match(a.end, b.start))
        return {&a.end, &a.start, &b.end};
    if (pt_match(a.end, b.end))
        return {&a.end, &a.start, &b.start};
    return {};
}

// Whether p lies surely farther than the kernel's 1e-6 from the segment: its distance from
// the carrier, a lower bound of the segment's, is at least |side| / (|dx| + |dy|).
bool surely_off_segment(pt_t p, const line_t& seg) {
    const double dx = seg.end.x - seg.start.x;
    const double dy = seg.end.y - seg.start.y;
    const double n = std::fabs(dx) + std::fabs(dy);
    const double side = (p.y - seg.start.y) * dx - (p.x - seg.start.x) * dy;
    return n > 0 && std::isfinite(n) && std::fabs(side) >= SURELY_OFF * n;
}

int32_t ask_kernel(const line_t& a, const line_t& b, int32_t* count, pt_t pts[2]) {
    return qvsct_points(ELEM_LINE, &a, ELEM_LINE, &b, count, pts);
}

// Lines that share an end: the kernel answers that end unless a far end lies on the other
// segment; where both surely lie off it, that answer is given here without the two distances.
int32_t meet_at_shared_end(const line_t& a, const line_t& b, const shared_end_t& shared,
                           int32_t* count, pt_t pts[2]) {
    if (!surely_off_segment(*shared.far_a, b) || !surely_off_segment(*shared.far_b, a))
        return ask_kernel(a, b, count, pts);
    *count = 1;
    pts[0] = *shared.at;
    return 0;
}

// rline_meet's reckoning, inline into each of its two forms.
[[gnu::always_inline]] inline int32_t meet(const line_t& a, const line_t& b, int32_t* count,
                                           pt_t pts[2]) {
    *count = 0;
    if (boxes_apart(a, b))
        return 0;
    if (!boxes_meet(a, b))
        return ask_kernel(a, b, count, pts);
    const shared_end_t shared = find_shared_end(a, b);
    if (shared.at != nullptr)
        return meet_at_shared_end(a, b, shared, count, pts);
    // The kernel's own expressions, in its order: the same roundings give the same point.
    const pt_t d1 = {a.end.x - a.start.x, a.end.y - a.start.y};
    const pt_t d2 = {b.end.x - b.start.x, b.end.y - b.start.y};
    const pt_t e = {b.start.x - a.start.x, b.start.y - a.start.y};
    const double den = d2.x * d1.y - d2.y * d1.x;
    const double side0 = e.y * d1.x - e.x * d1.y;
    const double side1 = (b.end.y - a.start.y) * d1.x - (b.end.x - a.start.x) * d1.y;
    const double n1 = std::fabs(d1.x) + std::fabs(d1.y);
    const double n2 = std::fabs(d2.x) + std::fabs(d2.y);
    if (!(n1 > 0) || !std::isfinite(n1 + n2))
        return ask_kernel(a, b, count, pts);
    // Collinear lines, overlapping or not, meet at no single point.
    if (std::fabs(side0) < SURELY_ON * n1 && std::fabs(side1) < SURELY_ON * n1)
        return 0;
    const bool surely_off =
        std::fabs(side0) >= SURELY_OFF * n1 || std::fabs(side1) >= SURELY_OFF * n1;
    if (!surely_off)
        return ask_kernel(a, b, count, pts);
    // Parallel lines apart meet nowhere; a bound too small for a normal double is not trusted.
    const double parallel_bound = SURELY_PARALLEL * n1 * n2;
    if (den == 0 || (std::isnormal(parallel_bound) && std::fabs(den) <= parallel_bound))
        return 0;
    if (!(std::fabs(den) > SURELY_CROSSING * n1 * n2))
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

#if defined(RAST_VEX_FORMS)
// meet in the VEX encodings (vex_forms.h): the same operations in the same order, three
// operands where the two-operand forms copy the ends' differences and sides first. Out of line:
// the plain form's callers are not built for AVX. Flattened: the compiler inlines no helper of
// the plain build into a function built for AVX unless it is told to.
[[gnu::target("avx"), gnu::noinline, gnu::flatten]] int32_t
meet_vex(const line_t& a, const line_t& b, int32_t* count, pt_t pts[2]) {
    return meet(a, b, count, pts);
}
#endif

} // namespace

int32_t rline_meet(const line_t& a, const line_t& b, int32_t* count, pt_t pts[2]) {
#if defined(RAST_VEX_FORMS)
    if (rast_vex())
        return meet_vex(a, b, count, pts);
#endif
    return meet(a, b, count, pts);
}
