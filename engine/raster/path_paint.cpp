#include "engine/raster/path_paint.h"

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/path.h"
#include "engine/raster/path_spares.h"
#include "engine/raster/span_batch.h"
#include "engine/raster/vex_forms.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

bool same_pt(pt_t a, pt_t b) {
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

// The sign of the area of the vertex list, each loop closed on itself: +1, -1 or 0. Each
// vertex's offset from the first point is taken once, for the edge it ends and the one it
// begins; the sum's terms and their order are those of the edges walked one by one.
int32_t vlist_orientation(const rast_vlist_t& v) {
    double sum = 0.0;
    const pt_t o = v.pt[0];
    for (int32_t k = 0; k <= v.loop_breaks; ++k) {
        const int32_t first = rast_vlist_loop_first(&v, k);
        const int32_t end = rast_vlist_loop_end(&v, k);
        if (first >= end)
            continue;
        const double fx = v.pt[first].x - o.x, fy = v.pt[first].y - o.y;
        double ax = fx, ay = fy;
        int32_t i = first + 1;
        // Two edges a step: the second's end takes the place of the first's start, so that no
        // offset is moved from register to register between the edges, as one a step moved two.
        for (; i + 1 < end; i += 2) {
            const double bx = v.pt[i].x - o.x, by = v.pt[i].y - o.y;
            sum += ax * by - bx * ay;
            ax = v.pt[i + 1].x - o.x;
            ay = v.pt[i + 1].y - o.y;
            sum += bx * ay - ax * by;
        }
        if (i < end) {
            const double bx = v.pt[i].x - o.x, by = v.pt[i].y - o.y;
            sum += ax * by - bx * ay;
            ax = bx;
            ay = by;
        }
        sum += ax * fy - fx * ay; // the closing edge, back to the loop's first point
    }
    if (std::fabs(sum) < 1e-10)
        return 0;
    return sum > 0 ? 1 : -1;
}

// ---- first pass: fill ---------------------------------------------------------------------

int32_t fill_overhang(const rast_t* grid, const rast_vlist_t& v) {
    const int32_t c = rast_col_rel(grid, v.box.xmin); // saturated: the shift stays small
    return c < 1 ? 2 - c : 0;
}

// The points of an arc walked at most, for the buffer each thread keeps for its arcs (1 MB).
constexpr size_t ARC_POINTS_KEPT = size_t{1} << 16;
// The edges' blocks a thread keeps for the index of its paths (1 MB).
constexpr size_t EDGE_BLOCKS_KEPT = size_t{1} << 18;

// The crossings of every edge of the path, each with the tag of its edge's element (the tag of
// the point the edge ends at, walking forward). 0, or the first crossing that found no memory.
// Only the crossings of the rows lo .. hi are kept (crossing row 0 holds row lo); a crossing
// below the path's first row counts on that row.
// Rows of a block of a recorded path's edge index, and the vertices and blocks a path needs to
// get one (a path of fewer is walked whole at each band for less than its index would cost).
constexpr int32_t EDGE_BLOCK_SHIFT = 7;
constexpr int32_t EDGE_BLOCK_ROWS = 1 << EDGE_BLOCK_SHIFT; // 128
constexpr int32_t EDGE_INDEX_MIN = 64;
constexpr int32_t EDGE_INDEX_BLOCKS = 3;
constexpr int64_t EDGE_INDEX_MAX_ROWS = int64_t{1} << 24;

// Visits the edges of the path in the order the fill takes them: visit(i, j), the edge from
// vertex i to vertex j (a closing edge onto its own start point left out).
template <typename Visit> void for_each_edge(const rast_vlist_t& v, bool forward, Visit visit) {
    for (int32_t l = 0; l <= v.loop_breaks; ++l) {
        int32_t first = rast_vlist_loop_first(&v, l);
        int32_t last = rast_vlist_loop_end(&v, l) - 1;
        for (int32_t k = first; k <= last; ++k) {
            int32_t i = forward ? k : first + last - k;
            int32_t j = forward ? i + 1 : i - 1;
            if (j < first || j > last) {
                j = forward ? first : last; // the closing edge
                if (same_pt(v.pt[i], v.pt[j]))
                    continue;
            }
            visit(i, j);
        }
    }
}

// The block of the index that a row `offset` rows past its base lies in, the rows below the
// base in block 0: max(0, offset / EDGE_BLOCK_ROWS), as a shift of the offset held at 0 (the
// quotient of a negative offset is at most 0 either way). Every edge of a long path asks it
// twice for the count of the blocks' edges.
inline int32_t block_of(int32_t offset) {
    return std::max(0, offset) >> EDGE_BLOCK_SHIFT;
}

// The count pass of a long path's edge index (rpath_record_t::block_edges), taken as each
// crossing edge is set up, its rows still at hand: a pass of its own read every edge back.
// Each edge's first and last block are counted into block_start and kept for the placing pass
// (place_edges): in this thread's buffer, kept between paths (written before it is read), or
// for a path of more vertices in one of its own, so that no thread keeps megabytes.
struct block_counts_t {
    int32_t* blocks = nullptr; // edge e's first and last block at 2e and 2e + 1
    std::vector<int32_t> own;  // the blocks of a path too long for the thread's buffer
    int32_t base = 0;          // the grid row block 0 begins on
    // The last block an edge may be counted in: the room of the counts holds it and the one
    // after it (the blocks of the box's rows).
    int32_t last_fit = 0;
    // Whether an edge reached past last_fit (only where a vertex is odd, not a number): then
    // the counts are made again from the kept blocks, their room grown, before the edges are
    // placed, and the set-up's loop holds no growth of its own.
    bool beyond = false;
};

// An edge's first and last block kept at blocks[0], blocks[1] and counted in every block it
// reaches, where its last block fits in the counts; `beyond` noted where it does not. Most
// edges lie in one block: counted without going round the loop over blocks.
[[gnu::always_inline]] inline void count_blocks(int32_t lower, int32_t upper, int32_t base,
                                                int32_t last_fit, int32_t* counts, int32_t* blocks,
                                                bool* beyond) {
    const int32_t b0 = block_of(lower - base);
    const int32_t b1 = block_of(upper - base);
    blocks[0] = b0;
    blocks[1] = b1;
    if (b1 > last_fit) {
        *beyond = true;
        return;
    }
    ++counts[b0];
    for (int32_t b = b0 + 1; b <= b1; ++b)
        ++counts[b];
}

// The crossing edges of a path (rpath_record_t::crossing_edges), each with the tag of the point
// the edge ends at walking forward: the edges for_each_edge visits, in its order. Indexed: each
// edge is counted in `index` as it is made. Forward: the walk's way (the fill's orientation), a
// constant of the loop, so that its step and the tag's offset take no registers and no loads.
template <bool Near, bool Indexed, bool Forward>
[[gnu::always_inline]] inline void crossing_edges(const rast_t* grid, const rast_vlist_t& v,
                                                  rpath_record_t* r, block_counts_t* index) {
    // At most an edge per vertex: sized once rather than grown by copies, path after path, and
    // each edge set up where it stays; the list is cut to the edges made at the end.
    std::vector<rast_edge_t>& edges = r->crossing_edges;
    const size_t first = edges.size();
    edges.resize(first + static_cast<size_t>(v.count));
    rast_edge_t* out = edges.data() + first;
    const pt_t* pt = v.pt;
    const int32_t* tag = v.tag;
    // The index's count state in locals, which the stores of the edges and counts cannot
    // change: read through `index`, every edge read it again.
    int32_t* const counts = Indexed ? r->block_start.data() : nullptr;
    int32_t* blocks = Indexed ? index->blocks : nullptr;
    const int32_t base = Indexed ? index->base : 0;
    const int32_t last_fit = Indexed ? index->last_fit : 0;
    bool beyond = false;
    // The edge from vertex i to vertex j, kept where it crosses a row, with the tag of vertex t.
    // Inline: out of line, every edge's call passed its points through the stack.
    auto keep = [&](int32_t i, int32_t j, int32_t row_i, int32_t row_j,
                    int32_t t) __attribute__((always_inline)) {
        if (rast_edge_setup_rows(grid, pt[i], pt[j], row_i, row_j, out, tag[t])) {
            if constexpr (Indexed) {
                count_blocks(out->lower, out->upper, base, last_fit, counts, blocks, &beyond);
                blocks += 2;
            }
            ++out;
        }
    };
    // Walking forward, a loop's edges go from its first vertex to the next up to its last and
    // each takes the tag of the vertex it ends at; walking backward they go from its last vertex
    // down to its first and each takes the tag of its start (the point it ends at walking
    // forward). Either way the closing edge, from the walk's last vertex back to its first,
    // takes the first vertex's tag. Each vertex's row is found once, for the edge it ends and
    // the one it begins.
    constexpr int32_t step = Forward ? 1 : -1;
    constexpr int32_t tag_offset = Forward ? 1 : 0;
    for (int32_t l = 0; l <= v.loop_breaks; ++l) {
        const int32_t lo = rast_vlist_loop_first(&v, l);
        const int32_t hi = rast_vlist_loop_end(&v, l) - 1;
        if (hi < lo)
            continue; // a loop begun and left without points
        const int32_t start = Forward ? lo : hi;
        const int32_t end = Forward ? hi : lo;
        const int32_t start_row = rast_edge_row<Near>(grid, pt[start].y);
        int32_t i = start, row_i = start_row;
        for (; i != end; i += step) {
            const int32_t row_j = rast_edge_row<Near>(grid, pt[i + step].y);
            keep(i, i + step, row_i, row_j, i + tag_offset);
            row_i = row_j;
        }
        if (!same_pt(pt[i], pt[start])) // a closing edge onto its own start point left out
            keep(i, start, row_i, start_row, lo);
    }
    edges.resize(static_cast<size_t>(out - edges.data()));
    if constexpr (Indexed)
        index->beyond = beyond;
}

// crossing_edges of the path's box (near or not), index and walk.
template <bool Near, bool Indexed>
[[gnu::noinline]] void crossing_edges_walked(const rast_t* grid, const rast_vlist_t& v,
                                             bool forward, rpath_record_t* r,
                                             block_counts_t* index) {
    if (forward)
        crossing_edges<Near, Indexed, true>(grid, v, r, index);
    else
        crossing_edges<Near, Indexed, false>(grid, v, r, index);
}

#if defined(RAST_VEX_FORMS)
// crossing_edges_walked in the VEX encodings (vex_forms.h): the edge's set-up writes its
// differences and crossings into registers of their own where the two-operand forms copied
// one first, some eight copies an edge.
template <bool Near, bool Indexed>
[[gnu::target("avx"), gnu::noinline]] void
crossing_edges_walked_vex(const rast_t* grid, const rast_vlist_t& v, bool forward,
                          rpath_record_t* r, block_counts_t* index) {
    if (forward)
        crossing_edges<Near, Indexed, true>(grid, v, r, index);
    else
        crossing_edges<Near, Indexed, false>(grid, v, r, index);
}
#endif

// The crossing edges of the path, in the form the processor takes best.
template <bool Near, bool Indexed>
void crossing_edges_of(const rast_t* grid, const rast_vlist_t& v, bool forward, rpath_record_t* r,
                       block_counts_t* index) {
#if defined(RAST_VEX_FORMS)
    if (rast_vex()) {
        crossing_edges_walked_vex<Near, Indexed>(grid, v, forward, r, index);
        return;
    }
#endif
    crossing_edges_walked<Near, Indexed>(grid, v, forward, r, index);
}

// Whether the path gets an edge index, and if so its counts begun in `index` (their room that of
// the blocks of the box's rows; see block_counts_t::beyond for an edge past them). A path of fewer
// vertices is walked whole at each band for less than its index would cost; one reaching over
// more rows than any board has is left unindexed (walked whole), so that its index stays small.
bool index_begin(const rast_t* grid, const rast_vlist_t& v, rpath_record_t* r,
                 block_counts_t* index) {
    // The count follows the edges made from here on: a record comes new or emptied, its edge
    // list empty.
    if (v.count < EDGE_INDEX_MIN || !r->crossing_edges.empty())
        return false;
    // In 64 bits: a stray far point rounds to the ends of the int32 rows.
    const int64_t base = int64_t{rast_round_y(grid, v.box.ymin)} - 2;
    const int64_t rows = int64_t{rast_round_y(grid, v.box.ymax)} - base;
    if (rows < EDGE_INDEX_BLOCKS * EDGE_BLOCK_ROWS || rows > EDGE_INDEX_MAX_ROWS)
        return false;
    index->base = static_cast<int32_t>(base);
    r->block_base = index->base;
    const size_t room = static_cast<size_t>(block_of(static_cast<int32_t>(rows))) + 2;
    r->block_start.assign(room, 0);
    index->last_fit = static_cast<int32_t>(room) - 2;
    // At most an edge per vertex.
    const size_t slots = 2 * static_cast<size_t>(v.count);
    thread_local std::vector<int32_t> kept_blocks;
    std::vector<int32_t>& edge_blocks = slots <= EDGE_BLOCKS_KEPT ? kept_blocks : index->own;
    if (edge_blocks.size() < slots)
        edge_blocks.resize(slots);
    index->blocks = edge_blocks.data();
    return true;
}

// The edges placed in the index whose counts `index` holds, block by block: the counts summed
// into the blocks' ends and the edges placed from the ends down, the last edge first, so that a
// block keeps the fill's order and block_start[b] ends where block b begins. The counts are cut
// after the last block an edge reaches, as the index reads them; their sum is the number of the
// index's entries. Out of line (once a path): inline into record_path, its passes over the
// edges kept their bounds in memory.
[[gnu::noinline]] void place_edges(rpath_record_t* r, const block_counts_t& index) {
    const auto count = static_cast<int32_t>(r->crossing_edges.size());
    std::vector<int32_t>& start = r->block_start;
    if (count == 0) {
        start.clear(); // nothing to index: the fill walks the (no) edges whole
        return;
    }
    const int32_t* blocks = index.blocks;
    if (index.beyond) {
        // Counted again, the counts grown to the last block an edge reaches.
        int32_t last = 0;
        for (int32_t k = 1; k < 2 * count; k += 2)
            last = std::max(last, blocks[k]);
        start.assign(static_cast<size_t>(last) + 2, 0);
        for (int32_t e = 0; e < count; ++e)
            for (int32_t b = blocks[2 * e]; b <= blocks[2 * e + 1]; ++b)
                ++start[static_cast<size_t>(b)];
    }
    size_t top = start.size() - 1;
    int32_t* counts = start.data();
    while (top > 0 && counts[top] == 0)
        --top; // the last block an edge reaches
    start.resize(top + 2);
    counts = start.data();
    for (size_t b = 1; b < start.size(); ++b)
        counts[b] += counts[b - 1];
    r->block_edges.resize(static_cast<size_t>(counts[top + 1]));
    int32_t* placed = r->block_edges.data();
    for (int32_t e = count - 1; e >= 0; --e) {
        const int32_t b0 = blocks[2 * e];
        const int32_t b1 = blocks[2 * e + 1];
        placed[--counts[b0]] = e;
        for (int32_t b = b0 + 1; b <= b1; ++b)
            placed[--counts[b]] = ~e;
    }
}

// The blocks of a path's index that rows lo .. hi reach.
void index_blocks(const rpath_record_t& r, int32_t lo, int32_t hi, int32_t* b0, int32_t* b1) {
    const auto blocks = static_cast<int32_t>(r.block_start.size()) - 1;
    *b0 = block_of(lo - r.block_base);
    *b1 = std::min(blocks - 1, block_of(hi - r.block_base));
}

} // namespace

