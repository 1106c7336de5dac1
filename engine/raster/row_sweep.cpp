#include "engine/raster/row_sweep.h"

#include "engine/base/status.h"
#include "engine/raster/fixed_run.h"
#include "engine/raster/path_paint.h"
#include "engine/raster/row_glide.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

constexpr int32_t JOIN_GAP = RSWEEP_JOIN_GAP;

// A glide is looked for where the next row at which an edge enters or leaves lies this many rows
// on or more (the look costs about as much as sweeping a row or two; 3 measured fewer
// instructions than 2, 4 or 8 on the corpus boards) ...
constexpr int32_t GLIDE_TRY_ROWS = 3;
// ... and taken where it leaves out one row or more (its first two rows and its last are swept).
constexpr int32_t GLIDE_MIN_ROWS = 3;

// The column of a crossing at x, as the fill of a path of a near box (or not) converts it.
template <bool Near> int32_t column_of(const rast_t* grid, double x) {
    return Near ? rast_col_rel_near_at(grid->sx, grid->gx0, x) : rast_col_rel(grid, x);
}

int32_t column_at(const rast_t* grid, bool near, double x) {
    return near ? column_of<true>(grid, x) : column_of<false>(grid, x);
}

// The crossing of the entry's edge with absolute row r.
int32_t entry_column(const rast_t* grid, bool near, const rsweep_entry_t& e, int32_t r) {
    if (e.fixed)
        return e.column;
    return column_at(grid, near, rast_edge_x(*e.edge, r + e.offset - e.edge->lower));
}

// The band's paths that the merge reads, in painting order, with the rows their fills take.
void list_paths(rsweep_t* s, const rast_t* grid, const rsweep_fill_t* fills, size_t count,
                int32_t band_lo, int32_t band_hi) {
    s->paths.clear();
    const int32_t target = rast_merge_target(grid);
    for (size_t f = 0; f < count; ++f) {
        const int32_t plane = fills[f].plane;
        // The merge gathers the planes after the first dark one into it and reads no other.
        if (plane < target || plane >= grid->plane_count)
            continue;
        const bool clear_plane = grid->planes[plane].polarity == SPAN_CLEAR;
        for (const rpath_record_t& r : *fills[f].paths) {
            const int32_t lo = std::max({r.first_row, band_lo, grid->gy0});
            const int32_t hi = std::min({r.last_row, band_hi - 1, grid->gy1 - 1});
            if (lo <= hi)
                s->paths.push_back({&r, plane, lo, hi, clear_plane || r.mode == 0 ? 1 : 0});
        }
    }
}

// What the entries of one path share: the grid, the path's place in the band's paths and its
// record, whether its box is near, whether its rows are all made the fills' way, and whether
// its entries carry their edges' tags.
struct path_entries_t {
    const rast_t* grid;
    const rsweep_path_t* p;
    int32_t path;
    bool near;
    int32_t carry_tags;
    // The path's last entry of a row-crossing edge on its own rows made so far (chain_entry), or
    // -1.
    int32_t moving;
    // The high word of the path's slots in rsweep_t::edge_entries where its edges are indexed
    // (chain_indexed_entry), 0 where they are made in the order of its walk.
    uint64_t stamp;
    // The entries counted by band row as they are made, for their counting sort (order_entries):
    // `counts[k + 1]` those that begin on band row k (k from the band's first row `band_lo`), and
    // `crossings` their crossings, for the room of the band's runs (reserve_runs).
    int32_t* counts;
    int32_t band_lo;
    size_t crossings;
    // Read once for the path, not on every entry: whether its rows are all made the fills' way,
    // and the mask its entries' tags are taken through (all ones where they carry tags, else 0),
    // so that an entry's tag needs no branch.
    bool exact;
    int32_t tag_mask;
    // What the entries' stepped x take of the grid, read once for the path.
    rstep_grid_t steps;
};

// An entry of the path: the crossings of `edge` on rows first .. last, the `seq`th of the path's
// crossings of a row; a fixed one at `column`. Made where it lies in the band's entries, not
// copied there.
// A moving entry is stepped as it is added where `StepNow`, else where the sweep first reads it
// (step_entry); one not stepped yet asks its edge on every row, which gives the same columns.
template <bool StepNow>
[[gnu::always_inline]] inline void
add_entry(rsweep_t* s, path_entries_t& pe, const rast_edge_t& edge, int32_t first, int32_t last,
          int32_t offset, uint32_t seq, int32_t column, bool falling, bool fixed) {
    rsweep_entry_t& e = s->entries.emplace_back();
    e.edge = &edge;
    // A rising or falling edge over rows lower .. upper, upper > lower, where not fixed.
    e.x = fixed     ? rstep_fixed(column)
          : StepNow ? rstep_of_edge(pe.steps, edge, offset, first, last)
                    : RSTEP_ALWAYS_DOUBT;
    e.first = first;
    e.last = last;
    e.offset = offset;
    e.path = pe.path;
    // A falling crossing's FILL_CROSS_FALLING | seq, a rising one's FILL_CROSS_FALLING - 1 - seq:
    // seq lies below the falling bit, so either is seq's bits flipped by the word that the
    // direction picks, with no branch.
    e.low = seq ^ (static_cast<uint32_t>(FILL_CROSS_FALLING - 1) + static_cast<uint32_t>(falling));
    e.column = column;
    e.falling = falling;
    e.fixed = fixed;
    // Each row's move reads the entry alone, not its path's record nor its edge.
    e.near = pe.near;
    e.exact = pe.exact;
    e.tag = edge.tag & pe.tag_mask;
    e.chained = false;
    e.successor = -1;
    ++pe.counts[first - pe.band_lo + 1];
    pe.crossings += static_cast<size_t>(last - first + 1);
}

// Entry `to` (at `to_at` in the band's entries) made the one that entry `from` goes on in, where
// neither is taken yet: `from` goes on in one entry at most, and one entry at most goes on in
// `to`.
[[gnu::always_inline]] inline void go_on_into(rsweep_entry_t* from, rsweep_entry_t* to,
                                              int32_t to_at) {
    if (from->successor >= 0 || to->chained)
        return;
    from->successor = to_at;
    to->chained = true;
}

// Entries ia and ib of neighbouring edges in the walk (ia's edge the one before ib's) chained
// where one goes on from the other: both rising or both falling, one ending on the row before
// the other's first. The crossing that goes on lies next to the one that ends, so the list stays
// in order on most such rows.
[[gnu::always_inline]] inline void chain_neighbours(rsweep_entry_t* entries, int32_t ia,
                                                    int32_t ib) {
    rsweep_entry_t& a = entries[ia];
    rsweep_entry_t& b = entries[ib];
    if (a.falling != b.falling)
        return;
    if (a.last == b.first - 1)
        go_on_into(&a, &b, ib);
    else if (b.last == a.first - 1)
        go_on_into(&b, &a, ia);
}

// The path's entry just made, of a row-crossing edge on its own rows (not the crossing of the row
// below a path's first row, nor one of a flat edge), chained to the one made before it where
// their edges are neighbours in the walk (chain_neighbours). Made as the entries are added, the
// chains need no second pass over the path's entries.
[[gnu::always_inline]] inline void chain_entry(rsweep_t* s, path_entries_t* pe,
                                               const rast_edge_t& edge) {
    rsweep_entry_t* const entries = s->entries.data();
    const auto ib = static_cast<int32_t>(s->entries.size() - 1);
    const int32_t ia = pe->moving;
    pe->moving = ib;
    if (ia >= 0 && &edge == entries[ia].edge + 1)
        chain_neighbours(entries, ia, ib);
}

