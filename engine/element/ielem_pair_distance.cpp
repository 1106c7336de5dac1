/*
 * Finds the distance between two elements by looking up a measuring routine in a table indexed by
 * the ranks of the two kinds. ielem_pair_distance does the lookup, swaps the operands if the table
 * holds the pair the other way round, and clears the result on failure. Small adapters cast the
 * untyped records and hand them to the kernel's measures. A rectangle is split into sides, and
 * each side goes back through ielem_pair_distance as a line, so the table and ielem_irect_distance
 * call each other. The recursion ends because a line is never split further.
 */
#include "engine/element/ielem_pair_distance.h"

#include "engine/base/status.h"
#include "engine/element/integer_distance.h"
#include "engine/element/integer_geometry.h"
#include "engine/element/integer_pairs.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/kern_err.h"
#include "engine/element/pair_table.h"

#include <algorithm>

namespace {

int32_t dist(ipt_t a, ipt_t b) {
    return ipt_dist(a.x, a.y, b.x, b.y);
}

// The kind number is the only evidence of the record's type: a wrong kind reads the memory as
// another struct.
template <typename R> const R& rec(const void* data) {
    return *static_cast<const R*>(data);
}

using distance_measure = int32_t (*)(const void* e1, const void* e2, int32_t* out);

int32_t point_point(const void* e1, const void* e2, int32_t* out) {
    *out = dist(rec<ipt_t>(e1), rec<ipt_t>(e2));
    return ST_OK;
}

int32_t point_line(const void* e1, const void* e2, int32_t* out) {
    ipt_seg_distance(rec<ipt_t>(e1), rec<iline_t>(e2).start, rec<iline_t>(e2).end, out);
    return ST_OK;
}

int32_t point_arc(const void* e1, const void* e2, int32_t* out) {
    ipt_iarc_distance(rec<ipt_t>(e1), rec<iarc_t>(e2), out);
    return ST_OK;
}

int32_t point_circle(const void* e1, const void* e2, int32_t* out) {
    const icircle_t& c = rec<icircle_t>(e2);
    return ipt_circle_distance(rec<ipt_t>(e1), c.dir_code, c.centre, c.radius, out);
}

int32_t line_line(const void* e1, const void* e2, int32_t* out) {
    const iline_t& a = rec<iline_t>(e1);
    const iline_t& b = rec<iline_t>(e2);
    iseg_iseg_distance(a.start, a.end, b.start, b.end, out);
    return ST_OK;
}

int32_t line_arc(const void* e1, const void* e2, int32_t* out) {
    return iseg_iarc_distance(rec<iline_t>(e1).start, rec<iline_t>(e1).end, rec<iarc_t>(e2), out);
}

int32_t line_circle(const void* e1, const void* e2, int32_t* out) {
    return iline_icircle_distance(rec<iline_t>(e1), rec<icircle_t>(e2), out);
}

int32_t arc_arc(const void* e1, const void* e2, int32_t* out) {
    return iarc_iarc_distance(rec<iarc_t>(e1), rec<iarc_t>(e2), out);
}

int32_t arc_circle(const void* e1, const void* e2, int32_t* out) {
    const icircle_t& c = rec<icircle_t>(e2);
    return iarc_icircle_distance(rec<iarc_t>(e1), c.centre, c.radius, out);
}

int32_t circle_circle(const void* e1, const void* e2, int32_t* out) {
    const icircle_t& a = rec<icircle_t>(e1);
    const icircle_t& b = rec<icircle_t>(e2);
    return icircle_icircle_distance(a.centre, a.radius, b.centre, b.radius, out);
}

// Anything against a rectangle measures to the rectangle's sides; the kind of the first
// operand is known to the table, not to the record.
template <uint32_t Kind> int32_t against_rect(const void* e1, const void* e2, int32_t* out) {
    return ielem_irect_distance(Kind, e1, rec<irect_t>(e2), out);
}

// The measures of the ordered pairs of kinds, by pair rank.
constexpr pair_table_t<distance_measure> measures = [] {
    // Cells not set below stay null, which ielem_pair_distance reports as ST_BAD_STATE. Only cells
    // whose first rank is not above the second are filled, so a new measure must take the lower
    // rank first. Ranks are not kind numbers: circles have rank 4 here.
    pair_table_t<distance_measure> t{};
    t[1][1] = point_point;
    t[1][2] = point_line;
    t[1][3] = point_arc;
    t[1][4] = point_circle;
    t[2][2] = line_line;
    t[2][3] = line_arc;
    t[2][4] = line_circle;
    t[3][3] = arc_arc;
    t[3][4] = arc_circle;
    t[4][4] = circle_circle;
    t[1][5] = against_rect<ELEM_POINT>;
    t[2][5] = against_rect<ELEM_LINE>;
    t[3][5] = against_rect<ELEM_ARC>;
    t[4][5] = against_rect<ELEM_CIRCLE>;
    // Two rectangles unfold twice: each side of the second is measured against the first, which is
    // split in turn, giving up to 16 line pairs.
    t[5][5] = against_rect<ELEM_RECT>;
    return t;
}();

} // namespace