int32_t rpath_listed_edge(int32_t listed) {
    return listed ^ (listed >> 31); // ~e for a mark below 0, e itself otherwise
}

void rpath_indexed_edges_once(const rpath_record_t& r, int32_t lo, int32_t hi,
                              std::vector<int32_t>* out) {
    int32_t b0 = 0, b1 = 0;
    index_blocks(r, lo, hi, &b0, &b1);
    if (b0 > b1) {
        out->clear();
        return; // rows past the path's last block
    }
    const int32_t* listed = r.block_edges.data();
    const int32_t* start = r.block_start.data();
    // The list has room for every entry of the blocks (grown only where it held fewer, its
    // old entries overwritten) and is cut to the edges written: an entry costs a store and no
    // check of the list's room.
    const auto bound = static_cast<size_t>(start[b1 + 1] - start[b0]);
    if (out->size() < bound)
        out->resize(bound);
    int32_t* const first = out->data();
    int32_t* w = first;
    // Every edge of the first block, those that began in a block before it included; of the
    // later blocks only the edges that begin there (listed unmarked): each edge once, without
    // reading the edges themselves. A marked entry is written and then written over, which
    // leaves the loop without a branch on the entries' marks.
    // (The blocks' ends held in locals, which the list's stores cannot change.)
    const int32_t first_end = start[b0 + 1], last_end = start[b1 + 1];
    for (int32_t k = start[b0]; k < first_end; ++k)
        *w++ = rpath_listed_edge(listed[k]);
    for (int32_t k = first_end; k < last_end; ++k) {
        const int32_t entry = listed[k];
        *w = entry;
        w += entry >= 0 ? 1 : 0;
    }
    out->resize(static_cast<size_t>(w - first));
}