// The stamp of the next long path's slots in rsweep_t::edge_entries, for a path of `edges`
// crossing edges: the slots made room for, and every slot cleared where the stamps wrap.
uint64_t next_edge_stamp(rsweep_t* s, size_t edges) {
    constexpr size_t OUTSIDE = 2; // the slots before the first edge and after the last
    if (s->edge_entries.size() < edges + OUTSIDE)
        s->edge_entries.resize(edges + OUTSIDE);
    if (++s->edge_stamp == 0) {
        std::fill(s->edge_entries.begin(), s->edge_entries.end(), 0);
        s->edge_stamp = 1;
    }
    return uint64_t{s->edge_stamp} << 32;
}

// The indexed path's entry just made, of its crossing edge e on its own rows, chained as
// chain_entry chains entries made in the walk's order: to the entries of e's two neighbours in
// the walk made before it in the band, whichever block listed them.
[[gnu::always_inline]] inline void chain_indexed_entry(rsweep_t* s, const path_entries_t& pe,
                                                       int32_t e) {
    constexpr uint64_t STAMP = ~uint64_t{UINT32_MAX};
    rsweep_entry_t* const entries = s->entries.data();
    const auto ib = static_cast<int32_t>(s->entries.size() - 1);
    uint64_t* const slot = s->edge_entries.data() + static_cast<size_t>(e) + 1;
    slot[0] = pe.stamp | static_cast<uint32_t>(ib);
    if ((slot[-1] & STAMP) == pe.stamp)
        chain_neighbours(entries, static_cast<int32_t>(static_cast<uint32_t>(slot[-1])), ib);
    if ((slot[1] & STAMP) == pe.stamp)
        chain_neighbours(entries, ib, static_cast<int32_t>(static_cast<uint32_t>(slot[1])));
}

// The entries of crossing edge e of the path (those of the row below its first row on that row,
// as the fill counts them). Each edge's place among the path's crossings of a row is its place
// in the walk, the crossing it moves onto the first row before its own.
template <bool StepNow>
[[gnu::always_inline]] inline void add_edge_entries(rsweep_t* s, path_entries_t& pe,
                                                    const rpath_record_t& r, int32_t e) {
    const rsweep_path_t& p = *pe.p;
    const rast_t* grid = pe.grid;
    const bool near = pe.near;
    const rast_edge_t& edge = r.crossing_edges[static_cast<size_t>(e)];
    const uint32_t seq = 2u * static_cast<uint32_t>(e);
    if (edge.flat) {
        const int32_t row = std::max(edge.lower, r.first_row);
        if (row < p.lo || row > p.hi)
            return;
        add_entry<StepNow>(s, pe, edge, row, row, 0, seq, column_at(grid, near, edge.x0), false,
                           true);
        add_entry<StepNow>(s, pe, edge, row, row, 0, seq + 1, column_at(grid, near, edge.x1), true,
                           true);
        return;
    }
    const int32_t below = p.lo - 1;
    if (p.lo == r.first_row && edge.lower <= below && below <= edge.upper)
        add_entry<StepNow>(s, pe, edge, p.lo, p.lo, -1, seq,
                           column_at(grid, near, rast_edge_x(edge, below - edge.lower)),
                           edge.falling, true);
    const int32_t first = std::max(edge.lower, p.lo);
    const int32_t last = std::min(edge.upper, p.hi);
    if (first > last)
        return;
    const int32_t fixed = edge.steady ? column_at(grid, near, edge.x0) : 0;
    const bool falling = edge.falling != 0;
    add_entry<StepNow>(s, pe, edge, first, last, 0, seq + 1, fixed, falling, edge.steady);
    if (pe.stamp != 0)
        chain_indexed_entry(s, pe, e);
    else
        chain_entry(s, &pe, edge);
}

// The entries of path k's crossing edges on its rows, counted by band row in `s->row_counts` (from
// the band's first row band_lo, as order_entries reads them); returns their crossings.
template <bool StepNow>
size_t add_path_entries(rsweep_t* s, const rast_t* grid, int32_t k, int32_t carry_tags,
                        int32_t band_lo) {
    const rsweep_path_t& p = s->paths[static_cast<size_t>(k)];
    const rpath_record_t& r = *p.record;
    path_entries_t pe{grid,
                      &p,
                      k,
                      r.near != 0,
                      carry_tags,
                      -1,
                      0,
                      s->row_counts.data(),
                      band_lo,
                      0,
                      p.exact != 0,
                      carry_tags ? -1 : 0,
                      rstep_grid(grid)};
    if (!r.block_edges.empty()) {
        pe.stamp = next_edge_stamp(s, r.crossing_edges.size());
        rpath_indexed_edges_once(r, p.lo - 1, p.hi, &s->indexed);
        for (int32_t e : s->indexed)
            add_edge_entries<StepNow>(s, pe, r, e);
    } else {
        const auto n = static_cast<int32_t>(r.crossing_edges.size());
        for (int32_t e = 0; e < n; ++e)
            add_edge_entries<StepNow>(s, pe, r, e);
    }
    return pe.crossings;
}

// An edge makes at most two entries: a flat one its two fixed crossings, a rising or falling
// one its own rows' and the crossing of the row below its path's first row.
constexpr size_t ENTRIES_PER_EDGE = 2;

// At least as many entries as the band's paths make (add_path_entries): the edges of a path
// with no index, the listed edges of the blocks its rows reach in one that has one.
size_t entries_bound(const rsweep_t* s) {
    size_t edges = 0;
    for (const rsweep_path_t& p : s->paths) {
        const rpath_record_t& r = *p.record;
        edges += r.block_edges.empty() ? r.crossing_edges.size()
                                       : rpath_indexed_edges_bound(r, p.lo - 1, p.hi);
    }
    return ENTRIES_PER_EDGE * edges;
}

// A list kept from band to band that must grow takes at least twice the room it had (the
// entries twice their bound): every move to a larger block writes the band's items into fresh
// pages, while room no band reaches costs addresses, not pages. So a few bands set the room,
// not every band that needs more than any before it.
constexpr size_t KEPT_LIST_GROWTH = 2;

// Room for the band's entries made before they are added (rsweep_t::reserve_entries_from):
// grown by doubling as they came, the list was copied into a larger block a dozen times in a
// sweep's first bands, each block's pages touched afresh. Room past the entries made stays
// untouched.
void reserve_entries(rsweep_t* s) {
    if (s->reserve_entries_from == 0)
        return;
    const size_t bound = entries_bound(s);
    const size_t room = s->entries.capacity();
    if (bound > room && bound >= s->reserve_entries_from)
        s->entries.reserve(KEPT_LIST_GROWTH * std::max(bound, room));
}

// A band of fewer crossings than this is a small board's (a few thousand crossings of pads and
// short tracks): the glides leave most of its rows out, and its runs came to 1-16 % of its
// crossings (a pour's band has tens of thousands, and runs for a third to two thirds of them).
constexpr size_t SMALL_BAND_CROSSINGS = 16384;
// The share of a small band's crossings its runs list is first given room for, and the least
// room given.
constexpr size_t SMALL_BAND_ROOM_SHARE = 8;
constexpr size_t SMALL_BAND_LEAST_RUNS = 64;

