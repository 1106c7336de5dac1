/*
 * Strokes are logged as they are painted and stroked again later to find the cells at their ends
 * that need filling or clearing. stroke_rec_add packs pens and points into one integer list, and
 * stroke_rec_replay walks that list and hands the right end of each row and the last row of each
 * segment to the two stroke_fix functions. The fill writes into the grid during the walk, while
 * the trim only collects marks and clears them afterwards. Both work on the grid's current plane,
 * with columns counted from 1, and a nonzero status ends the work at once with earlier changes
 * left in place.
 */
#include "engine/raster/corner_repair.h"

#include "engine/raster/gap_fill.h"

#include <algorithm>

namespace {

stroke_rec_t* recorder(rpaint_t* ctx) {
    rstroke_t* s = ctx ? rpaint_strokes(ctx) : nullptr;
    return s ? &s->rec : nullptr;
}

// Null stands for both a missing plane and a row outside gy0 .. gy1 - 1, so callers can ask for
// neighbours of an edge row without a range check of their own.
const span_row_t* grid_row(const rast_t* grid, int32_t y) {
    if (!grid->current || y < grid->gy0 || y >= grid->gy1)
        return nullptr;
    return &grid->current->row[y - grid->gy0];
}

enum : int32_t { NOTCH_FILL = 0, TRIM = 1 };

// A stroke row's right end x: where the grid's run ends exactly there, mode 0 fills a
// one-cell notch to a set cell two columns on; mode 1 marks the end cell of a run of two cells
// or more.
int32_t stroke_fix_right(rpaint_t* ctx, rast_t* grid, int32_t mode, int32_t y, int32_t x) {
    const span_row_t* row = grid_row(grid, y);
    x = std::min(x, grid->gx1 - 1);
    // The margin of two cells applies to both modes and keeps column c + 2 inside the grid.
    if (!row || x < grid->gx0 || x + 2 >= grid->gx1)
        return 0;
    // Columns start at 1: with gx0 = 10, x = 14 is column 5. If a run ends at 5 and column 7 is
    // set, the fill adds 5 .. 7, which closes column 6.
    const int32_t c = x - grid->gx0 + 1;
    int32_t from = 0, to = 0;
    if (!span_row_run_around(row, c, &from, &to) || to != c)
        return 0;
    if (mode == NOTCH_FILL) {
        int32_t f2 = 0, t2 = 0;
        if (span_row_run_around(row, c + 2, &f2, &t2))
            return span_add_run(&grid->current->row[y - grid->gy0], c, c + 2);
        return 0;
    }
    // A run of a single cell is left alone, since trimming it would erase the run altogether.
    if (from < c)
        corner_buf_mark(ctx, y, c, c);
    return 0;
}

// A stroke's last row y over columns l .. r: mode 0 fills the row above where the row two above
// is set; mode 1 marks the cells of row y under gaps of the row above that the row below covers.
int32_t stroke_fix_top(rpaint_t* ctx, rast_t* grid, int32_t mode, int32_t y, int32_t l, int32_t r) {
    const int32_t width = grid->gx1 - grid->gx0;
    l = std::max(l - grid->gx0 + 1, 1);
    r = std::min(r - grid->gx0 + 1, width);
    if (l > r)
        return 0;
    if (mode == NOTCH_FILL) {
        const span_row_t* two_up = grid_row(grid, y + 2);
        if (!two_up || !grid_row(grid, y + 1))
            return 0;
        span_row_t* above = &grid->current->row[y + 1 - grid->gy0];
        // A run is a positive start followed by its negated end. Edges 3, -7 against l .. r = 5 ..
        // 9 fill columns 5 .. 7 of row y + 1.
        for (int32_t i = 0; i + 1 < two_up->count; i += 2) {
            const int32_t a = std::max(two_up->edge[i], l), b = std::min(-two_up->edge[i + 1], r);
            if (a <= b)
                if (int32_t st = span_add_run(above, a, b))
                    return st;
        }
        return 0;
    }
    const span_row_t* below = grid_row(grid, y - 1);
    const span_row_t* above = grid_row(grid, y + 1);
    if (!below || !above)
        return 0;
    // With l .. r = 4 .. 9 and runs 1 .. 5 and 12 .. 14 above, the gap 6 .. 11 is clipped to 6 ..
    // 9. It is marked only if one run of the row below reaches from 6 to at least 9.
    span_gaps_within(above, width, l, r, [&](int32_t a, int32_t b) {
        int32_t from = 0, to = 0;
        if (span_row_run_around(below, a, &from, &to) && to >= b)
            corner_buf_mark(ctx, y, a, b);
    });
    return 0;
}

// Every recorded run stroked again with its pen; each row's right end and the last row's
// columns go to the rules of the mode.
int32_t stroke_rec_replay(rpaint_t* ctx, rast_t* grid, int32_t mode) {
    stroke_rec_t* rec = recorder(ctx);
    const std::vector<int32_t> record = rec->record; // the strokes replayed read their own copy
    int32_t kind = 0, w = 0, h = 0;
    for (size_t i = 0; i < record.size();) {
        // A negative entry opens a pen header of three values; any other entry is a point count
        // followed by that many x, y pairs. The sign alone tells them apart, which is why only
        // kinds above 0 may be recorded.
        if (record[i] < 0) {
            kind = -record[i];
            w = record[i + 1];
            h = record[i + 2];
            i += 3;
            continue;
        }
        const auto n = static_cast<size_t>(record[i]);
        const int32_t* pts = &record[i + 1];
        i += 1 + 2 * n;
        for (size_t k = 0; k + 1 < n; ++k) {
            const iseg_t seg{{pts[2 * k], pts[2 * k + 1]}, {pts[2 * k + 2], pts[2 * k + 3]}};
            const spanlist_t* s = kind == 1   ? stroke_round(ctx, seg, w)
                                  : kind == 2 ? stroke_rect(ctx, seg, w, w)
                                  : kind == 3 ? stroke_rect(ctx, seg, w, h)
                                              : nullptr;
            if (!s)
                continue;
            const spanlist_t spans = *s; // the rules may stroke nothing, but keep it apart
            for (int32_t r = 0; r < spanlist_rows(&spans); ++r)
                if (int32_t st = stroke_fix_right(ctx, grid, mode, spans.first_row + r,
                                                  spans.right[static_cast<size_t>(r)]))
                    return st;
            if (spanlist_rows(&spans) > 0)
                if (int32_t st = stroke_fix_top(ctx, grid, mode, spans.last_row, spans.left.back(),
                                                spans.right.back()))
                    return st;
        }
    }
    return 0;
}

} // namespace

