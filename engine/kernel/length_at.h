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
// geo_length_before (Before) or geo_length_after of one real-form arc at point after point, the
// same value bit for bit. Each length is the part between the point and the arc's start (before
// it) or end (after it) as arc_make_ends records it and measured: the direction and distance
// about the centre of that end, which every such part shares, are made once (on the first point
// that needs them) instead of once a point. A point at either end, an end or a point within the
// axis rule of the centre and a way other than +-1 are measured as before (those parts' failures
// raise there as they did). The contour rebuild asks this of a corner's points on one arc.
template <bool Before> class arc_side_measurer {
public:
    explicit arc_side_measurer(const arc_t& arc) : arc_(arc) {}
    double length(pt_t p);

private:
    const arc_t& arc_;
    bool end_asked_ = false;
    bool end_made_ = false;  // the shared end at the centre or a bad way: parts made as before
    double end_angle_ = 0.0; // the shared end's direction, normalised
    double end_radius_ = 0.0;
};
using arc_before_measurer = arc_side_measurer<true>;
using arc_after_measurer = arc_side_measurer<false>;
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
