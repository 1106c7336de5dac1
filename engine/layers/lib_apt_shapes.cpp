#include "engine/layers/lib_apt_shapes.h"

#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/arc.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/element_rotation.h"
#include "engine/element/point_match.h"
#include "engine/kernel/arc_radius_repair.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_init.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kTol = 1e-6;
constexpr double kDegree = usrcl::math::kPi / 180.0;

// The custom aperture being built: its node in the list and its shape.
struct Build {
    apt_node_t* node = nullptr;
    shape_t* shape = nullptr;
};

// Appends the node under D code n; its first two sizes hold w and h until the shape is made.
int32_t add_node(apt_list_t* list, int32_t n, double w, double h, Build* b) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    if (const int32_t st = apt_list_add(list, &b->node))
        return st;
    b->node->dcode = n;
    b->node->apt.size[0] = w;
    b->node->apt.size[1] = h;
    return ST_OK;
}

// Makes the shape "<form><n>" and turns the node into a custom aperture referring to it.
int32_t add_shape(apt_list_t* list, const char* form, int32_t n, Build* b) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%d", form, n);
    if (const int32_t st = shapes_add(&list->shapes, name, &b->shape))
        return st;
    apt_t& apt = b->node->apt;
    (void)apt_init_custom(&apt, b->shape); // cannot fail: the record and its shape are given
    apt.name = str_dup(name);
    apt.shape_name = str_dup(name);
    return ST_OK;
}

// Adds an element to the shape's path after turning it about the origin (radians; below 1e-6
// nothing turns).
void add_turned(shape_t* shape, elem_t* e, double angle) {
    geo_rotate(e->flags, e->data, 0.0, 0.0, angle);
    (void)shape_path_add(shape, e); // only no memory, which the command reports
}

elem_t* turned_line(pt_t a, pt_t b, double angle) {
    elem_t* e = elem_tmp_line(a, b);
    geo_rotate(e->flags, e->data, 0.0, 0.0, angle);
    return e;
}

void add_line(shape_t* shape, pt_t a, pt_t b, double angle) {
    // only no memory, which the command reports
    (void)shape_path_add(shape, turned_line(a, b, angle));
}

// A side of a treated rectangle; sides that shrank to nothing are left out.
void add_side(shape_t* shape, pt_t a, pt_t b, double angle) {
    if (!pt_match(a, b))
        add_line(shape, a, b, angle);
}

// A rounded corner: a counter-clockwise quarter arc about the inner corner point. A corner of
// radius zero is a plain corner and draws nothing.
void add_corner_arc(shape_t* shape, pt_t from, pt_t to, pt_t centre, double angle) {
    if (pt_match(from, to))
        return;
    arc_t* arc = arc_tmp();
    if (arc_make(from, to, centre, +1, arc) != ST_OK)
        return;
    arc_fix_radii(arc);
    elem_t e{ELEM_ARC, arc};
    add_turned(shape, &e, angle);
}

// The closed path through four turned corners.
int32_t add_turned_box(apt_list_t* list, int32_t n, const char* form, double hw, double hh,
                       double angle) {
    Build b;
    if (int32_t st = add_node(list, n, 0.0, 0.0, &b); st || (st = add_shape(list, form, n, &b)))
        return st;
    const double a = angle * kDegree;
    pt_t c[4];
    vec_rotate(hw, hh, a, &c[0]);
    vec_rotate(-hw, hh, a, &c[1]);
    vec_rotate(-hw, -hh, a, &c[2]);
    vec_rotate(hw, -hh, a, &c[3]);
    if (const int32_t status = shape_begin_path(b.shape, SHAPE_DARK))
        return status;
    for (int i = 0; i < 4; ++i)
        add_line(b.shape, c[i], c[(i + 1) % 4], 0.0);
    return ST_OK;
}

// Shared frame of the chamfered and the rounded rectangle: the sides between the corner points,
// and `corner` for each treated corner in the walk's order.
template <typename Corner>
int32_t add_treated_rect(apt_list_t* list, int32_t n, const char* form, double w, double h,
                         double c, const aplib_corners_t* corners, double angle, Corner corner) {
    Build b;
    if (const int32_t st = add_node(list, n, w, h, &b))
        return st;
    const aplib_corners_t none{};
    const aplib_corners_t& k = corners ? *corners : none;
    pt_t p[8];
    if (aplib_rect_corners(w, h, c, &k, p) != 0)
        return ST_OK; // no straight side would remain: the node stays as it is
    if (const int32_t st = add_shape(list, form, n, &b))
        return st;
    b.node->apt.size[0] = w;
    b.node->apt.size[1] = h;
    const double a = angle * kDegree;
    shape_t* s = b.shape;
    if (const int32_t status = shape_begin_path(s, SHAPE_DARK))
        return status;
    // Side i runs from P(2i) to P(2i+1); the corner after it, from P(2i+1) to P(2i+2), turns
    // about the inner corner point, which takes its x from the end on a horizontal side.
    const int32_t treated[4] = {k.upper_left, k.lower_left, k.lower_right, k.upper_right};
    for (int i = 0; i < 4; ++i) {
        const pt_t from = p[2 * i + 1];
        const pt_t to = p[(2 * i + 2) % 8];
        add_side(s, p[2 * i], from, a);
        if (treated[i] == 1)
            corner(s, from, to, i % 2 == 0 ? pt_t{from.x, to.y} : pt_t{to.x, from.y}, a);
    }
    return ST_OK;
}

} // namespace

