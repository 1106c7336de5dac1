// The window scan's context, grid, bands and the driver of the trace.

#include "engine/merge/window_scan.h"

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <new>
#include <vector>

// Keeps the context of a window scan: its grid settings, the crossing planes of the accumulated
// area and the pool of source elements that tags refer to. The first dark band is painted straight
// into plane set a, and later bands go into b and are folded into a by the flush. After the last
// flush, tags are switched on and the same figures label the crossings in a. The trace then looks
// for tagged crossings and follows a contour from each start it finds. Running out of memory for
// planes clears the alive flag, which the trace reports as -3.
struct wscan_pool_t {
    std::vector<elem_t> elems; // own copies
};

namespace {

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. The guard lifts values just short of
// a half through floating-point error: 2.49999999995 also gives 3.
int32_t round_guarded(double v) {
    return v >= 0 ? static_cast<int32_t>(std::floor(v + 0.5 + 1e-10))
                  : -static_cast<int32_t>(std::floor(-v + 0.5 + 1e-10));
}

void planes_init(wscan_planes_t* p) {
    span_plane_init(&p->cols);
    span_plane_init(&p->rows);
    p->x0 = p->y0 = p->x1 = p->y1 = 0;
    p->first_col = p->first_row = 0;
    // A last line below the first makes the range empty, so loops over an unused plane set do
    // nothing.
    p->last_col = p->last_row = -1;
}

void planes_free(wscan_planes_t* p) {
    span_plane_free(&p->cols);
    span_plane_free(&p->rows);
}

int64_t plane_edges(const span_plane_t* p) {
    int64_t n = 0;
    for (int32_t i = 0; i < p->rows; ++i)
        n += p->row[i].count;
    return n;
}

// Runs too short to hold a grid line of the other direction lose their tags: they are never
// a contour start and the trace steps over them.
void drop_short_runs(wscan_t* w, span_plane_t* plane, int32_t origin) {
    for (int32_t i = 0; i < plane->rows; ++i) {
        span_row_t* row = &plane->row[i];
        if (!row->tag)
            continue;
        for (int32_t k = 0; k + 1 < row->count; k += 2) {
            // Undoes the stored offset to get coordinates back. With origin 1000, edges 51 and -91
            // mean 1050 to 1090; at a grid step of 10000 the first line at or after 1050 is 1 and
            // the last at or before 1090 is 0, so the run holds no line.
            int32_t s = origin + row->edge[k] - 1;
            int32_t e = origin - row->edge[k + 1] - 1;
            if (wscan_floor(w, e) < wscan_ceil(w, s))
                row->tag[k] = row->tag[k + 1] = 0;
        }
    }
}

// The first tagged crossing of the rows from the row cursor on, then of the columns.
int32_t find_start(wscan_t* w, int32_t* kind, int32_t* line, int32_t* index) {
    // The cursors live in the context and stay on the line where a start was found, because that
    // line may hold further contours. This relies on the walk consuming the tags it passes;
    // otherwise the same start would come back.
    wscan_planes_t* p = &w->a;
    for (; w->next_row <= p->last_row; ++w->next_row) {
        span_row_t* row = wscan_row(p, w->next_row);
        for (int32_t k = 0; row && row->tag && k < row->count; ++k)
            if (row->tag[k]) {
                *kind = row->edge[k] > 0 ? 0 : 1;
                *line = w->next_row;
                *index = k;
                return 1;
            }
    }
    for (; w->next_col <= p->last_col; ++w->next_col) {
        span_row_t* col = wscan_col(p, w->next_col);
        for (int32_t k = 0; col && col->tag && k < col->count; ++k)
            if (col->tag[k]) {
                *kind = col->edge[k] > 0 ? 2 : 3;
                *line = w->next_col;
                *index = k;
                return 1;
            }
    }
    return 0;
}

} // namespace

// Turns millimetres into integer millionths of a millimetre, the unit of the crossing arithmetic:
// 0.01 becomes 10000.
int32_t wscan_um(double mm) {
    return round_guarded(mm * 1e6);
}

int32_t wscan_pos(const wscan_t* w, int32_t i) {
    return round_guarded(i / w->params.grid_factor);
}

int32_t wscan_near(const wscan_t* w, int32_t a) {
    return round_guarded(a * w->params.grid_factor);
}

// First line at or after a. For 12000 and a step of 10000 the nearest line is 1, at 10000, which
// is too low, so the result is 2. Comparing rounded positions, not fractions, keeps these helpers
// agreed on which points lie exactly on a line.
int32_t wscan_ceil(const wscan_t* w, int32_t a) {
    int32_t i = wscan_near(w, a);
    return wscan_pos(w, i) < a ? i + 1 : i;
}

int32_t wscan_floor(const wscan_t* w, int32_t a) {
    int32_t i = wscan_near(w, a);
    return a < wscan_pos(w, i) ? i - 1 : i;
}

