#pragma once

// The corner of two neighbouring line pieces taken at their lines' crossing where the rebuild's
// near rule (a crossing on both segments, within two cells of both traced ends and beyond the
// first piece's end) finds none: at a concave corner the last traced cell of the first piece may
// lie past the crossing, and at a sharp turn the traced ends stop short of the narrow wedge, as
// far from the crossing as the two lines stay within a cell or two of each other (some
// 1 / sin(turn) cells). The crossing is taken where it lies on both segments or within a cell
// of an end (a line cut at the crossing), within REBUILD_CORNER_REACH_CELLS * (1 + 1 / sin(turn))
// cells of both traced ends (at most REBUILD_CORNER_REACH_MAX_CELLS), past the first piece's
// traced start and short of the second's traced end, so that neither piece turns round.
//
// About half the corners asked are taken. The cheap refusals come first: parallel lines, then
// a crossing off either segment, tested on its parameters scaled by the lines' cross product
// (squares in place of lengths); then the crossing is made, with the one division, and the
// pieces' directions and the reach are asked of it, the reach's sine again by squares.

#include "engine/element/elem_records.h"

#include <cmath>

// The reach from the traced ends: twice a cell, and twice the cells the two lines take to part
// by one.
constexpr double REBUILD_CORNER_REACH_CELLS = 2;
constexpr double REBUILD_CORNER_REACH_MAX_CELLS = 64;

// Whether the parameter tn / den (den above 0) along a segment of squared length len2 lies less
// than `cell` before its start or past its end.
[[gnu::always_inline]] inline bool rbld_within_a_cell_of(double tn, double den, double len2,
                                                         double cell) {
    const double past = tn < 0 ? -tn : tn - den; // in units of den: the distance over |segment|
    return past <= 0 || past * past * len2 < cell * cell * den * den;
}

// Whether the crossing's offset (ex, ey) from a traced end lies within the reach of
// cell * min(2 + 2 / sin, 64) in both axes, sin being den / sqrt(len2_product).
[[gnu::always_inline]] inline bool rbld_within_reach(double ex, double ey, double den,
                                                     double len2_product, double cell) {
    const double m = std::fabs(ex) > std::fabs(ey) ? std::fabs(ex) : std::fabs(ey);
    if (!(m < REBUILD_CORNER_REACH_MAX_CELLS * cell))
        return false;
    const double over = m - REBUILD_CORNER_REACH_CELLS * cell;
    return over <= 0 || over * over * den * den < REBUILD_CORNER_REACH_CELLS *
                                                      REBUILD_CORNER_REACH_CELLS * cell * cell *
                                                      len2_product;
}

// The crossing of the lines q and n as their corner (see above), q's traced piece running from
// q_start to q_end and n's from n_start to n_end; false where it is refused.
inline bool rbld_line_corner(const line_t& q, const line_t& n, pt_t q_start, pt_t q_end,
                             pt_t n_start, pt_t n_end, double cell, pt_t* out) {
    const double qx = q.end.x - q.start.x;
    const double qy = q.end.y - q.start.y;
    const double nx = n.end.x - n.start.x;
    const double ny = n.end.y - n.start.y;
    const double cross = qx * ny - qy * nx;
    if (cross == 0 || !std::isfinite(cross))
        return false;
    // The crossing is q.start + (tn / den) q = n.start + (un / den) n, signs made so that den > 0.
    const double wx = n.start.x - q.start.x;
    const double wy = n.start.y - q.start.y;
    const double sign = cross > 0 ? 1.0 : -1.0;
    const double den = sign * cross;
    const double tn = sign * (wx * ny - wy * nx);
    const double un = sign * (wx * qy - wy * qx);
    const double q2 = qx * qx + qy * qy;
    const double n2 = nx * nx + ny * ny;
    if (!rbld_within_a_cell_of(tn, den, q2, cell) || !rbld_within_a_cell_of(un, den, n2, cell))
        return false;
    // Most corners asked that come this far are taken: the crossing is made now, and the tests
    // below read its offsets.
    const double t = tn / den;
    const pt_t c{q.start.x + t * qx, q.start.y + t * qy};
    // Along q past its traced start, along n short of its traced end.
    if (!((c.x - q_start.x) * qx + (c.y - q_start.y) * qy > 0) ||
        !((n_end.x - c.x) * nx + (n_end.y - c.y) * ny > 0))
        return false;
    const double len2_product = q2 * n2;
    if (!rbld_within_reach(c.x - q_end.x, c.y - q_end.y, den, len2_product, cell) ||
        !rbld_within_reach(c.x - n_start.x, c.y - n_start.y, den, len2_product, cell))
        return false;
    *out = c;
    return true;
}
