#include "engine/kernel/apt_line_sweep.h"

#include "engine/element/angles.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/apt_flash_parts.h"
#include "engine/kernel/pt_toward.h"

#include <cmath>

namespace {

constexpr double kPointEps = 1e-6;

void closed_polygon(apt_parts_t* parts, const pt_t* v, int n) {
    for (int i = 0; i < n; ++i)
        out_line(parts, v[i], v[(i + 1) % n]);
}

bool near_angle(double a, double b) {
    return std::fabs(a - b) < kPointEps;
}

// A flat-ended band as wide as the aperture, from end to end of the line.
void line_sweep_flat(apt_parts_t* parts, pt_t s, pt_t e, double w) {
    if (pt_dist(s.x, s.y, e.x, e.y) <= kPointEps)
        return;
    const line_t line{s, e};
    pt_t c[4];
    (void)line_offset_corners(&line, 0, w / 2, c); // the line is never null
    closed_polygon(parts, c, 4);
}

// The line lengthened by d at both ends.
line_t lengthened(pt_t s, pt_t e, double d) {
    const double len = pt_dist(s.x, s.y, e.x, e.y);
    line_t out{s, e};
    (void)pt_toward(e, s, len + d, &out.start); // ends closer than 1e-6 stay where they are
    (void)pt_toward(s, e, len + d, &out.end);   // ends closer than 1e-6 stay where they are
    return out;
}

// The hull of the four circles of radius r about the corners of a counter-clockwise
// parallelogram: a tangent line on the outer side of each edge, joined by arcs about the corners.
void circle_hull(apt_parts_t* parts, const pt_t c[4], double r) {
    pt_t from[4], to[4];
    for (int i = 0; i < 4; ++i) {
        const pt_t a = c[i], b = c[(i + 1) % 4];
        const double out_dir = pt_direction(a, b) - K_PI_2;
        pt_on_circle(a, r, out_dir, &from[i]);
        pt_on_circle(b, r, out_dir, &to[i]);
    }
    for (int i = 0; i < 4; ++i) {
        out_line(parts, from[i], to[i]);
        out_arc(parts, to[i], from[(i + 1) % 4], c[(i + 1) % 4], 1);
    }
}

void line_sweep_oblong(apt_parts_t* parts, pt_t s, pt_t e, double d0, double d1) {
    if (d0 < kPointEps) {
        out_line(parts, s, e);
        return;
    }
    if (pt_match(s, e)) {
        apt_oblong_plain(parts, s.x, s.y, d0, d1);
        return;
    }
    const double hw = d0 / 2, hh = d1 / 2;
    const bool wide = hh <= hw;
    const double r = wide ? hh : hw;
    const double k = wide ? hw - hh : hh - hw;
    // A line along the oblong's long axis sweeps a longer stadium; an oblong without a long
    // axis is a circle, whose parallelogram of end centres would have no direction to follow.
    const bool along = wide ? std::fabs(s.y - e.y) < kPointEps : std::fabs(s.x - e.x) < kPointEps;
    if (along || k < kPointEps) {
        const line_t l = lengthened(s, e, k);
        line_sweep_round(parts, l.start, l.end, 2 * r);
        return;
    }
    pt_t c[4];
    if (wide) {
        c[0] = {s.x + k, s.y}, c[1] = {e.x + k, e.y}, c[2] = {e.x - k, e.y}, c[3] = {s.x - k, s.y};
        if (e.y < s.y)
            std::swap(c[1], c[3]);
    } else {
        c[0] = {s.x, s.y - k}, c[1] = {e.x, e.y - k}, c[2] = {e.x, e.y + k}, c[3] = {s.x, s.y + k};
        if (e.x < s.x)
            std::swap(c[1], c[3]);
    }
    circle_hull(parts, c, r);
}

} // namespace

void line_sweep_round(apt_parts_t* parts, pt_t s, pt_t e, double w) {
    if (w < 0) {
        out_line(parts, s, e);
        return;
    }
    if (pt_match(s, e)) {
        out_circle(parts, 3, s, w / 2);
        return;
    }
    // The kernel's stadium: the same loop, started at the cap about s.
    const line_t line{s, e};
    elem_t* band = nullptr;
    (void)line_thick_outline(&line, 0, w / 2, &band); // the line and output are never null
    out_elems(parts, band, 4);
}

void line_sweep_rect(apt_parts_t* parts, pt_t s, pt_t e, double width, double height,
                     double angle) {
    // The aperture's corners about both ends, counter-clockwise from the lower left.
    pt_t a[4], b[4];
    rect_corners(rect_t{3, s, width, height, angle}, a);
    rect_corners(rect_t{3, e, width, height, angle}, b);
    const double travel = pt_match(s, e) ? 0.0 : ang_norm(pt_direction(s, e));
    const double d = ang_norm(travel - ang_norm(angle));
    // The hull depends only on the direction of travel in the rectangle's own frame: along an
    // axis it is a rectangle, otherwise a hexagon of two corners at each end and the sides.
    if (near_angle(d, 0) || near_angle(d, K_2PI)) {
        const pt_t v[] = {a[0], b[1], b[2], a[3]};
        closed_polygon(parts, v, 4);
    } else if (near_angle(d, K_PI_2)) {
        const pt_t v[] = {a[0], a[1], b[2], b[3]};
        closed_polygon(parts, v, 4);
    } else if (near_angle(d, K_PI)) {
        const pt_t v[] = {a[1], a[2], b[3], b[0]};
        closed_polygon(parts, v, 4);
    } else if (near_angle(d, K_3PI_2)) {
        const pt_t v[] = {a[3], b[0], b[1], a[2]};
        closed_polygon(parts, v, 4);
    } else if (d < K_PI_2) {
        const pt_t v[] = {a[0], a[1], b[1], b[2], b[3], a[3]};
        closed_polygon(parts, v, 6);
    } else if (d < K_PI) {
        const pt_t v[] = {a[0], a[1], a[2], b[2], b[3], b[0]};
        closed_polygon(parts, v, 6);
    } else if (d < K_3PI_2) {
        const pt_t v[] = {a[1], a[2], a[3], b[3], b[0], b[1]};
        closed_polygon(parts, v, 6);
    } else {
        const pt_t v[] = {a[0], b[0], b[1], b[2], a[2], a[3]};
        closed_polygon(parts, v, 6);
    }
}

void apt_line_sweep_parts(pt_t s, pt_t e, const apt_t* apt, apt_parts_t* parts) {
    if (!apt)
        return;
    const double w = apt->size[0];
    if (w < kPointEps && apt->type != APT_RECTANGLE) {
        out_line(parts, s, e);
        return;
    }
    switch (apt->type) {
    case APT_SQUARE:
        line_sweep_rect(parts, s, e, w, w, apt->angle);
        break;
    case APT_RECTANGLE:
        line_sweep_rect(parts, s, e, w, apt->size[1], apt->angle);
        break;
    case APT_SQUARE_LINE:
        line_sweep_flat(parts, s, e, w);
        break;
    case APT_OBLONG:
        line_sweep_oblong(parts, s, e, w, apt->size[1]);
        break;
    default:
        line_sweep_round(parts, s, e, w);
        break;
    }
}

int32_t apt_line_sweep(pt_t s, pt_t e, const apt_t* apt, int32_t capacity, int32_t* count,
                       elem_t* out) {
    return apt_parts_into(out, capacity, count,
                          [&](apt_parts_t* parts) { apt_line_sweep_parts(s, e, apt, parts); });
}
