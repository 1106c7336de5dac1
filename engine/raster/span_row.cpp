#include "engine/raster/span_row.h"

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/raster/row_blocks.h"
#include "engine/raster/span_batch.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

constexpr int32_t EDGE_BLOCK = 16;
constexpr int32_t BISECT_FROM = 16; // rows of more than 15 edges are bisected

int32_t mag(int32_t v) {
    return v < 0 ? -v : v;
}

bool is_start(int32_t v) {
    return v > 0;
}

// Grows the row's blocks to `cap` edges: the tag block too when the row has one or carries tags.
int32_t grow_blocks(span_row_t* row, int32_t cap) {
    auto bytes = static_cast<int32_t>(sizeof(int32_t)) * cap;
    auto* grown = static_cast<int32_t*>(mem_realloc(row->edge, bytes));
    if (!grown)
        return err_raise(ST_NO_MEMORY);
    row->edge = grown;
    if (row->tag || row->tagged) {
        auto* tags = static_cast<int32_t*>(mem_realloc(row->tag, bytes));
        if (!tags)
            return err_raise(ST_NO_MEMORY); // the larger edge block alone is harmless
        row->tag = tags;
    }
    row->capacity = cap;
    return 0;
}

// The blocks grown for `extra` more edges, by half their size, so that a row built edge by
// edge is copied a few times, not once per block.
int32_t grow_for(span_row_t* row, int32_t extra) {
    int32_t cap = row->capacity;
    while (cap < row->count + extra)
        cap += cap / 2 > EDGE_BLOCK ? cap / 2 : EDGE_BLOCK;
    return grow_blocks(row, cap);
}

// Room for `extra` more edges; 0 or ST_NO_MEMORY (row unchanged).
[[gnu::always_inline]] inline int32_t ensure_room(span_row_t* row, int32_t extra) {
    if (row->count + extra <= row->capacity && (row->tag || !row->tagged))
        return 0;
    return grow_for(row, extra);
}

void set_edge(span_row_t* row, int32_t i, int32_t v, int32_t tag) {
    row->edge[i] = v;
    if (row->tag)
        row->tag[i] = tag;
}

// Moves the `count` values at p up by n (the compiler makes the loop over a short tail a call of
// memmove too; moves of fixed sizes for short tails measured no faster).
[[gnu::always_inline]] inline void shift_up(int32_t* p, int32_t count, int32_t n) {
    if (count > 8) {
        std::memmove(p + n, p, sizeof(int32_t) * static_cast<size_t>(count));
        return;
    }
    for (int32_t k = count - 1; k >= 0; --k)
        p[k + n] = p[k];
}

// Inserts n edges at i with their tags (null: tag 0). Inlined: a band's fill inserts a pair into
// a short row for most of its runs, where the calls cost as much as the moves.
[[gnu::always_inline]] inline int32_t insert_at(span_row_t* row, int32_t i, const int32_t* values,
                                                const int32_t* tags, int32_t n) {
    if (int32_t st = ensure_room(row, n))
        return st;
    int32_t tail = row->count - i;
    shift_up(row->edge + i, tail, n);
    for (int32_t k = 0; k < n; ++k) // one or two values: no call
        row->edge[i + k] = values[k];
    if (row->tag) {
        shift_up(row->tag + i, tail, n);
        for (int32_t k = 0; k < n; ++k)
            row->tag[i + k] = tags ? tags[k] : 0;
    }
    row->count += n;
    return 0;
}

// Removes the edges first..last-1.
void remove_range(span_row_t* row, int32_t first, int32_t last) {
    if (last <= first)
        return;
    auto moved = sizeof(int32_t) * static_cast<size_t>(row->count - last);
    std::memmove(row->edge + first, row->edge + last, moved);
    if (row->tag)
        std::memmove(row->tag + first, row->tag + last, moved);
    row->count -= last - first;
}

// A run a..b to be added or cleared, with the tags of its two edges.
struct run_t {
    int32_t a, b;
    int32_t ta, tb;
};