int32_t aplib_rect_corners(double w, double h, double c, const aplib_corners_t* corners,
                           pt_t out[8]) {
    const double hw = w / 2;
    const double hh = h / 2;
    if (c - kTol >= hw || c - kTol >= hh)
        return 1;
    const aplib_corners_t none{};
    const aplib_corners_t& k = corners ? *corners : none;
    const bool ur = k.upper_right == 1, ul = k.upper_left == 1;
    const bool ll = k.lower_left == 1, lr = k.lower_right == 1;
    out[0] = ur ? pt_t{hw - c, hh} : pt_t{hw, hh};
    out[1] = ul ? pt_t{-(hw - c), hh} : pt_t{-hw, hh};
    out[2] = ul ? pt_t{-hw, hh - c} : pt_t{-hw, hh};
    out[3] = ll ? pt_t{-hw, -(hh - c)} : pt_t{-hw, -hh};
    out[4] = ll ? pt_t{-(hw - c), -hh} : pt_t{-hw, -hh};
    out[5] = lr ? pt_t{hw - c, -hh} : pt_t{hw, -hh};
    out[6] = lr ? pt_t{hw, -(hh - c)} : pt_t{hw, -hh};
    out[7] = ur ? pt_t{hw, hh - c} : pt_t{hw, hh};
    return 0;
}

int32_t aplib_square(apt_list_t* list, int32_t n, double side, double angle) {
    return add_turned_box(list, n, "square", side / 2, side / 2, angle);
}

int32_t aplib_rect(apt_list_t* list, int32_t n, double w, double h, double angle) {
    return add_turned_box(list, n, "rect", w / 2, h / 2, angle);
}

int32_t aplib_rect_c(apt_list_t* list, int32_t n, double w, double h, double c,
                     const aplib_corners_t* corners, double angle) {
    // The chamfer lines stay even where they have no length, as the corner flags ask for them.
    auto chamfer = [](shape_t* s, pt_t from, pt_t to, pt_t, double a) { add_line(s, from, to, a); };
    return add_treated_rect(list, n, "rect_c", w, h, c, corners, angle, chamfer);
}

int32_t aplib_rect_r(apt_list_t* list, int32_t n, double w, double h, double r,
                     const aplib_corners_t* corners, double angle) {
    return add_treated_rect(list, n, "rect_r", w, h, r, corners, angle, add_corner_arc);
}

int32_t aplib_octagon(apt_list_t* list, int32_t n, double w, double h, double c, double angle) {
    Build b;
    if (const int32_t st = add_node(list, n, w, h, &b))
        return st;
    const double hw = w / 2;
    const double hh = h / 2;
    if (c > hw || c > hh)
        return ST_OK; // the cuts would cross: the node stays as it is
    if (const int32_t st = add_shape(list, "octagon", n, &b))
        return st;
    const pt_t p[8] = {{hw, hh - c},     {hw - c, hh},     {-(hw - c), hh}, {-hw, hh - c},
                       {-hw, -(hh - c)}, {-(hw - c), -hh}, {hw - c, -hh},   {hw, -(hh - c)}};
    if (const int32_t status = shape_begin_path(b.shape, SHAPE_DARK))
        return status;
    for (int i = 0; i < 8; ++i)
        add_line(b.shape, p[i], p[(i + 1) % 8], angle * kDegree); // zero-length sides too
    return ST_OK;
}

int32_t aplib_donut_s(apt_list_t* list, int32_t n, double a, double b, double angle) {
    Build build;
    if (int32_t st = add_node(list, n, 0.0, 0.0, &build);
        st || (st = add_shape(list, "donut_s", n, &build)))
        return st;
    // The middle of the ring and its width, halved before adding so that sizes near the largest
    // double do not overflow.
    const double m = a / 4 + b / 4;
    apt_t stroke{};
    (void)apt_init_square(&stroke, a / 2 - b / 2); // cannot fail: the record is given
    const pt_t corner[4] = {{-m, m}, {m, m}, {m, -m}, {-m, -m}};
    for (int i = 0; i < 4; ++i)
        if (const int32_t status =
                shape_add_flash(build.shape, SHAPE_DARK, &stroke,
                                turned_line(corner[i], corner[(i + 1) % 4], angle * kDegree)))
            return status;
    return ST_OK;
}
