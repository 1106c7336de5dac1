// The polygon record and its trim replay.

#include "engine/raster/poly_record.h"

#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/raster/gap_fill.h"

#include <algorithm>
#include <new>

namespace {

const span_row_t* grid_row(const rast_t* grid, int32_t y) {
    if (!grid->current || y < grid->gy0 || y >= grid->gy1)
        return nullptr;
    return &grid->current->row[y - grid->gy0];
}

void free_record(std::vector<elem_t>& r) {
    for (elem_t& e : r)
        elem_free_data(e.flags, e.data);
    r.clear();
}

} // namespace

void poly_rec_on(poly_rec_t* rec) {
    rec->off = 0;
}

void poly_rec_off(poly_rec_t* rec) {
    rec->off = 1;
}

void poly_rec_set(poly_rec_t* rec, int32_t off) {
    rec->off = off;
}

void poly_rec_clear(poly_rec_t* rec) {
    for (auto& r : rec->records)
        free_record(r);
    rec->records.clear();
    rec->current = -1;
}

void poly_rec_begin(poly_rec_t* rec, int32_t value) {
    rec->current = -1;
    if (rec->off || !rec->idle || value != 1)
        return;
    try {
        rec->records.emplace_back();
        rec->current = static_cast<int32_t>(rec->records.size()) - 1;
    } catch (const std::bad_alloc&) {
        (void)err_raise(ST_NO_MEMORY);
    }
}

int32_t poly_rec_elem(poly_rec_t* rec, const elem_t* e) {
    if (rec->off || rec->current < 0)
        return ST_OK;
    elem_t copy{};
    if (elem_copy(e->flags, e->data, &copy) != ST_OK)
        return err_raise(ST_NO_MEMORY);
    try {
        rec->records[static_cast<size_t>(rec->current)].push_back(copy);
    } catch (const std::bad_alloc&) {
        elem_free_data(copy.flags, copy.data);
        return err_raise(ST_NO_MEMORY);
    }
    return ST_OK;
}

void poly_rec_end(poly_rec_t* rec) {
    rec->current = -1;
}

int32_t poly_rec_replaying(const poly_rec_t* rec) {
    return rec->idle == 0 ? 1 : 0;
}

int32_t rpaint_poly_begin(poly_fill_t* p, poly_rec_t* rec, rast_t* grid, int32_t value) {
    if (!p || !rec)
        return err_raise(ST_BAD_ARG);
    poly_rec_begin(rec, value);
    return poly_begin(p, grid, value);
}

int32_t rpaint_poly_elem(poly_fill_t* p, poly_rec_t* rec, const elem_t* e) {
    if (!p || !rec || !e || !e->data)
        return err_raise(ST_BAD_ARG);
    if (const int32_t st = poly_rec_elem(rec, e))
        return st;
    return poly_add_elem(p, e);
}

int32_t rpaint_poly_end(poly_fill_t* p, poly_rec_t* rec) {
    if (!p || !rec)
        return err_raise(ST_BAD_ARG);
    poly_rec_end(rec);
    return poly_end(p);
}

void poly_trim_run(rpaint_t* ctx, const rast_t* grid, int32_t y, int32_t a, int32_t b) {
    const span_row_t* row = grid_row(grid, y);
    if (!row)
        return;
    const int32_t width = grid->gx1 - grid->gx0;
    a = std::max(a - grid->gx0 + 1, 1);
    b = std::min(b - grid->gx0 + 1, width);
    if (a > b)
        return;
    // The run's right end, when the grid's run ends there and nothing follows it.
    int32_t from = 0, to = 0, f2 = 0, t2 = 0;
    if (span_row_run_around(row, b, &from, &to) && to == b && from < b &&
        !(b + 1 <= width && span_row_run_around(row, b + 1, &f2, &t2))) {
        corner_buf_mark(ctx, y, b, b);
        --b;
    }
    const span_row_t* below = grid_row(grid, y - 1);
    if (!below || a > b)
        return;
    auto mark_covered = [&](int32_t d, int32_t e) {
        int32_t lo = 0, hi = 0;
        if (span_row_run_around(below, d, &lo, &hi) && hi >= e)
            corner_buf_mark(ctx, y, d - 1, e + 1);
    };
    if (const span_row_t* above = grid_row(grid, y + 1))
        span_gaps_within(above, width, a, b, mark_covered);
    else
        mark_covered(a, b);
}

int32_t poly_rec_replay(poly_rec_t* rec, rpaint_t* ctx, rast_t* grid) {
    if (!rec || !ctx || !grid)
        return err_raise(ST_BAD_ARG);
    if (rec->off)
        return ST_OK;
    rec->idle = 0;
    corner_buf_size(ctx, grid);
    poly_fill_t fill{};
    fill.trim = ctx;
    int32_t st = ST_OK;
    for (const auto& r : rec->records) {
        if (st == ST_OK)
            st = poly_begin(&fill, grid, 1);
        for (const elem_t& e : r)
            if (st == ST_OK)
                st = poly_add_elem(&fill, &e);
        if (st == ST_OK)
            st = poly_end(&fill);
    }
    if (st == ST_OK)
        st = corner_buf_apply(ctx, grid);
    rec->idle = 1;
    return st;
}