// Joins the run to a run ending at a-1 on its left or starting at b+1 on its right; 1 when it
// did, so the add is complete.
[[gnu::always_inline]] inline int32_t join_touching(span_row_t* row, const run_t& r, int32_t i,
                                                    int32_t j) {
    int32_t* e = row->edge;
    bool left = i == j && i > 0 && !is_start(e[i - 1]) && mag(e[i - 1]) == r.a - 1;
    bool right =
        j < row->count && is_start(e[j]) && e[j] == r.b + 1 && (j == 0 || mag(e[j - 1]) <= r.a);
    if (left && right) {
        remove_range(row, i - 1, i + 1);
        return 1;
    }
    if (left) {
        set_edge(row, i - 1, -r.b, r.tb);
        return 1;
    }
    if (right) {
        set_edge(row, j, r.a, r.ta);
        return 1;
    }
    return 0;
}

// The run covers the edges i..j-1: the runs they bound become one.
void merge_run(span_row_t* row, const run_t& r, int32_t i, int32_t j) {
    int32_t* e = row->edge;
    int32_t keep_left = i;
    if (is_start(e[i]))
        set_edge(row, i, r.a, r.ta);
    else
        keep_left = i - 1;
    int32_t keep_right = j;
    if (j == row->count) {
        keep_right = row->count - 1;
        set_edge(row, keep_right, -r.b, r.tb);
    } else if (is_start(e[j])) {
        keep_right = j - 1;
        set_edge(row, keep_right, -r.b, r.tb);
    }
    remove_range(row, keep_left + 1, keep_right);
}

// The edges of [a, b] (see span_locate_range), found from the row's hint. Without a search
// where the hint is the answer already (a path's run goes in where its run of the row below
// went) and where [a, b] holds no edge (the first edge from a on lies beyond b, and every edge
// before it below a).
[[gnu::always_inline]] inline void locate_range(span_row_t* row, int32_t a, int32_t b, int32_t* i,
                                                int32_t* j) {
    const int32_t* e = row->edge;
    const int32_t n = row->count;
    const int32_t h = row->hint;
    if (h >= 0 && h <= n && (h == 0 || mag(e[h - 1]) < a) && (h == n || mag(e[h]) >= a))
        *i = h;
    else
        *i = span_row_locate(row, a, 0);
    *j = *i == n || mag(e[*i]) > b ? *i : span_locate_from(e, n, b, 1, *i);
}

int32_t first_block(span_row_t* row, const run_t& r) {
    if (row->capacity == 0 || (row->tagged && !row->tag)) {
        if (int32_t st = grow_blocks(row, row->capacity == 0 ? EDGE_BLOCK : row->capacity))
            return st;
    }
    set_edge(row, 0, r.a, r.ta);
    set_edge(row, 1, -r.b, r.tb);
    row->count = 2;
    return 0;
}

[[gnu::always_inline]] inline int32_t add_run(span_row_t* row, run_t r) {
    if (r.a > r.b) {
        std::swap(r.a, r.b);
        std::swap(r.ta, r.tb);
    }
    if (row->count == 0)
        return first_block(row, r);
    int32_t i = 0, j = 0;
    locate_range(row, r.a, r.b, &i, &j);
    if (join_touching(row, r, i, j))
        return 0;
    if (i == j) {
        if (i > 0 && is_start(row->edge[i - 1]))
            return 0; // inside a run already
        const int32_t pair[2] = {r.a, -r.b};
        const int32_t tags[2] = {r.ta, r.tb};
        return insert_at(row, i, pair, tags, 2);
    }
    merge_run(row, r, i, j);
    return 0;
}

