// Painting of the window scan: figures collected as polygons of micrometre points, scanned
// into crossing planes and added to or removed from the current planes; in tag mode each
// element scanned alone, labelling the crossings it produces in the accumulated planes.

#include "engine/merge/window_scan.h"

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/arc_axis_split.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/element_length.h"
#include "engine/kernel/aperture_outline.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Turns elements into integer points and their edges into crossings with the grid's vertical and
// horizontal lines. While painting, a figure's points are collected until its end, then scanned
// into planes of its own and merged into the current band. In tag mode nothing is collected across
// elements: each one is scanned as it arrives, straight into the accumulated planes, and labels
// crossings that already exist there. Both passes must therefore split elements and round points
// alike, or the labels would miss their crossings. A figure runs from wscan_poly_begin through its
// elements to wscan_poly_end.
int32_t round_d(double v) {
    return v >= 0 ? static_cast<int32_t>(std::floor(v + 0.5 + 1e-10))
                  : -static_cast<int32_t>(std::floor(-v + 0.5 + 1e-10));
}

// A stop is final: once alive is 0 the cancel state is no longer asked for, and later calls keep
// reporting the stop.
bool check_stop(wscan_t* w) {
    if (w->alive && sig_is_cancel())
        w->alive = 0;
    return !w->alive;
}

// A circle as the closed arc from (cx + r, cy) round to itself.
arc_t circle_arc(const circle_t* c) {
    arc_t a{};
    pt_t s{c->centre.x + c->radius, c->centre.y};
    (void)arc_make(s, s, c->centre, c->dir_code == 2 ? -1 : 1, &a);
    return a;
}

int32_t add_point(wscan_t* w, pt_t p) {
    wscan_poly_t* q = &w->poly;
    int32_t x = wscan_um(p.x);
    int32_t y = wscan_um(p.y);
    // Neighbouring elements share an end point, so a point equal to the previous one after
    // rounding is dropped; this also avoids edges of no length.
    if (q->count > 0 && q->pts[2 * q->count - 2] == x && q->pts[2 * q->count - 1] == y)
        return 0;
    if (q->count == q->capacity) {
        int32_t cap = q->capacity + 10000;
        // The result goes to a separate pointer first, so on failure the context still owns the
        // old buffer. Each growth adds 10000 points, or 80000 bytes.
        void* grown = mem_realloc(q->pts, cap * 2 * static_cast<int32_t>(sizeof(int32_t)));
        if (!grown)
            return err_raise(ST_NO_MEMORY);
        q->pts = static_cast<int32_t*>(grown);
        q->capacity = cap;
    }
    // The bounding box grows with the points and later serves as the origin and line range of the
    // figure's own planes.
    wscan_planes_t* b = &q->planes;
    if (q->count == 0) {
        b->x0 = b->x1 = x;
        b->y0 = b->y1 = y;
    } else {
        b->x0 = x < b->x0 ? x : b->x0;
        b->y0 = y < b->y0 ? y : b->y0;
        b->x1 = x > b->x1 ? x : b->x1;
        b->y1 = y > b->y1 ? y : b->y1;
    }
    q->pts[2 * q->count] = x;
    q->pts[2 * q->count + 1] = y;
    ++q->count;
    return 0;
}

// The points of an arc at the grid's resolution: ends included, inner points on multiples of
// one angle step so that arcs of one circle share them.
int32_t add_arc_points(wscan_t* w, const arc_t& src) {
    arc_t arc = src;
    if (std::fabs(arc.start.x - arc.end.x) < 1e-6 && std::fabs(arc.start.y - arc.end.y) < 1e-6 &&
        arc.dir != 1)
        (void)arc_make(arc.start, arc.end, arc.centre, 1, &arc);
    // Chords may stray from the arc by a tenth of the grid step. At resolution 0.01 a radius of 1
    // gets a step of about 0.089 radians, while radii below about 0.052 fall under the cap of
    // pi/8.
    double tol = w->params.resolution * 0.1;
    double step = arc.radius > tol ? 2 * std::acos(1 - tol / arc.radius) : usrcl::math::kPi / 8;
    step = step > usrcl::math::kPi / 8 ? usrcl::math::kPi / 8 : step;
    int32_t n = 0;
    // The first call only counts the points; the second fills the buffer, which stays with the
    // context for later arcs and has 64 spare entries.
    arc_to_points(arc, step, &n, nullptr);
    if (n + 64 > w->chord_cap) {
        int32_t cap = n + 64;
        void* grown = mem_realloc(w->chord, cap * static_cast<int32_t>(sizeof(pt_t)));
        if (!grown)
            return err_raise(ST_NO_MEMORY);
        w->chord = static_cast<pt_t*>(grown);
        w->chord_cap = cap;
    }
    arc_to_points(arc, step, &n, w->chord);
    for (int32_t i = 0; i < n; ++i)
        if (int32_t st = add_point(w, w->chord[i]); st != 0)
            return st;
    return 0;
}