void rpaint_rec_on(rpaint_t* ctx) {
    if (stroke_rec_t* rec = recorder(ctx))
        rec->off = 0;
}

void rpaint_rec_off(rpaint_t* ctx) {
    if (stroke_rec_t* rec = recorder(ctx))
        rec->off = 1;
}

void rpaint_rec2_on(rpaint_t* ctx) {
    if (stroke_rec_t* rec = recorder(ctx))
        rec->trim_off = 0;
}

void rpaint_rec2_off(rpaint_t* ctx) {
    if (stroke_rec_t* rec = recorder(ctx))
        rec->trim_off = 1;
}

void rpaint_rec_reset(rpaint_t* ctx) {
    stroke_rec_t* rec = recorder(ctx);
    if (!rec)
        return;
    // The switches live in the record that is about to be overwritten, so they are carried across
    // by hand.
    const int32_t off = rec->off, trim_off = rec->trim_off;
    *rec = stroke_rec_t{};
    rec->off = off;
    rec->trim_off = trim_off;
    rpaint_strokes(ctx)->corners = corner_buf_t{};
}

void stroke_rec_add(rpaint_t* ctx, int32_t kind, int32_t w, int32_t h, iseg_t seg) {
    stroke_rec_t* rec = recorder(ctx);
    if (!rec || rec->off || kind <= 0)
        return;
    std::vector<int32_t>& r = rec->record;
    // A new pen also ends the current run, even if the stroke starts at the last point, because a
    // run takes its pen from the header before it.
    if (rec->run < 0 || rec->kind != kind || rec->w != w || rec->h != h) {
        r.insert(r.end(), {-kind, w, h});
        rec->kind = kind;
        rec->w = w;
        rec->h = h;
        rec->run = -1;
    }
    if (rec->run < 0 || seg.p0.x != rec->last_x || seg.p0.y != rec->last_y) {
        // The run is remembered as the index of its count, which stays valid when the vector
        // grows. Pen 3, 3 by 2, stroked (0,0) to (5,0) to (5,4) gives -3, 3, 2, 3, 0, 0, 5, 0, 5,
        // 4.
        rec->run = static_cast<int32_t>(r.size());
        r.insert(r.end(), {1, seg.p0.x, seg.p0.y});
    }
    r.insert(r.end(), {seg.p1.x, seg.p1.y});
    ++r[static_cast<size_t>(rec->run)];
    rec->last_x = seg.p1.x;
    rec->last_y = seg.p1.y;
}