int32_t clear_between(span_row_t* row, run_t r) {
    if (r.a > r.b) {
        std::swap(r.a, r.b);
        std::swap(r.ta, r.tb);
    }
    if (r.a == r.b) {
        r.a = r.a - 1 < 1 ? 1 : r.a - 1;
        r.b = r.b + 1;
    }
    if (row->count == 0)
        return 0;
    int32_t i = 0, j = 0;
    locate_range(row, r.a, r.b, &i, &j);
    if (i >= row->count)
        return 0;
    int32_t* e = row->edge;
    if (i == j) {
        if (i == 0 || !is_start(e[i - 1]))
            return 0;
        // Split the run: a and b stay set.
        const int32_t pair[2] = {r.b, e[i]};
        const int32_t tags[2] = {r.tb, row->tag ? row->tag[i] : 0};
        set_edge(row, i, -r.a, r.ta);
        return insert_at(row, i + 1, pair, tags, 2);
    }
    bool keep_first = !is_start(e[i]);
    bool keep_last = is_start(e[j - 1]);
    if (keep_first)
        set_edge(row, i, -r.a, r.ta);
    if (keep_last)
        set_edge(row, j - 1, r.b, r.tb);
    int32_t w = i + (keep_first ? 1 : 0);
    int32_t last = j - (keep_last ? 1 : 0); // edges w..last-1 go
    remove_range(row, w, last);
    return 0;
}

} // namespace

// ---- planes -------------------------------------------------------------------------------

void span_plane_init(span_plane_t* plane) {
    *plane = span_plane_t{};
}

void span_plane_clear(span_plane_t* plane) {
    plane->rows = 0;
}

span_row_t* span_rows_new(int32_t n) {
    return span_rows_grow(nullptr, 0, n);
}

// A new array starts as zeros (span_row_init's state) without writing it: the records of a
// board's rows take memory only as the painting reaches them.
span_row_t* span_rows_grow(span_row_t* rows, int32_t n, int32_t m) {
    // An array past the heap's 32-bit block size is refused.
    if (int64_t{m} * static_cast<int64_t>(sizeof(span_row_t)) > INT32_MAX) {
        err_set(ST_NO_MEMORY);
        return nullptr;
    }
    const int32_t size = static_cast<int32_t>(sizeof(span_row_t)) * m;
    auto* grown = static_cast<span_row_t*>(rows ? mem_realloc(rows, size) : mem_zeroed(size));
    if (!grown) {
        err_set(ST_NO_MEMORY);
        return nullptr;
    }
    if (rows)
        for (int32_t i = n; i < m; ++i)
            span_row_init(&grown[i]);
    return grown;
}

void span_rows_discard(span_row_t* rows, int32_t from, int32_t to) {
    mem_discard(rows + from, rows + to);
}

int32_t span_plane_resize(span_plane_t* plane, int32_t n) {
    span_plane_defer_drop(plane);
    if (n <= 0) {
        if (n == 0)
            plane->rows = 0;
        return 0;
    }
    if (plane->capacity < n) {
        span_row_t* grown = span_rows_grow(plane->row, plane->capacity, n);
        if (!grown)
            return err_raise(ST_NO_MEMORY);
        plane->row = grown;
        plane->capacity = n;
    }
    plane->rows = n;
    for (int32_t i = 0; i < n; ++i)
        span_row_reset(&plane->row[i]);
    return 0;
}

void span_plane_free(span_plane_t* plane) {
    span_plane_defer_drop(plane);
    for (int32_t i = 0; i < plane->capacity; ++i)
        span_row_free(&plane->row[i]);
    mem_release(plane->row);
    uint32_t polarity = plane->polarity;
    span_plane_init(plane);
    plane->polarity = polarity;
}

void span_plane_combine(int32_t clear_rule, span_plane_t* dst, const span_plane_t* src) {
    span_plane_combine_rows(clear_rule, dst, src, 0, dst->rows);
    if (src->polarity == SPAN_CLEAR) // the rows past the source's too, as they always were
        for (int32_t i = src->rows; i < dst->rows; ++i)
            span_row_normalise(&dst->row[i]);
}

void span_plane_combine_rows(int32_t clear_rule, span_plane_t* dst, const span_plane_t* src,
                             int32_t from, int32_t to) {
    int32_t n = dst->rows < src->rows ? dst->rows : src->rows;
    if (to < n)
        n = to;
    for (int32_t i = from < 0 ? 0 : from; i < n; ++i) {
        span_row_combine(clear_rule, &dst->row[i], &src->row[i], src->polarity);
        if (src->polarity == SPAN_CLEAR)
            span_row_normalise(&dst->row[i]);
    }
}