// The runs list's first room for a band of `crossings` crossings. A row has at most as many run
// ends as crossings, so a large band's runs fit in its crossings and the list grows in one step,
// not by copies. A small band is given a share of that bound: room past the runs made costs no
// page of its own, but it spaces the blocks cut after the list. On a small board, whose command's
// storage is put in place page by page, the runs lists were 1.42 MB of the 2.08 MB it asked in
// blocks of 4 KB or more, and their worst-case room spread its fresh pages from 52 to 65. The
// few bands that need more grow as kept lists do (the vector's doubling).
size_t runs_room(size_t crossings) {
    if (crossings >= SMALL_BAND_CROSSINGS)
        return crossings;
    return std::min(crossings, std::max(crossings / SMALL_BAND_ROOM_SHARE, SMALL_BAND_LEAST_RUNS));
}

// Room for the band's runs (runs_room). A list used again for the next band (banded_trace.cpp)
// grows as a kept list does.
void reserve_runs(size_t crossings, std::vector<rtov_run_t>* runs) {
    const size_t room = runs->capacity();
    const size_t first = runs_room(crossings);
    if (first > room)
        runs->reserve(std::max(first, KEPT_LIST_GROWTH * room));
}

// The entries in the order of their first rows: a counting sort over the band's rows, the
// entries counted by their first rows as they were made (row_counts[k + 1] for band row k). The
// sums run one row behind, starts[k + 1] first the start of row k, so that `starts` itself is
// each row's next place as the entries are put in order and ends as every row's start: no copy
// of the band's row starts. A count is cleared where its entries are placed, which leaves the
// counts 0 for the next band: a small board's bands have a thousand rows or so each and a
// hundred entries or so, and a store per row in the sums cost more than one per entry.
void order_entries(rsweep_t* s, int32_t band_lo, int32_t rows) {
    int32_t* const starts = s->starts.data();
    int32_t* const counts = s->row_counts.data();
    int32_t sum = 0;
    starts[0] = 0;
    // (Unrolled: a row's sum is three instructions beside the loop's three.)
#pragma GCC unroll 4
    for (int32_t k = 1; k <= rows; ++k) {
        starts[k] = sum;
        sum += counts[k];
    }
    const size_t n = s->entries.size();
    s->order.resize(n);
    int32_t* const order = s->order.data();
    const rsweep_entry_t* const entries = s->entries.data();
    for (size_t i = 0; i < n; ++i) {
        const auto after = static_cast<size_t>(entries[i].first - band_lo) + 1;
        counts[after] = 0;
        order[starts[after]++] = static_cast<int32_t>(i);
    }
}

// The stepped x of a moving entry (crossing_step.h), made where the sweep is to read it: on the
// swept row it begins on, or in the list a glide leaves.
[[gnu::always_inline]] inline void step_entry(const rstep_grid_t& steps, rsweep_entry_t* e) {
    if (!e->fixed)
        e->x = rstep_of_edge(steps, *e->edge, e->offset, e->first, e->last);
}

// The moving entries that begin on band row k stepped, where the sweep reads them first. (Out
// of line, so that the band's loop stays as it was where entries are stepped as they are added.)
[[gnu::noinline]] void step_row_entries(rsweep_t* s, const rstep_grid_t& steps, int32_t k) {
    for (int32_t i = s->starts[static_cast<size_t>(k)]; i < s->starts[static_cast<size_t>(k) + 1];
         ++i)
        step_entry(steps, &s->entries[static_cast<size_t>(s->order[static_cast<size_t>(i)])]);
}

// Whether a moving entry is still unstepped: its x is then in doubt on every row (a step made
// in doubt everywhere, far out or over too many rows, is made again, to the same value).
[[gnu::always_inline]] inline bool unstepped(const rsweep_entry_t& e) {
    return !e.fixed && e.x.step == RSTEP_ALWAYS_DOUBT.step && e.x.at == RSTEP_ALWAYS_DOUBT.at;
}

// The crossing at place `i`, whose key is below that of place i - 1, moved down to its place
// among those before it (in order); returns that place. Crossings of one key keep their order.
inline size_t insert_before(rsweep_active_t* a, size_t i) {
    const rsweep_active_t x = a[i];
    size_t j = i;
    for (; j > 0 && x.key < a[j - 1].key; --j)
        a[j] = a[j - 1];
    a[j] = x;
    return j;
}

// The entering crossings of a row are put in order by insertion while that moves them by no more
// than this many places each on average, and by a sort after that: they come in the order of their
// entries, which on most rows is nearly that of their columns, but on a row where many short
// edges begin (arcs walked in short edges) is not. (Counting first how many follow one of a
// greater key sends rows to the sort whose crossings lie out of order only by a few places.)
constexpr size_t ENTERING_MOVES_EACH = 2;

// The entering crossings of a row in order of their keys, those of one key in the order they
// came in (that of their entries), as an insertion sort alone leaves them.
void sort_entering(std::vector<rsweep_active_t>* entering) {
    rsweep_active_t* a = entering->data();
    const size_t n = entering->size();
    size_t moves = ENTERING_MOVES_EACH * n;
    for (size_t i = 1; i < n; ++i) {
        if (!(a[i].key < a[i - 1].key))
            continue;
        const size_t j = insert_before(a, i);
        if (i - j > moves) {
            std::sort(a, a + n, [](const rsweep_active_t& p, const rsweep_active_t& q) {
                return p.key != q.key ? p.key < q.key : p.at < q.at; // (in one list)
            });
            return;
        }
        moves -= i - j;
    }
}

// Of two crossings that end paths' runs at one column (or start them), the one whose tag stays
// when their runs are painted: the later path's (a later run starting or ending where an earlier
// one does takes that end over), made `*end`. False when the two paths lie in different planes,
// which their merge combines instead.
bool later_end(const rsweep_t* s, const rsweep_active_t** end, const rsweep_active_t* other) {
    const auto& paths = s->paths;
    if (paths[static_cast<size_t>(other->path)].plane !=
        paths[static_cast<size_t>((*end)->path)].plane)
        return false;
    if (other->path > (*end)->path)
        *end = other;
    return true;
}

// A crossing at no column, for the run end inside a union run before there is one.
constexpr rsweep_active_t NO_END = {uint64_t{UINT32_MAX} << 32, 0, RSWEEP_MOVING, 0, nullptr};

// The key of the entry's crossing with absolute row r, of low word `low` (the entry's), its
// column as entry_column gives it: from its stepped x (crossing_step.h) where that is not in
// doubt, from the edge's own x otherwise.
[[gnu::always_inline]] inline uint64_t crossing_key(const rast_t* grid, const rsweep_entry_t& e,
                                                    int32_t r, uint32_t low) {
    const uint64_t x = rstep_x(e.x, r);
    if (rstep_sure(x)) [[likely]]
        return rstep_whole_over(x, low);
    return rsweep_key(entry_column(grid, e.near, e, r), low);
}

[[gnu::always_inline]] inline uint64_t crossing_key(const rast_t* grid, const rsweep_entry_t& e,
                                                    int32_t r) {
    return crossing_key(grid, e, r, e.low);
}

// Active crossing a moved onto absolute row r: its key.
[[gnu::always_inline]] inline void move_to(const rast_t* grid, const rsweep_entry_t& e, int32_t r,
                                           rsweep_active_t* a) {
    a->key = crossing_key(grid, e, r);
}

