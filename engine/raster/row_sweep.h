#pragma once

// The merged runs of a band of grid rows, swept row by row from the crossing edges of the band's
// kept paths instead of painted into span rows and read back out of them.
//
// The band's paths fill their planes in painting order and the planes merge into the first dark
// one (rpath_refill, rast_merge_plane_rows); the tracer then reads that plane's runs. The sweep
// gives the same runs row for row. It keeps the crossings of every path with the row in one list,
// sorted the way each path's fill sorts its own (column, rising before falling, the fill's order
// at one column); from row to row an edge moves by a few columns, so the list stays nearly
// sorted. One pass along the list follows each path's winding to its runs (rising from 0,
// falling back to 0) and their union. Where every run end lies two columns or more from the next
// run end (that of its own run apart), painting the runs one by one in any order joins none
// that touch and keeps no tie, so the union's ends, with their tags, are the ends the fills
// leave. A row where two ends come closer, a clearing path or a clear plane takes part, a
// crossing leaves the grid's columns or a path's winding does not fall back is made the way the
// fills make it: each path's runs painted in order into a row of its plane, the planes merged.

#include "engine/raster/crossing_step.h"
#include "engine/raster/fill_crossings.h"
#include "engine/raster/glide_ends.h"
#include "engine/raster/paint_context.h"
#include "engine/raster/run_tracer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The bytes of the processor's code lines. The sweep's and the glide's row loops (the move, the
// union pass, the band's sweep, the glide's look and chain) start on a line of their own, so that
// their inner loops keep their place in the processor's fetch windows whatever code is linked
// before them: the same move placed 16 bytes past a line ran the pour layers 1.5-2.8 % slower
// than 48 bytes past it, and edits elsewhere in the engine moved it there.
constexpr int RSWEEP_CODE_LINE = 64;

// A union run's start nearer than this to the union run's end before it makes the row the fills'
// way: painted runs one column apart may join, by the order they are painted in.
constexpr int32_t RSWEEP_JOIN_GAP = 2;

// The paths a band fills into one plane, in painting order.
struct rsweep_fill_t {
    int32_t plane;
    const std::vector<rpath_record_t>* paths;
};

// A path of the band: its record, plane, the absolute rows its fill takes in the band and
// whether its rows are all made the fills' way (a clearing path, or one of a clear plane).
struct rsweep_path_t {
    const rpath_record_t* record;
    int32_t plane;
    int32_t lo, hi;
    int32_t exact;
};

// A crossing edge's crossings on the absolute rows first .. last; offset -1: the crossing of the
// row below, which the fill counts on its path's first row.
struct rsweep_entry_t {
    // Made field by field where it lies in the band's entries (every field set there): not
    // zeroed first, as a list's new element would be.
    rsweep_entry_t() {}
    const rast_edge_t* edge;
    // The crossing's x in cells and its change per row, in fixed point (crossing_step.h): a
    // row's column needs neither the edge nor a division (the edge decides where the rounding
    // is in doubt). A fixed crossing: its column, no change.
    rstep_t x;
    int32_t first, last;
    int32_t offset;
    int32_t path; // in the band's paths
    // The low word of its crossings' keys (rsweep_active_t::key): the falling bit and its place
    // among its path's crossings of a row, as the fill orders them (rsweep_entry_seq).
    uint32_t low;
    int32_t column; // the column of a crossing that never moves (fixed)
    // The flags are bools, not bytes: a store of a byte may alias anything, so every later read
    // of the grid, the path or the list's ends would be made again after it.
    bool falling;
    bool fixed;
    bool near; // its path's box is near (rast_box_near): the plain conversion to columns
    // Its path's rows are all made the fills' way (rsweep_path_t::exact): a row's entering
    // crossings read the entry alone, not its path.
    bool exact;
    // Its crossing goes on in the entry that begins on the row after its last (its edge's
    // neighbour in its path's walk), which takes over its place in the active list instead of
    // entering apart: `successor` (in the band's entries, or -1) on the entry that ends,
    // `chained` on the one that goes on.
    bool chained;
    int32_t tag; // its crossings' tag (its edge's, or 0 without tags), read without the edge
    int32_t successor;
};

// An entry fills one cache line, and its place in the band's entries is a shift of its offset.
static_assert(sizeof(rsweep_entry_t) == 64, "an entry takes 64 bytes");

// The entry's place among its path's crossings of a row, from the low word of its keys (a
// rising crossing's counts down from below the falling bit, a falling one's up above it).
inline uint32_t rsweep_entry_seq(const rsweep_entry_t& e) {
    constexpr auto falling = static_cast<uint32_t>(FILL_CROSS_FALLING);
    return (e.low & falling) ? e.low & (falling - 1) : falling - 1 - e.low;
}