void span_plane_combine_plain(span_plane_t* dst, const span_plane_t* src) {
    int32_t n = dst->rows < src->rows ? dst->rows : src->rows;
    for (int32_t i = 0; i < n; ++i)
        span_row_combine_plain(&dst->row[i], &src->row[i], src->polarity);
}

void span_plane_normalise(span_plane_t* plane) {
    for (int32_t i = 0; i < plane->rows; ++i)
        span_row_normalise(&plane->row[i]);
}

int32_t span_plane_tags_new(span_plane_t* plane) {
    for (int32_t i = 0; i < plane->rows; ++i) {
        span_row_t* row = &plane->row[i];
        mem_release(row->tag);
        row->tag = nullptr;
        if (row->capacity == 0)
            continue;
        auto size = static_cast<int32_t>(sizeof(int32_t)) * row->capacity;
        row->tag = static_cast<int32_t*>(mem_realloc(nullptr, size));
        if (!row->tag) {
            err_set(ST_NO_MEMORY);
            return ST_NO_MEMORY;
        }
        std::memset(row->tag, 0, static_cast<size_t>(size));
    }
    return 0;
}

void span_plane_carry_tags(span_plane_t* plane) {
    const int32_t records = plane->rows < plane->capacity ? plane->rows : plane->capacity;
    for (int32_t i = 0; i < records; ++i)
        plane->row[i].tagged = 1;
}

void span_plane_count_rows(span_plane_t* plane, int32_t n) {
    span_plane_free(plane);
    plane->rows = n > 0 ? n : 0;
}

void span_plane_tags_clear(span_plane_t* plane) {
    for (int32_t i = 0; i < plane->rows; ++i) {
        span_row_t* row = &plane->row[i];
        if (row->count == 0)
            continue;
        if (!row->tag)
            return;
        span_row_tags_clear(row);
    }
}

// ---- rows: life ---------------------------------------------------------------------------

void span_row_init(span_row_t* row) {
    *row = span_row_t{};
}

// Rows already in the state they are put in are not written, so that the records of rows no
// painting reached (or given back, span_rows_discard) take no memory.
void span_row_reset(span_row_t* row) {
    if (row->count)
        row->count = 0;
    if (row->tagged || !row->tag)
        return; // the tag block is kept for the next edges, as the edge block is
    mem_release(row->tag);
    row->tag = nullptr;
}

void span_row_free(span_row_t* row) {
    if (!row->edge && !row->tag && !row->count && !row->capacity && !row->hint && !row->tagged)
        return;
    if (!row_blocks_keep(row)) {
        mem_release(row->edge);
        mem_release(row->tag);
    }
    span_row_init(row);
}

void span_row_tags_clear(span_row_t* row) {
    if (row->tag)
        std::memset(row->tag, 0, sizeof(int32_t) * row->count);
}

// ---- rows: painting -----------------------------------------------------------------------

int32_t span_row_paint(span_row_t* row, int32_t flag, int32_t a, int32_t b) {
    return flag ? span_add_run(row, a, b) : span_clear_between(row, a, b);
}

bool span_row_plain(const span_row_t* row) {
    if (row->count % 2 != 0)
        return false;
    for (int32_t k = 0; k < row->count; k += 2)
        if (row->edge[k] <= 0 || row->edge[k + 1] >= 0)
            return false;
    return true;
}

int32_t span_row_reserve(span_row_t* row, int32_t edges) {
    if (edges <= row->capacity && (row->tag || !row->tagged))
        return 0;
    if (edges == ROW_KEPT_EDGES && row_blocks_take(row, row->tagged != 0))
        return 0;
    return grow_blocks(row, edges > row->capacity ? edges : row->capacity);
}

int32_t span_row_paint_tagged(span_row_t* row, int32_t flag, int32_t a, int32_t b, int32_t ta,
                              int32_t tb) {
    return flag ? add_run(row, {a, b, ta, tb}) : clear_between(row, {a, b, ta, tb});
}