void store_crossing(wscan_t* w, wscan_planes_t* pl, int32_t is_col, int32_t line, int32_t value,
                    int32_t end) {
    span_row_t* row = is_col ? wscan_col(pl, line) : wscan_row(pl, line);
    if (!row)
        return;
    // Offsets start at 1 so that the sign can tell a run's start from its end. With origin 500, a
    // crossing at 540 is stored as 41 for a start and -41 for an end. The range test must come
    // before the sign is applied.
    int32_t v = value - (is_col ? pl->y0 : pl->x0) + 1;
    if (v < 1)
        return; // outside the window
    if (end)
        v = -v;
    // Painting adds the crossing to the row; tag mode adds none and only labels one that is
    // already there.
    if (w->paint_mode)
        (void)span_row_insert(row, v);
    else
        span_tag_set(row, wscan_tag_current(w), v);
}

// Crossings of the edge with the grid lines of one direction. (ax, ay) is the end with the
// larger first coordinate; coordinates are given along (u) and across (t) the grid lines.
void scan_dir(wscan_t* w, wscan_planes_t* pl, int32_t is_col, int32_t bu, int32_t bt, int32_t au,
              int32_t at, int32_t end) {
    if (bt == at) {
        for (int32_t i = wscan_above(w, bu); i <= wscan_floor(w, au); ++i)
            store_crossing(w, pl, is_col, i, bt, end);
        return;
    }
    // The edge runs along the grid lines. It counts only when it lies exactly on one, and then
    // covers a whole run there, start and end, whatever its direction.
    if (bu == au) {
        int32_t c = wscan_ceil(w, au);
        if (wscan_pos(w, c) == au) {
            store_crossing(w, pl, is_col, c, bt < at ? bt : at, 0);
            store_crossing(w, pl, is_col, c, bt < at ? at : bt, 1);
        }
        return;
    }
    int32_t first = wscan_above(w, bu);
    int32_t last = wscan_floor(w, au);
    if (last < first)
        return;
    auto at_pos = [&](int32_t p) {
        // The cast makes the product a double, since two coordinate differences multiplied could
        // overflow 32 bits. The divisor is above 0 because equal ends were handled earlier.
        return at - round_d(static_cast<double>(au - p) * (at - bt) / static_cast<double>(au - bu));
    };
    int32_t pf = wscan_pos(w, first);
    int32_t pl_ = wscan_pos(w, last);
    // A line through an end point takes that point's own value, so the crossing matches the corner
    // exactly.
    int32_t t_first = pf == bu ? bt : at_pos(pf);
    int32_t t_last = pl_ == au ? at : at_pos(pl_);
    int32_t n = last - first + 1;
    double step = n > 1 ? static_cast<double>(t_last - t_first) / (n - 1) : 0;
    for (int32_t k = 0; k < n; ++k) {
        // The last crossing uses its computed value instead of the sum of steps. From 100 to 105
        // over three lines the step is 2.5, giving 100, 103 and 105. With a single line t_last is
        // used.
        int32_t t = k == n - 1 ? t_last : round_d(t_first + k * step);
        store_crossing(w, pl, is_col, first + k, t, end);
    }
}

