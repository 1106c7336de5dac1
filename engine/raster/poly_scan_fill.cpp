// The polygon scan fill: vertices, edge crossings per row, non-zero winding, runs painted.

#include "engine/raster/poly_scan_fill.h"

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_records.h"
#include "engine/element/elem_reverse.h"
#include "engine/raster/pen_stroke.h"
#include "engine/raster/poly_record.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <new>

namespace {

int64_t crossing(int32_t x, bool falling) {
    return static_cast<int64_t>(x) * 2 + (falling ? 1 : 0);
}

void scan_cross(poly_fill_t* p, int32_t x, int32_t y, bool falling) {
    const int64_t i = std::clamp<int64_t>(static_cast<int64_t>(y) - p->first_row, 0,
                                          static_cast<int64_t>(p->rows.size()) - 1);
    p->rows[static_cast<size_t>(i)].push_back(crossing(x, falling));
}

// One edge of the counter-clockwise walk from a to b: a rising edge (walked upward) ends the
// interior, a falling one begins it.
void scan_edge(poly_fill_t* p, const poly_vertex_t& a, const poly_vertex_t& b) {
    if (a.gy == b.gy) {
        // A horizontal edge sets its own cells, whichever way it is walked.
        scan_cross(p, std::min(a.gx, b.gx), a.gy, false);
        scan_cross(p, std::max(a.gx, b.gx), a.gy, true);
        return;
    }
    const bool rising = b.gy > a.gy;
    const poly_vertex_t& lo = rising ? a : b;
    const poly_vertex_t& hi = rising ? b : a;
    const bool falling_cross = rising;
    if (lo.gx == hi.gx) {
        for (int32_t y = lo.gy; y < hi.gy; ++y)
            scan_cross(p, lo.gx, y, falling_cross);
        return;
    }
    ipts_clear(&p->points);
    ipts_line(&p->points, lo.gx, lo.gy, hi.gx, hi.gy);
    const std::vector<int32_t>& xy = p->points.xy;
    for (size_t i = 0; i + 1 < xy.size();) {
        const int32_t y = xy[i + 1];
        const int32_t first = xy[i];
        int32_t last = first;
        while (i + 1 < xy.size() && xy[i + 1] == y) {
            last = xy[i];
            i += 2;
        }
        if (y != hi.gy)
            scan_cross(p, (first + last) / 2, y, falling_cross);
    }
}

// The crossings of one row reduced to where the winding leaves zero and returns to it; the
// columns come back in pairs (a run each), an unclosed last run reaching the grid's border.
void scan_row_runs(std::vector<int64_t>& row, int32_t border, std::vector<int32_t>* out) {
    std::sort(row.begin(), row.end());
    if (!row.empty() && !(row.back() & 1))
        row.push_back(crossing(border, true));
    out->clear();
    int32_t winding = 0;
    for (int64_t c : row) {
        const int32_t x = static_cast<int32_t>(c >> 1);
        const int32_t before = winding;
        winding += (c & 1) ? -1 : 1;
        if ((before == 0) != (winding == 0))
            out->push_back(x);
    }
    if (out->size() % 2)
        out->push_back(border);
}

} // namespace

int32_t poly_begin(poly_fill_t* p, rast_t* grid, int32_t value) {
    if (!p || !grid)
        return err_raise(ST_BAD_ARG);
    p->grid = grid;
    p->value = value;
    p->vertices.clear();
    p->ring_starts.assign(1, 0);
    return orient_init(&p->orient);
}

void poly_add_vertex(poly_fill_t* p, int32_t gx, int32_t gy, pt_t world) {
    if (!p->vertices.empty() && p->vertices.back().gx == gx && p->vertices.back().gy == gy) {
        p->vertices.back().wx = world.x;
        p->vertices.back().wy = world.y;
        return;
    }
    p->vertices.push_back({gx, gy, world.x, world.y});
}

void poly_add_edge(poly_fill_t* p, pt_t a, pt_t b) {
    if (!p->vertices.empty()) {
        const poly_vertex_t& last = p->vertices.back();
        if (std::fabs(last.wx - a.x) > 1e-6 || std::fabs(last.wy - a.y) > 1e-6)
            p->ring_starts.push_back(p->vertices.size());
    }
    for (pt_t w : {a, b})
        poly_add_vertex(p, rast_x_to_grid(p->grid, w.x), rast_y_to_grid(p->grid, w.y), w);
}

void poly_add_line(poly_fill_t* p, const line_t* line) {
    poly_add_edge(p, line->start, line->end);
    orient_add_line(&p->orient, line);
}

