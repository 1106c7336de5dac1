#include "engine/kernel/apt_box.h"

#include "engine/element/elem_box.h"
#include "engine/element/xform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAngleEps = 1e-6;

box_t centred_box(double hx, double hy) {
    return box_t{-hx, -hy, hx, hy};
}

// A square or rectangle covers the box of its corners turned by its angle: the flash outlines
// turn them (slots from drill lists and library rows carry an angle). An angle that is no
// number turns nothing.
box_t rect_box(double hx, double hy, double angle) {
    if (std::fabs(angle) < kAngleEps || !std::isfinite(angle))
        return centred_box(hx, hy);
    const double c = std::fabs(std::cos(angle));
    const double s = std::fabs(std::sin(angle));
    return centred_box(hx * c + hy * s, hx * s + hy * c);
}

box_t oblong_box(const apt_t* apt) {
    pt_t a{};
    pt_t b{};
    apt_oblong_ends(apt, 0.0, 0.0, &a, &b);
    const double r = std::min(apt->size[0], apt->size[1]) / 2.0;
    box_acc_t acc;
    box_acc_start(&acc);
    box_acc_add(&acc, a.x - r, a.y - r);
    box_acc_add(&acc, a.x + r, a.y + r);
    box_acc_add(&acc, b.x - r, b.y - r);
    box_acc_add(&acc, b.x + r, b.y + r);
    box_t out{};
    box_acc_end(&acc, &out);
    return out;
}

} // namespace

void apt_box(const apt_t* apt, box_t* out) {
    if (!out)
        return;
    *out = box_t{};
    if (!apt)
        return;
    const double h0 = apt->size[0] / 2.0;
    const double h1 = apt->size[1] / 2.0;
    switch (apt->type) {
    case APT_SQUARE:
        *out = rect_box(h0, h0, apt->angle);
        break;
    case APT_RECTANGLE:
        *out = rect_box(h0, h1, apt->angle);
        break;
    case APT_ROUND:
    case APT_TARGET:
    case APT_THERMAL:
    case APT_OCTAGON:
    case APT_S_DONUT:
    case APT_SYS_CUSTOM:
        *out = centred_box(h0, h0);
        break;
    case APT_DONUT: {
        // The ring lies between its two diameters whichever is given first: its paint and its
        // outlines take either order, so the box must reach the larger one.
        const double h = std::max(h0, h1);
        *out = centred_box(h, h);
        break;
    }
    case APT_CUSTOM: // its first two sizes are the shape's extent in x and in y
    case APT_OCTAGON2:
    case APT_DIAMOND:
    case APT_H_HEXAGON:
    case APT_V_HEXAGON:
    case APT_BUTTERFLY:
    case APT_S_BUTTERFLY:
    case APT_TRIANGLE:
    case APT_HALF_OBLONG:
    case APT_ELLIPSE:
    case APT_NO_SHAPE:
        *out = centred_box(h0, h1);
        break;
    case APT_OBLONG:
        *out = oblong_box(apt);
        break;
    case APT_SQUARE_LINE:
        *out = centred_box(std::sqrt(2.0) * h0, std::sqrt(2.0) * h0);
        break;
    default: // no aperture, the laser switches and unknown types cover nothing
        break;
    }
}

void apt_oblong_ends(const apt_t* apt, double cx, double cy, pt_t* first, pt_t* second) {
    pt_t a{};
    pt_t b{};
    if (apt && apt->type == APT_OBLONG) {
        const double w = apt->size[0];
        const double h = apt->size[1];
        if (h <= w) {
            const double d = w / 2.0 - h / 2.0;
            a = {-d, 0.0};
            b = {d, 0.0};
        } else {
            const double d = h / 2.0 - w / 2.0;
            a = {0.0, -d};
            b = {0.0, d};
        }
        if (std::fabs(apt->angle) >= kAngleEps) {
            pt_rotate_about(0.0, 0.0, a.x, a.y, apt->angle, &a);
            pt_rotate_about(0.0, 0.0, b.x, b.y, apt->angle, &b);
        }
    }
    if (first)
        *first = {a.x + cx, a.y + cy};
    if (second)
        *second = {b.x + cx, b.y + cy};
}