// An entry's crossing with the row being swept.
struct rsweep_active_t {
    rsweep_active_t() = default;
    // A crossing of entry `at` (or of none) with its key, tag, fixed_last and path; its last row
    // that of a crossing that has ended unless given (rsweep_take_entry copies an entry's).
    constexpr rsweep_active_t(uint64_t key, int32_t tag, int32_t fixed_last, int32_t path,
                              const rsweep_entry_t* at, int32_t last = INT32_MIN)
        : key(key), tag(tag), fixed_last(fixed_last), path(path), last(last), at(at) {}

    // (column << 32) | falling bit | place among its path's crossings: the move writes the
    // column in the key alone, not in a field of its own as well.
    uint64_t key;
    // The tag right after the key, so that the key's high half (the column, on a little-endian
    // host) and the tag lie side by side as a run end (rtov_run_t) holds them: the union pass
    // copies a run end in one move (rsweep_run_end).
    int32_t tag;
    // The last row of a fixed crossing's entry, or RSWEEP_MOVING (below every row) for one that
    // moves (rsweep_fixed_last): the move passes a fixed crossing on its entry's rows on this
    // one compare, its entry not read.
    int32_t fixed_last;
    int32_t path;
    // The entry's last row, copied from it (rsweep_take_entry): whether a moving crossing's
    // entry has ended is decided on its record, not after the load of its entry, whose stepped x
    // alone the move still reads; the key's low word is the entry's and stays.
    int32_t last;
    // The entry itself (the band's entries stay where they are while it is swept): the move
    // reads its stepped x on every row of a moving crossing.
    const rsweep_entry_t* at;

    // The crossing's column: the key's high half, read from where it lies (a load compared
    // where it is read, not the key shifted down in a register the pass needs for more).
    int32_t column() const;
};

// The last row fills the record's room after its path: a record still takes half a cache line.
static_assert(sizeof(rsweep_active_t) == 32, "an active crossing takes 32 bytes");

