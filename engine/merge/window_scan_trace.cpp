// Tracing of the window scan: the boundary of the accumulated area walked through both crossing
// planes, crossing by crossing, turning around grid corners, and rebuilt from pieces of the
// labelled source elements (corners where two sources meet, straight lines where none applies).

#include "engine/merge/window_scan.h"

#include "engine/base/progress.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/element_length.h"
#include "engine/element/segment_distance.h"
#include "engine/kernel/intersection_dispatch.h"
#include "engine/kernel/length_at.h"
#include "engine/kernel/split.h"
#include "usrcl/geometric2/arc_sweep.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// One boundary point: kinds 0/1 start/end of a row run, 2/3 start/end of a column run.
struct bpoint_t {
    int32_t kind = -1;
    int32_t line = 0;
    // One-based distance of the crossing from the area's origin along its line, taken from the
    // magnitude of the edge value.
    int32_t offset = 0;
    // Tag of the source element behind this crossing; 0 means the run has no tag here or it has
    // already been consumed.
    int32_t src = 0;
    span_row_t* row = nullptr;
    int32_t index = -1;
    // Cleared for points found by the candidate search of a short run; connect then joins them
    // with a straight line instead of looking for a corner.
    int32_t smooth = 1;
    pt_t p{};
};

// State of one contour while it is built. cur and cur_src say where the open piece begins and
// which source it follows; the piece is only cut once its far end is known. first is kept so that
// contour_close can join the last piece to it.
struct contour_t {
    loop_t* loop;
    int32_t start_src;
    pt_t first{};
    int32_t count = 0;
    pt_t cur{};
    int32_t cur_src = 0;
    pt_t last{};
    // Privately owned copy of the latest line or arc, held back so that a following piece on the
    // same line or circle can extend it. Null data means nothing is held.
    elem_t pending{0, nullptr};
};

struct tracer_t {
    wscan_t* w;
    wscan_planes_t* a;
    // Gives a grid line the same one-based offset as the edge values of a row, so the two compare
    // directly. A grid line at x0 itself gives 1, never 0, which leaves the sign of an edge free
    // to tell start from end.
    int32_t off_x(int32_t c) const { return wscan_pos(w, c) - a->x0 + 1; }
    int32_t off_y(int32_t r) const { return wscan_pos(w, r) - a->y0 + 1; }
};

void trace_line(const char* text) {
    std::printf("wscan-%s\n", text);
}

// Decodes one edge into a boundary point. A positive edge is a run start and a negative one a run
// end: in a column, edge -7 gives kind 3, offset 7 and y = (y0 + 6) / 1e6.
bpoint_t take(tracer_t& t, int32_t is_col, int32_t line, int32_t index, int32_t consume) {
    span_row_t* row = is_col ? wscan_col(t.a, line) : wscan_row(t.a, line);
    bpoint_t b;
    int32_t v = row->edge[index];
    b.kind = (is_col ? 2 : 0) + (v > 0 ? 0 : 1);
    b.line = line;
    b.offset = std::abs(v);
    b.src = row->tag ? row->tag[index] : 0;
    b.row = row;
    b.index = index;
    if (is_col)
        b.p = pt_t{wscan_pos(t.w, line) / 1e6, (t.a->y0 + b.offset - 1) / 1e6};
    else
        b.p = pt_t{(t.a->x0 + b.offset - 1) / 1e6, wscan_pos(t.w, line) / 1e6};
    // The tag was copied into b.src above, so clearing it loses nothing for this point, while the
    // tagged searches and other_end no longer find the crossing.
    if (consume && row->tag)
        row->tag[index] = 0;
    return b;
}

bool is_col_kind(int32_t kind) {
    return kind >= 2;
}

// The run of a line containing value v (s < v <= e, or s = v): indices of its start and end.
bool run_at(tracer_t& t, int32_t is_col, int32_t line, int32_t v, int32_t* s, int32_t* e) {
    span_row_t* row = is_col ? wscan_col(t.a, line) : wscan_row(t.a, line);
    if (!row)
        return false;
    span_run_at(row, v, s, e);
    return *s >= 0;
}

