#pragma once

// The corner of two neighbouring line pieces taken at their lines' crossing where the rebuild's
// near rule (a crossing on both segments, within two cells of both traced ends and beyond the
// first piece's end) finds none: at a concave corner the last traced cell of the first piece may
// lie past the crossing, and at a sharp turn the traced ends stop short of the narrow wedge, as
// far from the crossing as the two lines stay within a cell or two of each other (some
// 1 / sin(turn) cells). The crossing is taken where it lies on both segments or within a cell
// of an end (a line cut at the crossing), within REBUILD_CORNER_REACH_CELLS * (1 + 1 / sin(turn))
// cells of both traced ends (at most REBUILD_CORNER_REACH_MAX_CELLS, and never farther than
// REBUILD_CORNER_REACH_MAX_MM), past the first piece's traced start and short of the second's
// traced end, so that neither piece turns round.
//
// Why the reach is bounded by the traced outline as well. The two traced ends are neighbours in
// the ring, so the trace drew the outline between them as the join from the first piece's end to
// the second's start; the corner puts the path end -> crossing -> start in its place. The trace
// cannot tell a narrow wedge of clearance whose tip is the crossing (a sharp concave corner: the
// wedge's cells fill once it is narrower than a cell) from one that a third source closes a few
// cells past the join (a pad's edge crossing the wedge where it is too narrow to leave cells of
// its own): both leave the same cells. In the second the crossing lies inside that source's
// copper and its clearance, as deep as the wedge runs on past the join. So the path may leave the
// region's side of the join (the rings keep the region on their left: outer contours
// counter-clockwise, holes clockwise) only within the trace's own error, REBUILD_CORNER_TRACE_CELLS
// of the join; on the other side it moves the outline out of the region the trace saw, which no
// third source can fill. And the traced ends it replaces must lie within that error of the new
// path: a traced end past the crossing (a concave corner's last cell) within it of the other
// line. Otherwise the near rule's result stands. The reach in millimetres keeps the corner local
// on a coarse grid, where 64 cells would span a few tenths of a millimetre: no farther than the
// finest grid's reach.
//
// About half the corners asked are taken. The cheap refusals come first: parallel lines, then
// a crossing off either segment, tested on its parameters scaled by the lines' cross product
// (squares in place of lengths); then the crossing is made, with the one division, and the
// pieces' directions and the reach are asked of it, the reach's sine again by squares; last,
// for the corners that pass, the traced outline's bound, again by squares.

#include "engine/element/elem_records.h"

#include <cmath>

// The reach from the traced ends: twice a cell, and twice the cells the two lines take to part
// by one.
constexpr double REBUILD_CORNER_REACH_CELLS = 2;
constexpr double REBUILD_CORNER_REACH_MAX_CELLS = 64;
// The reach's cap in millimetres: 64 cells of the finest grid (1 um).
constexpr double REBUILD_CORNER_REACH_MAX_MM = 0.064;
// The trace's own error, in cells: how far the corner's path may lie inside the traced join, and
// a replaced traced end off the new path.
constexpr double REBUILD_CORNER_TRACE_CELLS = 1;

// Whether the parameter tn / den (den above 0) along a segment of squared length len2 lies less
// than `cell` before its start or past its end.
[[gnu::always_inline]] inline bool rbld_within_a_cell_of(double tn, double den, double len2,
                                                         double cell) {
    const double past = tn < 0 ? -tn : tn - den; // in units of den: the distance over |segment|
    return past <= 0 || past * past * len2 < cell * cell * den * den;
}

// The reach's cap for cells of the given size: 64 of them, at most REBUILD_CORNER_REACH_MAX_MM.
[[gnu::always_inline]] inline double rbld_reach_cap(double cell) {
    const double cells = REBUILD_CORNER_REACH_MAX_CELLS * cell;
    return cells < REBUILD_CORNER_REACH_MAX_MM ? cells : REBUILD_CORNER_REACH_MAX_MM;
}

// Whether the crossing's offset (ex, ey) from a traced end lies within the reach of
// min(cell * (2 + 2 / sin), cap) in both axes, sin being den / sqrt(len2_product).
[[gnu::always_inline]] inline bool rbld_within_reach(double ex, double ey, double den,
                                                     double len2_product, double cell, double cap) {
    const double m = std::fabs(ex) > std::fabs(ey) ? std::fabs(ex) : std::fabs(ey);
    if (!(m < cap))
        return false;
    const double over = m - REBUILD_CORNER_REACH_CELLS * cell;
    return over <= 0 || over * over * den * den < REBUILD_CORNER_REACH_CELLS *
                                                      REBUILD_CORNER_REACH_CELLS * cell * cell *
                                                      len2_product;
}

// Whether c lies within `err` of the traced join from e to s, or on its right, outside the
// region the rings keep on their left: the corner's path no deeper inside than the trace's error
// (ends at one point: within `err` of it).
[[gnu::always_inline]] inline bool rbld_within_join(pt_t c, pt_t e, pt_t s, double err) {
    const double jx = s.x - e.x;
    const double jy = s.y - e.y;
    const double wx = c.x - e.x;
    const double wy = c.y - e.y;
    const double side = jx * wy - jy * wx; // above 0: c left of the join, inside
    const double jj = jx * jx + jy * jy;
    // Two ends at one point tell no side: c must lie within the error of that point.
    if (!(side > 0) && jj > 0)
        return true;
    const double along = wx * jx + wy * jy;
    const double err2 = err * err;
    if (along <= 0)
        return wx * wx + wy * wy <= err2;
    if (along >= jj) {
        const double vx = c.x - s.x;
        const double vy = c.y - s.y;
        return vx * vx + vy * vy <= err2;
    }
    return side * side <= err2 * jj;
}

// Whether a traced end p lies within `err` of the other line (direction (ox, oy), square length
// o2) where it lies past the crossing c along (dx, dy), the way its own piece runs from the
// crossing; an end short of the crossing lies on its own line, which the new path keeps.
[[gnu::always_inline]] inline bool rbld_end_kept(pt_t p, pt_t c, double dx, double dy, double ox,
                                                 double oy, double o2, double err) {
    const double px = p.x - c.x;
    const double py = p.y - c.y;
    if (!(px * dx + py * dy > 0))
        return true;
    const double off = ox * py - oy * px;
    return off * off <= err * err * o2;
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
    const double cap = rbld_reach_cap(cell);
    if (!rbld_within_reach(c.x - q_end.x, c.y - q_end.y, den, len2_product, cell, cap) ||
        !rbld_within_reach(c.x - n_start.x, c.y - n_start.y, den, len2_product, cell, cap))
        return false;
    // The traced outline's bound (see above): q's end past the crossing near n, n's start before
    // it near q, and the path no deeper inside than the join.
    const double err = REBUILD_CORNER_TRACE_CELLS * cell;
    if (!rbld_end_kept(q_end, c, qx, qy, nx, ny, n2, err) ||
        !rbld_end_kept(n_start, c, -nx, -ny, qx, qy, q2, err) ||
        !rbld_within_join(c, q_end, n_start, err))
        return false;
    *out = c;
    return true;
}
