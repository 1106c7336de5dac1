#pragma once

// How much of an element lies before and after a point on it, measured along the element.
// The point is taken to lie on the element; nothing checks it. Never fails.

#include "engine/element/element_length.h"
#include "engine/element/kernel_base.h"
#include "engine/element/point_match.h"

#include <cstdint>

// A point at the start gives (0, whole length), at the end (whole length, 0); a circle is
// measured counter-clockwise from (cx + r, cy). Kinds without a length give (0, 0).
void geo_length_at(uint32_t flags, void* data, pt_t p, double* before, double* after);
// One side of geo_length_at, the same value bit for bit: a line's or an arc's part on the other
// side is not made (an arc's part is measured without its middle point).
double geo_length_before(uint32_t flags, void* data, pt_t p);
double geo_length_after(uint32_t flags, void* data, pt_t p);
// geo_length_before of one real-form arc at point after point, the same value bit for bit: the
// start's direction and distance about the centre, which every part from the start shares, are
// made once (on the first point that needs them) instead of once a point.
class arc_before_measurer {
public:
    explicit arc_before_measurer(const arc_t& arc) : arc_(arc) {}
    double before(pt_t p);

private:
    const arc_t& arc_;
    bool start_asked_ = false;
    bool start_made_ = false;  // a start at the centre or a bad direction: parts made as before
    double start_angle_ = 0.0; // normalised
    double start_radius_ = 0.0;
};
// Their value for a real-form line (before p when `before_p`, else after it), inline for the
// callers that ask it of point after point (the contour rebuild at every corner).
inline double line_length_side(const line_t& line, pt_t p, bool before_p) {
    double length = 0.0;
    if (pt_match(line.start, p)) {
        if (!before_p)
            line_length(line.start, line.end, &length);
    } else if (pt_match(line.end, p)) {
        if (before_p)
            line_length(line.start, line.end, &length);
    } else {
        line_length(before_p ? line.start : p, before_p ? p : line.end, &length);
    }
    return length;
}
void line_length_at(line_t line, pt_t p, double* before, double* after);
void arc_length_at(arc_t arc, pt_t p, double* before, double* after);