// The key of a crossing at `column` whose entry's low word is `low`.
inline uint64_t rsweep_key(int32_t column, uint32_t low) {
    return (uint64_t(uint32_t(column)) << 32) | low;
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the key's high half lies after its low");
static_assert(offsetof(rsweep_active_t, tag) == offsetof(rsweep_active_t, key) + sizeof(uint64_t) &&
                  offsetof(rtov_run_t, x) == 0 && offsetof(rtov_run_t, tag) == sizeof(int32_t) &&
                  sizeof(rtov_run_t) == 2 * sizeof(int32_t),
              "a crossing's column and tag lie as a run end's");

// The place of the key's high half in the record.
constexpr size_t RSWEEP_COLUMN_AT = offsetof(rsweep_active_t, key) + sizeof(uint32_t);

inline int32_t rsweep_active_t::column() const {
    int32_t column;
    std::memcpy(&column, reinterpret_cast<const unsigned char*>(this) + RSWEEP_COLUMN_AT,
                sizeof column);
    return column;
}

// The run end of crossing a: its column (the key's high half) and tag, read as the one record
// they lie side by side as.
[[gnu::always_inline]] inline rtov_run_t rsweep_run_end(const rsweep_active_t* a) {
    rtov_run_t end;
    std::memcpy(&end, reinterpret_cast<const unsigned char*>(a) + RSWEEP_COLUMN_AT, sizeof end);
    return end;
}

// The fixed_last of a crossing that moves: no row lies at or below it.
constexpr int32_t RSWEEP_MOVING = INT32_MIN;

// What an active crossing of entry e keeps of it in fixed_last.
inline int32_t rsweep_fixed_last(const rsweep_entry_t& e) {
    return e.fixed ? e.last : RSWEEP_MOVING;
}

// An active crossing of entry e, its key's column still to be set (its low word is the entry's,
// which the move keeps as it steps a moving crossing's column).
inline rsweep_active_t rsweep_active_of(const rsweep_entry_t& e) {
    return {rsweep_key(0, e.low), e.tag, rsweep_fixed_last(e), e.path, &e, e.last};
}

// Active crossing a made a crossing of entry e, its path's (its key's column left as it is):
// what its record copies of the entry, set together.
inline void rsweep_take_entry(rsweep_active_t* a, const rsweep_entry_t& e) {
    a->key = (a->key & ~uint64_t{UINT32_MAX}) | e.low;
    a->tag = e.tag;
    a->fixed_last = rsweep_fixed_last(e);
    a->last = e.last;
    a->at = &e;
}

// The key of a fixed crossing of entry e: its column, which it keeps on every row of the entry.
inline uint64_t rsweep_fixed_key(const rsweep_entry_t& e) {
    return rsweep_key(e.column, e.low);
}

// A glide's place whose entry changed on a row (row_glide.h), with the entry it held before.
struct rglide_change_t {
    int32_t row;
    int32_t place;
    int32_t entry;
};

// A union run's end whose crossing goes on in an entry of another tag in a chained glide
// (row_glide.h): the row the new entry begins on, the run end's place along the row, and the
// entries before and after the change.
struct rglide_tag_change_t {
    int32_t row;
    int32_t end;
    int32_t before;
    int32_t at;
};

// A glide's place over the rows of its current entry (row_glide.h): its real column, linear in
// the row, and the column it had on the row before that entry began.
struct rglide_place_t {
    double at_origin; // the real column at row `origin`
    double step;      // its change per row
    double before;    // the real column on row start - 1, on the entry before
    double at_first;  // the real column on the glide's first row
    // The least and the most real column on rows start - 1 (`before`) .. last, made where a
    // chain first asks them of this entry, whose first row then is `span_start`: every column of
    // it that a bound asks (row_glide.cpp).
    double least, most;
    int32_t origin;
    int32_t start; // the first row of the glide on this entry
    int32_t last;  // the entry's last row
    int32_t run;   // its place among the union runs' ends, or -1
    int32_t span_start; // `start` when least and most were made (row_glide.cpp)
};

// The working room of the sweep, kept from band to band by the thread that sweeps.
struct rsweep_t {
    std::vector<rsweep_path_t> paths;
    std::vector<rsweep_entry_t> entries;
    std::vector<int32_t> order;  // the entries by first row
    std::vector<int32_t> starts; // per band row: its first entry in `order`
    // Per band row after the first, while the band's entries are made: those that begin on the
    // row before (order_entries), 0 between bands.
    std::vector<int32_t> row_counts;
    std::vector<rsweep_active_t> active;
    std::vector<rsweep_active_t> entering; // the crossings of the edges a row enters
    std::vector<rsweep_active_t> next;     // the list being moved onto the next row
    // Per path, during a row's pass, and one more, 0 throughout: that of the crossing after the
    // row's last, which ends the pass's loops.
    std::vector<int32_t> winding;
    std::vector<rtov_run_t> row_ends;    // the union runs' ends of that row, before they go
    // The union runs of the last row the pass walked whole with no winding below 0, each by the
    // crossing that closes it (the next one opens the next union run: nothing lies between
    // them), `union_runs` of them, in the list as it lay then: `closes_in`, its data, or null
    // where none are kept. While the list holds the same crossings in the same order, each of
    // its union runs begins and ends at the same places (the windings rise and fall there as
    // they did), so the pass takes them from here and checks only what the columns decide
    // (rsweep_union_pass). The move clears `closes_in` where a crossing enters, leaves or passes
    // others in a way that may move a union run's ends (rsweep_keeps_union_runs; one taken over
    // by the entry it goes on in keeps its path and direction), and so must whatever else changes
    // the list.
    std::vector<const rsweep_active_t*> closes;
    const rsweep_active_t* closes_in = nullptr;
    size_t union_runs = 0;
    // Whether every path of `paths` lies in one plane (rsweep_one_plane), so that no two paths'
    // run ends at one column refuse a row: the union runs taken again then check ties at their
    // ends alone. Set by rsweep_band for its band; false asks about every tie.
    bool one_plane = false;
    std::vector<int32_t> indexed;        // the indexed edges of a long path that reach the band
    // The entries of a long path's edges by edge number, for their chains: its indexed edges come
    // block by block, not in the order of its walk, so a neighbour's entry is looked up here
    // rather than taken as the one made before. Slot e + 1 holds edge e's entry (the slots on
    // either side of the path's edges are never set) under the path's stamp in the high word:
    // a new stamp for each such path a band takes, so that no slot is cleared between them.
    std::vector<uint64_t> edge_entries;
    uint32_t edge_stamp = 0;
    std::vector<fill_cross_t> crossings; // a row made the fills' way: one path's, in order
    std::vector<span_row_t> planes;      // and the rows of its planes
    std::vector<int32_t> path_places;    // per path + 1 while `crossings` are grouped by path
    // Rows inside glides (row_glide.h) left out of the runs and listed in rtov_band_runs_t's
    // glides, when set; every row's runs are made otherwise.
    int32_t leave_out_glides = 0;
    // Room for a band's entries made before they are added, at least as many as its paths can
    // make, where that bound reaches this many entries (0: never; the command's bands take
    // RSWEEP_RESERVE_ENTRIES_FROM); grown as they come otherwise.
    size_t reserve_entries_from = 0;
    // The entries its bands have made, and those of them the sweep read: those that began on a
    // row it swept or that a glide leaving rows out took on (rsweep_steps_when_read).
    size_t entries_made = 0;
    size_t entries_read = 0;
    std::vector<rglide_place_t> glide_places; // the active crossings over a glide
    std::vector<int32_t> glide_runs;          // the places of its union runs' ends
    // Per place of a chained glide (row_glide.h), whether it and the next one along the row lie
    // on paths whose boxes stand apart, so that none of their bounds can fail: told as the chain
    // first checks them, and marked with the chain's number (glide_chain, which a told place's
    // mark holds twice over, its apartness in the low bit), so that no chain clears them all.
    // Marks of 16 bits: a store of a 32-bit one may alias every int32_t of the glide's bounds
    // and places, read again after it.
    std::vector<uint16_t> glide_apart;
    uint16_t glide_chain = 0;
    // Whether glide_apart is told from the paths' boxes and a union run's two ends are passed
    // where their places' columns lie apart (cleared, every bound is checked, and the glides are
    // the same).
    bool glide_boxes_apart = true;
    // A glide taken on past rows where its crossings' edges end (row_glide.h): each place's
    // entry over the piece being checked, the places' entries that the row before the glide's
    // last changes, the places whose entries end on a piece's last row, the entries changed
    // (with their rows, to be undone past the glide's end) and the places by their entries'
    // last rows (glide_ends.h).
    std::vector<int32_t> glide_entries;
    std::vector<rglide_change_t> glide_kept;
    std::vector<int32_t> glide_ending;
    std::vector<rglide_change_t> glide_log;
    rglide_ends_t glide_ends;
    // Crossings that enter a chained glide inside its union runs (row_glide.h) get places of
    // their own after those of the active list: the places' order along the row as links (the
    // place before and after each, -1 at the row's ends), and the places added, with their rows
    // and first entries.
    std::vector<int32_t> glide_before;
    std::vector<int32_t> glide_after;
    std::vector<rglide_change_t> glide_added;
    // The union runs' ends whose crossings go on in entries of other tags in a chained glide, in
    // the order of their rows (row_glide.h).
    std::vector<rglide_tag_change_t> glide_tags;
    int32_t glide_reach = 0;   // the last row of the glide whose entries are still to be put in
    int32_t glide_entered = 0; // of its added places, those that begin before that row
    int32_t glide_break = 0;   // the last row up to which every bound checked so far holds
    int32_t glide_swaps = 0;   // changes in glide_kept still to be put in
    rsweep_t() = default;
    ~rsweep_t();
    rsweep_t(const rsweep_t&) = delete;
    rsweep_t& operator=(const rsweep_t&) = delete;
};

// The least bound of a band's entries for which their room is made ahead (rsweep_t::
// reserve_entries_from): a larger list grown by doubling was written into a dozen ever larger
// blocks over a sweep's first bands, each one's pages touched afresh (some 1.8 MB of fresh pages
// on each filling helper on hellboard back); smaller lists took more pages with their room made
// ahead than by growing (the blocks a small list leaves behind serve the walk's paths again,
// while the room past its entries kept the heap's later blocks further out).
constexpr size_t RSWEEP_RESERVE_ENTRIES_FROM = 4096;

// Whether the paths all lie in one plane (none, or one path, do).
inline bool rsweep_one_plane(const std::vector<rsweep_path_t>& paths) {
    for (const rsweep_path_t& p : paths)
        if (p.plane != paths.front().plane)
            return false;
    return true;
}

// The place of active crossing a's entry in the band's entries.
inline int32_t rsweep_entry_of(const rsweep_t* s, const rsweep_active_t& a) {
    return static_cast<int32_t>(a.at - s->entries.data());
}

// A band steps its moving entries (crossing_step.h) where the sweep first reads them, rather than
// as they are added, where fewer than one in this many of the entries the sweep's bands made so
// far were read. A small board's bands leave most of their rows out in glides, which take their
// places' columns from the edges themselves, and most of their entries begin and end inside
// them: on ecc83-pp's front layer 849 of 5 041 moving entries are read, and the steps'
// divisions and checks, made for each as it was added, were a third of the sweep's own time.
// Where most are read (a pour's bands, swept row by row, or those of many tracks) they are
// stepped as they are added, their edges at hand: made later, a step waits for its division
// just before its read. (Counted over the bands so far, so that a band of a few entries, or of
// none, does not decide the next.)
constexpr size_t RSWEEP_STEP_WHEN_READ_SHARE = 3;

inline bool rsweep_steps_when_read(const rsweep_t& s) {
    return s.entries_read * RSWEEP_STEP_WHEN_READ_SHARE < s.entries_made;
}

// The first band row after band row k at which an entry of the band begins, or `rows` where
// none does (the entries are in the order of their first rows; starts[k + 1] counts those that
// begin on rows 0 .. k).
inline int32_t rsweep_next_entry_row(const rsweep_t* s, int32_t band_lo, int32_t k, int32_t rows) {
    const auto i = static_cast<size_t>(s->starts[static_cast<size_t>(k) + 1]);
    return i < s->order.size() ? s->entries[static_cast<size_t>(s->order[i])].first - band_lo
                               : rows;
}

// The union of the runs of row `s->active` (the row's crossings in order of their keys, their
// paths' windings in `s->winding` all 0, with the slot after the paths' as well), appended to
// `runs`. Painting the paths' runs one by one (span_row_paint_tagged) leaves their union, in any
// order: run ends inside the union change nothing, and where several paths' runs start (or end)
// at a union run's start (end), the latest path's tag stays. Only two runs one column apart (a
// union end at c, the next union start at c + 1) join or not by the order they come in. True
// when that does not occur, every crossing lies within columns 1 .. last, the paths that share a
// union end lie in one plane and every winding is back at 0 at the row's end, so that the union
// is what the fills give; false otherwise (`runs` then unchanged, and the row made the fills'
// way). The windings are left at 0 either way, the crossings as they were. The union runs kept
// in `s->closes` for this list are taken where they still apply, with the same answer and runs
// as walking the row whole gives.
[[nodiscard]] bool rsweep_union_pass(rsweep_t* s, int32_t last, std::vector<rtov_run_t>* runs);

// The crossings of the list (`s->active`) as the fills key them, into `s->crossings` for a row
// made the fills' way: by path (`row` the path), each path's in its fill's order, the order a
// sort of the row by path and key gives, from a count per path and each path's crossings sorted
// only where the list does not hold them in that order already.
void rsweep_fill_order(rsweep_t* s);

// The column the sweep gives the crossing of entry e with absolute row r, one of its entry's (its
// key's column as the move makes it): a fixed crossing's own, the stepped x's whole part where
// that is sure, otherwise the edge's own x converted as the fill of its path converts it.
int32_t rsweep_crossing_column(const rast_t* grid, const rsweep_entry_t& e, int32_t r);

// Whether the crossing the move put at place `j` of the list, from place `i` down past those at
// j .. i - 1 (its key below theirs), leaves each union run kept for the list (rsweep_t::closes)
// opening and closing at the same places, so that the pass may take them again: no kept close
// lies among the places passed, and the moved crossing rises or passes falling crossings alone.
bool rsweep_keeps_union_runs(const rsweep_t* s, const rsweep_active_t* list, size_t j, size_t i);

// The union runs' closes kept for the list (rsweep_t::closes) read along one move's passes:
// `first` the first of them, `at` the first that lies no earlier than the place the last pass
// asked came from, `end` past the last. A move's passes come in the order of the places they
// come from (each one's crossing the next found out of order), so the closes are met once a
// move each, not searched for on every pass.
struct rsweep_closes_cursor_t {
    const rsweep_active_t* const* first;
    const rsweep_active_t* const* at;
    const rsweep_active_t* const* end;
};

// A cursor at the first of the closes kept for the list.
inline rsweep_closes_cursor_t rsweep_closes_cursor(const rsweep_t* s) {
    const rsweep_active_t* const* const first = s->closes.data();
    return {first, first, first + s->union_runs};
}

// rsweep_keeps_union_runs for a pass from place `i` down to place `j`, asked with `cursor` where
// the pass before (of a lower `i`) left it.
bool rsweep_keeps_union_runs(rsweep_closes_cursor_t* cursor, const rsweep_active_t* list, size_t j,
                             size_t i);

// The runs of the merged rows from .. to-1 of `grid` (rows counted from 0, as rtov_band_runs_t
// holds them) that the fills of `fills` into their planes give, with the tags of their edges
// when `carry_tags`. With `leave_out_glides` (and tags), the rows between the first two and the
// last row of a glide are left out (no runs, listed in out->glides). 0, or ST_NO_MEMORY (out then
// holds the rows before the failure).
[[nodiscard]] int32_t rsweep_band(rsweep_t* sweep, const rast_t* grid, const rsweep_fill_t* fills,
                                  size_t count, int32_t from, int32_t to, int32_t carry_tags,
                                  rtov_band_runs_t* out);
