#include "engine/items/cpath_walk.h"

#include "engine/element/arc.h"
#include "engine/element/arc_ends_box.h"
#include "engine/element/circle_three_points.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/integer_geometry.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/prim_pool.h"
#include "engine/items/cpath_segments.h"

pt_t cpath_real_pt(int32_t x, int32_t y) {
    return {x / 1e6, y / 1e6};
}

arc_t cpath_real_arc(const cseg_t& s) {
    const pt_t start = cpath_real_pt(s.x0, s.y0);
    const pt_t end = cpath_real_pt(s.x1, s.y1);
    const pt_t centre = cpath_real_pt(s.cx, s.cy);
    arc_t arc{};
    if (s.type == CSEG_CW_ARC || s.type == CSEG_CCW_ARC) {
        (void)arc_make(start, end, centre, s.type == CSEG_CW_ARC ? -1 : 1,
                       &arc); // a degenerate arc stays a chord (radius -1)
        return arc;
    }
    // The arc from the start through the point kept as centre to the end.
    (void)arc_from_3pts(start, centre, end, &arc); // points in a line leave a chord (radius -1)
    return arc;
}

namespace {

// The line of a segment of type CSEG_LINE.
elem_t* real_line(const cseg_t& s) {
    return prim_line(cpath_real_pt(s.x0, s.y0), cpath_real_pt(s.x1, s.y1));
}

elem_t* real_prim(const cseg_t& s) {
    switch (s.type) {
    case CSEG_POINT:
        return prim_point(cpath_real_pt(s.x0, s.y0));
    case CSEG_LINE:
        return real_line(s);
    default:
        return prim_arc(cpath_real_arc(s));
    }
}

// The through-point arc in micro units: its centre is found in drawing units and rounded back
// onto the grid, so the arc's ends stay exactly where the path has them.
iarc_t micro_through_arc(const cseg_t& s) {
    iarc_t arc{};
    pt_t centre{};
    int32_t dir = 0;
    if (circle_from_3pts(cpath_real_pt(s.x0, s.y0), cpath_real_pt(s.cx, s.cy),
                         cpath_real_pt(s.x1, s.y1), &centre, &dir) != ST_OK) {
        // No circle through the three points: the record of an arc that was never completed.
        (void)iarc_from_3pts(
            s.x0, s.y0, s.cx, s.cy, s.x1, s.y1,
            &arc); // a failure leaves the record of the three points with radius -1
        return arc;
    }
    const ipt_t start{s.x0, s.y0};
    const ipt_t end{s.x1, s.y1};
    const ipt_t c{ipt_round(centre.x * 1e6), ipt_round(centre.y * 1e6)};
    (void)iarc_make(&start, &end, &c, dir,
                    &arc); // the record holds the ends with radius -1 when no arc can be made
    return arc;
}

elem_t* micro_line(const cseg_t& s) {
    return prim_iline({s.x0, s.y0}, {s.x1, s.y1});
}

elem_t* micro_prim(const cseg_t& s) {
    const ipt_t start{s.x0, s.y0};
    const ipt_t end{s.x1, s.y1};
    const ipt_t centre{s.cx, s.cy};
    iarc_t arc{};
    switch (s.type) {
    case CSEG_POINT:
        return prim_ipoint(start);
    case CSEG_LINE:
        return micro_line(s);
    case CSEG_CW_ARC:
    case CSEG_CCW_ARC:
        (void)iarc_make(&start, &end, &centre, s.type == CSEG_CW_ARC ? -1 : 1,
                        &arc); // the record holds the ends with radius -1 when no arc can be made
        return prim_iarc(arc);
    default:
        return prim_iarc(micro_through_arc(s));
    }
}

using make_fn = elem_t* (*)(const cseg_t&);

// How a form makes its primitives: any segment, and the line of a straight step.
struct maker_t {
    make_fn any;
    make_fn line;
};

constexpr maker_t kRealMaker{real_prim, real_line};
constexpr maker_t kMicroMaker{micro_prim, micro_line};

// The line of a straight step (a vertical, a horizontal or a drawn line) from the cursor's
// current point, as cpath_next_seg records it; false for any other step.
bool straight_seg(const ipath_step_t& step, ipt_t cur, cseg_t* seg) {
    const int32_t* v = step.values;
    if (!v)
        return false;
    switch (step.code & 0xFFFF) {
    case 1:
        *seg = cseg_t{CSEG_LINE, cur.x, cur.y, cur.x, v[0], 0, 0};
        return true;
    case 2:
        *seg = cseg_t{CSEG_LINE, cur.x, cur.y, v[0], cur.y, 0, 0};
        return true;
    case 12:
        *seg = cseg_t{CSEG_LINE, cur.x, cur.y, v[0], v[1], 0, 0};
        return true;
    default:
        return false;
    }
}

// Reads records from the cursor's index until one draws; the index stays on that record. A
// straight step, most of a board's, is read here without the segment reader's loop.
template <const maker_t& Make> elem_t* advance(cpath_cursor_t* c) {
    const ipath_t* path = c->path;
    cseg_t line;
    if (path && path->steps && c->index >= 0 && c->index < path->count &&
        straight_seg(path->steps[c->index], c->current, &line)) {
        c->current = {line.x1, line.y1};
        return Make.line(line);
    }
    const cseg_t at_current{CSEG_POINT, 0, 0, c->current.x, c->current.y, 0, 0};
    const cseg_t* seg = &at_current;
    const int32_t after = cpath_next_seg(c->path, c->index, &seg);
    if (!seg) {
        c->index = c->path ? c->path->count : 0;
        return nullptr;
    }
    c->index = after - 1;
    c->current = {seg->x1, seg->y1};
    return Make.any(*seg);
}

template <const maker_t& Make> elem_t* first(const ipath_t* path, cpath_cursor_t* c) {
    if (!c)
        return nullptr;
    *c = {{0, 0}, path, 0};
    return advance<Make>(c);
}

template <const maker_t& Make> elem_t* next(cpath_cursor_t* c) {
    if (!c)
        return nullptr;
    ++c->index;
    return advance<Make>(c);
}

} // namespace

