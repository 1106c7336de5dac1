#pragma once

// Outlines of polylines and polygons drawn with a pen of a given width (the stroke items of
// custom aperture bodies): the area the pen covers as one closed chain of lines, with flat ends
// that reach half the width beyond the end points.
//
// The parts are appended to a loop as owned copies, so outlines of any number of points stay
// valid however many temporaries are taken meanwhile.

#include "engine/element/elem_records.h"

#include <cstdint>

struct loop_t;

// An open polyline: nothing for fewer than 2 points; a width below 1e-6 gives the plain segments;
// 2 points give the rectangle around the segment lengthened by half the width at both ends;
// more give one chain: the offsets at half the width on the left from the first point to the
// last, a flat end, the offsets on the right back to the first point, a flat end. Consecutive
// offsets (each lengthened by half the width) are joined at their crossing, or through the
// vertex's corner when they do not cross. *count: the parts appended.
[[nodiscard]] int32_t geo_polyline_parts(int32_t n, const pt_t* pts, double width, loop_t* out,
                                         int32_t* count);
// A closed polygon: a last point equal to the first is dropped; fewer than 3 points give nothing;
// a width below 1e-6 gives the sides (the closing side left out). Otherwise one chain: the left
// offset ring joined at every vertex, a seam to the right ring, the right ring and a seam back.
[[nodiscard]] int32_t geo_polygon_parts(int32_t n, const pt_t* pts, double width, loop_t* out,
                                        int32_t* count);