void scan_edge(wscan_t* w, wscan_planes_t* pl, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // Columns: A is the end with the larger x (the second when equal).
    bool second_a = x1 >= x0;
    // Ordering the ends by coordinate gives the same crossings for either direction of travel;
    // only the end flag changes. For a counter-clockwise figure, an edge going right is its lower
    // side and starts a column's run, and one going left ends it.
    scan_dir(w, pl, 1, second_a ? x0 : x1, second_a ? y0 : y1, second_a ? x1 : x0,
             second_a ? y1 : y0, x1 < x0);
    // Rows: x and y exchanged; an edge running up or level gives run ends.
    second_a = y1 >= y0;
    // Level edges are settled here because they cover a run on their row. For the rest, a
    // counter-clockwise figure's rising edge is its right side and ends the run.
    if (y0 == y1) {
        int32_t r = wscan_ceil(w, y0);
        if (wscan_pos(w, r) == y0) {
            store_crossing(w, pl, 0, r, x0 < x1 ? x0 : x1, 0);
            store_crossing(w, pl, 0, r, x0 < x1 ? x1 : x0, 1);
        }
        return;
    }
    scan_dir(w, pl, 0, second_a ? y0 : y1, second_a ? x0 : x1, second_a ? y1 : y0,
             second_a ? x1 : x0, y1 >= y0);
}

void scan_poly(wscan_t* w, wscan_planes_t* pl) {
    wscan_poly_t* q = &w->poly;
    int32_t n = q->count;
    if (n == 0)
        return;
    auto px = [&](int32_t i) { return q->pts[2 * i]; };
    auto py = [&](int32_t i) { return q->pts[2 * i + 1]; };
    // Joins the previous element's last point to this one when they differ, so that a small gap
    // between elements in tag mode is scanned too. Without a previous point it does nothing.
    auto from_last = [&](int32_t i) {
        if (q->has_last && (q->last_x != px(i) || q->last_y != py(i)))
            scan_edge(w, pl, q->last_x, q->last_y, px(i), py(i));
    };
    int32_t final = n - 1;
    if (n == 1) {
        from_last(0);
    } else if (q->orientation == 1) {
        from_last(0);
        for (int32_t i = 0; i + 1 < n; ++i)
            scan_edge(w, pl, px(i), py(i), px(i + 1), py(i + 1));
    } else {
        from_last(n - 1);
        // A figure that is not counter-clockwise is scanned backwards, because scan_edge tells
        // starts from ends by direction. The last point scanned is then point 0.
        for (int32_t i = n - 1; i > 0; --i)
            scan_edge(w, pl, px(i), py(i), px(i - 1), py(i - 1));
        final = 0;
    }
    q->last_x = px(final);
    q->last_y = py(final);
    q->has_last = 1;
}

void merge_planes(wscan_t* w, wscan_planes_t* src, int32_t polarity) {
    // No current planes exist after a leading clear band, so its figures are ignored.
    wscan_planes_t* dst = w->cur;
    if (!dst)
        return;
    uint32_t clear = polarity == 1 ? SPAN_DARK : SPAN_CLEAR;
    for (int32_t i = 0; i < src->cols.rows; ++i) {
        int32_t k = src->first_col - dst->first_col + i;
        if (k >= dst->cols.rows)
            break;
        // The shift moves offsets from the figure's origin to the band's: with y0 at 700 and 500
        // it is 200.
        if (k >= 0)
            span_row_combine_shift(&dst->cols.row[k], &src->cols.row[i], src->y0 - dst->y0, clear);
    }
    for (int32_t i = 0; i < src->rows.rows; ++i) {
        int32_t k = src->first_row - dst->first_row + i;
        if (k >= dst->rows.rows)
            break;
        if (k >= 0)
            span_row_combine_shift(&dst->rows.row[k], &src->rows.row[i], src->x0 - dst->x0, clear);
    }
}

