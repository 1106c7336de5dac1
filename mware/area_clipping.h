#pragma once

// Lines and arcs clipped by an axis-parallel rectangle, for the area delete: mode 0 keeps what
// lies outside the rectangle, mode 1 what lies inside. Pieces are open one-edge chains (a line
// as two corners, an arc as one vertex).

#include "mware/db_cad2.h"

#include <vector>

namespace mware {

struct clip_area {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool keep_inside = false; // mode 1

    // Bounds included.
    bool holds(double x, double y) const {
        return x >= xmin && x <= xmax && y >= ymin && y <= ymax;
    }
};

// One crossing of an arc with the rectangle's border, ordered by its place along the arc.
struct TArcMidPoint {
    double x = 0, y = 0, t = 0;
    bool operator<(const TArcMidPoint& other) const { return t < other.t; }
};

// Appends the kept pieces of the segment; returns how many crossings with the border counted
// (a corner of the rectangle counts on both its sides).
int clip_segment_by_rect(const usrcl::geometric::dpoint2& s, const usrcl::geometric::dpoint2& e,
                         const clip_area& area, std::vector<db_cad2::figure_type>& out);

// The same for the arc about (cx, cy) of radius r from angle a0 to a1 (0 and 2 pi: a full
// circle); each piece between neighbouring crossings is kept by where its mid point lies.
int clip_arc_by_rect(double cx, double cy, double r, double a0, double a1, const clip_area& area,
                     std::vector<db_cad2::figure_type>& out);

// The point halfway along the arc's sweep; for a full circle (0 and 2 pi in either order) the
// point at angle pi.
void arc_mid_point(double cx, double cy, double r, double a0, double a1, double& x, double& y);

} // namespace mware