size_t rpath_indexed_edges_bound(const rpath_record_t& r, int32_t lo, int32_t hi) {
    int32_t b0 = 0, b1 = 0;
    index_blocks(r, lo, hi, &b0, &b1);
    if (b0 > b1)
        return 0;
    return static_cast<size_t>(r.block_start[static_cast<size_t>(b1) + 1] -
                               r.block_start[static_cast<size_t>(b0)]);
}

void rpath_indexed_edges(const rpath_record_t& r, int32_t lo, int32_t hi,
                         std::vector<int32_t>* out) {
    out->clear();
    int32_t b0 = 0, b1 = 0;
    index_blocks(r, lo, hi, &b0, &b1);
    if (b0 > b1)
        return; // rows past the path's last block
    for (int32_t k = r.block_start[static_cast<size_t>(b0)];
         k < r.block_start[static_cast<size_t>(b1) + 1]; ++k)
        out->push_back(rpath_listed_edge(r.block_edges[static_cast<size_t>(k)]));
    if (b1 > b0) {
        std::sort(out->begin(), out->end());
        out->erase(std::unique(out->begin(), out->end()), out->end());
    }
}

namespace {

// Near: the path's box is near (rast_box_near), so its rows and columns take the plain
// conversions.
template <bool Near>
int32_t fill_scan(rpaint_t* ctx, const rast_vlist_t& v, int32_t shift, int32_t lo, int32_t hi,
                  const rpath_record_t* indexed) {
    const rast_t* grid = ctx->grid;
    rpath_fill_t& f = ctx->fill;
    int32_t status = 0;
    const bool tags = ctx->carry_tags != 0;
    const int32_t first_row = f.first_row;
    const double sx = grid->sx;
    const int32_t gx0 = grid->gx0;
    fill_crossings_t* list = &f.crossings;
    bool forward = f.orientation == 1;
    // The crossing handler of an edge of this tag. What a crossing reads is held by value,
    // where the list's stores cannot change it, so it stays in registers instead of being read
    // again through the context after each crossing is stored.
    auto crossing = [=, &status](int32_t edge_tag) {
        const int32_t tag = tags ? edge_tag : 0;
        return [=, &status](int32_t row, double x, int32_t dir) {
            if (row < first_row)
                row = first_row;
            if (row < lo || row > hi || status != 0)
                return;
            int32_t c = (Near ? rast_col_rel_near_at(sx, gx0, x) : rast_col_rel(grid, x)) + shift;
            int32_t value = dir ? -c : c;
            if (const int32_t st = fill_crossings_add(list, row - lo, value, tag))
                status = st;
        };
    };
    auto scan = [&](int32_t i, int32_t j) {
        // From the row below lo: a crossing below the first row counts on it.
        rast_edge_crossings<Near>(grid, v.pt[i], v.pt[j], crossing(v.tag[forward ? j : i]), lo - 1,
                                  hi);
    };
    if (indexed && !indexed->block_edges.empty()) {
        // Only the edges whose rows meet lo-1 .. hi give crossings; in the same order.
        std::vector<int32_t>& edges = ctx->fill.edges;
        rpath_indexed_edges(*indexed, lo - 1, hi, &edges);
        for (int32_t e : edges) {
            const rast_edge_t& edge = indexed->crossing_edges[static_cast<size_t>(e)];
            rast_edge_crossings_of(edge, crossing(edge.tag), lo - 1, hi);
        }
        return status;
    }
    for_each_edge(v, forward, scan);
    return status;
}

// The grid's current plane and bounds as the painting of runs reads them, taken once per path:
// painting a run changes the plane's rows, never which plane is current nor the bounds, so the
// fill's row loop need not read them again after every run.
struct run_target_t {
    span_plane_t* plane;
    int32_t gy0, gy1;
    int32_t last; // rast_cols