int32_t stroke_rec_fill_notches(rpaint_t* ctx, rast_t* grid) {
    stroke_rec_t* rec = recorder(ctx);
    // The recording switch also gates the fill, so it must still be on when this is called. The
    // trim has its own switch but replays the same record.
    if (!rec || !grid || rec->off || !grid->current)
        return 0;
    return stroke_rec_replay(ctx, grid, NOTCH_FILL);
}

int32_t stroke_rec_trim(rpaint_t* ctx, rast_t* grid) {
    stroke_rec_t* rec = recorder(ctx);
    if (!rec || !grid || rec->trim_off || !grid->current)
        return 0;
    // Sizing drops old marks and must come before the replay, as marks outside the buffer's rows
    // are ignored. Clearing waits until the replay ends, so that each stroke is tested against
    // untrimmed runs.
    corner_buf_size(ctx, grid);
    if (int32_t st = stroke_rec_replay(ctx, grid, TRIM))
        return st;
    return corner_buf_apply(ctx, grid);
}

void corner_buf_size(rpaint_t* ctx, const rast_t* grid) {
    rstroke_t* s = rpaint_strokes(ctx);
    if (!s)
        return;
    s->corners = corner_buf_t{grid->gx0, grid->gy0, grid->gx1, grid->gy1, {}};
    s->corners.rows.assign(static_cast<size_t>(std::abs(grid->gy1 - grid->gy0)), {});
}

void corner_buf_mark(rpaint_t* ctx, int32_t y, int32_t a, int32_t b) {
    rstroke_t* s = rpaint_strokes(ctx);
    if (!s)
        return;
    const int32_t i = y - s->corners.gy0;
    if (i < 0 || i >= static_cast<int32_t>(s->corners.rows.size()))
        return;
    // Marks are appended as a, b pairs, neither sorted nor merged.
    s->corners.rows[static_cast<size_t>(i)].insert(s->corners.rows[static_cast<size_t>(i)].end(),
                                                   {a, b});
}

int32_t corner_buf_apply(rpaint_t* ctx, rast_t* grid) {
    rstroke_t* s = rpaint_strokes(ctx);
    if (!s || !grid->current)
        return 0;
    for (size_t i = 0; i < s->corners.rows.size(); ++i) {
        // The row comes from the buffer's own gy0 and is then checked against the grid passed in.
        // The marks stay in the buffer afterwards, until it is sized again or reset.
        const int32_t y = s->corners.gy0 + static_cast<int32_t>(i);
        if (y < grid->gy0 || y >= grid->gy1)
            continue;
        span_row_t* row = &grid->current->row[y - grid->gy0];
        if (row->count == 0)
            continue;
        const std::vector<int32_t>& marks = s->corners.rows[i];
        for (size_t k = 0; k + 1 < marks.size(); k += 2)
            if (int32_t st = span_clear_cols(row, marks[k], marks[k + 1]))
                return st;
    }
    return 0;
}