// The key on absolute row r (one of its entry's) of moving crossing a: the low word its record
// holds, not read again from the entry, whose stepped x alone a sure step reads.
[[gnu::always_inline]] inline uint64_t moved_key(const rast_t* grid, const rsweep_active_t& a,
                                                 int32_t r) {
    return crossing_key(grid, *a.at, r, static_cast<uint32_t>(a.key));
}

// Active crossing a, whose entry has ended, taken over on absolute row r by the entry its
// crossing goes on in (rsweep_entry_t::successor): that entry's crossing, of the same path.
// Inline in the move's loops: a crossing goes on wherever its edge ends into the next of its
// path's walk (some 300 000 times on hellboard's back layer, whose pads' round ends and arcs are
// walked in short edges), and as a call the loads of the ended entry (a fixed crossing's, read
// again first on the row it ends) and of its successor (mostly not read since the band's set-up)
// waited on the call's way in and out rather than beside the next crossings' steps.
[[gnu::always_inline]] inline void go_on(const rsweep_t* s, const rast_t* grid, int32_t r,
                                         rsweep_active_t* a) {
    const rsweep_entry_t& e = s->entries[static_cast<size_t>(a->at->successor)];
    rsweep_take_entry(a, e);
    if (e.fixed)
        a->key = rsweep_fixed_key(e);
    else
        move_to(grid, e, r, a);
}

// The entry of the crossing that ends the active list while it is moved in place: one that has
// ended before every row and goes on in none, so the move's loops meet it where a crossing drops
// out and test for the list's end there alone, not on every crossing.
const rsweep_entry_t MOVE_END_ENTRY = [] {
    rsweep_entry_t e;
    e.edge = nullptr;
    e.x = RSTEP_ALWAYS_DOUBT;
    e.first = INT32_MIN;
    e.last = INT32_MIN;
    e.offset = 0;
    e.path = 0;
    e.low = 0;
    e.column = 0;
    e.falling = false;
    e.fixed = false;
    e.near = false;
    e.exact = false;
    e.chained = false;
    e.tag = 0;
    e.successor = -1;
    return e;
}();

// The crossing after the list's last while it is moved in place: a moving one (RSWEEP_MOVING)
// of MOVE_END_ENTRY, copied from where it lies rather than made on each row.
constexpr rsweep_active_t MOVE_END = {UINT64_MAX, 0, RSWEEP_MOVING, 0, &MOVE_END_ENTRY};

} // namespace

int32_t rsweep_crossing_column(const rast_t* grid, const rsweep_entry_t& e, int32_t r) {
    if (!e.fixed) {
        const uint64_t x = rstep_x(e.x, r);
        if (rstep_sure(x))
            return rstep_whole(x);
    }
    return entry_column(grid, e.near, e, r);
}

namespace {

// Whether moving the crossing at place `i` of the list down past the crossings at j .. i - 1
// leaves each union run the pass kept for this list (rsweep_t::closes) opening and closing at
// the same places: no kept close lies among the places passed, and the moved crossing rises or
// passes falling crossings alone. A rising crossing taken earlier only raises the windings
// between, and falling ones reordered among themselves leave each path's winding at its lowest
// where the last of them lies, so in either case no union run closes before its kept close and
// no winding falls below 0; what the columns decide is asked again as the runs are taken. Inline
// in the move: its passes come in the order of their places, so the closes are read along them
// with `cursor` (rsweep_closes_cursor_t), not searched for on each (a binary search a pass, its
// branches taken either way, cost the move more than its count of instructions showed).
[[gnu::always_inline]] inline bool
keeps_union_runs(rsweep_closes_cursor_t* cursor, const rsweep_active_t* list, size_t j, size_t i) {
    const rsweep_active_t* const moved = list + j;
    const rsweep_active_t* const from = list + i;
    if (moved->key & FILL_CROSS_FALLING)
        for (const rsweep_active_t* a = moved + 1; a <= from; ++a)
            if (!(a->key & FILL_CROSS_FALLING))
                return false;
    // Past the closes that lie before `from`: the last of them must lie before `moved` too.
    const rsweep_active_t* const* at = cursor->at;
    while (at != cursor->end && *at < from)
        ++at;
    cursor->at = at;
    return at == cursor->first || at[-1] < moved;
}

} // namespace

bool rsweep_keeps_union_runs(rsweep_closes_cursor_t* cursor, const rsweep_active_t* list, size_t j,
                             size_t i) {
    return keeps_union_runs(cursor, list, j, i);
}

bool rsweep_keeps_union_runs(const rsweep_t* s, const rsweep_active_t* list, size_t j, size_t i) {
    rsweep_closes_cursor_t cursor = rsweep_closes_cursor(s);
    return keeps_union_runs(&cursor, list, j, i);
}