    explicit run_target_t(const rast_t* grid)
        : plane(grid->current), gy0(grid->gy0), gy1(grid->gy1), last(grid->gx1 - grid->gx0 + 1) {}

    // rast_row_span_tagged.
    int32_t paint(int32_t mode, int32_t row, int32_t a, int32_t b, int32_t ta, int32_t tb) const {
        if (!plane || row < gy0 || row >= gy1)
            return 0;
        if (b <= 0 || a > last)
            return 0;
        if (a < 1)
            a = 1;
        if (b > last)
            b = last;
        return span_plane_paint(plane, row - gy0, {mode, a, b, ta, tb});
    }

    // The plane's record of grid row `row`, or null outside it.
    span_row_t* row_of(int32_t row) const {
        if (!plane || row < gy0 || row >= gy1 || row - gy0 >= plane->rows)
            return nullptr;
        return &plane->row[row - gy0];
    }
};

// The runs of one row from its crossings in the fill's order, painted.
int32_t fill_row(const run_target_t& target, const fill_cross_t* crossings, int32_t count,
                 int32_t mode, int32_t row, int32_t shift) {
    return fill_row_walk(crossings, count, [&](int32_t a, int32_t b, int32_t ta, int32_t tb) {
        return target.paint(mode, row, a - shift, b == FILL_ROW_END ? target.last : b - shift, ta,
                            tb);
    });
}

void note_rows(rast_band_t* band, int32_t lo, int32_t hi) {
    band->reach_lo = std::min(band->reach_lo, lo);
    band->reach_hi = std::max(band->reach_hi, hi);
}

// 0, or ST_NO_MEMORY when the crossings cannot be held (then nothing is painted) or a row's
// runs cannot be painted (then the rows before it stay painted). Each row's search starts where
// the path's run of the row below went in: a path's runs lie between the same edges from row
// to row, where the row's own hint is where some other path painted last (the hint never
// changes an answer, only how far the search runs).
int32_t rpath_fill(rpaint_t* ctx, const rast_vlist_t& v, const rpath_record_t* indexed = nullptr) {
    rast_t* grid = ctx->grid;
    rpath_fill_t& f = ctx->fill;
    int32_t shift = fill_overhang(grid, v);
    f.first_row = rast_round_y(grid, v.box.ymin);
    f.last_row = rast_round_y(grid, v.box.ymax);
    int32_t lo = f.first_row, hi = f.last_row;
    if (grid->band.on) {
        // A band paints its own rows and notes the rows of the whole path.
        rast_band_t& band = grid->band;
        note_rows(&band, lo, hi);
        lo = std::max(lo, band.lo);
        hi = std::min(hi, band.hi - 1);
    }
    // Rows beyond the grid paint nothing (row_span), so a path reaching far out of it (a stray
    // far point) is scanned over the grid's rows alone.
    lo = std::max(lo, grid->gy0);
    hi = std::min(hi, grid->gy1 - 1);
    if (lo > hi)
        return 0;
    fill_crossings_begin(&f.crossings, hi - lo + 1);
    if (const int32_t status = rast_box_near(grid, v.box)
                                   ? fill_scan<true>(ctx, v, shift, lo, hi, indexed)
                                   : fill_scan<false>(ctx, v, shift, lo, hi, indexed))
        return status;
    if (const int32_t status = fill_crossings_sort(&f.crossings))
        return status;
    const fill_cross_t* sorted = f.crossings.sorted;
    const int32_t* start = f.crossings.start;
    const run_target_t target(grid);
    const int32_t mode = f.mode;
    int32_t hint = -1;
    for (int32_t r = lo; r <= hi; ++r) {
        const int32_t k = r - lo;
        span_row_t* row = target.row_of(r);
        if (row && hint >= 0 && row->count > 0)
            row->hint = hint;
        if (const int32_t status =
                fill_row(target, sorted + start[k], start[k + 1] - start[k], mode, r, shift))
            return status;
        hint = row ? row->hint : -1;
    }
    return 0;
}

// ---- tagging pass -------------------------------------------------------------------------

// The edge of the current plane at column |v| of the grid row gets the tag; where an end and a
// start share the column, the one of v's sign.
void tag_at(rast_t* grid, int32_t row, int32_t v, int32_t tag) {
    if (!grid->current || row < grid->gy0 || row >= grid->gy1)
        return;
    span_row_t& r = grid->current->row[row - grid->gy0];
    if (!r.tag || r.count == 0)
        return;
    int32_t c = v < 0 ? -v : v;
    int32_t k = span_row_locate(&r, c, 0);
    int32_t found = -1;
    for (int32_t i = k; i < r.count && (r.edge[i] == c || r.edge[i] == -c); ++i) {
        if (found < 0 || (r.edge[i] > 0) == (v > 0))
            found = i;
        if ((r.edge[i] > 0) == (v > 0))
            break;
    }
    if (found >= 0)
        r.tag[found] = tag;
}

void tag_element(rpaint_t* ctx) {
    rast_t* grid = ctx->grid;
    const rast_vlist_t& v = ctx->vlist;
    int32_t tag = ctx->source;
    auto cross = [&](int32_t row, double x, int32_t dir) {
        int32_t c = rast_col_rel(grid, x);
        if (c <= 0)
            return;
        tag_at(grid, row, dir ? -c : c, tag);
    };
    for (int32_t i = 0; i + 1 < v.count; ++i)
        rast_edge_crossings(grid, v.pt[i], v.pt[i + 1], cross);
}

// ---- elements to vertices -----------------------------------------------------------------

// The points of a line, an arc or a circle handed to take(points, count), whose answer is
// returned: the path's points as one thread adds them or as a stretch of a long path keeps them.
template <typename Take>
[[gnu::always_inline]] inline int32_t line_points(pt_t a, pt_t b, Take take) {
    const pt_t ends[2] = {a, b};
    return take(ends, 2);
}

// An arc walked into more points than the thread's buffer keeps, in a buffer of its own, so
// that no thread keeps megabytes for one huge arc. Out of line: the buffer's making and freeing
// stay off the usual arc's way.
template <typename Take>
[[gnu::noinline]] int32_t arc_points_own(const arc_t& arc, double step, size_t room, Take take) {
    std::vector<pt_t> own(room);
    int32_t count = 0;
    arc_to_points(arc, step, &count, own.data());
    return take(own.data(), count);
}

template <typename Take> int32_t arc_points(const rast_t* grid, const arc_t& arc, Take take) {
    if (arc.radius < 1e-6)
        return line_points(arc.start, arc.end, take);
    double step = rast_arc_step(grid, &arc);
    // The walk gives at most one point per step of a whole turn, both ends and the points
    // beside the turn's wrap: one call into a buffer of that size rather than a counting call
    // first, which computed every point twice.
    double walked = step < 1e-6 ? K_PI / 32.0 : step;
    const auto room = static_cast<size_t>(K_2PI / walked) + 8;
    if (room > ARC_POINTS_KEPT)
        return arc_points_own(arc, step, room, take);
    // The thread's buffer of arc points serves every arc of usual size (it is written before it
    // is read, so it is neither cleared nor given back between arcs).
    thread_local std::vector<pt_t> kept;
    if (kept.size() < room)
        kept.resize(room);
    int32_t count = 0;
    if (rast_vex()) // the walk in the VEX encodings (vex_forms.h): some 23 copies fewer an arc
        arc_to_points_vex(arc, step, &count, kept.data());
    else
        arc_to_points(arc, step, &count, kept.data());
    return take(kept.data(), count);
}

// A full circle follows its direction code (2 clockwise), so a ring's inner circle stays a hole.
template <typename Take> int32_t circle_points(const rast_t* grid, const circle_t& c, Take take) {
    pt_t start{c.centre.x + c.radius, c.centre.y};
    arc_t arc{};
    (void)arc_make(start, start, c.centre, c.dir_code == 2 ? -1 : 1,
                   &arc); // a degenerate arc stays a chord (radius -1)
    arc.radius = c.radius;
    return arc_points(grid, arc, take);
}

// Inline into each caller, as each of its three kinds: every element of every path passes here.
template <typename Take>
[[gnu::always_inline]] inline int32_t elem_points(const rast_t* grid, const elem_t* e, Take take) {
    switch (elem_kind(e->flags)) {
    case ELEM_LINE: {
        const auto* l = static_cast<const line_t*>(e->data);
        return line_points(l->start, l->end, take);
    }
    case ELEM_ARC:
        return arc_points(grid, *static_cast<const arc_t*>(e->data), take);
    case ELEM_CIRCLE:
        return circle_points(grid, *static_cast<const circle_t*>(e->data), take);
    default:
        return 0;
    }
}

// Inline into rast_path_prim: every element of every path passes here, and out of line its
// call cost some ten instructions an element besides the call itself.
[[gnu::always_inline]] inline int32_t add_points(rpaint_t* ctx, const elem_t* e) {
    return elem_points(ctx->grid, e, [ctx](const pt_t* pts, int32_t count) {
        // A line's two ends (the count known once inlined) take the two-point form.
        return count == 2 ? rast_vlist_add_two(&ctx->vlist, pts[0], pts[1])
                          : rast_vlist_add_all(&ctx->vlist, pts, count);
    });
}

// An arc no longer than two cells whose middle lies within a cell of its chord is its chord.
[[gnu::always_inline]] inline bool arc_is_chord(const rast_t* grid, const arc_t& a) {
    double cell = rpath_chord_cell(grid);
    if (std::fabs(a.start.x - a.end.x) > 2 * cell || std::fabs(a.start.y - a.end.y) > 2 * cell)
        return false;
    if (same_pt(a.start, a.end))
        return false;
    double mx = (a.start.x + a.end.x) * 0.5 - a.mid.x;
    double my = (a.start.y + a.end.y) * 0.5 - a.mid.y;
    return std::hypot(mx, my) <= cell + 1e-6;
}

// The element as a path paints it: a short flat arc as its chord (kept in `chord`). Inline:
// every element of every path passes here.
[[gnu::always_inline]] inline elem_t as_painted(const rast_t* grid, const elem_t* elem,
                                                line_t* chord) {
    if (elem_kind(elem->flags) == ELEM_ARC) {
        const auto* a = static_cast<const arc_t*>(elem->data);
        if (arc_is_chord(grid, *a)) {
            *chord = {a->start, a->end};
            return {ELEM_LINE, chord};
        }
    }
    return *elem;
}

// The source of an element painted while carrying tags: stored as the tagging pass would store
// it, reversed for a clear array, so the contour rebuild sees the same elements either way.
// Inline, as the arc's chord test: both are asked for every element of every path.
[[gnu::always_inline]] inline int32_t carried_source(rpaint_t* ctx, const elem_t& e) {
    int32_t cleared = rctx_source_cleared(ctx);
    if (!ctx->reversed_sources)
        return rast_source_add_as(ctx->grid, &e, cleared);
    elem_t copy{};
    if (elem_copy(e.flags, e.data, &copy) != 0)
        return 0;
    (void)elem_reverse(copy.flags, copy.data); // the copy succeeded, so its record is there
    int32_t tag = rast_source_add_as(ctx->grid, &copy, cleared);
    elem_free_data(copy.flags, copy.data);
    return tag;
}

// Keeps the path as its fill takes it (rpaint_t::record).
void record_path(rpaint_t* ctx) {
    const rast_vlist_t& v = ctx->vlist;
    rpath_record_t r;
    const bool vertices = ctx->edges_only == 0;
    if (ctx->spares)
        r = rpath_spare_take(ctx->spares, v.count, vertices);
    if (vertices) {
        r.pt.assign(v.pt, v.pt + v.count);
        r.tag.assign(v.tag, v.tag + v.count);
        r.loop_start.assign(v.loop_start, v.loop_start + v.loop_breaks);
    }
    r.box = v.box;
    r.mode = ctx->fill.mode;
    r.orientation = ctx->fill.orientation;
    const rast_t* grid = ctx->grid;
    r.near = rast_box_near(grid, v.box) ? 1 : 0;
    block_counts_t index;
    const bool indexed = index_begin(grid, v, &r, &index);
    const bool forward = r.orientation == 1;
    if (r.near && indexed)
        crossing_edges_of<true, true>(grid, v, forward, &r, &index);
    else if (r.near)
        crossing_edges_of<true, false>(grid, v, forward, &r, nullptr);
    else if (indexed)
        crossing_edges_of<false, true>(grid, v, forward, &r, &index);
    else
        crossing_edges_of<false, false>(grid, v, forward, &r, nullptr);
    if (indexed)
        place_edges(&r, index);
    r.first_row = rast_round_y(grid, v.box.ymin);
    r.last_row = rast_round_y(grid, v.box.ymax);
    r.shift = fill_overhang(grid, v);
    ctx->record->push_back(std::move(r));
}

} // namespace

