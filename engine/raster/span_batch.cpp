#include "engine/raster/span_batch.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/raster/row_blocks.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace {

// A batch of fewer runs is painted one by one.
constexpr int32_t BATCH_MIN = 4;
// Columns either side of a run that its painting may read or change (a run touching its
// neighbour joins it, a one-column clear widens by one), with one to spare.
constexpr int32_t MARGIN = 2;
// A cluster changed an edge outside its columns (never expected): the runs are painted one by
// one instead.
constexpr int32_t OUTER_CHANGED = -100;

int32_t op_lo(const span_op_t& op) {
    return (op.a < op.b ? op.a : op.b) - MARGIN;
}

int32_t op_hi(const span_op_t& op) {
    return (op.a < op.b ? op.b : op.a) + MARGIN;
}

int32_t paint_one(span_row_t* row, const span_op_t& op) {
    return span_row_paint_tagged(row, op.mode, op.a, op.b, op.ta, op.tb);
}

int32_t paint_in_order(span_row_t* row, const span_op_t* ops, int32_t n) {
    for (int32_t k = 0; k < n; ++k)
        if (int32_t st = paint_one(row, ops[k]))
            return st;
    return 0;
}

// An array of int32 that grows.
struct buf_t {
    int32_t* p = nullptr;
    int32_t cap = 0;
    int32_t reserve(int32_t n) {
        if (n <= cap)
            return 0;
        int32_t c = std::max(n, cap + cap / 2);
        auto* grown =
            static_cast<int32_t*>(mem_realloc(p, static_cast<int32_t>(sizeof(int32_t)) * c));
        if (!grown)
            return err_raise(ST_NO_MEMORY);
        p = grown;
        cap = c;
        return 0;
    }
};

// A run's columns with its margin and its place in the batch.
struct keyed_t {
    int32_t lo, hi;
    int32_t seq;
};

// The working room of a batch, kept from row to row: the runs by column and the row being
// rebuilt (its edges and tags).
struct scratch_t {
    std::vector<keyed_t> keys;
    buf_t edge, tag;
    int32_t count = 0;
    scratch_t() = default;
    ~scratch_t() {
        mem_release(edge.p);
        mem_release(tag.p);
    }
    scratch_t(const scratch_t&) = delete;
    scratch_t& operator=(const scratch_t&) = delete;
    void push(int32_t v, int32_t t) {
        edge.p[count] = v;
        if (tag.p)
            tag.p[count] = t;
        ++count;
    }
};

int32_t tag_of(const span_row_t& row, int32_t k) {
    return row.tag ? row.tag[k] : 0;
}

// The row's edges from..to-1 appended to the rebuilt row as they are.
void copy_edges(const span_row_t* row, int32_t from, int32_t to, scratch_t* room) {
    if (to <= from)
        return;
    auto bytes = sizeof(int32_t) * static_cast<size_t>(to - from);
    std::memcpy(room->edge.p + room->count, row->edge + from, bytes);
    if (room->tag.p) {
        if (row->tag)
            std::memcpy(room->tag.p + room->count, row->tag + from, bytes);
        else
            std::memset(room->tag.p + room->count, 0, bytes);
    }
    room->count += to - from;
}

// One run whose columns hold no edge of the row, painted after the edges `room` holds: a run
// added outside every run is a new pair, a clear inside a run splits it (its edge columns stay,
// a one-column clear widened by one), the rest changes nothing.
void paint_alone(const span_op_t& op, bool inside, bool edge_after, scratch_t* room) {
    int32_t a = op.a, b = op.b, ta = op.ta, tb = op.tb;
    if (a > b) {
        std::swap(a, b);
        std::swap(ta, tb);
    }
    if (op.mode) {
        if (!inside) {
            room->push(a, ta);
            room->push(-b, tb);
        }
        return;
    }
    if (!inside || !edge_after)
        return;
    if (a == b) {
        a = a - 1 < 1 ? 1 : a - 1;
        b = b + 1;
    }
    room->push(-a, ta);
    room->push(b, tb);
}