namespace {

// The crossing at place `i` of the list, whose key is below that of place i - 1, put in its place
// among those before it (insert_before): whether the union runs kept for the list still apply.
[[gnu::always_inline]] inline bool insert_keeping_union_runs(const rsweep_t* s,
                                                             rsweep_closes_cursor_t* closes,
                                                             rsweep_active_t* list, size_t i) {
    const size_t j = insert_before(list, i);
    return s->closes_in == list && keeps_union_runs(closes, list, j, i);
}

// The active crossings moved onto absolute row r where they lie (no edge enters on it), those of
// edges that end before it dropped or taken over by the entries they go on in (move_and_enter).
// A fixed crossing keeps its key, so where the list was in order of its keys before the move
// (InOrder), the fixed crossings right after one that lies in order among those moved before
// it lie in order too and are passed on their records' fixed_last alone: most of a pour's
// crossings are of its upright edges, in runs between the moving ones. A list a glide changed
// has each crossing's key compared.
template <bool InOrder> int32_t move_in_place(rsweep_t* s, const rast_t* grid, int32_t r) {
    int32_t exact = 0;
    uint64_t last_key = 0; // the greatest key of the crossings moved so far
    // Whether a crossing passed others so that the union runs kept apply no more: a flag, and
    // rsweep_t::closes_in cleared after the loops, not stored in them (a store of a pointer to a
    // crossing, which the compiler must take to change any such pointer: the carte_test B_Cu
    // command took 2 % more processor time so).
    bool passed = false;
    rsweep_closes_cursor_t closes = rsweep_closes_cursor(s);
    s->active.push_back(MOVE_END);
    rsweep_active_t* const list = s->active.data();
    rsweep_active_t* const end = list + s->active.size() - 1;
    rsweep_active_t* at = list;
    // Up to the first crossing that drops out each is moved where it lies, not copied.
    for (;; ++at) {
        rsweep_active_t& a = *at;
        // Most fixed crossings are passed in runs after the first (rsweep_fixed_run_last): the
        // moving one is laid out as the loop's straight path, the fixed one's branch apart.
        if (r <= a.fixed_last) [[unlikely]] { // fixed, on its entry's rows
            if (a.key < last_key) {
                passed |=
                    !insert_keeping_union_runs(s, &closes, list, static_cast<size_t>(at - list));
                continue;
            }
            if (InOrder)
                at = rsweep_fixed_run_last(at, r);
            last_key = at->key;
            continue;
        }
        if (a.last < r) { // its entry ended
            if (a.at->successor >= 0) {
                go_on(s, grid, r, &a);
            } else if (at == end) { // every crossing kept
                s->active.pop_back();
                if (passed)
                    s->closes_in = nullptr;
                return 0;
            } else {
                break;
            }
        } else {
            a.key = moved_key(grid, a, r);
        }
        if (a.key < last_key)
            passed |= !insert_keeping_union_runs(s, &closes, list, static_cast<size_t>(at - list));
        else
            last_key = a.key;
    }
    rsweep_active_t* kept = at;
    for (;; ++at) {
        const rsweep_active_t& a = *at;
        // A fixed crossing on its entry's rows keeps its key (its last row is its fixed_last).
        const bool fixed = r <= a.fixed_last;
        const bool ended = a.last < r;
        if (ended && a.at->successor < 0) {
            if (at == end)
                break;
            exact -= a.at->exact;
            continue;
        }
        rsweep_active_t& moved = *kept++;
        moved = a;
        if (ended)
            go_on(s, grid, r, &moved);
        else if (!fixed)
            moved.key = moved_key(grid, moved, r);
        if (moved.key < last_key)
            insert_before(list, static_cast<size_t>(&moved - list));
        else
            last_key = moved.key;
    }
    s->active.resize(static_cast<size_t>(kept - list));
    s->closes_in = nullptr; // crossings dropped out
    return exact;
}

// The active crossings moved onto absolute row r, those of edges that end before it dropped (or,
// where their entries go on in others, taken over by those where they lie), and the crossings
// of the edges the row enters (`entering`, in order) merged in as the list is moved, into
// `next`, which then becomes the list, in order of the keys. Each entering crossing goes before
// the first moved one of a greater key, so only a moved crossing can follow a greater key (a
// crossing passing another: rare); it is put in its place among those before it as it is
// written, an insertion sort of the list made on the move, not a second pass reading the whole
// list after its first crossing out of order. A fixed crossing on its entry's rows keeps its
// column and key and is passed on its record alone (rsweep_active_t::fixed_last), its entry not
// read; where the list was in order (`in_order`, as move_in_place takes it), the fixed ones
// right after one in order are copied on their fixed_last and the next entering key alone, up
// to one an entering crossing goes before. Returns the change of the count of active entries
// whose paths are made the fills' way.
[[gnu::noinline, gnu::aligned(RSWEEP_CODE_LINE)]] int32_t
move_and_enter(rsweep_t* s, const rast_t* grid, int32_t r, bool in_order) {
    int32_t exact = 0;
    // The greatest key of the moved crossings written so far (an entering crossing written after
    // them has one no smaller, below that of the moved one it goes before).
    uint64_t last_key = 0;
    const size_t entering = s->entering.size();
    if (entering == 0)
        return in_order ? move_in_place<true>(s, grid, r) : move_in_place<false>(s, grid, r);
    s->closes_in = nullptr; // crossings enter
    if (s->next.size() < s->active.size() + entering)
        s->next.resize(s->active.size() + entering);
    // A last entering crossing of the greatest key ends the merge without a count.
    s->entering.push_back({UINT64_MAX, 0, 0, 0, nullptr});
    const rsweep_active_t* in = s->entering.data();
    rsweep_active_t* const out_begin = s->next.data();
    rsweep_active_t* out = out_begin;
    uint64_t next_key = in->key; // of the next entering crossing, kept apart from the writes
    // The entering crossings of keys below `key` written, and the place of the one of `key`.
    const auto place = [&](uint64_t key) {
        while (next_key < key) {
            *out++ = *in++;
            next_key = in->key;
        }
        return out;
    };
    // The crossing just written at `out` (of `key`) put in order and passed.
    const auto pass = [&](uint64_t key) {
        if (key < last_key)
            insert_before(out_begin, static_cast<size_t>(out - out_begin));
        else
            last_key = key;
        ++out;
    };
    // The list's end follows its last crossing, so that a run of fixed ones ends at it too.
    s->active.push_back(MOVE_END);
    const rsweep_active_t* const last = s->active.data() + s->active.size() - 1;
    for (const rsweep_active_t* at = s->active.data(); at != last; ++at) {
        const rsweep_active_t& a = *at;
        if (r <= a.fixed_last) { // a fixed crossing on its entry's rows: its record copied alone
            *place(a.key) = a;
            if (a.key < last_key) {
                pass(a.key);
                continue;
            }
            // In order; so are the fixed ones right after it in a list in order before the move,
            // copied up to one an entering crossing goes before.
            if (in_order) {
                // Counted from `at` and `out` alike, so that one step moves both.
                size_t n = 1;
                while (r <= at[n].fixed_last && at[n].key <= next_key) {
                    out[n] = at[n];
                    ++n;
                }
                at += n - 1;
                out += n - 1;
            }
            last_key = at->key;
            ++out;
            continue;
        }
        if (a.last < r) { // its entry ended
            if (a.at->successor < 0) {
                exact -= a.at->exact;
                continue;
            }
            rsweep_active_t on = a;
            go_on(s, grid, r, &on);
            *place(on.key) = on;
            pass(on.key);
            continue;
        }
        // The moved key kept apart from the record, which is copied whole once.
        const uint64_t key = moved_key(grid, a, r);
        rsweep_active_t* const moved = place(key);
        *moved = a;
        moved->key = key;
        pass(key);
    }
    for (const rsweep_active_t* const in_end = s->entering.data() + entering; in < in_end; ++in)
        *out++ = *in;
    const auto n = static_cast<size_t>(out - out_begin);
    s->active.swap(s->next);
    s->active.resize(n);
    return exact;
}

// The crossing that follows a row's last while the union pass reads the row: a falling one of
// the path after the band's last, whose winding (rsweep_t::winding's last slot) is 0 and stays
// so, with a key no crossing within the grid's columns has. The pass meets it where a falling
// crossing leaves its path's winding above 0 or takes it below, so its loops test for the row's
// end there alone, not on every crossing.
constexpr uint64_t ROW_END_KEY = UINT64_MAX;

inline rsweep_active_t row_end_crossing(const rsweep_t* s) {
    return {ROW_END_KEY, 0, RSWEEP_MOVING, static_cast<int32_t>(s->paths.size()), nullptr};
}

// What the union pass keeps as it reads a row's crossings: the next one, the paths' windings,
// the union runs' ends written so far and their closing crossings, the column of the last one's
// end, and whether a winding fell below 0.
struct union_walk_t {
    const rsweep_active_t* at;
    int32_t* winding;
    rtov_run_t* ends_at;
    const rsweep_active_t** closes_at;
    int32_t union_end;
    bool below;
};

// The crossings between two union runs, where no path's winding is above 0, passed up to the
// one that opens the next union run (a path's winding about to rise from 0, left at 0): true,
// or false at the row's end crossing.
[[gnu::always_inline]] inline bool pass_to_opening(union_walk_t* u) {
    for (;; ++u->at) {
        int32_t& w = u->winding[u->at->path];
        const uint64_t key = u->at->key;
        if (!(key & FILL_CROSS_FALLING)) {
            if (w == 0)
                return true;
            ++w;
            continue;
        }
        if (key == ROW_END_KEY)
            return false;
        u->below |= --w < 0;
    }
}

// Whether two crossings lie at one column and neither falls, the first's key no greater than the
// second's: their keys differ in the low word's place bits alone.
[[gnu::always_inline]] inline bool rising_at_one_column(uint64_t first, uint64_t second) {
    return (first ^ second) < FILL_CROSS_FALLING;
}

// The union run that `u->at` opens, passed up to the crossing that closes it (the last path's
// winding falling back to 0) and its ends written. False where the fills' way decides: the run
// begins one column after the last one's end, or paths of two planes start or end it at one
// column, or the row ends inside it. Where paths of one plane share its start's or an end's
// column the latest path's crossing gives the tag (later_end). The rising crossings at its
// start's column come first after it, so only those are compared with it; a run of one path
// whose next crossing falls (a track's or a pad's alone) is closed by that one at once. With
// Keep, the closing crossing is kept (rsweep_t::closes) as well.
template <bool Keep>
[[gnu::always_inline]] inline bool pass_union_run(const rsweep_t* s, union_walk_t* u) {
    const rsweep_active_t* start = u->at;
    if (start->column() - u->union_end < JOIN_GAP)
        return false;
    const rsweep_active_t* a = start + 1;
    if ((a->key & FILL_CROSS_FALLING) && a->path == start->path) {
        u->union_end = a->column();
        *u->ends_at++ = rsweep_run_end(start);
        *u->ends_at++ = rsweep_run_end(a);
        if (Keep)
            *u->closes_at++ = a;
        u->at = a + 1;
        return true;
    }
    u->winding[start->path] = 1;
    int32_t cover = 1; // the paths of a positive winding, so those whose run covers the column
    const uint64_t start_key = start->key;
    for (; rising_at_one_column(start_key, a->key); ++a) {
        if (u->winding[a->path]++ != 0)
            continue;
        ++cover;
        if (!later_end(s, &start, a))
            return false;
    }
    // The last path run end inside the union run, of the latest path at its column.
    const rsweep_active_t* inner = &NO_END;
    for (;; ++a) {
        int32_t& w = u->winding[a->path];
        const uint64_t key = a->key;
        if (!(key & FILL_CROSS_FALLING)) {
            cover += w++ == 0 ? 1 : 0;
            continue;
        }
        if (w != 1) {
            if (key == ROW_END_KEY)
                return false;
            u->below |= --w < 0;
            continue;
        }
        w = 0;
        const rsweep_active_t* end = a;
        if (a->column() == inner->column() && !later_end(s, &end, inner))
            return false;
        if (--cover == 0) {
            u->union_end = a->column();
            *u->ends_at++ = rsweep_run_end(start);
            *u->ends_at++ = rsweep_run_end(end);
            if (Keep)
                *u->closes_at++ = a;
            u->at = a + 1;
            return true;
        }
        inner = end;
    }
}

// Whether walking the union run that `start` opens and `close` closes (of more than one path's
// run) compares no columns: no path rises at the opening's column after it, and no two falling
// crossings share a column (two paths' run ends might, whose planes and order decide the end's
// tag). Other neighbours at one column (two rises inside the run, a rise and a fall) are
// compared with nothing. The keys are in order, so a crossing at the column of a falling one
// before it falls too.
[[gnu::always_inline]] inline bool no_column_compared(const rsweep_active_t* start,
                                                      const rsweep_active_t* close) {
    if (rising_at_one_column(start->key, start[1].key))
        return false;
    for (const rsweep_active_t* a = start + 1; a != close; ++a)
        if (a[1].column() == a->column() && (a->key & FILL_CROSS_FALLING))
            return false;
    return true;
}

// Whether walking the union run that `start` opens and `close` closes (of more than one path's
// run), all of whose paths lie in one plane, ends it at those two crossings with their tags: no
// path rises at the opening's column after it, and the crossing before the close is not a falling
// one at the close's column. In one plane two paths' run ends at one column never refuse the row
// (later_end), and of such pairs inside the run only one decides a tag: the walk compares each
// path run end with the one before it alone, so the last before the close counts where it shares
// the close's column, and the keys being in order (rising before falling at one column), any
// falling crossing at that column before the close puts one right before it. Two pairs checked,
// not every neighbours along the run (no_column_compared): a pour's union runs hold hundreds.
[[gnu::always_inline]] inline bool ends_untied(const rsweep_active_t* start,
                                               const rsweep_active_t* close) {
    if (rising_at_one_column(start->key, start[1].key))
        return false;
    const rsweep_active_t* before = close - 1;
    return !((before->key & FILL_CROSS_FALLING) && before->column() == close->column());
}

// The union runs of a row whose list holds the crossings of the row the runs kept in `s->closes`
// were found on, in the same order: every winding rises and falls at the same places, so each
// union run opens where the one before closed and closes at its kept crossing. What the columns
// decide is checked again: a union run's gap from the one before, and ties. A lone path's run
// (closed by the crossing after its opening) compares no column but the gap; where a longer
// union run's walk compares none either (no_column_compared), or, with the band's paths all in
// one plane (OnePlane), none at its ends (ends_untied), no path's start or end takes another's
// place, and its ends are its opening and closing crossings'. Any other is walked as on any row,
// from its opening with every winding at 0. False where walking the row gives false (the
// windings then as pass_union_run leaves them).
template <bool OnePlane>
[[gnu::always_inline]] inline bool pass_union_runs_again(const rsweep_t* s, union_walk_t* u) {
    const rsweep_active_t* const* const closes_end = s->closes.data() + s->union_runs;
    for (const rsweep_active_t* const* close = s->closes.data(); close != closes_end; ++close) {
        const rsweep_active_t* start = u->at;
        const rsweep_active_t* end = *close;
        if (start->column() - u->union_end < JOIN_GAP)
            return false;
        if (end != start + 1 &&
            !(OnePlane ? ends_untied(start, end) : no_column_compared(start, end))) {
            if (!pass_union_run<false>(s, u))
                return false;
            continue;
        }
        u->union_end = end->column();
        *u->ends_at++ = rsweep_run_end(start);
        *u->ends_at++ = rsweep_run_end(end);
        u->at = end + 1;
    }
    return true;
}

// The union runs of the row walked crossing by crossing, each one's closing crossing kept.
[[gnu::always_inline]] inline bool pass_union_runs(const rsweep_t* s, union_walk_t* u) {
    while (pass_to_opening(u))
        if (!pass_union_run<true>(s, u))
            return false;
    return true;
}

} // namespace

