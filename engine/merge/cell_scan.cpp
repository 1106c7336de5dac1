// The cell scan: figures flattened into edges, each grid row's crossings sorted and turned into
// runs of cells by winding.

#include "engine/merge/cell_scan.h"

#include "engine/base/status.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/sflash.h"
#include "engine/kernel/loop_outline.h"
#include "engine/kernel/shape.h"
#include "usrcl/geometric2/arc_sweep.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

using usrcl::math::kTwoPi;

// Arc ends whose directions differ by less than this are one point: the arc is a whole circle.
constexpr double kSameEnds = 1e-12;

// A directed straight piece of a figure's outline; whether it runs up or down decides its winding
// sign.
struct edge_t {
    pt_t a;
    pt_t b;
};

// Where an edge meets a row's centre line: dir is +1 for a downward edge and -1 for an upward one,
// summed from left to right into the winding.
struct crossing_t {
    double x;
    int32_t dir;
};

// Splits an arc into n chords. The first starts at the given start and the last ends at the given
// end, not at computed points, so neighbouring elements still meet exactly and the outline stays
// closed.
void add_arc_edges(const cscan_t* w, pt_t c, double r, double a0, double sweep, pt_t start,
                   pt_t end, std::vector<edge_t>* out) {
    // Upper limit on the angle of one chord: even a tiny circle gets at least 16.
    double step = 0.39269908169872414;
    // A chord spanning this angle strays from the arc by at most chord_tol. With radius 1 and
    // chord_tol 1e-4 the step is about 0.0283, so a whole circle takes 223 chords. The guard keeps
    // the acos argument within its domain.
    if (w->chord_tol < r)
        step = std::min(step, 2.0 * std::acos(1.0 - w->chord_tol / r));
    int32_t n = std::max(1, static_cast<int32_t>(std::ceil(std::fabs(sweep) / step)));
    pt_t prev = start;
    usrcl::geometric::for_each_chord_end(c.x, c.y, r, a0, sweep, n, 1, n - 1,
                                         [&](int, double x, double y) {
                                             out->push_back({prev, pt_t{x, y}});
                                             prev = pt_t{x, y};
                                         });
    out->push_back({prev, end});
}

void add_elem_edges(const cscan_t* w, const elem_t* e, std::vector<edge_t>* out) {
    switch (elem_kind(e->flags)) {
    case ELEM_LINE: {
        auto* l = static_cast<const line_t*>(e->data);
        out->push_back({l->start, l->end});
        break;
    }
    case ELEM_ARC: {
        auto* a = static_cast<const arc_t*>(e->data);
        // Without a positive radius (NaN included) there is no arc to divide, so the ends are
        // joined directly.
        if (!(a->radius > 0)) {
            out->push_back({a->start, a->end});
            break;
        }
        double a0 = std::atan2(a->start.y - a->centre.y, a->start.x - a->centre.x);
        double a1 = std::atan2(a->end.y - a->centre.y, a->end.x - a->centre.x);
        // Ends within rounding of each other make a whole circle.
        const double sweep = a->dir > 0 ? usrcl::geometric::whole_turn_sweep(a1 - a0, kSameEnds)
                                        : -usrcl::geometric::whole_turn_sweep(a0 - a1, kSameEnds);
        add_arc_edges(w, a->centre, a->radius, a0, sweep, a->start, a->end, out);
        break;
    }
    case ELEM_CIRCLE: {
        auto* c = static_cast<const circle_t*>(e->data);
        pt_t p{c->centre.x + c->radius, c->centre.y};
        add_arc_edges(w, c->centre, c->radius, 0, c->dir_code == 2 ? -kTwoPi : kTwoPi, p, p, out);
        break;
    }
    case ELEM_RECT:
    case ELEM_RECT2: {
        pt_t p[4];
        rect_corners(*static_cast<const rect_t*>(e->data), p);
        for (int i = 0; i < 4; ++i)
            out->push_back({p[i], p[(i + 1) % 4]});
        break;
    }
    // Parts are flattened recursively into the same list. The cast is needed because the part walk
    // takes a non-const path.
    case ELEM_PATH: {
        elem_t* path = const_cast<elem_t*>(e);
        for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path))
            add_elem_edges(w, part, out);
        break;
    }
    default:
        break;
    }
}

void add_loop_edges(const cscan_t* w, const loop_t* loop, std::vector<edge_t>* out) {
    for (const seg_t* s = loop->head; s; s = s->next)
        if (s->elem && s->elem->data)
            add_elem_edges(w, s->elem, out);
}