cpath_cursor_t* cpath_cursor_tmp() {
    thread_local cpath_cursor_t ring[CPATH_CURSOR_SLOTS];
    thread_local int next_slot = 0;
    cpath_cursor_t* c = &ring[next_slot];
    next_slot = (next_slot + 1) % CPATH_CURSOR_SLOTS;
    return c;
}

elem_t* cpath_first(const ipath_t* path, cpath_cursor_t* cursor) {
    return first<kRealMaker>(path, cursor);
}

elem_t* cpath_next(cpath_cursor_t* cursor) {
    return next<kRealMaker>(cursor);
}

elem_t* cpath_first_micro(const ipath_t* path, cpath_cursor_t* cursor) {
    return first<kMicroMaker>(path, cursor);
}

elem_t* cpath_next_micro(cpath_cursor_t* cursor) {
    return next<kMicroMaker>(cursor);
}

namespace {

// The integer box of the straight segments (points and lines) of a path. Each segment's start
// is the current point, which the segment before put into the box already unless a move, an
// arc or the path's start put it there: only then is it widened by as well. It starts empty
// (min above max), so that no first point is told apart.
struct straight_box_t {
    ibox_t box{{INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}};
    bool placed = false; // the current point is in the box

    void start_at(ipt_t cur) {
        if (!placed)
            end_at(cur);
        placed = true;
    }
    void end_at(ipt_t p) {
        box.min.x = p.x < box.min.x ? p.x : box.min.x;
        box.min.y = p.y < box.min.y ? p.y : box.min.y;
        box.max.x = p.x > box.max.x ? p.x : box.max.x;
        box.max.y = p.y > box.max.y ? p.y : box.max.y;
    }
    bool any() const { return box.min.x <= box.max.x; }
};

// One segment a step handed to the segment reader gave: a straight one into the integer box,
// an arc's box into the accumulator.
void add_read_seg(const cseg_t& seg, straight_box_t* straight, box_acc_t* acc,
                  const cpath_arc_sink_t* arcs) {
    if (seg.type == CSEG_POINT || seg.type == CSEG_LINE) {
        straight->end_at({seg.x0, seg.y0});
        straight->end_at({seg.x1, seg.y1});
        straight->placed = true;
        return;
    }
    cpath_arc_extent_add(seg, acc);
    straight->placed = false;
    if (arcs)
        arcs->take(cpath_real_arc(seg), arcs->context);
}

} // namespace