int32_t rpath_refill(rpaint_t* ctx, const rpath_record_t& path) {
    if (!ctx || !ctx->grid)
        return err_raise(ST_BAD_ARG);
    rast_vlist_t v{};
    v.pt = const_cast<pt_t*>(path.pt.data());
    v.tag = const_cast<int32_t*>(path.tag.data());
    v.count = v.capacity = static_cast<int32_t>(path.pt.size());
    v.box = path.box;
    v.loop_start = const_cast<int32_t*>(path.loop_start.data());
    v.loop_breaks = v.loop_capacity = static_cast<int32_t>(path.loop_start.size());
    ctx->fill.mode = path.mode;
    ctx->fill.orientation = path.orientation;
    return rpath_fill(ctx, v, &path);
}

void rpath_note_reach(rpaint_t* ctx, const box_t& box) {
    if (!ctx || !ctx->grid || !ctx->grid->band.on)
        return;
    note_rows(&ctx->grid->band, rast_round_y(ctx->grid, box.ymin),
              rast_round_y(ctx->grid, box.ymax));
}

int32_t rast_row_span(rast_t* grid, int32_t mode, int32_t row, int32_t a, int32_t b) {
    return rast_row_span_tagged(grid, mode, row, a, b, 0, 0);
}

int32_t rast_row_span_tagged(rast_t* grid, int32_t mode, int32_t row, int32_t a, int32_t b,
                             int32_t ta, int32_t tb) {
    return run_target_t(grid).paint(mode, row, a, b, ta, tb);
}