// Tagged run starts of a line from the run containing or following lo up to magnitude hi.
int32_t starts_between(tracer_t& t, int32_t is_col, int32_t line, int32_t lo, int32_t hi,
                       bool last) {
    span_row_t* row = is_col ? wscan_col(t.a, line) : wscan_row(t.a, line);
    if (!row || !row->tag || row->count == 0)
        return -1;
    int32_t k = span_locate(row->edge, row->count, lo, 0);
    if (k >= row->count)
        return -1;
    // Landing on a run end means lo lies inside that run, so step back to its start; from there
    // steps of 2 visit starts only. The start returned may therefore lie before lo.
    if (row->edge[k] < 0)
        --k;
    int32_t found = -1;
    for (; k >= 0 && k < row->count && std::abs(row->edge[k]) <= hi; k += 2) {
        if (row->edge[k] > 0 && row->tag[k]) {
            found = k;
            if (!last)
                break;
        }
    }
    return found;
}

// Tagged run ends of a line with lo < magnitude <= hi, going down from the run that contains
// or follows hi.
int32_t ends_between(tracer_t& t, int32_t is_col, int32_t line, int32_t lo, int32_t hi, bool last) {
    span_row_t* row = is_col ? wscan_col(t.a, line) : wscan_row(t.a, line);
    if (!row || !row->tag || row->count == 0)
        return -1;
    int32_t k = span_locate(row->edge, row->count, hi, 0);
    if (k >= row->count)
        return -1;
    // Landing on a run start moves on to that run's end, which may lie beyond hi; the loop then
    // rejects it by magnitude and continues downwards.
    if (row->edge[k] > 0)
        ++k;
    int32_t found = -1;
    for (; k >= 0 && k < row->count && std::abs(row->edge[k]) > lo; k -= 2) {
        if (row->edge[k] < 0 && std::abs(row->edge[k]) <= hi && row->tag[k]) {
            found = k;
            if (!last)
                break;
        }
    }
    return found;
}

// Finds the grid corner next to a crossing, looking into its run: a start goes to the grid line at
// or after it, an end to the one at or before it. With lines at 20, 30 and 40, a start at 23 gives
// 30 and an end at 47 gives 40.
void corner_of(tracer_t& t, const bpoint_t& p, int32_t* c, int32_t* r) {
    if (p.kind <= 1) {
        int32_t x = t.a->x0 + p.offset - 1;
        *c = p.kind == 0 ? wscan_ceil(t.w, x) : wscan_floor(t.w, x);
        *r = p.line;
    } else {
        int32_t y = t.a->y0 + p.offset - 1;
        *c = p.line;
        *r = p.kind == 2 ? wscan_ceil(t.w, y) : wscan_floor(t.w, y);
    }
}

// One look-around step: the run of a column (or row) at the corner offset by (dc, dr), the
// crossing it names (start or end) and the grid line against which "reaches" is judged.
struct step_t {
    int32_t col; // 1 column run, 0 row run
    int32_t dc, dr;
    int32_t named_end; // 0 start, 1 end
    int32_t reach_d;   // offset of the judged line from the corner, across the run
};

// Candidate searches of a short run: 0 ColEnds, 1 ColStarts, 2 RowEnds, 3 RowStarts.
struct cand_t {
    int32_t what;
    // Offset of the searched cell side from the corner. End searches cover the stretch from the
    // previous grid line up to this one, start searches the stretch from this one to the next.
    int32_t dc, dr;
    int32_t last;
};

// The walking rule for one kind of crossing: the four look-around steps in the order they are
// tried, and the candidates used instead when the run is too short to reach its corner.
struct rule_t {
    int32_t move; // where the corner moves on an exact line: +1 or -1
    step_t steps[4];
    cand_t cands[4];
};