// The row's run ends are gathered in room for as many as its crossings (two per union run) and
// appended at once: two appends per union run cost a check of the list's room each and its ends
// kept in memory. The crossings between union runs and those inside one are passed by loops of
// their own, so that neither asks on every crossing which of the two it is in, and the row's
// end crossing after the last ends both. A row whose list kept the order of the row its union
// runs were kept from (most rows of a pour, whose paths start and end inside its union runs on
// every row) takes them again: a union run's gap and ties asked of its crossings' columns, not
// every path's winding followed through it.
[[gnu::aligned(RSWEEP_CODE_LINE)]] bool rsweep_union_pass(rsweep_t* s, int32_t last,
                                                          std::vector<rtov_run_t>* runs) {
    const size_t n = s->active.size();
    // The list is in order of its columns taken unsigned, so its ends tell whether every
    // crossing lies within columns 1 .. last.
    if (n != 0 && (s->active.front().column() == 0 ||
                   static_cast<uint32_t>(s->active.back().column()) > static_cast<uint32_t>(last)))
        return false;
    if (s->row_ends.size() < n) {
        s->row_ends.resize(n);
        s->closes.resize(n);
    }
    s->active.push_back(row_end_crossing(s));
    const rsweep_active_t* const list = s->active.data();
    union_walk_t u{list, s->winding.data(), s->row_ends.data(), s->closes.data(), -JOIN_GAP, false};
    bool made;
    if (list == s->closes_in) {
        // Every union run taken: the list's end follows the last one's close.
        made = (s->one_plane ? pass_union_runs_again<true>(s, &u)
                             : pass_union_runs_again<false>(s, &u)) &&
               u.at == list + n;
    } else {
        made = pass_union_runs(s, &u);
        s->union_runs = static_cast<size_t>(u.closes_at - s->closes.data());
        s->closes_in = made && !u.below ? list : nullptr;
    }
    s->active.pop_back();
    // With no union run left open and no winding fallen below 0 every one is back at 0 already.
    if (!made || u.below)
        for (const rsweep_active_t& a : s->active)
            s->winding[static_cast<size_t>(a.path)] = 0;
    if (!made)
        return false;
    runs->insert(runs->end(), s->row_ends.data(), u.ends_at);
    return true;
}