// The runs keys[first..last) of one cluster painted in their order onto the end of the rebuilt
// row, whose last edge is the one before the cluster: the row edges under the cluster
// (pos..end-1) and the edge after them are appended, the runs painted there, and the edge after
// taken off again (the row gives it once more with the edges that follow).
int32_t paint_cluster(const span_row_t* row, int32_t pos, int32_t end, const span_op_t* ops,
                      int32_t first, int32_t last, bool tags, scratch_t* room) {
    if (last - first > 1)
        std::sort(room->keys.begin() + first, room->keys.begin() + last,
                  [](const keyed_t& x, const keyed_t& y) { return x.seq < y.seq; });
    int32_t before = room->count;
    bool left = before > 0;
    int32_t left_edge = left ? room->edge.p[before - 1] : 0;
    int32_t left_tag = left && room->tag.p ? room->tag.p[before - 1] : 0;
    bool right = end < row->count;
    copy_edges(row, pos, right ? end + 1 : end, room);
    // The rebuilt row has room for every edge the batch can make and the edge after: painting
    // on it never grows its blocks.
    span_row_t view{};
    view.count = room->count;
    view.capacity = tags ? std::min(room->edge.cap, room->tag.cap) : room->edge.cap;
    view.edge = room->edge.p;
    view.tag = room->tag.p;
    view.hint = left ? before - 1 : 0;
    view.tagged = tags ? 1 : 0;
    int32_t st = 0;
    for (int32_t k = first; k < last && st == 0; ++k)
        st = paint_one(&view, ops[room->keys[static_cast<size_t>(k)].seq]);
    room->edge.p = view.edge;
    if (tags)
        room->tag.p = view.tag;
    if (view.capacity > room->edge.cap) // should the blocks have grown after all
        room->edge.cap = room->tag.cap = view.capacity;
    room->count = view.count;
    if (st != 0)
        return st;
    // The outer edges lie beyond every column the cluster paints, so they stay as they were
    // and only the edges between them are new.
    int32_t n = room->count;
    if (n < before + (right ? 1 : 0))
        return OUTER_CHANGED;
    if (left && (room->edge.p[before - 1] != left_edge || tag_of(view, before - 1) != left_tag))
        return OUTER_CHANGED;
    if (right) {
        if (room->edge.p[n - 1] != row->edge[end] || tag_of(view, n - 1) != tag_of(*row, end))
            return OUTER_CHANGED;
        --room->count;
    }
    return 0;
}

// The rebuilt row takes the row's place, copied into the row's blocks (grown by half when they
// are too small, so the room keeps its own); 0 or ST_NO_MEMORY (the row as it was).
int32_t take_rebuilt(span_row_t* row, bool tags, scratch_t* room) {
    int32_t n = room->count;
    if (n > 0 && (n > row->capacity || (tags && !row->tag))) {
        int32_t cap = std::max(n, row->capacity + row->capacity / 2);
        auto bytes = static_cast<int32_t>(sizeof(int32_t)) * cap;
        auto* e = static_cast<int32_t*>(mem_realloc(row->edge, bytes));
        if (!e)
            return err_raise(ST_NO_MEMORY);
        row->edge = e;
        if (tags) {
            auto* t = static_cast<int32_t*>(mem_realloc(row->tag, bytes));
            if (!t)
                return err_raise(ST_NO_MEMORY);
            row->tag = t;
        }
        row->capacity = cap;
    }
    auto size = sizeof(int32_t) * static_cast<size_t>(n);
    if (n > 0) {
        std::memcpy(row->edge, room->edge.p, size);
        if (tags)
            std::memcpy(row->tag, room->tag.p, size);
    }
    row->count = n;
    row->hint = 0;
    return 0;
}

// The first edge from `from` on of column c or more (mode 0) or beyond c (mode 1): a few steps
// along the row, a galloping search when the next cluster lies further on.
int32_t next_edge(const span_row_t* row, int32_t from, int32_t c, int32_t mode) {
    const int32_t* e = row->edge;
    int32_t stop = std::min(row->count, from + 8);
    for (int32_t k = from; k < stop; ++k) {
        int32_t m = e[k] < 0 ? -e[k] : e[k];
        if (mode == 0 ? m >= c : m > c)
            return k;
    }
    return stop == row->count ? stop : span_locate_from(e, row->count, c, mode, stop);
}