int32_t span_add_run(span_row_t* row, int32_t a, int32_t b) {
    return add_run(row, {a, b, 0, 0});
}

int32_t span_add_run_tagged(span_row_t* row, int32_t a, int32_t b, int32_t ta, int32_t tb) {
    return add_run(row, {a, b, ta, tb});
}

int32_t span_clear_between(span_row_t* row, int32_t a, int32_t b) {
    return clear_between(row, {a, b, 0, 0});
}

int32_t span_clear_between_tagged(span_row_t* row, int32_t a, int32_t b, int32_t ta, int32_t tb) {
    return clear_between(row, {a, b, ta, tb});
}

// Edges cut by the cleared columns get tag 0: no source made them.
int32_t span_clear_cols(span_row_t* row, int32_t a, int32_t b) {
    if (row->count == 0)
        return 0;
    int32_t* e = row->edge;
    int32_t* t = row->tag;
    int32_t k = span_locate(e, row->count, a, 0);
    if (k >= row->count)
        return 0;
    if (!is_start(e[k]))
        --k;
    int32_t w = k;
    int32_t r = k;
    auto put = [&](int32_t v, int32_t tag) {
        e[w] = v;
        if (t)
            t[w] = tag;
        ++w;
    };
    auto close_up = [&] {
        int32_t rest = row->count - r;
        std::memmove(e + w, e + r, sizeof(int32_t) * rest);
        if (t)
            std::memmove(t + w, t + r, sizeof(int32_t) * rest);
        row->count = w + rest;
    };
    while (r + 1 < row->count) {
        int32_t c = e[r];
        int32_t d = mag(e[r + 1]);
        int32_t tc = t ? t[r] : 0;
        int32_t td = t ? t[r + 1] : 0;
        if (c > b)
            break;
        r += 2;
        if (d < a) {
            put(c, tc);
            put(-d, td);
        } else if (c < a && d > b) {
            put(c, tc);
            put(-(a - 1), 0);
            close_up();
            const int32_t pair[2] = {b + 1, -d};
            const int32_t tags[2] = {0, td};
            return insert_at(row, w, pair, tags, 2);
        } else if (c < a) {
            put(c, tc);
            put(-(a - 1), 0);
        } else if (d > b) {
            put(b + 1, 0);
            put(-d, td);
        } // else: the run lies inside a..b and goes
    }
    close_up();
    return 0;
}

int32_t span_row_insert(span_row_t* row, int32_t v) {
    return span_row_insert_tagged(row, v, 0);
}

int32_t span_row_insert_tagged(span_row_t* row, int32_t v, int32_t tag) {
    int32_t m = mag(v);
    int32_t i = 0;
    if (row->count == 0) {
        i = 0;
    } else if (mag(row->edge[row->count - 1]) < m) {
        i = row->count;
    } else if (m < mag(row->edge[0])) {
        i = 0;
    } else {
        i = span_locate(row->edge, row->count, m, v > 0 ? 0 : 1);
    }
    if (i == row->count && row->count < row->capacity && (row->tag || !row->tagged)) {
        set_edge(row, i, v, tag); // the crossing after the others, with room for it
        ++row->count;
        return 0;
    }
    return insert_at(row, i, &v, &tag, 1);
}

void span_row_normalise(span_row_t* row) {
    int32_t* t = row->tag;
    int32_t w = 0;
    int32_t depth = 0;
    int32_t start = 0;
    int32_t start_tag = 0;
    for (int32_t r = 0; r < row->count; ++r) {
        int32_t v = row->edge[r];
        if (v > 0) {
            if (depth == 0) {
                start = v;
                start_tag = t ? t[r] : 0;
            }
            ++depth;
        } else {
            if (depth == 1) {
                if (t) {
                    t[w] = start_tag;
                    t[w + 1] = t[r];
                }
                row->edge[w++] = start;
                row->edge[w++] = v;
            }
            --depth;
        }
    }
    row->count = w;
}