int32_t add_elem(wscan_t* w, const elem_t* e) {
    wscan_poly_t* q = &w->poly;
    pt_t s{}, t{};
    (void)elem_ends(e->flags, e->data, &s, &t);
    if (q->count == 0 && !(w->paint_mode == 0 && q->has_last))
        q->first = s;
    q->last = t;
    // In tag mode the list restarts, so the scan sees only this element. While painting, points
    // pile up and the orientation is gathered for wscan_poly_end.
    if (w->paint_mode == 0)
        q->count = 0;
    else
        (void)orient_add(&q->orient, e->flags, e->data);
    int32_t st = 0;
    switch (elem_kind(e->flags)) {
    case ELEM_LINE: {
        const auto* l = static_cast<const line_t*>(e->data);
        st = add_point(w, l->start);
        if (st == 0)
            st = add_point(w, l->end);
        break;
    }
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(e->data);
        // An arc with practically no radius has no usable angle step, so its two ends stand in for
        // it.
        if (a->radius < 1e-6) {
            st = add_point(w, a->start);
            if (st == 0)
                st = add_point(w, a->end);
        } else {
            st = add_arc_points(w, *a);
        }
        break;
    }
    case ELEM_CIRCLE:
        st = add_arc_points(w, circle_arc(static_cast<const circle_t*>(e->data)));
        break;
    case ELEM_RECT: {
        pt_t c[4];
        rect_corners(*static_cast<const rect_t*>(e->data), c);
        for (int32_t i = 0; i < 5 && st == 0; ++i)
            st = add_point(w, c[i % 4]);
        break;
    }
    default:
        break;
    }
    // Painting is done once the points are collected; the scan waits for wscan_poly_end.
    if (st != 0 || w->paint_mode != 0)
        return st;
    // Tag mode: this element alone labels the crossings it makes in the accumulated planes.
    int32_t pol = q->polarity;
    // The two polarities cancel out: a clear figure in a clear band counts as dark and is not
    // reversed below.
    if (w->band_polarity == 2)
        pol = pol == 1 ? 2 : 1;
    if (w->tag_elem.data)
        elem_free_data(w->tag_elem.flags, w->tag_elem.data);
    // Number 0 marks the new element as not yet in the pool. The previous one may be freed above
    // because the pool holds a separate copy.
    w->tag_elem = elem_t{0, nullptr};
    w->tag_id = 0;
    if (elem_copy(e->flags, e->data, &w->tag_elem) != 0)
        return ST_NO_MEMORY;
    if (pol == 2)
        (void)elem_reverse(w->tag_elem.flags, w->tag_elem.data);
    // Scans into the accumulated planes, whose origin is the window's, so parts of the element
    // below the window's start are dropped by store_crossing.
    scan_poly(w, &w->a);
    return 0;
}

} // namespace

// Finds the crossing by magnitude, then settles the sign. A start and an end may sit at one place,
// as 41 and -41, so an exact match is preferred, then the next entry, and last an entry of
// opposite sign. A crossing absent from the accumulated area gets no label, and a later label
// replaces an earlier one.
void span_tag_set(span_row_t* row, int32_t tag, int32_t v) {
    if (!row->tag || row->count == 0)
        return;
    int32_t i = -1;
    span_find_edge(row, std::abs(v), &i);
    if (i < 0 || i >= row->count)
        return;
    int32_t match = -1;
    if (row->edge[i] == v)
        match = i;
    else if (row->edge[i] == std::abs(v) && i + 1 < row->count && row->edge[i + 1] == v)
        match = i + 1;
    else if (std::abs(row->edge[i]) == std::abs(v))
        match = i;
    if (match >= 0)
        row->tag[match] = tag;
}

void wscan_poly_begin(wscan_t* w, int32_t polarity) {
    wscan_poly_t* q = &w->poly;
    q->count = 0;
    q->polarity = polarity;
    q->first = q->last = pt_t{0, 0};
    orient_term(&q->orient);
    (void)orient_init(&q->orient);
    // Cleared so that no joining edge is scanned from the previous figure into this one. The point
    // buffer is kept for reuse.
    q->has_last = 0;
}

int32_t wscan_paint_elem(wscan_t* w, const elem_t* e) {
    if (check_stop(w))
        return -3;
    switch (elem_kind(e->flags)) {
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(e->data);
        if (a->radius < 1e-6) {
            line_t l{a->start, a->end};
            elem_t le{ELEM_LINE, &l};
            return add_elem(w, &le);
        }
        int32_t n = 0;
        arc_t* parts = nullptr;
        // Arcs are added piece by piece, so in tag mode each piece becomes a source element with a
        // label of its own.
        if (arc_split_quadrants(a, &n, &parts) != 0)
            return 0;
        std::vector<arc_t> pieces(parts, parts + n);
        for (arc_t& p : pieces) {
            double len = 0;
            arc_length(p, &len);
            int32_t st;
            // A piece no longer than about 1e-5 is passed on as a straight line between its ends.
            if (len > 9.999999999999999e-06) {
                elem_t ae{ELEM_ARC, &p};
                st = add_elem(w, &ae);
            } else {
                line_t l{p.start, p.end};
                elem_t le{ELEM_LINE, &l};
                st = add_elem(w, &le);
            }
            if (st != 0)
                return st;
        }
        return 0;
    }
    case ELEM_CIRCLE: {
        // Goes through the arc case above, so a circle is split and labelled like any other arc.
        arc_t a = circle_arc(static_cast<const circle_t*>(e->data));
        elem_t ae{ELEM_ARC, &a};
        return wscan_paint_elem(w, &ae);
    }
    case ELEM_RECT: {
        pt_t c[4];
        rect_corners(*static_cast<const rect_t*>(e->data), c);
        for (int32_t i = 0; i < 4; ++i) {
            // The sides are separate lines, the last one wrapping back to corner 0, so in tag mode
            // a crossing is labelled with its side and not with the whole rectangle.
            line_t l{c[i], c[(i + 1) % 4]};
            elem_t le{ELEM_LINE, &l};
            if (int32_t st = add_elem(w, &le); st != 0)
                return st;
        }
        return 0;
    }
    default:
        return add_elem(w, e);
    }
}