namespace {

// The rows of the planes a row made the fills' way is painted into, empty, carrying tags or not.
void plane_rows(rsweep_t* s, int32_t planes, int32_t carry_tags) {
    while (s->planes.size() < static_cast<size_t>(planes)) {
        span_row_t row{};
        span_row_init(&row);
        s->planes.push_back(row);
    }
    for (span_row_t& row : s->planes) {
        row.count = 0;
        row.hint = 0;
        row.tagged = carry_tags;
    }
}

// The crossings of the list as the fills key them (`row` their path), grouped by path in the
// list's order: a count per path, not a sort of the row. Right of column 0 the fill's key is the
// shifted column above the entry's low word; a rising crossing at column 0 or left of it counts
// as falling there.
void crossings_by_path(rsweep_t* s) {
    std::vector<int32_t>& place = s->path_places;
    place.assign(s->paths.size() + 1, 0);
    for (const rsweep_active_t& a : s->active)
        ++place[static_cast<size_t>(a.path) + 1];
    for (size_t p = 1; p < place.size(); ++p)
        place[p] += place[p - 1];
    s->crossings.resize(s->active.size());
    for (const rsweep_active_t& a : s->active) {
        const rsweep_entry_t& e = *a.at;
        const int32_t c = a.column() + s->paths[static_cast<size_t>(a.path)].record->shift;
        const uint64_t key = c > 0 ? (uint64_t(uint32_t(c)) << 32) | e.low
                                   : fill_cross_key(e.falling ? -c : c, rsweep_entry_seq(e));
        const auto at = static_cast<size_t>(place[static_cast<size_t>(a.path)]++);
        s->crossings[at] = {key, a.tag, a.path};
    }
}

// One path's crossings put in its fill's order. The list holds them in order of their keys, which
// the path's shift of every column keeps but where it takes a column to 0 or left of it (keyed
// as falling there) or the list's unsigned order puts a column left of 0 last, so they are
// sorted only where they are out of order. No two of a path's keys are alike (each holds the
// crossing's place among the path's), so the order is the one a sort by key alone gives.
void put_in_fill_order(fill_cross_t* first, fill_cross_t* last) {
    const auto by_key = [](const fill_cross_t& x, const fill_cross_t& y) { return x.key < y.key; };
    if (!std::is_sorted(first, last, by_key))
        std::sort(first, last, by_key);
}

} // namespace

void rsweep_fill_order(rsweep_t* s) {
    crossings_by_path(s);
    fill_cross_t* const end = s->crossings.data() + s->crossings.size();
    for (fill_cross_t* first = s->crossings.data(); first != end;) {
        fill_cross_t* last = first + 1;
        while (last != end && last->row == first->row)
            ++last;
        put_in_fill_order(first, last);
        first = last;
    }
}

namespace {

// Row r made as the fills make it: each path's crossings put in its fill's order and its runs
// painted in painting order into the row of its plane, the planes merged into the first dark
// one, whose runs are appended to `runs`. 0, or ST_NO_MEMORY.
int32_t exact_row(rsweep_t* s, const rast_t* grid, int32_t carry_tags,
                  std::vector<rtov_run_t>* runs) {
    rsweep_fill_order(s);
    plane_rows(s, grid->plane_count, carry_tags);
    const int32_t last = rast_cols(grid);
    const auto n = static_cast<int32_t>(s->crossings.size());
    for (int32_t i = 0; i < n;) {
        int32_t j = i + 1;
        while (j < n &&
               s->crossings[static_cast<size_t>(j)].row == s->crossings[static_cast<size_t>(i)].row)
            ++j;
        const rsweep_path_t& p =
            s->paths[static_cast<size_t>(s->crossings[static_cast<size_t>(i)].row)];
        const int32_t shift = p.record->shift;
        const int32_t mode = p.record->mode;
        span_row_t* row = &s->planes[static_cast<size_t>(p.plane)];
        const int32_t st = fill_row_walk(
            s->crossings.data() + i, j - i, [&](int32_t a, int32_t b, int32_t ta, int32_t tb) {
                a -= shift;
                b = b == FILL_ROW_END ? last : b - shift;
                if (b <= 0 || a > last)
                    return 0;
                return span_row_paint_tagged(row, mode, std::max(a, 1), std::min(b, last), ta, tb);
            });
        if (st != 0)
            return st;
        i = j;
    }
    const int32_t target = rast_merge_target(grid);
    span_row_t* merged = &s->planes[static_cast<size_t>(target)];
    for (int32_t j = target + 1; j < grid->plane_count; ++j) {
        const uint32_t polarity = grid->planes[j].polarity;
        span_row_combine(grid->clear_rule, merged, &s->planes[static_cast<size_t>(j)], polarity);
        if (polarity == SPAN_CLEAR)
            span_row_normalise(merged);
    }
    rtov_row_runs(*merged, runs);
    return 0;
}

// The last absolute row before the next at which an edge of the band enters or leaves the
// active list (row k of the band being the one just swept), or the band's last row; a row
// before r + GLIDE_TRY_ROWS as soon as one is found, which is all the caller needs to know.
// `next_entry` keeps the band row of the next row where edges enter, found once for all the
// rows before it.
int32_t steady_until(const rsweep_t* s, int32_t band_lo, int32_t k, int32_t rows,
                     int32_t* next_entry) {
    if (*next_entry <= k)
        *next_entry = rsweep_next_entry_row(s, band_lo, k, rows);
    const int32_t r = band_lo + k;
    int32_t end = band_lo + *next_entry - 1;
    for (const rsweep_active_t& a : s->active) {
        if (end - r < GLIDE_TRY_ROWS)
            break;
        end = std::min(end, a.last);
    }
    return end;
}

// The glide that begins at absolute row r (just swept by the union pass, its run ends in `out`
// from `row_start` on) and ends at or before `until`, the rows it leaves out added to `out`; the
// row after its last, or r when there is none.
int32_t glide_from(rsweep_t* s, const rast_t* grid, int32_t band_lo, int32_t rows, int32_t r,
                   int32_t until, size_t row_start, rtov_band_runs_t* out) {
    int32_t reach =
        rglide_reach(s, grid, r, until, out->runs.data() + row_start, out->runs.size() - row_start);
    if (reach == until)
        reach = rglide_chain_reach(s, grid, band_lo, rows, until);
    if (reach - r < GLIDE_MIN_ROWS)
        return r;
    rglide_hand_over(s, grid, band_lo, r, reach, out);
    return reach;
}

// Row starts appended a block at a time by leave_out where a glide leaves out this many rows or
// more (a long side's hundreds, all starting where the runs end); fewer are filled in.
constexpr size_t LEFT_OUT_BLOCK = 64;

// `count` copies of `start` appended to `starts`: a block of them made once and appended block by
// block, a copy of a block taking a few wide moves where a fill stores each row's on its own (the
// block's making paid for where the rows fill one).
void append_row_starts(std::vector<ptrdiff_t>* starts, size_t count, ptrdiff_t start) {
    if (count < LEFT_OUT_BLOCK) {
        starts->insert(starts->end(), count, start);
        return;
    }
    ptrdiff_t block[LEFT_OUT_BLOCK];
    std::fill(std::begin(block), std::end(block), start);
    for (size_t left = count; left > 0;) {
        const size_t n = std::min(left, LEFT_OUT_BLOCK);
        starts->insert(starts->end(), block, block + n);
        left -= n;
    }
}

// The `rows` rows of a glide after its second, up to its last, left out, all on its first left
// out row: no runs, and the entries that hold its crossings on the row before its last put
// into the list.
[[gnu::noinline]] void leave_out(rsweep_t* s, const rstep_grid_t* steps, int32_t rows,
                                 rtov_band_runs_t* out) {
    rglide_take_entries(s);
    // The glide changes the list's entries on their records' addresses alone: what each record
    // copies of its entry (the move steps a crossing on those copies) taken again; where the
    // entries are stepped as the sweep reads them (`steps` given), the entries it took on, which
    // began on rows it left out, stepped.
    if (steps) {
        for (rsweep_active_t& a : s->active) {
            rsweep_entry_t& e = s->entries[static_cast<size_t>(rsweep_entry_of(s, a))];
            if (unstepped(e))
                step_entry(*steps, &e);
        }
    }
    for (rsweep_active_t& a : s->active)
        rsweep_take_entry(&a, *a.at);
    append_row_starts(&out->starts, static_cast<size_t>(rows),
                      static_cast<ptrdiff_t>(out->runs.size()));
}

} // namespace