// Indexed by bpoint_t kind. For kind 0 at corner (c, r) the steps read the start of column c, the
// start of row r-1, the end of column c-1 and the end of row r, so they circle one grid cell. A
// row start heads for lower rows, a row end for higher ones, a column start for higher columns and
// a column end for lower ones, which keeps the covered area on the same side throughout.
const rule_t RULES[4] = {
    {+1,
     {{1, 0, 0, 0, -1}, {0, 0, -1, 0, -1}, {1, -1, -1, 1, 0}, {0, -1, 0, 1, 0}},
     {{0, -1, 0, 0}, {3, -1, -1, 0}, {1, 0, -1, 0}, {2, 0, 0, 0}}},
    {-1,
     {{1, 0, 0, 1, +1}, {0, 0, +1, 1, +1}, {1, +1, +1, 0, 0}, {0, +1, 0, 0, 0}},
     {{1, +1, 0, 0}, {2, +1, +1, 0}, {0, 0, +1, 0}, {3, 0, 0, 0}}},
    {+1,
     {{0, 0, 0, 1, +1}, {1, +1, 0, 0, -1}, {0, +1, -1, 0, 0}, {1, 0, -1, 1, 0}},
     {{3, 0, -1, 0}, {1, +1, -1, 0}, {2, -1, 0, 0}, {0, 0, 0, 1}}},
    {-1,
     {{0, 0, 0, 0, -1}, {1, -1, 0, 1, +1}, {0, -1, +1, 1, 0}, {1, 0, +1, 0, 0}},
     {{3, -1, 0, 1}, {1, -1, 0, 0}, {2, 0, +1, 0}, {1, 0, 0, 1}}},
};

bool find_candidate(tracer_t& t, const cand_t& k, int32_t c, int32_t r, bpoint_t* out) {
    int32_t cc = c + k.dc;
    int32_t rr = r + k.dr;
    int32_t is_col = k.what <= 1;
    int32_t idx;
    if (k.what == 0)
        idx = ends_between(t, 1, cc, t.off_y(rr - 1), t.off_y(rr), k.last);
    else if (k.what == 1)
        idx = starts_between(t, 1, cc, t.off_y(rr), t.off_y(rr + 1), k.last);
    else if (k.what == 2)
        idx = ends_between(t, 0, rr, t.off_x(cc - 1), t.off_x(cc), k.last);
    else
        idx = starts_between(t, 0, rr, t.off_x(cc), t.off_x(cc + 1), k.last);
    if (idx < 0)
        return false;
    *out = take(t, is_col, is_col ? cc : rr, idx, 1);
    // Nothing guarantees that the two sources meet between these points, so the joint is marked as
    // not smooth.
    out->smooth = 0;
    return true;
}

// The neighbouring crossing of P in its own line: the other end of its run.
bool other_end(tracer_t& t, const bpoint_t& p, bpoint_t* out) {
    // Starts and ends alternate in the edge list, so a start's partner follows it and an end's
    // partner precedes it. A partner whose tag is already cleared ends the walk.
    int32_t k = (p.kind % 2 == 0) ? p.index + 1 : p.index - 1;
    if (k < 0 || k >= p.row->count || !p.row->tag || p.row->tag[k] == 0) {
        trace_line("ill node");
        return false;
    }
    *out = take(t, is_col_kind(p.kind), p.line, k, 1);
    return true;
}

bool look_up(tracer_t& t, const step_t& s, int32_t c, int32_t r, int32_t* line, int32_t* si,
             int32_t* ei) {
    int32_t cc = c + s.dc;
    int32_t rr = r + s.dr;
    if (s.col) {
        *line = cc;
        return run_at(t, 1, cc, t.off_y(rr), si, ei);
    }
    *line = rr;
    return run_at(t, 0, rr, t.off_x(cc), si, ei);
}

