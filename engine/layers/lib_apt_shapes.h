#pragma once

// Shapes of library apertures that the aperture types cannot hold: squares and rectangles
// turned by an angle, rectangles with chamfered or rounded corners, octagons, square donuts.
// Each operation appends a custom aperture (type 9) under the D code `n` to the list and builds
// the shape it refers to in the list's shape list, as one dark path or as flash items, named
// after the form and the D code ("square10", "rect_c12" ...; both names of the aperture are
// that name).
//
// Lengths are millimetres, angles degrees; the shapes turn about the origin. Each returns 0, or
// the status of adding the node or the shape when that fails (null list: 0xF001).

#include "engine/layers/apt_list.h"

#include <cstdint>

struct pt_t;

// Which corners of a rectangle are chamfered or rounded (1 = treated).
struct aplib_corners_t {
    int32_t unused; // kept for the record's layout in the library rows
    int32_t upper_right;
    int32_t upper_left;
    int32_t lower_left;
    int32_t lower_right;
};

[[nodiscard]] int32_t aplib_square(apt_list_t* list, int32_t n, double side, double angle);
[[nodiscard]] int32_t aplib_rect(apt_list_t* list, int32_t n, double w, double h, double angle);
// A chamfer or radius that leaves no straight side (c >= half a side, within 1e-6) builds
// nothing: the node stays an aperture of type 0 holding w and h. Built, the aperture keeps w and
// h as its first two sizes.
[[nodiscard]] int32_t aplib_rect_c(apt_list_t* list, int32_t n, double w, double h, double c,
                                   const aplib_corners_t* corners, double angle);
[[nodiscard]] int32_t aplib_rect_r(apt_list_t* list, int32_t n, double w, double h, double r,
                                   const aplib_corners_t* corners, double angle);
// Eight sides with corners cut c along both axes; c above half a side builds nothing (the node
// stays an aperture of type 0 holding w and h).
[[nodiscard]] int32_t aplib_octagon(apt_list_t* list, int32_t n, double w, double h, double c,
                                    double angle);
// A square ring of outer side a and inner side b: four square-aperture strokes along its middle.
[[nodiscard]] int32_t aplib_donut_s(apt_list_t* list, int32_t n, double a, double b, double angle);

// The eight corner points of a w x h rectangle with corners cut c deep (P0 upper right on the
// top side, counter-clockwise to P7 upper right on the right side; an untreated corner gives
// its corner twice). Returns 1, leaving `out` alone, when c reaches half a side (within 1e-6).
int32_t aplib_rect_corners(double w, double h, double c, const aplib_corners_t* corners,
                           pt_t out[8]);