// The crossings of the edges with every row's centre line, by row.
std::vector<std::vector<crossing_t>> row_crossings(const cscan_t* w,
                                                   const std::vector<edge_t>& edges) {
    std::vector<std::vector<crossing_t>> rows(static_cast<size_t>(w->plane.rows));
    const double y0 = w->window.ymin, res = w->resolution;
    for (const edge_t& e : edges) {
        // A level edge crosses no centre line, and the interpolation below would divide by zero.
        if (e.a.y == e.b.y)
            continue;
        double lo = std::min(e.a.y, e.b.y), hi = std::max(e.a.y, e.b.y);
        // Rows whose centre y satisfies lo <= y < hi.
        int64_t first = static_cast<int64_t>(std::ceil((lo - y0) / res - 0.5));
        // The half-open range counts a corner lying on a centre line for only one of two edges
        // passing through it. With y0 = 0 and res = 1, an edge from 0.5 to 2.5 takes rows 0 and 1;
        // row 2, centred at 2.5, is left to the edge continuing upward.
        int64_t last = static_cast<int64_t>(std::ceil((hi - y0) / res - 0.5)) - 1;
        first = std::max<int64_t>(first, 0);
        last = std::min<int64_t>(last, w->plane.rows - 1);
        for (int64_t j = first; j <= last; ++j) {
            double y = y0 + (j + 0.5) * res;
            double x = e.a.x + (e.b.x - e.a.x) * (y - e.a.y) / (e.b.y - e.a.y);
            // Counter-clockwise loops run down on their left side: a downward edge opens.
            rows[static_cast<size_t>(j)].push_back({x, e.b.y > e.a.y ? -1 : 1});
        }
    }
    return rows;
}

// Columns whose centres lie in [x0, x1): 1-based, clipped to the grid; false when none.
bool column_range(const cscan_t* w, double x0, double x1, int32_t* a, int32_t* b) {
    // Clipping happens in double, before the conversion to int32_t, so crossings far outside the
    // window cannot overflow. With xmin 0 and resolution 1, the range 0.5 to 3.5 covers centres
    // 0.5, 1.5 and 2.5, giving columns 1 to 3.
    double f0 = std::ceil((x0 - w->window.xmin) / w->resolution - 0.5);
    double f1 = std::ceil((x1 - w->window.xmin) / w->resolution - 0.5) - 1;
    f0 = std::max(f0, 0.0);
    f1 = std::min(f1, static_cast<double>(w->cols - 1));
    if (f0 > f1)
        return false;
    *a = static_cast<int32_t>(f0) + 1;
    *b = static_cast<int32_t>(f1) + 1;
    return true;
}

// Paints the runs where the winding passes the test: `any` (not zero) or at least 1.
int32_t paint_edges(cscan_t* w, const std::vector<edge_t>& edges, bool any, bool clear) {
    std::vector<std::vector<crossing_t>> rows = row_crossings(w, edges);
    for (size_t j = 0; j < rows.size(); ++j) {
        std::vector<crossing_t>& c = rows[j];
        // The order among equal x does not matter: the range between them holds no centre, so
        // nothing is painted there.
        std::sort(c.begin(), c.end(),
                  [](const crossing_t& p, const crossing_t& q) { return p.x < q.x; });
        int32_t wind = 0;
        // Each crossing governs the stretch up to the next one. A closed outline is back at
        // winding 0 after its last crossing, so nothing follows it.
        for (size_t k = 0; k + 1 < c.size(); ++k) {
            wind += c[k].dir;
            // With the stricter test a clockwise hole (-1) inside a counter-clockwise loop (+1)
            // sums to 0 and stays unpainted.
            bool inside = any ? wind != 0 : wind >= 1;
            int32_t a = 0, b = 0;
            if (!inside || !column_range(w, c[k].x, c[k + 1].x, &a, &b))
                continue;
            span_row_t* row = &w->plane.row[j];
            int32_t st = clear ? span_clear_cols(row, a, b) : span_add_run(row, a, b);
            if (st != ST_OK)
                return st;
        }
    }
    return ST_OK;
}

} // namespace

int32_t cscan_init(cscan_t* w, const box_t* window, double resolution) {
    if (!w || !window)
        return err_raise(ST_BAD_ARG);
    span_plane_init(&w->plane);
    w->chord_tol = 1e-4;
    w->resolution = resolution;
    w->window = *window;
    double width = window->xmax - window->xmin, height = window->ymax - window->ymin;
    // The negated comparisons also reject NaN, and the 2e9 limit keeps both counts within int32_t.
    if (!(resolution > 0) || !(width > 0) || !(height > 0) || width / resolution > 2e9 ||
        height / resolution > 2e9)
        return err_raise(ST_RANGE);
    w->cols = static_cast<int32_t>(std::ceil(width / resolution));
    int32_t rows = static_cast<int32_t>(std::ceil(height / resolution));
    // The window grows to whole cells: a width of 10 at resolution 3 gives 4 columns and a width
    // of 12.
    w->window.xmax = w->window.xmin + w->cols * resolution;
    w->window.ymax = w->window.ymin + rows * resolution;
    return span_plane_resize(&w->plane, rows);
}