namespace {

// Calls fn(run) for every run of the source (coverage rising from 0, falling back from 1), with
// the tags of its edges when the source has them.
template <typename Fn> void for_each_run(const span_row_t* src, Fn fn) {
    const int32_t* t = src->tag;
    int32_t depth = 0;
    run_t run{};
    for (int32_t r = 0; r < src->count; ++r) {
        int32_t v = src->edge[r];
        if (v > 0) {
            if (depth == 0) {
                run.a = v;
                run.ta = t ? t[r] : 0;
            }
            ++depth;
        } else {
            if (depth == 1) {
                run.b = mag(v);
                run.tb = t ? t[r] : 0;
                fn(run);
            }
            --depth;
        }
    }
}

} // namespace

void span_row_combine(int32_t clear_rule, span_row_t* dst, const span_row_t* src,
                      uint32_t src_clear) {
    for_each_run(src, [&](const run_t& r) {
        if (src_clear != SPAN_CLEAR) {
            add_run(dst, r);
        } else if (clear_rule) {
            clear_between(dst, {r.a - 1, r.b + 1, r.ta, r.tb});
        } else if (r.b - r.a <= 1) {
            clear_between(dst, {r.a - 1, r.a + 1, r.ta, r.tb});
        } else {
            clear_between(dst, r);
        }
    });
}

void span_row_combine_plain(span_row_t* dst, const span_row_t* src, uint32_t src_clear) {
    for_each_run(src, [&](const run_t& r) {
        if (src_clear != SPAN_CLEAR)
            add_run(dst, r);
        else if (r.a != r.b)
            clear_between(dst, r);
    });
}

void span_row_combine_shift(span_row_t* dst, const span_row_t* src, int32_t shift,
                            uint32_t src_clear) {
    for_each_run(src, [&](const run_t& r) {
        run_t moved{r.a + shift, r.b + shift, r.ta, r.tb};
        if (src_clear != SPAN_CLEAR)
            add_run(dst, moved);
        else
            clear_between(dst, moved);
    });
}

// ---- rows: queries ------------------------------------------------------------------------

int32_t span_locate_linear(const int32_t* edges, int32_t n, int32_t c, int32_t mode) {
    for (int32_t i = 0; i < n; ++i) {
        int32_t m = mag(edges[i]);
        if (mode == 0 ? m >= c : m > c)
            return i;
    }
    return n;
}