// Finds the crossing that follows p on the boundary. It settles the corner first, then handles
// runs too short to reach it, and otherwise looks around the corner until a run stops before the
// next grid line. The chosen crossing is consumed.
bool next_point(tracer_t& t, const bpoint_t& p, bpoint_t* out) {
    const rule_t& rule = RULES[p.kind];
    int32_t c, r;
    corner_of(t, p, &c, &r);
    bool along_cols = p.kind <= 1; // the corner's own grid line is a column
    int32_t line = 0, si = -1, ei = -1;
    // A crossing exactly on a grid line has that line as its corner. If the crossing line has no
    // run there, the corner says nothing about the way on, so it moves one grid line further into
    // the run.
    if (p.offset == (along_cols ? t.off_x(c) : t.off_y(r)) &&
        !look_up(t, rule.steps[0], c, r, &line, &si, &ei)) {
        if (along_cols)
            c += rule.move;
        else
            r += rule.move;
    }
    int32_t v = along_cols ? t.off_x(c) : t.off_y(r);
    int32_t mate = p.kind % 2 == 0 ? p.index + 1 : p.index - 1;
    if (mate < 0 || mate >= p.row->count)
        return other_end(t, p, out);
    int32_t own_start = std::abs(p.row->edge[p.kind % 2 == 0 ? p.index : mate]);
    int32_t own_end = std::abs(p.row->edge[p.kind % 2 == 0 ? mate : p.index]);
    // The run ends before its own corner. For a start at offset 24 with its end at 27 and the
    // corner at 31, 27 < 31 holds, so the corner lies outside the run and only the candidates can
    // tell where the boundary goes.
    bool short_run = p.kind % 2 == 0 ? own_end < v : v < own_start;
    if (short_run) {
        for (const cand_t& k : rule.cands)
            if (find_candidate(t, k, c, r, out))
                return true;
        return other_end(t, p, out);
    }
    // The last crossing that reached its judged line. If the next step finds no run, the boundary
    // does not continue around that corner and this crossing is the answer.
    int32_t prev_line = 0, prev_idx = -1, prev_col = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const step_t& s = rule.steps[i];
        if (!look_up(t, s, c, r, &line, &si, &ei)) {
            if (i == 0)
                return other_end(t, p, out);
            *out = take(t, prev_col, prev_line, prev_idx, 1);
            return true;
        }
        int32_t idx = s.named_end ? ei : si;
        span_row_t* row = s.col ? wscan_col(t.a, line) : wscan_row(t.a, line);
        int32_t m = std::abs(row->edge[idx]);
        // The fourth step closes the circle around the cell, so its crossing is taken without
        // judging.
        if (i == 3) {
            *out = take(t, s.col, line, idx, 1);
            return true;
        }
        // A crossing that stops short of this grid line lies on the current cell side and is the
        // next point. One at or beyond it means the side is fully covered, and the walk turns to
        // the next step.
        int32_t judge = s.col ? t.off_y(r + s.reach_d) : t.off_x(c + s.reach_d);
        bool reaches = s.named_end ? m >= judge : m <= judge;
        if (!reaches) {
            *out = take(t, s.col, line, idx, 1);
            return true;
        }
        prev_line = line;
        prev_idx = idx;
        prev_col = s.col;
    }
    return false;
}

// ---- connections ----------------------------------------------------------------------------