int32_t rast_arc_points(const rast_t* grid, const arc_t* arc, std::vector<pt_t>* out) {
    const double step = rast_arc_step(grid, arc);
    const double n = std::round(2 * usrcl::math::kPi / std::max(step, 1e-9));
    if (!(n < 1e7))
        return err_raise(ST_RANGE);
    try {
        out->resize(static_cast<size_t>(n) + 8);
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
    int32_t count = 0;
    arc_to_points(*arc, step, &count, out->data());
    out->resize(static_cast<size_t>(count));
    return ST_OK;
}

int32_t poly_add_arc(poly_fill_t* p, const arc_t* arc) {
    arc_t copy = *arc;
    // A closed arc is walked counter-clockwise like any other full circle.
    if (std::fabs(copy.start.x - copy.end.x) < 1e-6 && std::fabs(copy.start.y - copy.end.y) < 1e-6)
        copy.dir = 1;
    std::vector<pt_t> pts;
    if (const int32_t status = rast_arc_points(p->grid, &copy, &pts))
        return status;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        poly_add_edge(p, pts[i], pts[i + 1]);
    orient_add_arc(&p->orient, &copy);
    return ST_OK;
}

int32_t poly_add_circle(poly_fill_t* p, const circle_t* c) {
    arc_t a{};
    a.start = a.end = {c->centre.x + c->radius, c->centre.y};
    a.mid = {c->centre.x - c->radius, c->centre.y};
    a.centre = c->centre;
    a.radius = c->radius;
    a.dir = c->dir_code == 2 ? -1 : 1;
    return poly_add_arc(p, &a);
}

void poly_add_rect(poly_fill_t* p, const rect_t* r) {
    pt_t c[4];
    rect_corners(*r, c);
    for (int i = 0; i < 4; ++i) {
        line_t side{c[i], c[(i + 1) % 4]};
        poly_add_line(p, &side);
    }
}

int32_t poly_add_elem(poly_fill_t* p, const elem_t* e) {
    if (!p || !e || !e->data)
        return err_raise(ST_BAD_ARG);
    switch (elem_kind(e->flags)) {
    case ELEM_LINE:
        poly_add_line(p, static_cast<const line_t*>(e->data));
        return ST_OK;
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(e->data);
        if (a->radius >= 1e-6)
            return poly_add_arc(p, a);
        line_t chord{a->start, a->end};
        poly_add_line(p, &chord);
        return ST_OK;
    }
    case ELEM_CIRCLE:
        return poly_add_circle(p, static_cast<const circle_t*>(e->data));
    case ELEM_RECT:
        poly_add_rect(p, static_cast<const rect_t*>(e->data));
        return ST_OK;
    case ELEM_PATH: {
        elem_t* path = const_cast<elem_t*>(e);
        for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path))
            if (const int32_t st = poly_add_elem(p, part))
                return st;
        return ST_OK;
    }
    default:
        return ST_OK;
    }
}

int32_t poly_end(poly_fill_t* p) {
    if (!p || !p->grid)
        return err_raise(ST_BAD_ARG);
    (void)orient_result(&p->orient, &p->orientation); // a member, never null
    orient_term(&p->orient);
    std::vector<poly_vertex_t>& v = p->vertices;
    if (v.size() < 3)
        return ST_OK;
    try {
        int32_t lo = v[0].gy, hi = v[0].gy;
        for (const poly_vertex_t& q : v) {
            lo = std::min(lo, q.gy);
            hi = std::max(hi, q.gy);
        }
        p->first_row = lo;
        p->rows.assign(static_cast<size_t>(hi - lo) + 1, {});
        p->ring_starts.push_back(v.size());
        for (size_t r = 0; r + 1 < p->ring_starts.size(); ++r) {
            const auto first = v.begin() + static_cast<std::ptrdiff_t>(p->ring_starts[r]);
            const auto end = v.begin() + static_cast<std::ptrdiff_t>(p->ring_starts[r + 1]);
            if (end - first < 3)
                continue; // a part of fewer than three vertices encloses nothing
            if (p->orientation != 1)
                std::reverse(first, end); // every ring is walked counter-clockwise
            for (auto q = first; q + 1 < end; ++q)
                scan_edge(p, *q, *(q + 1));
            if (first->gx != (end - 1)->gx || first->gy != (end - 1)->gy)
                scan_edge(p, *(end - 1), *first);
        }
        std::vector<int32_t> runs;
        int32_t st = ST_OK;
        for (size_t r = 0; r < p->rows.size() && st == ST_OK; ++r) {
            const int32_t y = lo + static_cast<int32_t>(r);
            if (p->rows[r].empty() || y < p->grid->gy0 || y >= p->grid->gy1)
                continue;
            scan_row_runs(p->rows[r], p->grid->gx1 - 1, &runs);
            for (size_t k = 0; k + 1 < runs.size() && st == ST_OK; k += 2) {
                if (p->trim) {
                    if (p->value == 1)
                        poly_trim_run(p->trim, p->grid, y, runs[k], runs[k + 1]);
                    continue;
                }
                st = rast_paint_row_run(p->grid, p->value, y, runs[k], runs[k + 1]);
            }
        }
        p->rows.clear();
        v.clear();
        p->ring_starts.assign(1, 0);
        return st;
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
}
