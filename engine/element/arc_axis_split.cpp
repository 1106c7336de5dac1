#include "engine/element/arc_axis_split.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/point_match.h"

#include <cmath>
#include <utility>

namespace {

constexpr int kPieces = 6;

bool is_closed(const arc_t& a) {
    return pt_match(a.start, a.end);
}

// The point of the arc's circle at an angle, exact on the axes.
pt_t arc_point_at_angle(const arc_t& a, double x) {
    x = ang_norm(x);
    const double cx = a.centre.x, cy = a.centre.y, r = a.radius;
    if (std::fabs(x) < 1e-6)
        return {cx + r, cy};
    if (std::fabs(x - K_PI_2) < 1e-6)
        return {cx, cy + r};
    if (std::fabs(x - K_PI) < 1e-6)
        return {cx - r, cy};
    if (std::fabs(x - K_3PI_2) < 1e-6)
        return {cx, cy - r};
    pt_t p;
    pt_on_circle(a.centre, r, x, &p);
    return p;
}

// One family of cuts: the first cut angle above g, the step to the next cut, and the axis
// angles at which a closed arc is cut.
struct cut_plan {
    double (*first_cut)(double g);
    double step;
    double closed_cuts[4];
    int closed_count;
};

double first_quadrant_cut(double g) {
    if (g < K_PI_2)
        return K_PI_2;
    if (g < K_PI)
        return K_PI;
    if (g < K_3PI_2)
        return K_3PI_2;
    return K_2PI;
}

double first_x_half_cut(double g) {
    return g < K_PI ? K_PI : K_2PI;
}

double first_y_half_cut(double g) {
    if (g < K_PI_2)
        return K_PI_2;
    if (g < K_3PI_2)
        return K_3PI_2;
    return K_PI_2 + K_2PI;
}

const cut_plan kQuadrants = {first_quadrant_cut, K_PI_2, {0.0, K_PI_2, K_PI, K_3PI_2}, 4};
const cut_plan kHalvesX = {first_x_half_cut, K_PI, {0.0, K_PI}, 2};
const cut_plan kHalvesY = {first_y_half_cut, K_PI, {K_PI_2, K_3PI_2}, 2};

// Splits a counter-clockwise arc into pieces; returns their number.
int32_t split_ccw(const arc_t& a, const cut_plan& plan, arc_t* pieces) {
    int32_t n = 0;
    if (is_closed(a)) {
        for (int i = 0; i < plan.closed_count; ++i) {
            const pt_t s = arc_point_at_angle(a, plan.closed_cuts[i]);
            const pt_t e = arc_point_at_angle(a, plan.closed_cuts[(i + 1) % plan.closed_count]);
            (void)arc_make(s, e, a.centre, 1,
                           &pieces[n++]); // a degenerate arc stays a chord (radius -1)
        }
        return n;
    }
    const double g = ang_norm(a.start_angle);
    double h = ang_norm(a.end_angle);
    while (h < g)
        h += K_2PI;
    double from = g;
    double cut = plan.first_cut(g);
    while (n < kPieces) {
        const bool last = !(h - 1e-6 > cut);
        const double to = last ? h : cut;
        const pt_t s = std::fabs(from - g) < 1e-6 ? a.start : arc_point_at_angle(a, from);
        const pt_t e = std::fabs(to - h) < 1e-6 ? a.end : arc_point_at_angle(a, to);
        (void)arc_make(s, e, a.centre, 1,
                       &pieces[n++]); // a degenerate arc stays a chord (radius -1)
        if (last)
            break;
        from = to;
        cut = to + plan.step;
    }
    return n;
}

int32_t split(const arc_t* arc, int32_t* count, arc_t** out, const cut_plan& plan, arc_t* pieces) {
    if (count == nullptr)
        return err_raise(ST_BAD_ARG);
    *count = 0;
    if (arc == nullptr)
        return err_raise(ST_BAD_ARG);
    if (arc->dir == 1) {
        *count = split_ccw(*arc, plan, pieces);
    } else {
        // A clockwise arc is split turned around, then its pieces are turned back.
        arc_t turned = *arc;
        (void)arc_reverse(&turned); // a local arc is never null
        const int32_t n = split_ccw(turned, plan, pieces);
        for (int32_t i = 0; i < n / 2; ++i)
            std::swap(pieces[i], pieces[n - 1 - i]);
        for (int32_t i = 0; i < n; ++i)
            (void)arc_reverse(&pieces[i]); // a member of the array, never null
        *count = n;
    }
    if (out != nullptr)
        *out = pieces;
    return 0;
}

// Whether the sweep passes the axis angle strictly.
bool sweep_passes(const arc_t& a, double axis) {
    const double lo = ang_norm(a.dir == 1 ? a.start_angle : a.end_angle);
    double hi = ang_norm(a.dir == 1 ? a.end_angle : a.start_angle);
    while (hi < lo)
        hi += K_2PI;
    return lo < axis ? hi > axis : hi > axis + K_2PI;
}

} // namespace

int32_t arc_split_quadrants(const arc_t* arc, int32_t* count, arc_t** out) {
    thread_local arc_t pieces[kPieces];
    return split(arc, count, out, kQuadrants, pieces);
}

int32_t arc_split_halves_x(const arc_t* arc, int32_t* count, arc_t** out) {
    thread_local arc_t pieces[kPieces];
    return split(arc, count, out, kHalvesX, pieces);
}

int32_t arc_split_halves_y(const arc_t* arc, int32_t* count, arc_t** out) {
    thread_local arc_t pieces[kPieces];
    return split(arc, count, out, kHalvesY, pieces);
}

void arc_lowest_point(const arc_t* arc, pt_t* out) {
    const double r = arc->radius;
    if (r > 1e-6 && (is_closed(*arc) || sweep_passes(*arc, K_3PI_2))) {
        *out = {arc->centre.x, arc->centre.y - r};
        return;
    }
    *out = arc->start.y < arc->end.y ? arc->start : arc->end;
}

void arc_highest_point(const arc_t* arc, pt_t* out) {
    const double r = arc->radius;
    if (r > 1e-6 && (is_closed(*arc) || sweep_passes(*arc, K_PI_2))) {
        *out = {arc->centre.x, arc->centre.y + r};
        return;
    }
    *out = arc->start.y > arc->end.y ? arc->start : arc->end;
}

int32_t arc_rebuild(arc_t* arc) {
    if (arc == nullptr)
        return 0;
    const arc_t old = *arc;
    return arc_make(old.start, old.end, old.centre, old.dir, arc);
}

void arc_rebuilt_mid(const arc_t* arc, pt_t** out) {
    thread_local pt_t mid;
    *out = nullptr;
    if (arc == nullptr)
        return;
    arc_t copy = *arc;
    (void)arc_rebuild(&copy); // the copy keeps its old middle point when it cannot be rebuilt
    mid = copy.mid;
    *out = &mid;
}