bool near_pts(pt_t a, pt_t b) {
    // 1e-6 is one integer grid unit after the division in take. Each axis is tested by itself, so
    // this is a box and not a circle.
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

double norm_angle(double a) {
    // An angle just below a full turn is rounding noise around zero. Without the snap, a point at
    // the starting angle could count as a whole turn away and lose the comparison in arc_corner.
    a = usrcl::geometric::sweep_within_turn(a);
    if (a > 2 * usrcl::math::kPi - 1e-10)
        a = 0;
    return a;
}

double length_before(const elem_t* e, pt_t p) {
    double before = 0, after = 0;
    geo_length_at(e->flags, e->data, p, &before, &after);
    return before;
}

// Accepts x only within the two grid cells on each axis around the corner of b, widened by one
// unit so that points on the border count.
bool in_neighbourhood(tracer_t& t, const bpoint_t& b, pt_t x) {
    int32_t c, r;
    corner_of(t, b, &c, &r);
    double x0 = wscan_pos(t.w, c - 1) / 1e6 - 1e-6, x1 = wscan_pos(t.w, c + 1) / 1e6 + 1e-6;
    double y0 = wscan_pos(t.w, r - 1) / 1e6 - 1e-6, y1 = wscan_pos(t.w, r + 1) / 1e6 + 1e-6;
    return x.x > x0 && x.x < x1 && x.y > y0 && x.y < y1;
}

bool line_through(const line_t* l, pt_t p) {
    double dx = l->end.x - l->start.x, dy = l->end.y - l->start.y;
    double len = std::hypot(dx, dy);
    // A line without length has no direction to divide by, so the distance to its start decides.
    // Otherwise the cross product over the length is the distance to the endless line, not to the
    // segment.
    if (len < 1e-10)
        return std::hypot(p.x - l->start.x, p.y - l->start.y) < 1e-6;
    return std::fabs((p.x - l->start.x) * dy - (p.y - l->start.y) * dx) / len < 1e-6;
}

// Picks a joint between two arcs on the same circle, where an intersection would be undefined. A
// shared end wins; otherwise the circle is cut halfway between the crossings along their longer
// axis. With centre (0,0), radius 5 and crossings at x = 4 and x = 2, the cut is at x = 3, giving
// (3,4) and (3,-4).
bool arc_corner(const arc_t* pa, const arc_t* na, pt_t pp, pt_t np, pt_t* x) {
    if (near_pts(pa->end, na->start)) {
        *x = pa->end;
        return true;
    }
    bool by_x = std::fabs(np.x - pp.x) > std::fabs(np.y - pp.y);
    double m = by_x ? (pp.x + np.x) / 2 : (pp.y + np.y) / 2;
    double d = m - (by_x ? pa->centre.x : pa->centre.y);
    double rad = pa->radius;
    if (std::fabs(d) >= rad + 1e-6)
        return false;
    // The cut only touches the circle. Answering here also keeps a slightly negative value out of
    // the square root below.
    if (std::fabs(std::fabs(d) - rad) < 1e-6) {
        *x = by_x ? pt_t{m, pa->centre.y} : pt_t{pa->centre.x, m};
        return true;
    }
    double h = std::sqrt(rad * rad - d * d);
    pt_t c1 = by_x ? pt_t{m, pa->centre.y + h} : pt_t{pa->centre.x + h, m};
    pt_t c2 = by_x ? pt_t{m, pa->centre.y - h} : pt_t{pa->centre.x - h, m};
    double a0 = 0, a1 = 0, a2 = 0;
    (void)pt_angle(pa->centre, pp, &a0);
    (void)pt_angle(pa->centre, c1, &a1);
    (void)pt_angle(pa->centre, c2, &a2);
    // Sweeps from pp in the arc's own direction; the smaller one is the point the walk meets
    // first.
    double s1 = norm_angle((a1 - a0) * pa->dir);
    double s2 = norm_angle((a2 - a0) * pa->dir);
    *x = s1 <= s2 ? c1 : c2;
    return true;
}

// NONE leaves the open piece running, CORNER ends it at a joint and starts the next source there,
// LINE bridges the two crossings with a straight segment.
enum { CONNECT_NONE = 0, CONNECT_CORNER = 1, CONNECT_LINE = 2 };

int32_t general_corner(tracer_t& t, const bpoint_t& p, const bpoint_t& n, const elem_t* pe,
                       const elem_t* ne, pt_t* x) {
    pt_t ps{}, pend{}, ns{}, nend{};
    (void)elem_ends(pe->flags, pe->data, &ps, &pend);
    (void)elem_ends(ne->flags, ne->data, &ns, &nend);
    // Cheapest answer first: coinciding crossings, then sources that already touch end to start,
    // and only then a computed intersection.
    if (near_pts(p.p, n.p)) {
        *x = p.p;
    } else if (near_pts(pend, ns)) {
        *x = pend;
    } else {
        int32_t count = 0;
        pt_t pts[2];
        if (qvsct_points(pe->flags, pe->data, ne->flags, ne->data, &count, pts) != 0 || count == 0)
            return CONNECT_LINE;
        *x = pts[0];
        // Of two intersections, take the one met first along the element being left.
        if (count > 1 && length_before(pe, pts[1]) < length_before(pe, pts[0]))
            *x = pts[1];
    }
    // An intersection of the full elements may lie far from where the walk is, so it must be close
    // to both crossings.
    if (!in_neighbourhood(t, p, *x) || !in_neighbourhood(t, n, *x))
        return CONNECT_LINE;
    // The joint may not lie before p on the old element nor, in the next test, after n on the new
    // one, or the contour would double back. The negated form also sends an undefined length to
    // the straight line.
    if (!(length_before(pe, *x) > length_before(pe, p.p) - 1e-6))
        return CONNECT_LINE;
    if (!(length_before(ne, *x) < length_before(ne, n.p) + 1e-6))
        return CONNECT_LINE;
    return CONNECT_CORNER;
}

int32_t connect(tracer_t& t, const bpoint_t& p, const bpoint_t& n, pt_t* x) {
    if (!n.smooth)
        return CONNECT_LINE;
    if (!p.src || !n.src) {
        trace_line("pointer ill node p1");
        return CONNECT_NONE;
    }
    // Still on the same source, so nothing is emitted; a single piece will later cover all
    // crossings up to the next change.
    if (p.src == n.src)
        return CONNECT_NONE;
    const elem_t* pe = wscan_tag_elem(t.w, p.src);
    const elem_t* ne = wscan_tag_elem(t.w, n.src);
    if (!pe || !ne)
        return CONNECT_LINE;
    uint32_t pk = elem_kind(pe->flags), nk = elem_kind(ne->flags);
    if (pk == ELEM_LINE && nk == ELEM_LINE) {
        const auto* pl = static_cast<const line_t*>(pe->data);
        const auto* nl = static_cast<const line_t*>(ne->data);
        // Both sources lie on one line, which has no single intersection, so the midpoint serves
        // as joint: (1,0) and (3,0) give (2,0).
        if (line_through(nl, p.p) && line_through(pl, n.p)) {
            *x = pt_t{(p.p.x + n.p.x) / 2, (p.p.y + n.p.y) / 2};
            return CONNECT_CORNER;
        }
    } else if (pk == ELEM_ARC && nk == ELEM_ARC) {
        const auto* pa = static_cast<const arc_t*>(pe->data);
        const auto* na = static_cast<const arc_t*>(ne->data);
        if (pa->dir == na->dir && near_pts(pa->centre, na->centre) &&
            std::fabs(pa->radius - na->radius) < 1e-6 && arc_corner(pa, na, p.p, n.p, x))
            return CONNECT_CORNER;
    }
    return general_corner(t, p, n, pe, ne, x);
}

// ---- the contour record ---------------------------------------------------------------------

void flush_pending(contour_t& k) {
    // The held copy is freed once it has been passed to the loop, and the reset makes a second
    // flush harmless.
    if (k.pending.data) {
        (void)loop_add_seg(k.loop, &k.pending, nullptr);
        elem_free_data(k.pending.flags, k.pending.data);
        k.pending = elem_t{0, nullptr};
    }
}

void contour_add(contour_t& k, const elem_t* e) {
    uint32_t kind = elem_kind(e->flags);
    // Kinds that cannot be merged go straight to the loop, but the held piece must go first to
    // keep the order along the contour.
    if (kind != ELEM_LINE && kind != ELEM_ARC) {
        flush_pending(k);
        (void)loop_add_seg(k.loop, e, nullptr);
        return;
    }
    if (k.pending.data && elem_kind(k.pending.flags) == kind) {
        if (kind == ELEM_LINE) {
            auto* pl = static_cast<line_t*>(k.pending.data);
            const auto* nl = static_cast<const line_t*>(e->data);
            double d = 1;
            // Measures how far the joint lies from the segment spanning both lines. Held
            // (0,0)-(1,0) plus (1,0)-(3,0) gives 0 and becomes (0,0)-(3,0), while a line turning
            // back leaves its joint outside the span and is not merged.
            pt_seg_distance(nl->start.x, nl->start.y, pl->start.x, pl->start.y, nl->end.x,
                            nl->end.y, &d);
            if (d < 1e-6) {
                pl->end = nl->end;
                return;
            }
        } else {
            auto* pa = static_cast<arc_t*>(k.pending.data);
            const auto* na = static_cast<const arc_t*>(e->data);
            if (pa->dir == na->dir && std::fabs(pa->centre.x - na->centre.x) < 1e-6 &&
                std::fabs(pa->centre.y - na->centre.y) < 1e-6 && near_pts(pa->end, na->start)) {
                arc_t joined{};
                // The joined arc is built aside, so a failure leaves the held arc intact and the
                // new one is queued separately.
                if (arc_make(pa->start, na->end, pa->centre, pa->dir, &joined) == 0) {
                    *pa = joined;
                    return;
                }
            }
        }
    }
    flush_pending(k);
    // The caller's element may point at a local variable, so a copy is held. If copying fails, the
    // piece is dropped and nothing is held.
    if (elem_copy(e->flags, e->data, &k.pending) != 0)
        k.pending = elem_t{0, nullptr};
}

// Guards against a short step that would be cut as almost a full turn because x lies slightly
// behind c. Points more than 0.01 apart on either axis are accepted unchecked.
bool arc_piece_ok(const arc_t* arc, pt_t c, pt_t x) {
    if (std::fabs(c.x - x.x) > 0.01 || std::fabs(c.y - x.y) > 0.01)
        return true;
    double ac = 0, ax = 0;
    (void)pt_angle(arc->centre, c, &ac);
    (void)pt_angle(arc->centre, x, &ax);
    ac = norm_angle(ac);
    ax = norm_angle(ax);
    double ae = norm_angle(arc->end_angle);
    if (arc->dir == 1) {
        // Lifts x and the arc end to angles at or after c. With c at 90 degrees and the end at
        // 120, an x at 89 becomes 449, which is past the end, so the piece is refused.
        while (ax < ac)
            ax += 2 * usrcl::math::kPi;
        while (ae < ac)
            ae += 2 * usrcl::math::kPi;
        if (!(ax <= ae))
            return false;
    } else {
        while (ac < ae)
            ac += 2 * usrcl::math::kPi;
        while (ax < ae)
            ax += 2 * usrcl::math::kPi;
        if (!(ac >= ax))
            return false;
    }
    arc_t piece{};
    arc_part_between(*arc, c, x, &piece);
    double whole = 0, part = 0;
    arc_length(*arc, &whole);
    arc_length(piece, &part);
    return whole + 1e-6 >= part;
}

// Ends the open piece at x, cutting it from its source or drawing it straight. The caller must
// then set cur and cur_src for the next piece.
void emit_to(tracer_t& t, contour_t& k, pt_t x) {
    if (k.count == 0) {
        // The first joint only marks the start. The stretch leading to it is added by
        // contour_close, since the walk began somewhere in the middle of that piece.
        k.first = x;
    } else {
        double d = std::hypot(x.x - k.cur.x, x.y - k.cur.y);
        const elem_t* src = wscan_tag_elem(t.w, k.cur_src);
        if (d >= 1e-10) {
            // Below about 20 grid units, or without a source element, a straight line replaces the
            // cut.
            bool straight = d < 1.9999999999999998e-05 || !src;
            if (!straight && elem_kind(src->flags) == ELEM_ARC &&
                !arc_piece_ok(static_cast<const arc_t*>(src->data), k.cur, x))
                straight = true;
            if (straight) {
                line_t l{k.cur, x};
                elem_t le{ELEM_LINE, &l};
                contour_add(k, &le);
            } else {
                elem_t piece{};
                elem_part_between(src->flags, src->data, k.cur, x, &piece);
                contour_add(k, &piece);
            }
        }
    }
    k.last = x;
    ++k.count;
    k.cur_src = 0;
}

// Adds the piece from the last joint back to the first, along the source the walk started on, and
// releases the held element. A start without a tag adds nothing.
void contour_close(tracer_t& t, contour_t& k) {
    if (!k.start_src)
        return;
    if (std::fabs(k.last.x - k.first.x) >= 1e-6 || std::fabs(k.last.y - k.first.y) >= 1e-6) {
        const elem_t* src = wscan_tag_elem(t.w, k.start_src);
        if (src) {
            elem_t piece{};
            elem_part_between(src->flags, src->data, k.cur, k.first, &piece);
            contour_add(k, &piece);
        }
    }
    flush_pending(k);
}

bool same_point(const bpoint_t& a, const bpoint_t& b) {
    // Compares whole numbers, so the end of the walk does not depend on rounding. The kind is
    // needed because a row and a column crossing can share the other two values.
    return a.kind == b.kind && a.line == b.line && a.offset == b.offset;
}

// Shared by all scans in the process and not reset here.
int32_t probe_hits = 0;

// The place a debugger breaks on when the walk passes the probe point; it only counts.
[[gnu::noinline]] void wscan_break(const char* text) {
    (void)text;
    ++probe_hits;
}

void probe(tracer_t& t, const bpoint_t& b) {
    const wscan_params_t& pr = t.w->params;
    if (!pr.probe_off && near_pts(b.p, pr.probe))
        wscan_break("koko");
}

} // namespace