rsweep_t::~rsweep_t() {
    for (span_row_t& row : planes)
        span_row_free(&row);
}

[[gnu::aligned(RSWEEP_CODE_LINE)]] int32_t rsweep_band(rsweep_t* s, const rast_t* grid,
                                                       const rsweep_fill_t* fills, size_t count,
                                                       int32_t from, int32_t to, int32_t carry_tags,
                                                       rtov_band_runs_t* out) {
    to = std::min(to, rast_rows(grid));
    out->from = from;
    out->runs.clear();
    out->starts.assign(1, 0);
    out->glides.clear();
    out->tag_changes.clear();
    if (to <= from)
        return 0;
    const int32_t band_lo = grid->gy0 + from;
    const int32_t rows = to - from;
    list_paths(s, grid, fills, count, band_lo, band_lo + rows);
    s->one_plane = rsweep_one_plane(s->paths);
    s->entries.clear();
    reserve_entries(s);
    const bool step_now = !rsweep_steps_when_read(*s);
    s->starts.resize(static_cast<size_t>(rows) + 1);
    // (At 0 from the last band on: order_entries clears them as it places the entries.)
    if (s->row_counts.size() < s->starts.size())
        s->row_counts.resize(s->starts.size());
    size_t crossings = 0;
    for (size_t k = 0; k < s->paths.size(); ++k)
        crossings +=
            step_now
                ? add_path_entries<true>(s, grid, static_cast<int32_t>(k), carry_tags, band_lo)
                : add_path_entries<false>(s, grid, static_cast<int32_t>(k), carry_tags, band_lo);
    order_entries(s, band_lo, rows);
    s->winding.assign(s->paths.size() + 1, 0); // and the row's end crossing's (rsweep_union_pass)
    s->active.clear();
    s->closes_in = nullptr;
    s->glide_swaps = 0;
    out->starts.reserve(static_cast<size_t>(rows) + 1);
    reserve_runs(crossings, &out->runs);
    const int32_t last = rast_cols(grid);
    const rstep_grid_t steps = rstep_grid(grid);
    int32_t exact_paths = 0; // active entries of paths whose rows are all made the fills' way
    const bool glides = s->leave_out_glides && carry_tags;
    int32_t glide_first = band_lo;        // the glide under way: its first row (absolute) ...
    int32_t glide_last = band_lo - 1;     // ... and its last, swept like its first two
    int32_t left_out_until = band_lo;     // the rows before it written already, left out
    int32_t no_glide_until = band_lo - 1; // a glide looked for and not found up to this row
    int32_t next_entry = 0;               // the next band row where edges enter (steady_until)
    size_t unread_entries = 0;            // entries that begin and end inside glides, about
    for (int32_t k = 0; k < rows; ++k) {
        const int32_t r = band_lo + k;
        if (r == glide_first + 2 && r < glide_last) { // the glide's rows left out, from here
            // The entries that begin on the rows it leaves out, less the changes it takes on.
            const int32_t left_out_entries = s->starts[static_cast<size_t>(glide_last - band_lo)] -
                                             s->starts[static_cast<size_t>(k)];
            unread_entries += static_cast<size_t>(std::max(left_out_entries - s->glide_swaps, 0));
            leave_out(s, step_now ? nullptr : &steps, glide_last - r, out);
            s->closes_in = nullptr; // the glide's entries put in
            // (No edge enters or leaves on them: the loop goes on at the glide's last row,
            // rather than passing each of them on a test.)
            left_out_until = glide_last;
            k = left_out_until - band_lo - 1;
            continue;
        }
        if (!step_now) // (a chained entry is taken over on this row by the move)
            step_row_entries(s, steps, k);
        s->entering.clear();
        for (int32_t i = s->starts[static_cast<size_t>(k)];
             i < s->starts[static_cast<size_t>(k) + 1]; ++i) {
            const int32_t e = s->order[static_cast<size_t>(i)];
            const rsweep_entry_t& entry = s->entries[static_cast<size_t>(e)];
            if (entry.chained) // it takes over the place of the crossing it goes on from
                continue;
            rsweep_active_t a = rsweep_active_of(entry);
            move_to(grid, entry, r, &a);
            s->entering.push_back(a);
            exact_paths += entry.exact;
        }
        sort_entering(&s->entering);
        // On the row after a glide's left out rows (r == left_out_until, as on the band's first,
        // whose list is empty) the glide's changes to the list's entries may leave its fixed
        // crossings' keys out of order: this move compares each (move_in_place).
        exact_paths += move_and_enter(s, grid, r, r != left_out_until);
        const size_t row_start = out->runs.size();
        const bool swept = exact_paths == 0 && rsweep_union_pass(s, last, &out->runs);
        if (!swept) {
            out->runs.resize(row_start);
            if (const int32_t st = exact_row(s, grid, carry_tags, &out->runs))
                return st;
        }
        out->starts.push_back(static_cast<ptrdiff_t>(out->runs.size()));
        if (glides && swept && r >= glide_last && r > no_glide_until) {
            const int32_t until = steady_until(s, band_lo, k, rows, &next_entry);
            if (until - r >= GLIDE_TRY_ROWS) {
                s->closes_in = nullptr; // a look may change the list
                glide_first = r;
                glide_last = glide_from(s, grid, band_lo, rows, r, until, row_start, out);
                if (glide_last == r)
                    no_glide_until = until;
            }
        }
    }
    const size_t entries = s->entries.size();
    s->entries_made += entries;
    s->entries_read += entries - std::min(unread_entries, entries);
    return 0;
}