// First line strictly after a: 20000 gives 3 where wscan_ceil gives 2. The scan of an edge uses it
// to leave out the line at the edge's lower end.
int32_t wscan_above(const wscan_t* w, int32_t a) {
    int32_t i = wscan_ceil(w, a);
    return wscan_pos(w, i) == a ? i + 1 : i;
}

span_row_t* wscan_col(wscan_planes_t* p, int32_t c) {
    // Grid line numbers are absolute and may be negative; the plane stores them from its first
    // line on.
    int32_t i = c - p->first_col;
    return i >= 0 && i < p->cols.rows ? &p->cols.row[i] : nullptr;
}

span_row_t* wscan_row(wscan_planes_t* p, int32_t r) {
    int32_t i = r - p->first_row;
    return i >= 0 && i < p->rows.rows ? &p->rows.row[i] : nullptr;
}

double wscan_arc_chord_step(const wscan_t* w, double radius) {
    double tol = w->params.chord_tol;
    if (radius <= tol)
        return usrcl::math::kPi / 2;
    // A chord spanning this angle strays from the arc by tol at most. Radius 1 with tol 0.0001
    // gives about 0.0283 radians, or some 222 chords to a circle. The branch above keeps tiny
    // radii out of acos, whose argument would fall below -1.
    return 2 * std::acos(1 - tol / radius);
}

int32_t wscan_new(wscan_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    auto* w = new (std::nothrow) wscan_t{};
    auto* pool = new (std::nothrow) wscan_pool_t;
    if (!w || !pool) {
        delete w;
        delete pool;
        return err_raise(ST_NO_MEMORY);
    }
    w->paint_mode = 1;
    w->band_polarity = 1;
    w->pool = pool;
    w->alive = 1;
    w->params.progress = 100;
    w->params.resolution = 0.01;
    // Must match the resolution set just before: 1 / (0.01 x 1e6).
    w->params.grid_factor = 1e-4;
    w->params.chord_tol = 0.0001;
    w->params.probe_off = 1;
    w->poly.orientation = 1;
    (void)orient_init(&w->poly.orient);
    planes_init(&w->poly.planes);
    planes_init(&w->a);
    planes_init(&w->b);
    *out = w;
    return 0;
}

void wscan_free(wscan_t* w) {
    if (!w)
        return;
    // The pool owns the data behind its elements, which the vector's destructor would not release.
    for (elem_t& e : w->pool->elems)
        elem_free_data(e.flags, e.data);
    delete w->pool;
    if (w->tag_elem.data)
        elem_free_data(w->tag_elem.flags, w->tag_elem.data);
    mem_release(w->chord);
    mem_release(w->poly.pts);
    orient_term(&w->poly.orient);
    planes_free(&w->poly.planes);
    planes_free(&w->a);
    planes_free(&w->b);
    delete w;
}

void wscan_set_resolution(wscan_t* w, double mm) {
    // Written as a negated test so that NaN is refused along with zero and negative steps. Set the
    // step before the first band, since bands turn the window into line numbers with it.
    if (!w || !(mm > 0))
        return;
    w->params.resolution = mm;
    w->params.grid_factor = 1 / (mm * 1e6);
}

void wscan_set_window(wscan_t* w, const box_t* window) {
    if (w && window)
        w->params.window = *window;
}

void wscan_set_probe(wscan_t* w, pt_t p) {
    w->params.probe = p;
    w->params.probe_off = 0;
}

int32_t wscan_stopped(const wscan_t* w) {
    return w->alive ? 0 : 1;
}

void wscan_planes_size(wscan_t* w, wscan_planes_t* p) {
    int32_t nc = p->last_col - p->first_col + 1;
    int32_t nr = p->last_row - p->first_row + 1;
    span_plane_clear(&p->cols);
    span_plane_clear(&p->rows);
    // The function returns nothing, so a failed allocation is passed on through the alive flag,
    // which stops later painting and tracing.
    if (span_plane_resize(&p->cols, nc > 0 ? nc : 0) != 0 ||
        span_plane_resize(&p->rows, nr > 0 ? nr : 0) != 0)
        w->alive = 0;
}