int32_t wscan_poly_add(wscan_t* w, const elem_t* e) {
    if (elem_kind(e->flags) != ELEM_PATH)
        return wscan_paint_elem(w, e);
    elem_t* path = const_cast<elem_t*>(e);
    for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path))
        if (int32_t st = wscan_paint_elem(w, part); st != 0)
            return st;
    return 0;
}

int32_t wscan_poly_end(wscan_t* w) {
    wscan_poly_t* q = &w->poly;
    // Two points or fewer enclose no area. In tag mode the elements were already scanned as they
    // were added.
    if (q->count <= 2 || w->paint_mode == 0)
        return 0;
    // An open figure is closed with a line from its last end to its first start. A stop met here
    // is not returned, since the alive flag already carries it to wscan_trace.
    if (std::fabs(q->first.x - q->last.x) >= 1e-6 || std::fabs(q->first.y - q->last.y) >= 1e-6) {
        line_t l{q->last, q->first};
        elem_t le{ELEM_LINE, &l};
        if (int32_t st = wscan_paint_elem(w, &le); st != 0 && st != -3)
            return st;
    }
    int32_t orientation = 0;
    (void)orient_result(&q->orient, &orientation);
    q->orientation = orientation;
    wscan_planes_t* pl = &q->planes;
    // A figure lying between two lines gets an empty range: at step 10000, x from 12000 to 18000
    // gives first 2 and last 1, hence no columns.
    pl->first_col = wscan_ceil(w, pl->x0);
    pl->first_row = wscan_ceil(w, pl->y0);
    pl->last_col = wscan_floor(w, pl->x1);
    pl->last_row = wscan_floor(w, pl->y1);
    wscan_planes_size(w, pl);
    // Painting always scans counter-clockwise, from no earlier point.
    q->has_last = 0;
    // The figure's own bounding box is the origin here, so no offset falls below 1; clipping to
    // the window's lines is left to the merge.
    scan_poly(w, pl);
    q->has_last = 0;
    merge_planes(w, pl, q->polarity);
    q->count = 0;
    return 0;
}

int32_t wscan_paint_outline(wscan_t* w, int32_t polarity, const elem_t* e, const apt_t* apt) {
    if (check_stop(w))
        return 0;
    if (elem_kind(e->flags) == ELEM_PATH) {
        elem_t* path = const_cast<elem_t*>(e);
        // Each part is outlined and painted as a figure of its own, so a failure leaves the
        // earlier parts painted.
        for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path)) {
            elem_t copy{};
            if (elem_copy(part->flags, part->data, &copy) != 0)
                return ST_NO_MEMORY;
            int32_t st = wscan_paint_outline(w, polarity, &copy, apt);
            elem_free_data(copy.flags, copy.data);
            if (st != 0)
                return st;
        }
        return 0;
    }
    int32_t n = 0;
    elem_t* parts = nullptr;
    if (geo_apt_outline(e, apt, &n, &parts) != 0 || n <= 0)
        return 0;
    std::vector<elem_t> copies(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        if (elem_copy(parts[i].flags, parts[i].data, &copies[static_cast<size_t>(i)]) != 0)
            return ST_NO_MEMORY;
    wscan_poly_begin(w, polarity);
    int32_t st = 0;
    for (elem_t& c : copies)
        if (st == 0)
            st = wscan_poly_add(w, &c);
    // The figure is ended even after a failed element, and the copies are freed afterwards in
    // either case. A failure other than a stop takes precedence over the result of the end.
    int32_t end = wscan_poly_end(w);
    for (elem_t& c : copies)
        elem_free_data(c.flags, c.data);
    return st != 0 && st != -3 ? st : end;
}