int32_t paint_clusters(span_row_t* row, const span_op_t* ops, int32_t n, scratch_t* room) {
    bool tags = row->tag || row->tagged;
    int32_t most = row->count + 2 * n + 1;
    if (int32_t st = room->edge.reserve(most))
        return st;
    if (tags) {
        if (int32_t st = room->tag.reserve(most))
            return st;
    }
    std::vector<keyed_t>& keys = room->keys;
    keys.resize(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k)
        keys[static_cast<size_t>(k)] = {op_lo(ops[k]), op_hi(ops[k]), k};
    std::sort(keys.begin(), keys.end(), [](const keyed_t& x, const keyed_t& y) {
        return x.lo != y.lo ? x.lo < y.lo : x.seq < y.seq;
    });
    // Without tags the room's tag block, kept from an earlier row, is not written.
    int32_t* tag_block = room->tag.p;
    if (!tags)
        room->tag.p = nullptr;
    room->count = 0;
    int32_t pos = 0;
    int32_t st = 0;
    for (int32_t k = 0; k < n && st == 0;) {
        int32_t lo = keys[static_cast<size_t>(k)].lo, hi = keys[static_cast<size_t>(k)].hi;
        int32_t m = k + 1;
        for (; m < n && keys[static_cast<size_t>(m)].lo <= hi; ++m)
            hi = std::max(hi, keys[static_cast<size_t>(m)].hi);
        int32_t under = next_edge(row, pos, lo, 0);
        copy_edges(row, pos, under, room);
        pos = under;
        int32_t end = next_edge(row, pos, hi, 1);
        if (m == k + 1 && end == pos) {
            bool inside = room->count > 0 && room->edge.p[room->count - 1] > 0;
            paint_alone(ops[keys[static_cast<size_t>(k)].seq], inside, pos < row->count, room);
        } else {
            st = paint_cluster(row, pos, end, ops, k, m, tags, room);
        }
        pos = end;
        k = m;
    }
    if (!tags)
        room->tag.p = tag_block;
    if (st == OUTER_CHANGED)
        return paint_in_order(row, ops, n);
    if (st != 0)
        return st;
    copy_edges(row, pos, row->count, room);
    return take_rebuilt(row, tags, room);
}

// The clusters commute only on rows of plain runs (starts and ends alternating, every column
// from 1 on), under runs that keep them so. A clear reaching column 0 (the clear rule widening a
// run of column 1) leaves an edge of column 0, whose sign is lost: such batches and rows are
// painted one by one (span_row_plain tells the rows; this, the runs).
bool from_column_one(const span_op_t* ops, int32_t n) {
    for (int32_t k = 0; k < n; ++k)
        if (ops[k].a < 1 || ops[k].b < 1)
            return false;
    return true;
}

int32_t paint_batch(span_row_t* row, const span_op_t* ops, int32_t n, scratch_t* room) {
    if (n < BATCH_MIN)
        return paint_in_order(row, ops, n);
    return paint_clusters(row, ops, n, room);
}

// A run kept for row `row` of a deferring plane.
struct logged_t {
    int32_t row;
    span_op_t op;
};

} // namespace

// The runs a deferring plane keeps in the order they came, the room to sort them by row and to
// paint them, and the number of kept runs that makes it paint them; `plain` while its rows are
// plain runs and every run painted starts from column 1.
struct span_defer_t {
    int32_t lo = 0, hi = 0;    // the rows that defer: lo .. hi-1
    std::vector<uint8_t> kept; // per deferring row: 1 while runs of it wait in the log
    std::vector<logged_t> log;
    std::vector<span_op_t> sorted;
    std::vector<size_t> start, fill;
    scratch_t room;
    size_t limit = 0;
    bool plain = true;
    bool band = false; // few rows: their first blocks are made large (BAND_FIRST_BLOCK)
};

namespace {

// The plane paints its kept runs when they number this many, or its rows if more: about six
// megabytes of them, and the sort by row visits every row at most once per kept run.
constexpr size_t LOG_MIN = size_t{1} << 18;

// Runs kept per deferring row at most before they are painted, where the deferral covers few
// rows: a band of a few hundred rows sorts its log in a few hundred steps, and the bands filled
// at once hold less than a whole plane's log each. Each painting of the log copies every row it
// touches whole: on a dense board a log of 128 runs a row copied a band's long rows several
// times over. At 512 the log of a band of 256 rows holds 3 MB at most.
constexpr size_t LOG_PER_ROW = 512;

// A deferral of at most this many rows is a band's: its rows live only while the band is
// painted and traced, so each row's first block takes room for BAND_FIRST_BLOCK edges at once.
// Rows of a dense board's band grow past a few runs, and growing from the smallest block
// copied each row's edges and tags several times (a tenth of the band fill's time on a board
// of long tracks). Blocks of 128 edges instead of 64 spared a dense layer's rows nearly all
// of their 80 000 growths (3 % of the command's instructions on kit-dev-coldfire F_Cu); a band of
// 1 024 rows holds 1 MB at most per plane in them.
constexpr int32_t BAND_ROWS_MAX = 4096;
constexpr int32_t BAND_FIRST_BLOCK = ROW_KEPT_EDGES; // the blocks the freeing thread keeps

// Rows of fewer edges take their runs one by one: moving their short tails costs less than
// keeping the runs and sorting them. At 64, the kept runs of a dense board's rows of 64 to 128
// edges and their rebuilds took more processor time and memory than the moves they spared.
constexpr int32_t LONG_ROW = 128;

// Paints the kept runs row by row, each row's in the order they came; the log empties.
int32_t flush_log(span_plane_t* plane) {
    span_defer_t& d = *plane->defer;
    if (d.log.empty())
        return 0;
    auto rows = static_cast<size_t>(d.hi - d.lo);
    // A stable counting sort by row: every row is then visited once, its runs side by side.
    d.start.assign(rows + 1, 0);
    for (const logged_t& e : d.log)
        ++d.start[static_cast<size_t>(e.row - d.lo) + 1];
    for (size_t r = 0; r < rows; ++r)
        d.start[r + 1] += d.start[r];
    d.sorted.resize(d.log.size());
    d.fill.assign(d.start.begin(), d.start.end() - 1);
    for (const logged_t& e : d.log)
        d.sorted[d.fill[static_cast<size_t>(e.row - d.lo)]++] = e.op;
    d.log.clear();
    std::fill(d.kept.begin(), d.kept.end(), 0);
    int32_t result = 0;
    for (size_t r = 0; r < rows; ++r) {
        auto n = static_cast<int32_t>(d.start[r + 1] - d.start[r]);
        if (n == 0)
            continue;
        span_row_t* row = &plane->row[static_cast<size_t>(d.lo) + r];
        const span_op_t* ops = &d.sorted[d.start[r]];
        int32_t st = d.plain ? paint_batch(row, ops, n, &d.room) : paint_in_order(row, ops, n);
        if (st != 0 && result == 0)
            result = st;
    }
    return result;
}

} // namespace