void cscan_term(cscan_t* w) {
    if (w)
        span_plane_free(&w->plane);
}

// Paints or clears one loop whichever way it runs, since any non-zero winding counts as inside.
int32_t cscan_paint_loop(cscan_t* w, const loop_t* loop, int32_t clear) {
    if (!w || !loop)
        return err_raise(ST_BAD_ARG);
    try {
        std::vector<edge_t> edges;
        add_loop_edges(w, loop, &edges);
        return paint_edges(w, edges, true, clear != 0);
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
}

// All loops go into one edge list so that their windings add up and holes subtract; painted one at
// a time, the holes would be filled. Direction therefore matters here.
int32_t cscan_paint_loops(cscan_t* w, const loops_t* loops) {
    if (!w || !loops)
        return err_raise(ST_BAD_ARG);
    try {
        std::vector<edge_t> edges;
        for (const loop_t* l = loops->head; l; l = l->next)
            add_loop_edges(w, l, &edges);
        return paint_edges(w, edges, false, false);
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
}

// Items apply in list order: a clear item removes only what earlier items painted, and later ones
// may paint over it again. On failure the items already applied stay in the grid.
int32_t cscan_paint_shape(cscan_t* w, const shape_t* shape) {
    if (!w || !shape)
        return err_raise(ST_BAD_ARG);
    for (const shape_item_t* it = shape->head; it; it = it->next) {
        if (!it->data)
            continue;
        loop_t loop;
        (void)loop_init(&loop); // a local loop is never null
        int32_t st = ST_OK;
        if (it->type == SITEM_FLASH) {
            auto* f = static_cast<const sflash_t*>(it->data);
            if (f->elem.data)
                st = loop_add_outline(&loop, &f->elem, &f->apt, nullptr);
        } else if (it->type == SITEM_PATH) {
            st = loop_append_copy(static_cast<const loop_t*>(it->data), &loop);
        }
        if (st == ST_OK)
            st = cscan_paint_loop(w, &loop, it->polarity == SHAPE_CLEAR);
        (void)loop_clear(&loop); // a local loop is never null
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

int64_t cscan_cells(const cscan_t* w) {
    int64_t n = 0;
    if (w)
        for (int32_t j = 0; j < w->plane.rows; ++j)
            n += span_row_cells(&w->plane.row[j]);
    return n;
}

double cscan_area(const cscan_t* w) {
    return w ? static_cast<double>(cscan_cells(w)) * w->resolution * w->resolution : 0.0;
}

namespace {

// The runs of a row as events: +1 at a run's first column, -1 after its last.
void row_events(const span_row_t& row, int32_t side,
                std::vector<std::pair<int32_t, int32_t>>* out) {
    // A run is stored as its first column and its negated last column: 3 to 5 is held as 3, -5 and
    // yields events at 3 and 6. The side value, 1 or 2, tells the two grids apart.
    for (int32_t k = 0; k + 1 < row.count; k += 2) {
        out->push_back({row.edge[k], side});
        out->push_back({-row.edge[k + 1] + 1, -side});
    }
}

} // namespace

// Counts the cells set in exactly one grid, or returns -1 if the row or column counts differ.
// Window position and resolution are not compared, so the caller must pass grids laid over the
// same area.
int64_t cscan_difference(const cscan_t* a, const cscan_t* b) {
    if (!a || !b || a->plane.rows != b->plane.rows || a->cols != b->cols)
        return -1;
    int64_t diff = 0;
    std::vector<std::pair<int32_t, int32_t>> events;
    for (int32_t j = 0; j < a->plane.rows; ++j) {
        events.clear();
        row_events(a->plane.row[j], 1, &events);
        row_events(b->plane.row[j], 2, &events);
        std::sort(events.begin(), events.end());
        int32_t in_a = 0, in_b = 0, at = 0;
        for (const auto& [col, side] : events) {
            // The stretch since the previous event counts when only one grid covers it. Runs 3 to
            // 5 and 4 to 7 give events at 3, 4, 6 and 8, adding 1 and then 2 for cells 3, 6 and 7.
            // Events sharing a column add nothing between them.
            if ((in_a > 0) != (in_b > 0))
                diff += col - at;
            at = col;
            if (side == 1 || side == -1)
                in_a += side;
            else
                in_b += side / 2;
        }
    }
    return diff;
}
