#include "engine/kernel/apt_flash_parts.h"

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/point_distance.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/apt_box.h"
#include "engine/kernel/custom_contour.h"

#include <cmath>

namespace {

constexpr double kPointEps = 1e-6;
// Side of the marker square that stands for apertures without a size of their own.
constexpr double kMarkerSide = 0.8;

// Round, square and rectangular flashes are the kernel's own outlines.
void kernel_flash(pt_t p, const apt_t* apt, apt_parts_t* parts) {
    int32_t n = 0;
    elem_t* made = nullptr;
    if (apt_flash_outline(&p, apt, &n, &made) == ST_OK && made)
        out_elems(parts, made, n);
}

void target(pt_t p, double d0, apt_parts_t* parts) {
    const double h = d0 / 2;
    out_line(parts, {p.x - h, p.y}, {p.x + h, p.y});
    out_line(parts, {p.x, p.y - h}, {p.x, p.y + h});
    out_circle(parts, 3, p, 0.8 * h);
    out_circle(parts, 3, p, 0.4 * h);
}

// Spokes can be cut only while both rings have room for a gap as wide as the ring itself.
bool thermal_valid(double outer, double inner) {
    const double gap = (outer - inner) / 4;
    return outer > kPointEps && inner > kPointEps && outer > inner + kPointEps &&
           outer < (1 + std::sqrt(2.0)) * inner - kPointEps && gap < outer && gap < inner;
}

// Four pads between gaps (outer R - inner r wide) centred at angle + pi/4 + k pi/2.
void thermal(pt_t p, const apt_t* apt, apt_parts_t* parts) {
    const double outer = apt->size[0] / 2;
    const double inner = apt->size[1] / 2;
    if (!thermal_valid(outer, inner)) {
        out_circle(parts, 3, p, outer);
        return;
    }
    const double h = (outer - inner) / 2;
    const double gap_out = std::asin(h / outer);
    const double gap_in = std::asin(h / inner);
    for (int k = 0; k < 4; ++k) {
        const double t = apt->angle + k * K_PI_2;
        pt_t o0, o1, i0, i1;
        pt_on_circle(p, outer, t - K_PI / 4 + gap_out, &o0);
        pt_on_circle(p, outer, t + K_PI / 4 - gap_out, &o1);
        pt_on_circle(p, inner, t - K_PI / 4 + gap_in, &i0);
        pt_on_circle(p, inner, t + K_PI / 4 - gap_in, &i1);
        out_line(parts, i0, o0);
        out_arc(parts, o0, o1, p, 1);
        out_line(parts, o1, i1);
        out_arc(parts, i1, i0, p, -1);
    }
}

// A donut is the ring the kernel builds for a circle drawn with the ring's width: one loop,
// inner circle clockwise, joined to the outer one along a slit at angle pi.
void donut(pt_t p, const apt_t* apt, apt_parts_t* parts) {
    const circle_t middle{3, p, (apt->size[0] + apt->size[1]) / 4};
    const double half = std::fabs(apt->size[0] - apt->size[1]) / 4;
    int32_t n = 0;
    elem_t* made = nullptr;
    if (circle_thick_outline(&middle, half, &n, &made) == ST_OK)
        out_elems(parts, made, n);
}

void octagon(pt_t p, double d0, apt_parts_t* parts) {
    pt_t v[8];
    for (int k = 0; k < 8; ++k)
        pt_on_circle(p, d0 / 2, K_PI / 8 + k * K_2PI / 8, &v[k]);
    for (int k = 0; k < 8; ++k)
        out_line(parts, v[k], v[(k + 1) % 8]);
}

// The kernel's stadium of the segment between the end centres (turned with the aperture); a
// round oblong has no segment and is built plainly.
void oblong(pt_t p, const apt_t* apt, apt_parts_t* parts) {
    line_t axis{};
    apt_oblong_ends(apt, p.x, p.y, &axis.start, &axis.end);
    const double r = std::fmin(apt->size[0], apt->size[1]) / 2;
    if (pt_dist(axis.start.x, axis.start.y, axis.end.x, axis.end.y) > kPointEps && r > 0) {
        elem_t* band = nullptr;
        (void)line_thick_outline(&axis, 0, r, &band); // the axis and output are never null
        out_elems(parts, band, 4);
        return;
    }
    apt_oblong_plain(parts, p.x, p.y, apt->size[0], apt->size[1]);
}

// A custom aperture is its shape's merged contour at the flash; without one it covers nothing
// (the flash outline reports why).
void custom_flash(pt_t p, const apt_t* apt, apt_parts_t* parts) {
    int32_t n = 0;
    elem_t* made = nullptr;
    if (custom_flash_outline(&p, apt, &n, &made) == ST_OK && made)
        out_elems(parts, made, n);
}

} // namespace

void apt_oblong_plain(apt_parts_t* parts, double x, double y, double d0, double d1) {
    if (d1 <= d0) {
        const double r = d1 / 2, k = (d0 - d1) / 2;
        out_arc3(parts, {x - k, y + r}, {x - k - r, y}, {x - k, y - r});
        out_line(parts, {x - k, y - r}, {x + k, y - r});
        out_arc3(parts, {x + k, y - r}, {x + k + r, y}, {x + k, y + r});
        out_line(parts, {x + k, y + r}, {x - k, y + r});
    } else {
        const double r = d0 / 2, k = (d1 - d0) / 2;
        out_arc3(parts, {x - r, y - k}, {x, y - k - r}, {x + r, y - k});
        out_line(parts, {x + r, y - k}, {x + r, y + k});
        out_arc3(parts, {x + r, y + k}, {x, y + k + r}, {x - r, y + k});
        out_line(parts, {x - r, y + k}, {x - r, y - k});
    }
}

void apt_flash_parts(double x, double y, const apt_t* apt, apt_parts_t* parts) {
    if (!apt)
        return;
    const pt_t p{x, y};
    const double d0 = apt->size[0];
    switch (apt->type) {
    case APT_NONE:
    case APT_LASER_ON:
    case APT_LASER_OFF:
        out_rect(parts, rect_t{3, p, kMarkerSide, kMarkerSide, 0.0});
        break;
    case APT_ROUND:
    case APT_SQUARE:
    case APT_RECTANGLE:
        kernel_flash(p, apt, parts);
        break;
    case APT_CUSTOM:
        custom_flash(p, apt, parts);
        break;
    case APT_TARGET:
        target(p, d0, parts);
        break;
    case APT_THERMAL:
        thermal(p, apt, parts);
        break;
    case APT_DONUT:
        donut(p, apt, parts);
        break;
    case APT_OCTAGON:
        octagon(p, d0, parts);
        break;
    case APT_OBLONG:
        oblong(p, apt, parts);
        break;
    default:
        break;
    }
}

int32_t apt_flash_outline(double x, double y, const apt_t* apt, int32_t capacity, int32_t* count,
                          elem_t* out) {
    return apt_parts_into(out, capacity, count,
                          [&](apt_parts_t* parts) { apt_flash_parts(x, y, apt, parts); });
}
