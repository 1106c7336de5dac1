#pragma once

// The geometric predicates of selection and picking: whether a pattern's box lies in a window
// or covers it, whether a point is near the box, which outline elements lie near a point, and
// how two closed figures lie to each other. Pure functions; the element rectangles they read
// are the pattern's cached `rects()` (one per outline edge).

#include "mware/db_cad2.h"

#include <vector>

namespace mware {

// The coincidence tolerance of points and radii.
constexpr double coincidence_tolerance = 5e-05;

// Bounds included; a pattern without extent fails every box test.
bool pattern_inside_window(const db_cad2::pattern_type& pattern, double xmin, double ymin,
                           double xmax, double ymax);
bool pattern_covers_window(const db_cad2::pattern_type& pattern, double xmin, double ymin,
                           double xmax, double ymax);
bool pattern_near_point(const db_cad2::pattern_type& pattern, double x, double y, double tolerance);

// Appends, in element order, each outline element nearer the point than the tolerance (lines
// strictly, arcs at most) with its distance. Zero-length elements are never listed and not
// counted in `element_count`; `lines_only` leaves arcs out. True when this call listed any.
bool hit_test_edges(const db_cad2::pattern_type& pattern, double x, double y, double tolerance,
                    bool lines_only, int& element_count, std::vector<double>& distances,
                    std::vector<int>& element_indexes);

// Where the second figure lies against the first.
enum figure_relation_result { relation_crossing = 0, relation_inside = 1, relation_outside = 2 };
// 1 when the second lies inside the first, 2 outside, 0 crossing, touching or partly inside.
int figure_relation(const db_cad2::pattern_type& first, const db_cad2::pattern_type& second);

} // namespace mware