void wscan_band(wscan_t* w, int32_t polarity) {
    w->band_polarity = polarity;
    uint32_t clear = polarity != 1 ? SPAN_CLEAR : SPAN_DARK;
    // A leading clear band leaves cur null, so its figures are dropped when merged and wscan_flush
    // does not count it.
    if (w->bands == 0 && clear == SPAN_CLEAR)
        return; // nothing to remove from yet
    // Entered for the first band, which selects a, and for the second, which selects b. From then
    // on b is reused and the window lines are kept, so later window changes have no effect on the
    // bands.
    if (!w->cur || w->cur == &w->a) {
        const box_t& win = w->params.window;
        w->wx0 = wscan_um(win.xmin);
        w->wy0 = wscan_um(win.ymin);
        w->wx1 = wscan_um(win.xmax);
        w->wy1 = wscan_um(win.ymax);
        w->w_first_col = wscan_ceil(w, w->wx0);
        w->w_first_row = wscan_ceil(w, w->wy0);
        w->w_last_col = wscan_floor(w, w->wx1);
        w->w_last_row = wscan_floor(w, w->wy1);
        w->cur = w->cur ? &w->b : &w->a;
    }
    wscan_planes_t* p = w->cur;
    p->x0 = w->wx0;
    p->y0 = w->wy0;
    p->x1 = w->wx1;
    p->y1 = w->wy1;
    p->first_col = w->w_first_col;
    p->first_row = w->w_first_row;
    p->last_col = w->w_last_col;
    p->last_row = w->w_last_row;
    wscan_planes_size(w, p);
    p->cols.polarity = clear;
    p->rows.polarity = clear;
}

void wscan_flush(wscan_t* w) {
    if (!w->cur)
        return;
    // The first band was painted into a itself and needs no combining. Call this once per band, as
    // each call counts a band.
    if (w->bands > 0 && w->cur == &w->b) {
        span_plane_combine_plain(&w->a.cols, &w->b.cols);
        span_plane_combine_plain(&w->a.rows, &w->b.rows);
    }
    ++w->bands;
}

int32_t wscan_tags_on(wscan_t* w) {
    // Tags belong to the crossings present now, so this has to follow the last flush. On failure
    // the context stays in painting mode.
    if (span_plane_tags_new(&w->a.cols) != 0 || span_plane_tags_new(&w->a.rows) != 0)
        return ST_NO_MEMORY;
    w->paint_mode = 0;
    if (w->tag_elem.data)
        elem_free_data(w->tag_elem.flags, w->tag_elem.data);
    w->tag_elem = elem_t{0, nullptr};
    w->tag_id = 0;
    return 0;
}

void wscan_tags_off(wscan_t* w) {
    w->paint_mode = 1;
    if (w->tag_elem.data)
        elem_free_data(w->tag_elem.flags, w->tag_elem.data);
    w->tag_elem = elem_t{0, nullptr};
    w->tag_id = 0;
}

int32_t wscan_tag_current(wscan_t* w) {
    // An element enters the pool only when it first tries to label a crossing, and its later
    // crossings reuse the number. The third stored element gets tag 3 and sits at index 2. A
    // failed copy gives 0, the value for no tag.
    if (w->tag_id == 0 && w->tag_elem.data) {
        elem_t copy{};
        if (elem_copy(w->tag_elem.flags, w->tag_elem.data, &copy) != 0)
            return 0;
        w->pool->elems.push_back(copy);
        w->tag_id = static_cast<int32_t>(w->pool->elems.size());
    }
    return w->tag_id;
}

const elem_t* wscan_tag_elem(const wscan_t* w, int32_t tag) {
    if (tag <= 0 || tag > static_cast<int32_t>(w->pool->elems.size()))
        return nullptr;
    // Points into a vector that may move when it grows, so the pointer holds only until another
    // element is stored.
    return &w->pool->elems[static_cast<size_t>(tag - 1)];
}

int32_t wscan_trace(wscan_t* w, loops_t* loops) {
    if (!w || !loops)
        return err_raise(ST_BAD_ARG);
    // A stopped context returns before the output is cleared, so the caller's loops stay as they
    // were.
    if (!w->alive)
        return -3;
    (void)loops_clear(loops);
    w->next_col = w->a.first_col;
    w->next_row = w->a.first_row;
    int32_t ranged = 0;
    // Every step of a walk but the closing one consumes a crossing, so no walk takes more
    // steps than there are crossings.
    const int64_t steps = plane_edges(&w->a.cols) + plane_edges(&w->a.rows);
    if (w->params.progress > 0) {
        // Remembers whether the progress range was really opened, so that it is closed only in
        // that case.
        ranged = sig_begin_steps(static_cast<uint32_t>(w->params.progress),
                                 static_cast<uint32_t>(steps > 0 ? steps : 1)) == 0;
    }
    // Row offsets count from x0 and column offsets from y0. This must come before the first
    // search, or a dropped run could be chosen as a start.
    drop_short_runs(w, &w->a.rows, w->a.x0);
    drop_short_runs(w, &w->a.cols, w->a.y0);
    int32_t status = 0;
    int32_t kind = 0, line = 0, index = 0;
    while (w->alive && find_start(w, &kind, &line, &index)) {
        loop_t* loop = nullptr;
        if (loops_add(loops, &loop) != 0) {
            status = err_raise(ST_NO_MEMORY);
            break;
        }
        // The bound is the number of crossings plus a small margin, which ends a walk that fails
        // to close.
        if (wscan_trace_contour(w, loop, kind, line, index, steps + 4) != 0)
            break;
    }
    if (ranged)
        sig_end_steps();
    if (status)
        return status;
    return w->alive ? 0 : -3;
}