int32_t wscan_probe_hits() {
    return probe_hits;
}

// Walks one contour from the given crossing into loop, for at most bound steps. Returns -3 and
// clears w->alive when sig_step asks to stop, otherwise 0, even if the walk ran out of points
// before returning to its start.
int32_t wscan_trace_contour(wscan_t* w, loop_t* loop, int32_t kind, int32_t line, int32_t index,
                            int64_t bound) {
    tracer_t t{w, &w->a};
    // The start keeps its tag during the walk, because the searches skip untagged crossings and
    // connect needs a source when the walk comes back to it.
    bpoint_t s = take(t, is_col_kind(kind), line, index, 0);
    contour_t k{loop, s.src};
    k.cur = s.p;
    k.cur_src = s.src;
    bpoint_t p = s;
    int32_t status = 0;
    for (int64_t step = 0; step < bound; ++step) {
        bpoint_t n;
        if (!next_point(t, p, &n))
            break;
        if (sig_step() != 0) {
            w->alive = 0;
            status = -3;
            break;
        }
        probe(t, n);
        pt_t x{};
        int32_t how = connect(t, p, n, &x);
        if (how == CONNECT_CORNER) {
            emit_to(t, k, x);
            k.cur = x;
            k.cur_src = n.src;
        } else if (how == CONNECT_LINE) {
            // The old source is closed at p before the bridge is added, and the next piece starts
            // on the source of n.
            emit_to(t, k, p.p);
            line_t l{p.p, n.p};
            elem_t le{ELEM_LINE, &l};
            if (std::hypot(l.end.x - l.start.x, l.end.y - l.start.y) >= 1e-10)
                contour_add(k, &le);
            k.last = n.p;
            k.cur = n.p;
            k.cur_src = n.src;
        }
        p = n;
        if (same_point(n, s))
            break;
    }
    contour_close(t, k);
    // Now that the contour is finished the start is consumed too, like every other point on it.
    if (s.row->tag)
        s.row->tag[s.index] = 0;
    return status;
}