int32_t rpath_begin(rpaint_t* ctx, int32_t mode) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    rast_vlist_reset(&ctx->vlist);
    ctx->fill.mode = mode;
    ctx->open = 1;
    return 0;
}

int32_t rpath_end(rpaint_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    ctx->open = 0;
    if (!ctx->first_pass || !ctx->grid || ctx->vlist.count <= 2)
        return 0;
    ctx->fill.orientation = vlist_orientation(ctx->vlist);
    if (ctx->record)
        record_path(ctx);
    if (ctx->fill_off) {
        rpath_note_reach(ctx, ctx->vlist.box);
        return 0;
    }
    return rpath_fill(ctx, ctx->vlist);
}

int32_t rpath_end_after(rpaint_t* ctx, int32_t status) {
    if (status == 0)
        return rpath_end(ctx);
    if (ctx)
        rast_vlist_reset(&ctx->vlist);
    (void)rpath_end(ctx); // nothing left to fill: it only closes the path
    return status;
}

int32_t rast_path_prim(rpaint_t* ctx, const elem_t* elem) {
    if (!ctx || !elem || !ctx->grid)
        return err_raise(ST_BAD_ARG);
    // as_painted, spelled out: the element a local the compiler keeps in registers here.
    elem_t e = *elem;
    line_t chord{};
    if (elem_kind(e.flags) == ELEM_ARC) {
        const auto* a = static_cast<const arc_t*>(e.data);
        if (arc_is_chord(ctx->grid, *a)) {
            chord = {a->start, a->end};
            e = {ELEM_LINE, &chord};
        }
    }
    if (ctx->first_pass && !ctx->carry_tags)
        return add_points(ctx, &e);
    if (ctx->first_pass) {
        ctx->vlist.source = carried_source(ctx, e);
        return add_points(ctx, &e);
    }
    ctx->source = rast_source_add_as(ctx->grid, &e, rctx_source_cleared(ctx));
    rast_vlist_reset(&ctx->vlist);
    int32_t st = add_points(ctx, &e);
    if (st == 0 && ctx->source > 0)
        tag_element(ctx);
    rast_vlist_reset(&ctx->vlist);
    return st;
}

