#include "engine/raster/gap_fill.h"

#include "engine/raster/span_list.h"

#include <cstdlib>

namespace {

bool is_start(int32_t v) {
    return v > 0;
}

int32_t mag(int32_t v) {
    return v < 0 ? -v : v;
}

// Index of the first edge whose column is at or beyond c.
int32_t first_edge_from(const span_row_t* row, int32_t c) {
    int32_t lo = 0, hi = row->count;
    while (lo < hi) {
        int32_t mid = (lo + hi) / 2;
        if (mag(row->edge[mid]) < c)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// 1 when the row is set on every column a .. b.
bool covers(const span_row_t* row, int32_t a, int32_t b) {
    int32_t from = 0, to = 0;
    return a <= b && span_row_run_around(row, a, &from, &to) && to >= b;
}

// The gaps of a run row that lie before a run start: from 1, or from the previous run's end
// + 1, up to that start - 1 (the space after the last run is no gap). A row of at most two
// edges has none. Each non-empty gap goes to `visit` (a, b).
template <typename Visit> void each_gap(const span_row_t* row, Visit visit) {
    if (row->count <= 2)
        return;
    int32_t from = 1;
    for (int32_t i = 0; i < row->count; ++i) {
        int32_t v = row->edge[i];
        if (is_start(v)) {
            if (v - 1 >= from)
                visit(from, v - 1);
        } else {
            from = -v + 1;
        }
    }
}

int32_t paint_collected(pairs_t* pairs, span_row_t* row) {
    int32_t st = pairs_paint(pairs, row);
    pairs_free(pairs);
    return st;
}

// The fine grid's column of a column of the main grid.
int32_t fine_col(const rast_t* grid, const rast_t* fine, int32_t col) {
    double x = (col + grid->gx0 - 1) / grid->sx;
    return rast_round_half(x * fine->sx) - fine->gx0 + 1;
}

} // namespace

bool span_row_run_around(const span_row_t* row, int32_t c, int32_t* from, int32_t* to) {
    if (row->count == 0)
        return false;
    int32_t i = first_edge_from(row, c);
    if (i >= row->count)
        return false;
    if (is_start(row->edge[i])) {
        if (row->edge[i] != c || i + 1 >= row->count)
            return false;
        ++i; // a run starts exactly at c
    }
    // the run's start: back over runs that the one before touches
    int32_t k = i - 1;
    while (k >= 2 && mag(row->edge[k - 1]) + 1 >= row->edge[k])
        k -= 2;
    *from = row->edge[k];
    int32_t reach = mag(row->edge[i]);
    while (i + 2 < row->count && row->edge[i + 1] <= reach + 1) {
        i += 2;
        if (mag(row->edge[i]) > reach)
            reach = mag(row->edge[i]);
    }
    *to = reach;
    return true;
}

void span_join_shared(span_row_t* row) {
    int32_t out = 0;
    for (int32_t i = 0; i < row->count; ++i) {
        int32_t v = row->edge[i];
        if (v < 0 && i + 1 < row->count && row->edge[i + 1] == -v) {
            ++i; // the end and the start that meet there both go
            continue;
        }
        row->edge[out] = v;
        if (row->tag)
            row->tag[out] = row->tag[i];
        ++out;
    }
    row->count = out;
    row->hint = 0;
}

int32_t rast_fine_gap_fill_row(const rast_t* grid, span_row_t* row, const rast_t* fine,
                               const span_row_t* fine_row) {
    pairs_t found;
    pairs_init(&found);
    int32_t st = 0;
    each_gap(row, [&](int32_t a, int32_t b) {
        if (st || b - a > 3)
            return;
        if (covers(fine_row, fine_col(grid, fine, a), fine_col(grid, fine, b)))
            st = pairs_add256(&found, a, b);
    });
    int32_t painted = paint_collected(&found, row);
    return st ? st : painted;
}

int32_t span_pinhole_fill_row(const span_row_t* below, span_row_t* row, const span_row_t* above) {
    pairs_t found;
    pairs_init(&found);
    int32_t st = 0;
    each_gap(row, [&](int32_t a, int32_t b) {
        if (!st && covers(below, a, b) && covers(above, a, b))
            st = pairs_add256(&found, a, b);
    });
    int32_t painted = paint_collected(&found, row);
    return st ? st : painted;
}

int32_t span_plane_pinhole_fill(span_plane_t* plane) {
    for (int32_t i = 1; i + 1 < plane->rows; ++i) {
        int32_t st = span_pinhole_fill_row(&plane->row[i - 1], &plane->row[i], &plane->row[i + 1]);
        if (st)
            return st;
    }
    return 0;
}

// ---- narrow gaps from the work plane ------------------------------------------------------

namespace {

// The gaps of the row that every reference row (the work plane's rows around it) covers, up
// to four cells wide, filled.
int32_t narrow_gaps_row(span_row_t* row, span_row_t* const* refs, int32_t nrefs) {
    pairs_t found;
    pairs_init(&found);
    int32_t st = 0;
    int32_t gap_start = 1;
    for (int32_t i = 0; i < row->count && !st; ++i) {
        int32_t v = row->edge[i];
        if (!is_start(v)) {
            gap_start = -v + 1;
            continue;
        }
        int32_t gap_end = v - 1;
        if (gap_end < gap_start || gap_end - gap_start >= 4)
            continue;
        bool pass = true;
        for (int32_t r = 0; r < nrefs && pass; ++r)
            pass = covers(refs[r], gap_start, gap_end);
        if (pass)
            st = pairs_add256(&found, gap_start, gap_end);
    }
    int32_t painted = paint_collected(&found, row);
    return st ? st : painted;
}

} // namespace

int32_t rast_fill_narrow_gaps(span_plane_t* p, span_plane_t* w) {
    if (p->rows != w->rows)
        return 0;
    for (int32_t i = 0; i < w->rows; ++i)
        span_join_shared(&w->row[i]);
    for (int32_t i = 0; i < p->rows; ++i)
        if (p->row[i].count)
            span_join_shared(&p->row[i]);
    for (int32_t i = 0; i < p->rows; ++i) {
        if (p->row[i].count == 0)
            continue;
        span_row_t* refs[3];
        int32_t n = 0;
        for (int32_t k = i - 1; k <= i + 1; ++k)
            if (k >= 0 && k < w->rows)
                refs[n++] = &w->row[k];
        int32_t st = narrow_gaps_row(&p->row[i], refs, n);
        if (st)
            return st;
    }
    return 0;
}

// ---- enclosed gaps ------------------------------------------------------------------------

namespace {

enum : int32_t { CLIPPED_LEFT = 1, CLIPPED_RIGHT = 2 };

// Whether the row covers a .. b, and when the candidate was clipped, up to three more tries
// each moving a clipped side one column inward. The covered interval goes to *ca, *cb.
bool cover_shrunk(const span_row_t* row, int32_t a, int32_t b, int32_t marks, int32_t* ca,
                  int32_t* cb) {
    for (int32_t attempt = 0; attempt < (marks ? 4 : 1); ++attempt) {
        if (attempt > 0) {
            if (marks & CLIPPED_LEFT)
                ++a;
            if (marks & CLIPPED_RIGHT)
                --b;
            if (b < a)
                return false;
        }
        if (covers(row, a, b)) {
            *ca = a;
            *cb = b;
            return true;
        }
    }
    return false;
}

int32_t fill_candidate(const span_plane_t* p, int32_t i, int32_t d, int32_t f, int32_t marks,
                       pairs_t* found) {
    int32_t a0 = 0, b0 = 0, a1 = 0, b1 = 0;
    if (!cover_shrunk(&p->row[i - 1], d, f, marks, &a0, &b0) ||
        !cover_shrunk(&p->row[i + 1], d, f, marks, &a1, &b1))
        return 0;
    int32_t a = a0 > a1 ? a0 : a1;
    int32_t b = b0 < b1 ? b0 : b1;
    return a <= b ? pairs_add16(found, a, b) : 0;
}

// The gaps of the plane's row that lie within the work run s .. e, each judged with the clip
// marks of its own sides.
int32_t enclosed_in_run(const span_plane_t* p, int32_t i, int32_t s, int32_t e, pairs_t* found) {
    const span_row_t* row = &p->row[i];
    int32_t k = 0;
    while (k < row->count && mag(row->edge[k]) < s)
        ++k;
    if (k >= row->count)
        return fill_candidate(p, i, s, e, CLIPPED_LEFT | CLIPPED_RIGHT, found);
    if (is_start(row->edge[k]))
        --k; // onto the end before it; -1 stands for an end at column 0
    for (; k < row->count; k += 2) {
        int32_t end = k < 0 ? 0 : mag(row->edge[k]);
        if (end > e)
            break;
        int32_t d = end + 1;
        int32_t f = k + 1 < row->count ? mag(row->edge[k + 1]) - 1 : e;
        int32_t marks = 0;
        if (d < s) {
            d = s;
            marks |= CLIPPED_LEFT;
        }
        if (f > e) {
            f = e;
            marks |= CLIPPED_RIGHT;
        }
        if (f >= d && (marks == 0 || f - d > 2)) {
            int32_t st = fill_candidate(p, i, d, f, marks, found);
            if (st)
                return st;
        }
    }
    return 0;
}

} // namespace

int32_t rast_fill_enclosed(span_plane_t* p, const span_plane_t* w) {
    int32_t rows = p->rows < w->rows ? p->rows : w->rows;
    for (int32_t i = 1; i + 1 < rows; ++i) {
        const span_row_t* wrow = &w->row[i];
        if (wrow->count == 0)
            continue;
        pairs_t found;
        pairs_init(&found);
        int32_t st = 0;
        for (int32_t k = 0; k + 1 < wrow->count && !st; k += 2)
            st = enclosed_in_run(p, i, wrow->edge[k], -wrow->edge[k + 1], &found);
        int32_t painted = paint_collected(&found, &p->row[i]);
        if (st || painted)
            return st ? st : painted;
    }
    return 0;
}

int32_t rast_apply_work(rast_t* grid) {
    if (grid->work_off || !grid->current)
        return 0;
    int32_t st = rast_fill_narrow_gaps(grid->current, &grid->work);
    return st ? st : rast_fill_enclosed(grid->current, &grid->work);
}

int32_t rast_finish_work(rast_t* grid) {
    return rast_apply_work(grid);
}