int32_t span_locate_bisect(const int32_t* edges, int32_t n, int32_t c, int32_t mode) {
    int32_t lo = 0;
    int32_t hi = n;
    while (lo < hi) {
        int32_t mid = lo + (hi - lo) / 2;
        int32_t m = mag(edges[mid]);
        if (mode == 0 ? m >= c : m > c)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

int32_t span_locate_from(const int32_t* edges, int32_t n, int32_t c, int32_t mode, int32_t from) {
    // before(i): edge i lies before the answer, the first edge of magnitude >= c (mode 0) or
    // > c (mode 1). The search brackets the answer in [lo, hi] by steps that double.
    auto before = [&](int32_t i) {
        int32_t m = mag(edges[i]);
        return mode == 0 ? m < c : m <= c;
    };
    int32_t h = from < 0 ? 0 : (from > n ? n : from);
    int32_t lo = 0, hi = n;
    int32_t step = 1;
    if (h < n && before(h)) {
        lo = h + 1;
        for (;;) {
            if (n - lo < step) {
                hi = n;
                break;
            }
            int32_t p = lo + step - 1;
            if (!before(p)) {
                hi = p;
                break;
            }
            lo = p + 1;
            step <<= 1;
        }
    } else {
        hi = h;
        for (;;) {
            if (hi < step) {
                lo = 0;
                break;
            }
            int32_t p = hi - step;
            if (before(p)) {
                lo = p + 1;
                break;
            }
            hi = p;
            step <<= 1;
        }
    }
    while (lo < hi) {
        int32_t mid = lo + (hi - lo) / 2;
        if (before(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int32_t span_row_locate(span_row_t* row, int32_t c, int32_t mode) {
    int32_t i = span_locate_from(row->edge, row->count, c, mode, row->hint);
    row->hint = i;
    return i;
}

int32_t span_locate(const int32_t* edges, int32_t n, int32_t c, int32_t mode) {
    if (n >= BISECT_FROM)
        return span_locate_bisect(edges, n, c, mode);
    return span_locate_linear(edges, n, c, mode);
}

void span_locate_range(const span_row_t* row, int32_t a, int32_t b, int32_t* i, int32_t* j) {
    *i = span_locate(row->edge, row->count, a, 0);
    *j = span_locate(row->edge, row->count, b, 1);
}

void span_find_edge(const span_row_t* row, int32_t c, int32_t* i) {
    *i = row->count == 0 ? -1 : span_locate(row->edge, row->count, c, 0);
}

void span_state_at(const span_row_t* row, int32_t c, int32_t* s) {
    *s = 2;
    if (!row || row->count == 0)
        return;
    int32_t i = span_locate(row->edge, row->count, c, 0);
    if (i >= row->count)
        return;
    int32_t v = row->edge[i];
    if (!is_start(v) || v == c)
        *s = 1;
}

void span_nearest_edge(const span_row_t* row, int32_t c, int32_t* i) {
    if (row->count == 0) {
        *i = -1;
        return;
    }
    int32_t k = span_locate(row->edge, row->count, c, 0);
    if (k >= row->count) {
        *i = row->count - 1;
        return;
    }
    int32_t best = k;
    int32_t dist = std::abs(mag(row->edge[k]) - c);
    for (int32_t cand : {k - 1, k + 1}) {
        if (cand < 0 || cand >= row->count)
            continue;
        int32_t d = std::abs(mag(row->edge[cand]) - c);
        if (d < dist) {
            dist = d;
            best = cand;
        }
    }
    *i = best;
}

void span_run_at(const span_row_t* row, int32_t c, int32_t* i, int32_t* j) {
    *i = *j = -1;
    if (row->count == 0)
        return;
    int32_t k = span_locate(row->edge, row->count, c, 0);
    if (k >= row->count)
        return;
    if (is_start(row->edge[k])) {
        if (row->edge[k] == c && k + 1 < row->count) {
            *i = k;
            *j = k + 1;
        }
        return;
    }
    if (k > 0) {
        *i = k - 1;
        *j = k;
    }
}

void span_run_bounds_at(const span_row_t* row, int32_t c, int32_t* a, int32_t* b) {
    int32_t i = -1, j = -1;
    span_run_at(row, c, &i, &j);
    *a = i < 0 ? -1 : mag(row->edge[i]);
    *b = j < 0 ? -1 : mag(row->edge[j]);
}

void span_cover(const span_row_t* row, int32_t a, int32_t b, int32_t* s) {
    *s = 0;
    if (!row || row->count == 0)
        return;
    if (a > b) {
        int32_t t = a;
        a = b;
        b = t;
    }
    const int32_t* e = row->edge;
    int32_t i = span_locate(e, row->count, a, 0);
    int32_t j = span_locate(e, row->count, b, 0);
    if (i >= row->count)
        return;
    if (j == 0) {
        if (e[0] == b)
            *s = a == b ? 1 : 2;
        return;
    }
    if (e[i] == a)
        ++i;
    if (j < row->count && e[j] == b)
        ++j;
    if (i != j)
        *s = 2;
    else
        *s = (i < row->count && !is_start(e[i])) ? 1 : 0;
}

void span_edge_exact(const span_row_t* row, int32_t c, int32_t* i) {
    *i = -1;
    if (row->count == 0)
        return;
    int32_t k = span_locate(row->edge, row->count, c, 0);
    if (k < row->count && mag(row->edge[k]) == c)
        *i = k;
    else if (k > 0 && mag(row->edge[k - 1]) == c)
        *i = k - 1;
}

int64_t span_row_cells(const span_row_t* row) {
    int64_t cells = 0;
    for_each_run(row, [&](const run_t& r) { cells += r.b - r.a + 1; });
    return cells;
}