void rpath_points_add(const rast_t* grid, const elem_t* elem, rpath_points_t* made) {
    line_t chord{};
    const elem_t e = as_painted(grid, elem, &chord);
    const size_t begin = made->pt.size();
    (void)elem_points(grid, &e, [made](const pt_t* pts, int32_t count) {
        made->pt.insert(made->pt.end(), pts, pts + count);
        return 0;
    });
    made->end.push_back(made->pt.size());
    made->kept.source = static_cast<int32_t>(made->end.size());
    if (const int32_t status = rast_vlist_add_all(&made->kept, made->pt.data() + begin,
                                                  static_cast<int32_t>(made->pt.size() - begin)))
        made->failed = status;
}

int32_t rpath_add_made(rpaint_t* ctx, const elem_t* elem, const rpath_points_t& made, size_t k) {
    if (!ctx || !elem || !ctx->grid)
        return err_raise(ST_BAD_ARG);
    if (!ctx->first_pass || k >= made.end.size())
        return rast_path_prim(ctx, elem); // the tagging pass stores and tags it as it goes
    line_t chord{};
    const elem_t e = as_painted(ctx->grid, elem, &chord);
    if (ctx->carry_tags)
        ctx->vlist.source = carried_source(ctx, e);
    const size_t begin = k == 0 ? 0 : made.end[k - 1];
    return rast_vlist_add_all(&ctx->vlist, made.pt.data() + begin,
                              static_cast<int32_t>(made.end[k] - begin));
}

