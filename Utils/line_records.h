#pragma once

// Moving the ends of exchange segments and arcs: ordering a segment's ends by x, shortening by
// a percentage of the element, and shortening or lengthening at a chosen end by a length. Tool
// path code pulls elements back from their neighbours or lengthens them with these before it
// looks for crossings.
//
// A TutilsLine with radius 0 is a segment from points[0] to points[1]; any other radius makes
// it an arc with its centre in points[0] and its start and end angle in points[1].x and .y
// (clockwise when start >= end). Nothing clamps: a cut longer than the element moves its ends
// past each other and the result runs the other way.

#include "usrcl/io/utils_geom.h"

namespace cutils {

// Which end of an element moves.
constexpr int kFirstEnd = 0;
constexpr int kSecondEnd = 1;
constexpr int kBothEnds = 2;

// Exchanges the end points of a segment whose first x is the greater (arcs are left alone).
void order_line_by_x(TutilsLine& line);

// Both ends moved toward each other by percent / 100 of the element (its length, or its sweep
// for an arc). A segment comes back ordered by x with margins 0. Raises EMathError for a
// segment whose ends coincide; out then holds the ordered copy.
void shorten_line(const TutilsLine& line, TutilsLine& out, const double& percent);

// The chosen end (or both) moved into the element by length. An inclined segment comes back
// ordered by x; vertical and horizontal segments keep their order; margins become 0.
void shorten_line(const TutilsLine& line, TutilsLine& out, const int& which_end,
                  const double& length);

// The chosen end (or both) moved outward by length; as shorten_line, with segments within
// 0.0001 of vertical or horizontal treated as such.
void extend_line(const TutilsLine& line, TutilsLine& out, const int& which_end,
                 const double& length);

} // namespace cutils