int32_t span_row_paint_batch(span_row_t* row, const span_op_t* ops, int32_t n) {
    if (!from_column_one(ops, n) || !span_row_plain(row))
        return paint_in_order(row, ops, n);
    scratch_t room;
    return paint_batch(row, ops, n, &room);
}

int32_t span_plane_defer(span_plane_t* plane) {
    return span_plane_defer_rows(plane, 0, plane->rows);
}

int32_t span_plane_defer_rows(span_plane_t* plane, int32_t from, int32_t to) {
    if (plane->defer)
        return 0;
    plane->defer = new (std::nothrow) span_defer_t{};
    if (!plane->defer)
        return err_raise(ST_NO_MEMORY);
    span_defer_t& d = *plane->defer;
    d.lo = std::max(from, 0);
    d.hi = std::max(std::min(to, plane->rows), d.lo);
    d.kept.assign(static_cast<size_t>(d.hi - d.lo), 0);
    for (int32_t r = d.lo; r < d.hi; ++r)
        d.plain = d.plain && span_row_plain(&plane->row[r]);
    d.limit = std::max(std::min(LOG_MIN, LOG_PER_ROW * d.kept.size()), d.kept.size());
    d.band = d.hi - d.lo <= BAND_ROWS_MAX;
    return 0;
}

namespace {

// span_plane_paint of a row of the deferral, past the common case.
[[gnu::noinline]] int32_t paint_deferring(span_plane_t* plane, int32_t r, const span_op_t& op) {
    span_defer_t& d = *plane->defer;
    span_row_t* row = &plane->row[r];
    const auto k = static_cast<size_t>(r - d.lo);
    // A short row takes the run at once, as cheap as keeping it; a long row, or one with runs
    // waiting, keeps it.
    if (op.a < 1 || op.b < 1)
        d.plain = false;
    if (row->capacity == 0 && d.band)
        if (const int32_t st = span_row_reserve(row, BAND_FIRST_BLOCK))
            return st;
    if (!d.kept[k] && row->count < LONG_ROW)
        return paint_one(row, op);
    d.kept[k] = 1;
    d.log.push_back({r, op});
    return d.log.size() < d.limit ? 0 : flush_log(plane);
}

} // namespace

int32_t span_plane_paint(span_plane_t* plane, int32_t r, const span_op_t& op) {
    const span_defer_t* d = plane->defer;
    span_row_t* row = &plane->row[r];
    if (!d || r < d->lo || r >= d->hi)
        return paint_one(row, op);
    // The common case of a band's fill at once: a run from column 1 on into a short row with
    // its first block and no runs kept, which paint_deferring would paint at once.
    if (op.a >= 1 && op.b >= 1 && row->capacity != 0 && row->count < LONG_ROW &&
        !d->kept[static_cast<size_t>(r - d->lo)])
        return paint_one(row, op);
    return paint_deferring(plane, r, op);
}

int32_t span_plane_settle(span_plane_t* plane) {
    if (!plane->defer)
        return 0;
    int32_t result = flush_log(plane);
    span_plane_defer_drop(plane);
    return result;
}

void span_plane_defer_drop(span_plane_t* plane) {
    delete plane->defer;
    plane->defer = nullptr;
}