namespace {

// The run's elements added one by one (rpath_add_made), their sources given as `tags` when
// stored already; the first failure returned.
int32_t add_run_by_elements(rpaint_t* ctx, const elem_t* elems, size_t n,
                            const rpath_points_t& made, const int32_t* tags) {
    int32_t status = 0;
    for (size_t k = 0; k < n; ++k) {
        int32_t st = 0;
        if (!tags) {
            st = rpath_add_made(ctx, &elems[k], made, k);
        } else {
            ctx->vlist.source = tags[k];
            const size_t begin = k == 0 ? 0 : made.end[k - 1];
            st = rast_vlist_add_all(&ctx->vlist, made.pt.data() + begin,
                                    static_cast<int32_t>(made.end[k] - begin));
        }
        if (st && !status)
            status = st;
    }
    return status;
}

// The kept points of a run from `from` on appended to the path, each with its element's
// source: the points the path takes when its last point is far from the run's first, or is
// that point itself (then from 1: the run compares its second point with the same point).
void append_kept(rast_vlist_t* v, const rast_vlist_t& kept, int32_t from, const int32_t* tags) {
    const bool first = v->count == 0;
    const int32_t n = kept.count - from;
    std::copy(kept.pt + from, kept.pt + kept.count, v->pt + v->count);
    int32_t* tag = v->tag + v->count;
    for (int32_t i = 0; i < n; ++i)
        tag[i] = tags[std::max(kept.tag[from + i], 1) - 1];
    if (first) {
        tag[0] = 0; // a loop's first point
        v->box = kept.box;
    } else {
        // As the points one by one: the lesser side, the later one's where they are equal (a
        // first point left out is the path's last, in the box already, bit for bit).
        v->box.xmin = v->box.xmin < kept.box.xmin ? v->box.xmin : kept.box.xmin;
        v->box.ymin = v->box.ymin < kept.box.ymin ? v->box.ymin : kept.box.ymin;
        v->box.xmax = v->box.xmax > kept.box.xmax ? v->box.xmax : kept.box.xmax;
        v->box.ymax = v->box.ymax > kept.box.ymax ? v->box.ymax : kept.box.ymax;
    }
    v->count += n;
    v->given_count = -1; // the points came otherwise than as given (rast_vlist_t)
}

bool same_bits(pt_t a, pt_t b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

int32_t rpath_add_run(rpaint_t* ctx, const elem_t* elems, size_t n, const rpath_points_t& made) {
    if (!ctx || !ctx->grid || (n > 0 && !elems))
        return err_raise(ST_BAD_ARG);
    rast_vlist_t& v = ctx->vlist;
    if (n == 0 || !ctx->first_pass || !ctx->carry_tags || v.loop_breaks != 0 || made.failed ||
        made.end.size() != n || made.kept.count == 0)
        return add_run_by_elements(ctx, elems, n, made, nullptr);
    thread_local std::vector<int32_t> tags;
    tags.resize(n);
    for (size_t k = 0; k < n; ++k) {
        line_t chord{};
        tags[k] = carried_source(ctx, as_painted(ctx->grid, &elems[k], &chord));
    }
    const rast_vlist_t& kept = made.kept;
    // The run's first point dropped as the path's last one (the usual join of two elements) or
    // kept as far from it leaves the run's own choices of the points after it; a point near the
    // last but not the same leaves the next ones to be compared with the path's last: the
    // points are added one by one. (Rounded points that near are equal but for a zero's sign.)
    int32_t from = 0;
    if (v.count > 0) {
        const pt_t last = v.pt[v.count - 1];
        const bool near = std::fabs(last.x - kept.pt[0].x) < RAST_VLIST_REPEAT &&
                          std::fabs(last.y - kept.pt[0].y) < RAST_VLIST_REPEAT;
        from = near ? (same_bits(last, kept.pt[0]) ? 1 : -1) : 0;
    }
    if (from < 0 || rast_vlist_reserve(&v, kept.count) != 0) {
        const int32_t status = add_run_by_elements(ctx, elems, n, made, tags.data());
        v.source = tags[n - 1];
        return status;
    }
    append_kept(&v, kept, from, tags.data());
    v.source = tags[n - 1];
    return 0;
}

int32_t rpath_next_loop(rpaint_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    return ctx->first_pass ? rast_vlist_break(&ctx->vlist) : 0;
}

int32_t rast_path_elem(rpaint_t* ctx, const elem_t* elem) {
    if (!ctx || !elem)
        return err_raise(ST_BAD_ARG);
    switch (elem_kind(elem->flags)) {
    case ELEM_RECT:
    case ELEM_RECT2: {
        pt_t c[4];
        rect_corners(*static_cast<const rect_t*>(elem->data), c);
        for (int32_t i = 0; i < 4; ++i) {
            line_t side{c[i], c[(i + 1) % 4]};
            elem_t e{ELEM_LINE, &side};
            if (int32_t st = rast_path_prim(ctx, &e))
                return st;
        }
        return 0;
    }
    case ELEM_PATH: {
        elem_t whole = *elem;
        for (elem_t* part = epath_first(static_cast<epath_t*>(whole.data)); part;
             part = epath_next(static_cast<epath_t*>(whole.data))) {
            if (int32_t st = rast_path_prim(ctx, part))
                return st;
        }
        return 0;
    }
    default:
        return rast_path_prim(ctx, elem);
    }
}

int32_t rast_paint_loop(rpaint_t* ctx, const loop_t* loop, int32_t clear) {
    if (!ctx || !loop)
        return err_raise(ST_BAD_ARG);
    if (const int32_t status = rpath_begin(ctx, clear ? 0 : 1))
        return status;
    int32_t status = 0;
    for (const seg_t* s = loop->head; s && status == 0; s = s->next) {
        if (s->elem)
            status = rast_path_elem(ctx, s->elem);
    }
    return rpath_end_after(ctx, status);
}