int32_t iline_icircle_distance(const iline_t& line, const icircle_t& circle, int32_t* out) {
    *out = 0;
    if (circle.radius <= 0)
        return kern_err_raise(ST_BAD_STATE);
    const int32_t r = circle.radius;
    int32_t to_segment = 0;
    ipt_seg_distance(circle.centre, line.start, line.end, &to_segment);
    if (to_segment >= r) {
        *out = to_segment - r;
        return ST_OK;
    }
    // The farthest point of a segment from the centre is one of its ends, so both ends nearer than
    // r means the whole segment is inside.
    const int32_t far_end =
        std::max(dist(circle.centre, line.start), dist(circle.centre, line.end));
    // With r = 100, nearest point 20 and farther end 70 from the centre, the result is 30. If an
    // end reaches the line or passes it, the 0 set at the top stands.
    if (far_end < r)
        *out = std::min(r - to_segment, r - far_end);
    return ST_OK;
}

int32_t ielem_irect_distance(uint32_t kind, const void* elem, const irect_t& rect, int32_t* out) {
    *out = 0;
    ipt_t corners[4];
    irect_corners(rect.centre.x, rect.centre.y, rect.height, rect.width, rect.angle, corners);
    int32_t best = 0;
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the outline: the last side runs from corner 3 back to corner 0.
        const iline_t side{corners[i], corners[(i + 1) % 4]};
        int32_t d = 0;
        if (int32_t st = ielem_pair_distance(kind, elem, ELEM_LINE, &side, &d))
            return st;
        best = i == 0 ? d : std::min(best, d);
        // No later side can be nearer than 0.
        if (best == 0)
            break;
    }
    *out = best;
    return ST_OK;
}

int32_t ielem_pair_distance(uint32_t kind1, const void* elem1, uint32_t kind2, const void* elem2,
                            int32_t* out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0;
    bool exchanged = false;
    // The kinds are checked before the records, so an unknown kind with null records gives
    // ST_BAD_STATE.
    const distance_measure measure = pair_measure(measures, kind1, kind2, &exchanged);
    if (!measure)
        return kern_err_raise(ST_BAD_STATE);
    if (!elem1 || !elem2)
        return kern_err_raise(ST_BAD_ARG);
    const int32_t st = exchanged ? measure(elem2, elem1, out) : measure(elem1, elem2, out);
    // A measure may have written a value before it failed.
    if (st != ST_OK)
        *out = 0;
    return st;
}

int32_t ielem_point_distance(uint32_t kind, const void* elem, int32_t x, int32_t y, int32_t* out) {
    const ipt_t p{x, y};
    return ielem_pair_distance(kind, elem, ELEM_POINT, &p, out);
}