void cpath_arc_extent_add(const cseg_t& seg, box_acc_t* acc) {
    box_t b{};
    if (seg.type == CSEG_CW_ARC || seg.type == CSEG_CCW_ARC) {
        // The box of real_prim's arc, which reads no middle point: that of arc_make_ends'
        // record (arc_make's without it), found from the ends' quadrants where they decide it
        // (arc_ends_box.h); a box that cannot be found stays cleared, as elem_box leaves it.
        box_t found{};
        if (arc_ends_box(cpath_real_pt(seg.x0, seg.y0), cpath_real_pt(seg.x1, seg.y1),
                         cpath_real_pt(seg.cx, seg.cy), seg.type == CSEG_CW_ARC ? -1 : 1,
                         &found) == ST_OK)
            b = found;
    } else {
        const elem_t* arc = real_prim(seg);
        (void)elem_box(arc->flags, arc->data, &b); // an unknown kind gives an empty box
    }
    box_acc_add2(acc, {b.xmin, b.ymin}, {b.xmax, b.ymax});
}

void cpath_box(const ipath_t* path, box_t* out) {
    cpath_box_arcs(path, out, nullptr);
}

void cpath_box_arcs(const ipath_t* path, box_t* out, const cpath_arc_sink_t* arcs) {
    box_acc_t acc;
    box_acc_start(&acc);
    straight_box_t straight;
    // The straight steps are read here, the others by the segment reader (as cpath_each_seg).
    const int32_t count = path && path->steps ? path->count : 0;
    ipt_t cur{0, 0};
    for (int32_t index = 0; index < count;) {
        const ipath_step_t& step = path->steps[index];
        const int32_t* v = step.values;
        ipt_t end{};
        switch (v ? static_cast<int32_t>(step.code & 0xFFFF) : 0) {
        case 0:
            ++index;
            continue;
        case 11:
            cur = {v[0], v[1]};
            straight.placed = false;
            ++index;
            continue;
        case 10:
            cur = {v[0], v[1]};
            straight.placed = false;
            straight.start_at(cur);
            ++index;
            continue;
        case 1:
            end = {cur.x, v[0]};
            break;
        case 2:
            end = {v[0], cur.y};
            break;
        case 12:
            end = {v[0], v[1]};
            break;
        default: {
            const cseg_t at_current{CSEG_POINT, 0, 0, cur.x, cur.y, 0, 0};
            const cseg_t* seg = &at_current;
            index = cpath_next_seg(path, index, &seg);
            if (!seg) {
                index = count;
                continue;
            }
            cur = {seg->x1, seg->y1};
            add_read_seg(*seg, &straight, &acc, arcs);
            continue;
        }
        }
        straight.start_at(cur);
        straight.end_at(end);
        cur = end;
        ++index;
    }
    if (straight.any())
        box_acc_add2(&acc, cpath_real_pt(straight.box.min.x, straight.box.min.y),
                     cpath_real_pt(straight.box.max.x, straight.box.max.y));
    box_acc_end(&acc, out);
}

bool cpath_ends(const ipath_t* path, pt_t* first, pt_t* last) {
    // The first segment from the front, the last from the back: the steps between are not read.
    const cseg_t* seg = nullptr;
    (void)cpath_next_seg(path, 0, &seg);
    if (!seg)
        return false;
    const cseg_t head = *seg;
    const cseg_t tail = *cpath_last_seg(path); // there is one: the path makes a segment
    pt_t unused{};
    const elem_t* e = real_prim(head);
    (void)elem_ends(e->flags, e->data, first, &unused); // an unknown kind gives (0, 0)
    e = real_prim(tail);
    (void)elem_ends(e->flags, e->data, &unused, last); // an unknown kind gives (0, 0)
    return true;
}
