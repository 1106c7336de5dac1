#include "engine/raster/row_glide.h"

#include "engine/raster/glide_run_ends.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// A margin above every bound, in columns: far above the rounding error of an edge's x at a row,
// far below a column.
constexpr double GLIDE_EPS = 1e-6;

// How far apart two neighbouring crossings stay, in columns: never on one column.
constexpr double NEIGHBOUR_GAP = 1.0;

// Half a column: how far a real column may lie outside a whole column and still round onto it.
constexpr double COLUMN_HALF = 0.5;

// A place's mark in rglide_place_t::run, beside the union runs' ends (0 ..) and the other places
// (NOT_AN_END): the crossing of the place after it is its own, and it is no union run's end (the
// last of such places is, where their column is one).
constexpr int32_t NOT_AN_END = -1;
constexpr int32_t COINCIDES_NEXT = -2;

// Whether the crossings of entries e and f lie at one real column on every row both hold: the
// same direction and offset, and one fixed column or an edge of the same ends and rows (the same
// x bit for bit, which the sweep and the fills take to one column). Where two paths' crossings
// share a union run's start or end column the union pass gives it the later path's tag, in any
// order of their keys; of one path it gives the first key's start or the last key's end, and
// the keys' order changes as entries go on, so their tags must be the same.
bool same_crossings(const rsweep_entry_t& e, const rsweep_entry_t& f) {
    if (e.falling != f.falling || e.offset != f.offset || e.fixed != f.fixed ||
        (e.path == f.path && e.tag != f.tag))
        return false;
    if (e.fixed)
        return e.column == f.column;
    const rast_edge_t& a = *e.edge;
    const rast_edge_t& b = *f.edge;
    return a.x0 == b.x0 && a.x1 == b.x1 && a.lower == b.lower && a.upper == b.upper;
}

// How far apart, in columns, two paths' boxes lie where no bound between crossings of the two can
// fail: the largest margin a bound asks (the join gap) and a column more on either side, where
// half a column would do for the rounding of a fixed crossing onto its column. A place's real
// column lies inside its path's box on every row of its entry (an edge's x on a row is taken
// between its two vertices), and so does the column it kept on the row before (`before`), on its
// path's entry before.
constexpr double PATHS_APART = RSWEEP_JOIN_GAP + 2.0;

// Whether places a and b, b next to a along the row, stand apart (PATHS_APART), from their paths'
// boxes. A path whose box is not near may have its fixed crossings' columns saturated: it stands
// apart from none, nor does any where the boxes are not to be asked (rsweep_t::glide_boxes_apart).
// (Out of line: asked once a pair and chain, of the pairs whose bounds a chain checks.)
[[gnu::noinline]] bool paths_apart(const rsweep_t* s, double sx, int32_t a, int32_t b) {
    const std::vector<rsweep_entry_t>& entries = s->entries;
    const std::vector<int32_t>& entry_of = s->glide_entries;
    const rsweep_entry_t& ea = entries[static_cast<size_t>(entry_of[static_cast<size_t>(a)])];
    const rsweep_entry_t& eb = entries[static_cast<size_t>(entry_of[static_cast<size_t>(b)])];
    if (!s->glide_boxes_apart || !ea.near || !eb.near)
        return false;
    const box_t& left = s->paths[static_cast<size_t>(ea.path)].record->box;
    const box_t& right = s->paths[static_cast<size_t>(eb.path)].record->box;
    return (right.xmin - left.xmax) * sx >= PATHS_APART;
}

// The number of a chained glide as its places' marks hold it (rsweep_t::glide_apart): twice the
// chain's, the low bit kept for the apartness.
constexpr uint16_t CHAIN_MARK = 2;

// A reach interpolated between a bound's two ends is checked on its own row, and moved down a
// row at a time while it fails there (the interpolation's rounding), at most this many rows.
constexpr int32_t INTERPOLATION_ROWS = 2;

// The place's real column at absolute row k of its entry. The sweep's column is a crossing's
// real column rounded half away from zero, which keeps order and whole-column distances (a
// column difference of at least m whole columns for a real difference of at least m). Each is
// linear in the row along its edge: taken from the edge's x at its lower row and its change per
// row, its error against the edge's own x on each row (rast_edge_x) far below GLIDE_EPS.
[[gnu::always_inline]] inline double column_of(const rglide_place_t& p, int32_t k) {
    return p.at_origin + p.step * static_cast<double>(k - p.origin);
}

// The same on row k, which may be the row before its entry began (on the entry before).
[[gnu::always_inline]] inline double column_before(const rglide_place_t& p, int32_t k) {
    return k < p.start ? p.before : column_of(p, k);
}

// The last row of place i's entry, by which its end is listed (glide_ends.h).
struct last_row_of_t {
    const rsweep_t* s;
    int32_t operator()(int32_t i) const { return s->glide_places[static_cast<size_t>(i)].last; }
};

// The place listed as ending on the last row of its entry.
[[gnu::always_inline]] inline void list_end(rsweep_t* s, int32_t place) {
    rglide_ends_list(&s->glide_ends, place, s->glide_places[static_cast<size_t>(place)].last);
}

// What a place's column takes from the grid: its cells per world unit along x and its first
// column as a real. Read once for all of a look's places and for all a chain changes: through
// the grid's pointer the compiler reads and converts them again after every place's stores,
// which may alias it. (Passed by value, in registers, which no store aliases.)
struct place_scale_t {
    double sx;
    double gx0;
};

place_scale_t place_scale_of(const rast_t* grid) {
    return {grid->sx, static_cast<double>(grid->gx0)};
}

// The place's column from entry e onwards.
[[gnu::always_inline]] inline void place_on(const place_scale_t& g, const rsweep_entry_t& e,
                                            rglide_place_t* p) {
    p->last = e.last;
    if (e.fixed) {
        p->at_origin = e.column;
        p->step = 0;
        p->origin = 0;
        return;
    }
    // A rising or falling edge over rows lower .. upper, upper > lower (rast_edge_setup).
    const rast_edge_t& edge = *e.edge;
    p->step = (edge.x1 - edge.x0) * g.sx / (edge.upper - edge.lower);
    p->at_origin = edge.x0 * g.sx - g.gx0 + 1;
    p->origin = edge.lower - e.offset;
}

// The same for the entry at `entry` in the band's entries.
[[gnu::always_inline]] inline void place_on(const rsweep_t* s, const place_scale_t& g,
                                            int32_t entry, rglide_place_t* p) {
    place_on(g, s->entries[static_cast<size_t>(entry)], p);
}

// How far apart, in columns, the spans of a union run's two ends (rglide_place_t::least and
// most) lie where none of their bounds can fail: the column the neighbours' and the run's own
// bounds ask, and a column more, far above the rounding of the sums those bounds are tested on.
constexpr double SPANS_APART = NEIGHBOUR_GAP + 1.0;

// No span made for a place's entry (rglide_place_t::span_start: a row no glide reaches).
constexpr int32_t NO_SPAN = INT32_MIN;

// The place's span over the rows of its entry from its first in the glide, `start`, to its
// last, and its column on the row before: made once an entry, where first asked. A place's real
// column is monotone in the row over an entry (the step's product with the rows, rounded, then a
// sum, rounded: each rounding keeps the order), so every column of its entry lies between its
// two ends'.
[[gnu::always_inline]] inline const rglide_place_t& spanned(rglide_place_t* p) {
    if (p->span_start != p->start) {
        const double first = column_of(*p, p->start);
        const double last = column_of(*p, p->last);
        p->least = std::min(std::min(first, last), p->before);
        p->most = std::max(std::max(first, last), p->before);
        p->span_start = p->start;
    }
    return *p;
}

// One of a glide's bounds between two places: a's column at row k - lag_a less b's at row
// k - lag_b at least m.
struct bound_t {
    int32_t lag_a, lag_b;
    double m;
};

// The glide's bounds, each a - b >= m for two places' real columns, at one row or with one of
// them on the row before (the tracer's step). A bound is linear in the row while both its places
// keep their entries, so it is checked once over those rows, when the later of its entries
// begins: `brk` keeps the last row up to which every bound checked holds.
struct glide_bounds_t {
    const rsweep_t* sweep;
    rglide_place_t* places;
    // Where crossings entered the glide, the place before each along the row and the one after
    // it (`linked`); the places of the active list are in its order otherwise.
    const int32_t* before;
    const int32_t* after;
    bool linked;
    uint16_t* apart; // per place, whether it stands apart from the next one, in a chain
    uint16_t mark;   // the chain's mark (CHAIN_MARK)
    bool spans;      // whether a union run's two ends may be passed on their spans (sides_apart)
    double sx;       // the grid's cells per world unit along x
    const int32_t* runs;
    int32_t run_ends;
    int32_t count;
    double last_column;
    int32_t brk;

    // f linear in the row over rows from .. to, checked at both ends (to no further than the
    // row the glide already breaks at, past which nothing needs it).
    template <class F> [[gnu::always_inline]] void keep(F f, int32_t from, int32_t to, double m) {
        to = std::min(to, brk);
        if (to < from)
            return;
        const double lo = f(from) - m - GLIDE_EPS;
        if (lo < 0) {
            brk = from - 1;
            return;
        }
        const double hi = f(to) - m - GLIDE_EPS;
        // Most bounds hold at both ends, which needs no interpolation.
        if (hi >= 0)
            return;
        int32_t t = from + static_cast<int32_t>(std::floor(lo / (lo - hi) * (to - from)));
        for (int32_t i = 0; t >= from && f(t) - m - GLIDE_EPS < 0; ++i, --t)
            if (i == INTERPOLATION_ROWS) {
                t = from - 1;
                break;
            }
        brk = std::min(brk, t);
    }
    // The bounds of places a and b (`list`), each a's column at row k - lag_a
    // less b's at row k - lag_b, from row s over the rows both keep their entries (a bound with
    // a lag from row s + 1, and with STEP_IN on row s itself too, its lagged place still on
    // the entry before: the step into s, whose first row the sweep did not make). The columns
    // at the two ends are taken once for all of them; only a bound that fails at either is
    // looked at row by row. With FIRST_HELD the list's first bound, lag-free (NEIGHBOURS), is
    // known to hold on row s by the very test made here (glide_bounds_t::all).
    template <bool STEP_IN, bool FIRST_HELD = false, size_t N>
    [[gnu::always_inline]] void pairs(int32_t a, int32_t b, const bound_t (&list)[N], int32_t s) {
        const rglide_place_t& pa = places[a];
        const rglide_place_t& pb = places[b];
        const int32_t to = std::min({pa.last, pb.last, brk});
        // (Without STEP_IN, from the glide's first row: every place's entry holds on it, and
        // all() asks a pair only while brk >= s.)
        if (STEP_IN && to < s)
            return;
        // (On the glide's first row every place is on the entry it began with.)
        const double a0 = STEP_IN ? column_of(pa, s) : pa.at_first;
        const double b0 = STEP_IN ? column_of(pb, s) : pb.at_first;
        const double a1 = column_of(pa, to), b1 = column_of(pb, to);
        // Each list's bounds (four at most) compiled one after another, their lags known.
#pragma GCC unroll 4
        for (size_t q = 0; q < N; ++q) {
            const bound_t& bound = list[q];
            const bool lo_held = FIRST_HELD && q == 0;
            const double m = bound.m + GLIDE_EPS;
            double lo = a0 - b0, hi = a1 - b1;
            if (bound.lag_a) {
                if (STEP_IN && column_before(pa, s - 1) - b0 < m)
                    brk = std::min(brk, s - 1);
                lo -= pb.step;
                hi -= pa.step;
            } else if (bound.lag_b) {
                if (STEP_IN && a0 - column_before(pb, s - 1) < m)
                    brk = std::min(brk, s - 1);
                lo += pa.step;
                hi += pb.step;
            }
            const int32_t from = bound.lag_a || bound.lag_b ? s + 1 : s;
            if (to < from || ((lo_held || lo >= m) && hi >= m))
                continue;
            keep(
                [&](int32_t k) {
                    return column_of(pa, k - bound.lag_a) - column_of(pb, k - bound.lag_b);
                },
                from, to, bound.m);
        }
    }
    // Inside the grid's columns 1 .. last once rounded, so that no crossing is made the fills'
    // way: a real column above 0.5 rounds to 1 or more, one below last + 0.5 to last or less,
    // either way up from zero. (Inlined: a call of its own, asked of the row's first and last
    // places on every change there, cost more than its test.)
    [[gnu::always_inline]] void inside(int32_t i, int32_t s) {
        const rglide_place_t& p = places[i];
        if (i == 0)
            keep([&](int32_t k) { return column_of(p, k); }, s, p.last, COLUMN_HALF);
        if (i == count - 1)
            keep([&](int32_t k) { return last_column - column_of(p, k); }, s, p.last, -COLUMN_HALF);
    }
    // The run of ends a .. b overlaps its own run of the row before (each starts before the
    // other ends).
    static constexpr bound_t OVERLAP[] = {{1, 0, 1.0}, {0, 1, 1.0}};
    template <bool STEP_IN> void run(int32_t a, int32_t b, int32_t s) {
        pairs<STEP_IN>(b, a, OVERLAP, s);
    }
    // The next union run, from c, stays the join gap away from the run ending at b, and in the
    // step from row to row begins at or beyond its end.
    static constexpr bound_t APART[] = {{0, 0, RSWEEP_JOIN_GAP}, {1, 0, 0.0}, {0, 1, 0.0}};
    template <bool STEP_IN> void gap(int32_t b, int32_t c, int32_t s) {
        pairs<STEP_IN>(c, b, APART, s);
    }
    // Neighbours a column apart or more: the order, and so every path's runs and their union,
    // stays that of the glide's first row, with no two crossings at one column.
    static constexpr bound_t NEIGHBOURS[] = {{0, 0, NEIGHBOUR_GAP}};
    template <bool STEP_IN> [[gnu::always_inline]] void next_to(int32_t a, int32_t b, int32_t s) {
        pairs<STEP_IN>(b, a, NEIGHBOURS, s);
    }
    // The same for neighbours a and b that are also a union run's two ends, or one run's end
    // and the next one's start (no crossing lies between two union runs): that run's or gap's
    // bounds too, from the same four columns.
    static constexpr bound_t NEIGHBOURS_OVERLAP[] = {NEIGHBOURS[0], OVERLAP[0], OVERLAP[1]};
    static constexpr bound_t NEIGHBOURS_APART[] = {NEIGHBOURS[0], APART[0], APART[1], APART[2]};
    // Places a, marked COINCIDES_NEXT, and b from row s: while their crossings are the same their
    // union runs are as on the glide's first row and they need no bound; once they differ the
    // glide ends before row s (their shared column took the later path's tag, apart it may take
    // the other's).
    void coincide(int32_t a, int32_t b, int32_t s) {
        const std::vector<rsweep_entry_t>& entries = sweep->entries;
        const std::vector<int32_t>& entry_of = sweep->glide_entries;
        if (!same_crossings(entries[static_cast<size_t>(entry_of[static_cast<size_t>(a)])],
                            entries[static_cast<size_t>(entry_of[static_cast<size_t>(b)])]))
            brk = std::min(brk, s - 1);
    }
    // Whether places a and b are both still (no change per row, as a fixed crossing's or an
    // upright edge's): each then lies at its first row's real column on every row, bit for bit
    // (its column there plus a zero step's product, a zero of either sign; no place's column is
    // -0), so every bound of the two takes on every row the value it has on the first (a lag
    // subtracts or adds a zero step). Both steps' bits bar the sign zero.
    [[gnu::always_inline]] bool both_still(int32_t a, int32_t b) const {
        uint64_t step_a, step_b;
        std::memcpy(&step_a, &places[a].step, sizeof step_a);
        std::memcpy(&step_b, &places[b].step, sizeof step_b);
        return ((step_a | step_b) << 1) == 0;
    }
    // Whether place a and b, the next one along the row, lie on paths whose boxes stand apart: told
    // once a chain, as the first of their bounds is to be checked.
    [[gnu::always_inline]] bool stands_apart(int32_t a, int32_t b) {
        uint16_t& told = apart[a];
        if ((told | 1) != (mark | 1)) {
            const bool far = paths_apart(sweep, sx, a, b);
            told = static_cast<uint16_t>(mark | (far ? 1 : 0));
        }
        return (told & 1) != 0;
    }
    // Whether a union run's ends a and b, neighbours (a pad's own two sides, most often, which
    // on a round pad change every few rows), need none of their bounds in a chain: the end's
    // least column stands SPANS_APART beyond the start's most, so the two are a column apart on
    // every row both hold their entries and each overlaps the other's column of the row before.
    [[gnu::always_inline]] bool sides_apart(int32_t a, int32_t b) {
        return spans && spanned(&places[b]).least - spanned(&places[a]).most >= SPANS_APART;
    }
    // With FIRST_HELD, two still neighbours (both_still) whose bounds are all a column apart
    // (NEIGHBOURS, NEIGHBOURS_OVERLAP) hold them on every row: pairs would find nothing.
    // In a chain, the end of a union run and the next one's start on paths whose boxes lie apart
    // need none (PATHS_APART): a pad's side beside another pad's, which on round pads change
    // every few rows. (Only such a gap's ends are asked: two places inside a run or at a run's
    // two ends hardly ever lie on paths apart, and a pair's first asking costs a look at both
    // paths.)
    template <bool STEP_IN, bool FIRST_HELD = false>
    [[gnu::always_inline]] void beside(int32_t a, int32_t b, int32_t s) {
        const int32_t j = places[a].run;
        if (j == NOT_AN_END || (j >= 0 && places[b].run != j + 1)) {
            if (!(FIRST_HELD && both_still(a, b)))
                pairs<STEP_IN, FIRST_HELD>(b, a, NEIGHBOURS, s);
        } else if (j < 0) {
            coincide(a, b, s);
        } else if (j % 2 == 0) {
            if (STEP_IN ? !sides_apart(a, b) : !(FIRST_HELD && both_still(a, b)))
                pairs<STEP_IN, FIRST_HELD>(b, a, NEIGHBOURS_OVERLAP, s);
        } else if (!(STEP_IN && stands_apart(a, b))) {
            pairs<STEP_IN, FIRST_HELD>(b, a, NEIGHBOURS_APART, s);
        }
    }
    // The bounds of every two neighbours from the glide's first row s, FIRST_HELD where each
    // pair's columns on row s passed the neighbours' first test (`lo` in pairs) when its places
    // were set up, so that it is not made again.
    template <bool FIRST_HELD> void neighbours_from(int32_t s) {
        // (Once row s itself breaks a bound, no other one can take the glide shorter.)
        for (int32_t i = 0; i + 1 < count && brk >= s; ++i)
            beside<false, FIRST_HELD>(i, i + 1, s);
    }
    // Every bound, from the glide's first row s (swept, so no step into it); `first_row_held`
    // as for neighbours_from.
    void all(int32_t s, bool first_row_held) {
        if (count > 0) {
            inside(0, s);
            inside(count - 1, s);
        }
        // The bounds of a run or gap whose two ends are neighbours are checked with theirs
        // (beside).
        if (first_row_held)
            neighbours_from<true>(s);
        else
            neighbours_from<false>(s);
        for (int32_t j = 0; j + 1 < run_ends && brk >= s; j += 2) {
            if (runs[j + 1] != runs[j] + 1)
                run<false>(runs[j], runs[j + 1], s);
            if (j + 2 < run_ends && runs[j + 2] != runs[j + 1] + 1)
                gap<false>(runs[j + 1], runs[j + 2], s);
        }
    }
    // The bounds of place i, whose entry begins on row s (or which enters on it); a bound of two
    // such places checked from the first of them along the row. A run's or gap's bounds with a
    // neighbour along the row are checked with the neighbours' own (beside), from one set of
    // columns; only those with a union run end further along the row on their own.
    void changed(int32_t i, int32_t s) {
        // (Only the row's first and last places have a bound against the grid's sides.)
        if (i == 0 || i == count - 1)
            inside(i, s);
        const int32_t b = linked ? before[i] : i - 1;
        const int32_t a = linked ? after[i] : (i + 1 < count ? i + 1 : -1);
        if (b >= 0 && places[b].start != s)
            beside<true>(b, i, s);
        if (a >= 0)
            beside<true>(i, a, s);
        const int32_t j = places[i].run;
        if (j < 0)
            return;
        if (j % 2 == 0) { // a run's start
            if (runs[j + 1] != a)
                run<true>(i, runs[j + 1], s);
            if (j > 0 && runs[j - 1] != b && places[runs[j - 1]].start != s)
                gap<true>(runs[j - 1], i, s);
        } else { // a run's end
            if (runs[j - 1] != b && places[runs[j - 1]].start != s)
                run<true>(runs[j - 1], i, s);
            if (j + 1 < run_ends && runs[j + 1] != a)
                gap<true>(i, runs[j + 1], s);
        }
    }
};

glide_bounds_t bounds_of(rsweep_t* s, const rast_t* grid) {
    return {s,
            s->glide_places.data(),
            s->glide_before.data(),
            s->glide_after.data(),
            false,
            s->glide_apart.data(),
            static_cast<uint16_t>(s->glide_chain * CHAIN_MARK),
            s->glide_boxes_apart,
            grid->sx,
            s->glide_runs.data(),
            static_cast<int32_t>(s->glide_runs.size()),
            static_cast<int32_t>(s->glide_places.size()),
            static_cast<double>(rast_cols(grid)),
            s->glide_break};
}

// The place in `ending` (from `matched` on) whose entry the entry `next`, which begins on row b,
// goes on from: the entry of its edge's neighbour in its path's walk on the rows before it (the
// edge before a falling edge, which the walk takes up the rows, the one after a rising edge), of
// the same path, direction and tag; ending.size() where there is none.
size_t partner_of(const rsweep_t* s, const rsweep_entry_t& next, size_t matched) {
    const std::vector<int32_t>& ending = s->glide_ending;
    if (next.offset != 0 || next.edge->flat)
        return ending.size();
    const std::vector<rast_edge_t>& edges =
        s->paths[static_cast<size_t>(next.path)].record->crossing_edges;
    // A falling crossing's edge goes up the rows as the walk goes (rast_edge_setup).
    const ptrdiff_t at = next.edge - edges.data() + (next.falling ? -1 : 1);
    if (at < 0 || static_cast<size_t>(at) >= edges.size())
        return ending.size();
    const rast_edge_t* below = edges.data() + at;
    size_t m = matched;
    for (; m < ending.size(); ++m) {
        const rsweep_entry_t& e =
            s->entries[static_cast<size_t>(s->glide_entries[static_cast<size_t>(ending[m])])];
        if (e.edge == below && e.path == next.path && e.falling == next.falling &&
            e.edge->tag == next.edge->tag)
            break;
    }
    return m;
}

// At most this many crossings entering a glide on one row: more of them (many short edges
// beginning) hardly ever leave the union runs as they were.
constexpr size_t ENTERING_MAX = 8;

// A crossing that enters a glide on its row b: its entry, real column, union run and direction.
struct entering_t {
    int32_t entry;
    int32_t run; // the union run it lies in (the count of run ends before it)
    int32_t path;
    int32_t rise; // +1 rising, -1 falling
    double column;
    rglide_place_t place;
};

// Whether the crossings entering on row b leave every union run as it was, with the same
// crossings at its ends: each lies inside a union run (after its start, before its end, by the
// columns of row b, the order the bounds then keep), and of each path its entering crossings
// inside one run, taken along the row, rise before they fall back, so that they only add to
// that path's winding inside the run, where some path covers every column already.
[[gnu::noinline]] bool enter_inside_runs(const rsweep_t* s, int32_t b, entering_t* in,
                                         size_t count) {
    const rglide_place_t* places = s->glide_places.data();
    const std::vector<int32_t>& runs = s->glide_runs;
    for (size_t k = 0; k < count; ++k) {
        entering_t& e = in[k];
        // The run ends before it: the places of the runs' ends lie in the row's order.
        const auto j = std::partition_point(runs.begin(), runs.end(), [&](int32_t i) {
            return column_of(places[i], b) < e.column;
        });
        e.run = static_cast<int32_t>(j - runs.begin());
        if (e.run % 2 == 0)
            return false;
    }
    // By run, path and column (an insertion sort: a few crossings).
    const auto less = [](const entering_t& p, const entering_t& q) {
        if (p.run != q.run)
            return p.run < q.run;
        return p.path != q.path ? p.path < q.path : p.column < q.column;
    };
    for (size_t k = 1; k < count; ++k)
        for (size_t j = k; j > 0 && less(in[j], in[j - 1]); --j)
            std::swap(in[j], in[j - 1]);
    int32_t winding = 0;
    for (size_t k = 0; k < count; ++k) {
        const bool first = k == 0 || in[k].run != in[k - 1].run || in[k].path != in[k - 1].path;
        if (first && winding != 0)
            return false;
        winding = (first ? 0 : winding) + in[k].rise;
        if (winding < 0)
            return false;
    }
    return winding == 0;
}

// The place after which a crossing at real column x of row b lies along the row: the last of
// the active list's places to its left (they keep their order), then past the places added
// after that one to its left. (Inside a union run, so never before the first place where the
// bounds hold on row b.)
int32_t left_of(const rsweep_t* s, int32_t b, double x) {
    const auto n = static_cast<int32_t>(s->active.size());
    const rglide_place_t* places = s->glide_places.data();
    const rglide_place_t* right = std::partition_point(
        places, places + n, [&](const rglide_place_t& p) { return column_of(p, b) < x; });
    auto left = std::max<int32_t>(0, static_cast<int32_t>(right - places) - 1);
    for (int32_t next = s->glide_after[static_cast<size_t>(left)];
         next >= n && column_of(places[next], b) < x;
         next = s->glide_after[static_cast<size_t>(left)])
        left = next;
    return left;
}

// The entering crossing e made a place of its own on row b, linked into the row's order, listed
// by its entry's last row and logged as added.
[[gnu::noinline]] void add_place(rsweep_t* s, int32_t b, const entering_t& e) {
    const auto i = static_cast<int32_t>(s->glide_places.size());
    const auto n = static_cast<int32_t>(s->active.size());
    std::vector<int32_t>& before = s->glide_before;
    std::vector<int32_t>& after = s->glide_after;
    if (s->glide_added.empty()) { // the links made on the first crossing that enters
        before.resize(static_cast<size_t>(n));
        after.resize(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k) {
            before[static_cast<size_t>(k)] = k - 1;
            after[static_cast<size_t>(k)] = k + 1 < n ? k + 1 : -1;
        }
    }
    const int32_t left = left_of(s, b, e.column);
    const int32_t right = after[static_cast<size_t>(left)];
    s->glide_places.push_back(e.place);
    s->glide_entries.push_back(e.entry);
    // (Untold, marked with no chain's number: its neighbours on either side are no longer next
    // to each other, and how the one before it stands to it is told when it is asked.)
    if (s->glide_apart.size() <= static_cast<size_t>(i))
        s->glide_apart.resize(static_cast<size_t>(i) + 1);
    s->glide_apart[static_cast<size_t>(i)] = 0;
    s->glide_apart[static_cast<size_t>(left)] = 0;
    before.push_back(left);
    after.push_back(right);
    after[static_cast<size_t>(left)] = i;
    if (right >= 0)
        before[static_cast<size_t>(right)] = i;
    rglide_ends_room(&s->glide_ends, i);
    list_end(s, i);
    s->glide_added.push_back({b, i, e.entry});
    s->glide_ending.push_back(i);
}

// A change of place i's entry on row b, from `entry`, appended to the log. Its fields are stored
// one by one into the log's room: a record made whole and copied in was built of two narrow
// stores on the stack that the copy read back as one wide load, which waits for both to be
// written out (no store's value forwards to a wider load).
[[gnu::always_inline]] inline void log_change(std::vector<rglide_change_t>* log, int32_t b,
                                              int32_t i, int32_t entry) {
    rglide_change_t& change = log->emplace_back();
    change.row = b;
    change.place = i;
    change.entry = entry;
}

// Place i's crossing taken on from row b by entry f, which goes on from its entry (logged).
[[gnu::always_inline]] inline void go_on_in(rsweep_t* s, place_scale_t g, int32_t b, int32_t i,
                                            int32_t f) {
    int32_t& entry = s->glide_entries[static_cast<size_t>(i)];
    log_change(&s->glide_log, b, i, entry);
    entry = f;
    rglide_place_t& p = s->glide_places[static_cast<size_t>(i)];
    p.before = column_of(p, b - 1);
    p.start = b;
    place_on(s, g, f, &p);
    list_end(s, i);
}

// Whether place i's crossing, whose entry e ends on row b - 1, may go on in entry f, of another
// tag, which the sweep takes it on in: inside a union run no run end shows its tag; at a run's end
// the change is kept for the tracer (rsweep_t::glide_tags). Not where a crossing shares its
// column with another one (the union pass then takes the tag of one of them by their paths),
// nor to no tag (untagged points are never replaced).
bool take_tag_change(rsweep_t* s, int32_t i, int32_t b, int32_t e, int32_t f) {
    if (s->entries[static_cast<size_t>(f)].tag == 0)
        return false;
    const rglide_place_t* places = s->glide_places.data();
    const int32_t run = places[i].run;
    const auto listed = static_cast<int32_t>(s->active.size());
    if (run == COINCIDES_NEXT || (i > 0 && i < listed && places[i - 1].run == COINCIDES_NEXT))
        return false;
    if (run == NOT_AN_END)
        return true;
    // (A place holds the last of the run ends at its column.)
    if (run > 0 && s->glide_runs[static_cast<size_t>(run - 1)] == i)
        return false;
    s->glide_tags.push_back({b, run, e, f});
    return true;
}

// Whether the places taken on in their successors on row b, the last `count` changes logged,
// may go on where their tags change (take_tag_change). (Out of line, after the walk that takes
// them on: a call inside it would have every list it reads loaded again after each place.)
[[gnu::noinline]] bool take_tag_changes(rsweep_t* s, int32_t b, size_t count) {
    const std::vector<rglide_change_t>& log = s->glide_log;
    for (size_t l = log.size() - count; l < log.size(); ++l) {
        const int32_t i = log[l].place;
        const int32_t e = log[l].entry;
        const int32_t f = s->glide_entries[static_cast<size_t>(i)];
        if (s->entries[static_cast<size_t>(f)].tag != s->entries[static_cast<size_t>(e)].tag &&
            !take_tag_change(s, i, b, e, f))
            return false;
    }
    return true;
}

// Whether place i's entry goes on in the entry the sweep itself takes its crossing on in
// (rsweep_entry_t::successor), beginning on row b: that entry, or -1; `retagged` set where it has
// another tag.
[[gnu::always_inline]] inline int32_t successor_of(const rsweep_t* s, int32_t i, int32_t b,
                                                   bool* retagged) {
    const rsweep_entry_t& e =
        s->entries[static_cast<size_t>(s->glide_entries[static_cast<size_t>(i)])];
    if (e.successor < 0)
        return -1;
    const rsweep_entry_t& next = s->entries[static_cast<size_t>(e.successor)];
    if (next.first != b)
        return -1;
    *retagged |= next.tag != e.tag;
    return e.successor;
}

// The places whose entries end on row b - 1 taken out of their lists into `ending`, each taken
// on in its successor (successor_of) as it is read, those moved to the front of `ending` in the
// order they were read; returns how many, `retagged` set where some successor has another tag.
// (One walk of the slot's list: a second one over `ending` read each place, its entry and its
// successor's again.)
size_t take_ending(rsweep_t* s, place_scale_t g, int32_t b, bool* retagged) {
    std::vector<int32_t>& ending = s->glide_ending;
    ending.clear();
    size_t matched = 0;
    rglide_ends_take_each(&s->glide_ends, b - 1, last_row_of_t{s}, [&](int32_t i) {
        const size_t m = ending.size();
        ending.push_back(i);
        const int32_t f = successor_of(s, i, b, retagged);
        if (f < 0)
            return;
        std::swap(ending[m], ending[matched++]);
        go_on_in(s, g, b, i, f);
    });
    return matched;
}

// What a piece from absolute row b reads of the band's rows, which a glide never changes: the
// entries that begin on row b (`order[from .. to)`) and the last row before the next one at
// which an entry begins, or the band's last row. Read as the piece starts, before its walk's
// stores: read after the walk and the bounds, their loads (the next entry's one after the
// other, seldom in the caches) held up the piece's end on a board of short pieces.
struct piece_rows_t {
    int32_t from, to;
    int32_t until;
};

[[gnu::always_inline]] inline piece_rows_t piece_rows_of(const rsweep_t* s, int32_t band_lo,
                                                         int32_t rows, int32_t b) {
    const auto k = static_cast<size_t>(b - band_lo);
    const int32_t band_last = band_lo + rows - 1;
    return {
        s->starts[k], s->starts[k + 1],
        std::min(band_last, band_lo + rsweep_next_entry_row(s, band_lo, b - band_lo, rows) - 1)};
}

// The crossings of the entries that begin on absolute row b (the piece's `from .. to`): each
// taken as the crossing that goes on from the one whose entry ended on row b - 1 (partner_of),
// in one of the glide's places (`glide_entries` and `glide_places`, each change logged with its
// row in rsweep_t::glide_log), or, where it goes on from none, entering inside a union run
// (enter_inside_runs) in a place of its own; the places that changed or were added in
// `glide_ending`, listed by their new entries' last rows. False where an entry ending on b - 1 has
// no partner or the entering crossings change the union runs (the places then as far as they were
// changed, none added).
bool chain_on(rsweep_t* s, place_scale_t g, int32_t b, const piece_rows_t& piece) {
    std::vector<int32_t>& ending = s->glide_ending;
    // ending[0 .. matched) have their next entries: first those the sweep goes on in, then
    // those found in the walk.
    bool retagged = false;
    const size_t successors = take_ending(s, g, b, &retagged);
    if (retagged && !take_tag_changes(s, b, successors))
        return false;
    const int32_t from = piece.from, to = piece.to;
    if (static_cast<size_t>(to - from) < ending.size())
        return false;
    entering_t entering[ENTERING_MAX];
    size_t entered = 0;
    // (Most rows: every entry that begins goes on from one that ended.)
    if (successors == ending.size() && static_cast<size_t>(to - from) == successors)
        return true;
    size_t matched = successors;
    size_t chained = 0;
    for (int32_t j = from; j < to; ++j) {
        const int32_t f = s->order[static_cast<size_t>(j)];
        const rsweep_entry_t& next = s->entries[static_cast<size_t>(f)];
        // (Each entry the sweep goes on in is the successor of one entry only.)
        if (next.chained) {
            ++chained;
            continue;
        }
        const size_t m = partner_of(s, next, matched);
        if (m == ending.size()) {
            // A crossing of its own: of a path whose rows are swept, on an edge that moves by
            // its change per row, or fixed.
            if (entered == ENTERING_MAX || next.exact || (!next.fixed && next.edge->flat))
                return false;
            entering_t& e = entering[entered++];
            e.entry = f;
            e.path = next.path;
            e.rise = next.falling ? -1 : 1;
            place_on(s, g, f, &e.place);
            e.place.start = b;
            e.place.run = NOT_AN_END;
            e.column = column_of(e.place, b);
            e.place.at_first = e.column;
            e.place.before = e.column;
            continue;
        }
        std::swap(ending[m], ending[matched]);
        go_on_in(s, g, b, ending[matched++], f);
    }
    if (matched != ending.size() || chained != successors)
        return false;
    if (entered == 0)
        return true;
    if (!enter_inside_runs(s, b, entering, entered))
        return false;
    for (size_t e = 0; e < entered; ++e)
        add_place(s, b, entering[e]);
    return true;
}

// The places added to a glide on rows before its last put into the active list where they lie
// along the row, each with the entry it holds on the row before the glide's last (its key, and
// so its column, made by the move onto that row, as for every crossing; a fixed one's set here),
// the places of the list's own crossings in their order between them.
void enter_added(rsweep_t* s) {
    const auto n = static_cast<int32_t>(s->active.size());
    std::vector<rsweep_active_t>& list = s->next;
    list.clear();
    for (int32_t i = 0; i >= 0; i = s->glide_after[static_cast<size_t>(i)]) {
        if (i < n) {
            list.push_back(s->active[static_cast<size_t>(i)]);
            continue;
        }
        if (s->glide_added[static_cast<size_t>(i - n)].row >= s->glide_reach)
            continue;
        const int32_t entry = s->glide_entries[static_cast<size_t>(i)];
        const rsweep_entry_t& e = s->entries[static_cast<size_t>(entry)];
        rsweep_active_t a = rsweep_active_of(e);
        if (e.fixed)
            a.key = rsweep_fixed_key(e);
        list.push_back(a);
    }
    s->active.swap(list);
}

// How the bound of neighbours a and b (b after a along the row) stands on the glide's first
// row as glide_bounds_t::all finds it: HELD where the pair's first test (`lo` in
// glide_bounds_t::pairs) passes; FAILS where it fails and so does keep's test at the pair's
// first row, the glide's (every entry holds over the glide's rows r0 .. r1, so neither pair's
// entry ends before it), which takes the glide to r0 - 1 whatever the other bounds give; KEPT
// where only keep's test passes.
enum class first_row_t { HELD, KEPT, FAILS };

[[gnu::always_inline]] inline first_row_t neighbours_on_first_row(const rglide_place_t& a,
                                                                  const rglide_place_t& b) {
    const double d = b.at_first - a.at_first;
    if (d >= NEIGHBOUR_GAP + GLIDE_EPS)
        return first_row_t::HELD;
    return d - NEIGHBOUR_GAP - GLIDE_EPS < 0 ? first_row_t::FAILS : first_row_t::KEPT;
}

// Whether each place from i on at the column of the one before it holds the same crossing
// (same_crossings), i being one.
[[gnu::noinline]] bool shared_columns_coincide(const rsweep_t* s, size_t i) {
    const std::vector<rsweep_active_t>& active = s->active;
    for (; i < active.size(); ++i)
        if (active[i].column() == active[i - 1].column() &&
            !same_crossings(*active[i].at, *active[i - 1].at))
            return false;
    return true;
}

// How a look's places were set up: refused (neighbours under a column apart on its first row,
// a run end not found or without a tag), or set up with every neighbours' first test held on
// that row (FIRST_ROW_HELD) or some only by keep's own test.
enum class place_set_up_t { REFUSED, FIRST_ROW_HELD, FIRST_ROW_KEPT };

// The glide's places of the sorted active crossings on its first row r0, their entries and the
// places of the row's union run ends (`ends`, `count` of them), read in one pass along the row;
// SHARED where some crossings share a column, the first of them at `shared`.
template <bool SHARED>
place_set_up_t set_up_places(rsweep_t* s, const rast_t* grid, int32_t r0, const rtov_run_t* ends,
                             size_t count, size_t shared) {
    const size_t n = s->active.size();
    std::vector<int32_t>& entry_of = s->glide_entries;
    entry_of.resize(n);
    s->glide_places.resize(n);
    s->glide_runs.resize(count);
    glide_run_ends_t<SHARED> runs{ends, count, s->glide_runs.data(), s->active.data(), n, shared};
    const place_scale_t scale = place_scale_of(grid);
    bool first_row_held = true;
    for (size_t i = 0; i < n; ++i) {
        const rsweep_active_t& a = s->active[i];
        entry_of[i] = rsweep_entry_of(s, a);
        rglide_place_t& p = s->glide_places[i];
        const rsweep_entry_t& e = *a.at; // (the record carries its entry's address)
        place_on(scale, e, &p);
        p.start = r0;
        // (A fixed place's column is its column on every row, bit for bit: its step's product a
        // zero, added to a column that is never -0.)
        p.at_first = e.fixed ? p.at_origin : column_of(p, r0);
        p.run = NOT_AN_END;
        const int32_t column = a.column();
        // Most looks that fail do so at a pair of neighbours on row r0 itself, a few dozen
        // places into the row: refused there, before the other places.
        if (i > 0) {
            const first_row_t first = neighbours_on_first_row(s->glide_places[i - 1], p);
            if (first == first_row_t::FAILS) {
                if (!SHARED || i < shared || column != s->active[i - 1].column())
                    return place_set_up_t::REFUSED;
                s->glide_places[i - 1].run = COINCIDES_NEXT;
            } else if (first == first_row_t::KEPT) {
                first_row_held = false;
            }
        }
        runs.take(i, column, &p.run);
    }
    // Untagged points are never replaced: each row would add its own.
    if (!runs.all_found() || runs.untagged)
        return place_set_up_t::REFUSED;
    return first_row_held ? place_set_up_t::FIRST_ROW_HELD : place_set_up_t::FIRST_ROW_KEPT;
}

} // namespace

[[gnu::aligned(RSWEEP_CODE_LINE)]] int32_t rglide_reach(rsweep_t* s, const rast_t* grid, int32_t r0,
                                                        int32_t r1, const rtov_run_t* ends,
                                                        size_t count) {
    const size_t n = s->active.size();
    s->glide_tags.clear();
    if (r1 - r0 < 2)
        return r0 - 1;
    // Two crossings at one column of row r0 (run ends shared where tracks meet pads) already
    // break the first bound below, found without reading an edge, but where they are the same
    // (the round ends of two tracks joined there): those stay together (marked below).
    const size_t shared = glide_first_shared_column(s->active.data(), n);
    if (shared < n && !shared_columns_coincide(s, shared))
        return r0 - 1;
    const place_set_up_t set_up = shared == n
                                      ? set_up_places<false>(s, grid, r0, ends, count, n)
                                      : set_up_places<true>(s, grid, r0, ends, count, shared);
    if (set_up == place_set_up_t::REFUSED)
        return r0 - 1;
    s->glide_break = INT32_MAX;
    glide_bounds_t bounds = bounds_of(s, grid);
    bounds.all(r0, set_up == place_set_up_t::FIRST_ROW_HELD);
    s->glide_break = bounds.brk;
    return std::min(bounds.brk, r1);
}

namespace {

// A new chain's number, and room for its places' marks: no place is told in it (a mark of an
// earlier chain, or 0 for none). Where the numbers wrap around, every mark is cleared.
void start_chain(rsweep_t* s, size_t places) {
    std::vector<uint16_t>& apart = s->glide_apart;
    if (apart.size() < places)
        apart.resize(places);
    if (++s->glide_chain == UINT16_MAX / CHAIN_MARK) {
        std::fill(apart.begin(), apart.end(), 0);
        s->glide_chain = 1;
    }
}

} // namespace

[[gnu::aligned(RSWEEP_CODE_LINE)]] int32_t
rglide_chain_reach(rsweep_t* s, const rast_t* grid, int32_t band_lo, int32_t rows, int32_t r1) {
    const size_t n = s->active.size();
    s->glide_log.clear();
    rglide_ends_start(&s->glide_ends, n);
    for (size_t i = 0; i < n; ++i)
        list_end(s, static_cast<int32_t>(i));
    s->glide_added.clear();
    start_chain(s, n);
    // Only a union run's ends are passed on their spans (glide_bounds_t::sides_apart), and the
    // look's places keep no column before the glide's first row, which no bound of them asks:
    // their column on it stands in. (The places that enter a chain are no run's ends; those that
    // change take a new first row.)
    for (const int32_t i : s->glide_runs) {
        rglide_place_t& p = s->glide_places[static_cast<size_t>(i)];
        p.before = p.at_first;
        p.span_start = NO_SPAN;
    }
    glide_bounds_t bounds = bounds_of(s, grid);
    const place_scale_t scale = place_scale_of(grid);
    const int32_t band_last = band_lo + rows - 1;
    int32_t reach = r1;
    size_t places = n; // the glide's places, those added to it included
    while (reach == r1 && r1 < band_last) {
        const int32_t b = r1 + 1;
        const piece_rows_t piece = piece_rows_of(s, band_lo, rows, b);
        if (!chain_on(s, scale, b, piece))
            break;
        if (!s->glide_added.empty()) { // (places added may have moved the places' lists)
            places = s->glide_places.size();
            bounds.places = s->glide_places.data();
            bounds.before = s->glide_before.data();
            bounds.after = s->glide_after.data();
            bounds.apart = s->glide_apart.data();
            bounds.linked = true;
        }
        // Only the bounds of the places that changed begin anew; the others were checked over
        // the rows both their places keep their entries when the later of those began.
        for (const int32_t i : s->glide_ending)
            bounds.changed(i, b);
        // The piece runs to the row before the next at which an entry begins or one ends. Every
        // place is listed by its last row, and none now by a row before b (those that ended on
        // b - 1 went on), so over a few places that is the least of their last rows.
        const int32_t hi = places <= RGLIDE_FEW_PLACES
                               ? rglide_ends_least(places, piece.until, last_row_of_t{s})
                               : rglide_ends_next(s->glide_ends, b, piece.until, last_row_of_t{s});
        reach = std::min(bounds.brk, hi);
        r1 = hi;
    }
    rglide_ends_clear(&s->glide_ends, s->glide_places.size(), last_row_of_t{s});
    // The entries over the glide's row before its last: those changed on its last row or later
    // undone, latest first (the entries that begin on its last row enter it as the sweep moves
    // onto it), and the places changed before it kept with their entries then. The log is in
    // the order of its rows (the pieces', going up): the changes undone are its tail, read back
    // to the first row before the last, not the whole log, and those kept its first
    // `kept_changes`.
    std::vector<int32_t>& entry_of = s->glide_entries;
    const std::vector<rglide_change_t>& log = s->glide_log;
    size_t kept_changes = log.size();
    for (; kept_changes > 0 && log[kept_changes - 1].row >= reach; --kept_changes) {
        const rglide_change_t& change = log[kept_changes - 1];
        entry_of[static_cast<size_t>(change.place)] = change.entry;
    }
    std::vector<rglide_change_t>& kept = s->glide_kept;
    // (Found from the log where its kept changes are fewer than the places, from the places
    // where a long glide changed them many times over.)
    kept.clear();
    if (kept_changes < n) {
        for (size_t l = 0; l < kept_changes; ++l) {
            const rglide_change_t& change = log[l];
            if (static_cast<size_t>(change.place) < n)
                kept.push_back(
                    {change.row, change.place, entry_of[static_cast<size_t>(change.place)]});
        }
    } else {
        for (size_t i = 0; i < n; ++i)
            if (entry_of[i] != rsweep_entry_of(s, s->active[i]))
                kept.push_back({reach, static_cast<int32_t>(i), entry_of[i]});
    }
    // The places added on rows before the last enter the list with the entries they then hold.
    s->glide_reach = reach;
    s->glide_entered = 0;
    for (const rglide_change_t& added : s->glide_added)
        s->glide_entered += added.row < reach;
    s->glide_swaps = static_cast<int32_t>(kept.size()) + s->glide_entered;
    return reach;
}

void rglide_take_entries(rsweep_t* s) {
    if (s->glide_swaps == 0)
        return;
    s->glide_swaps = 0;
    for (const rglide_change_t& change : s->glide_kept) {
        rsweep_active_t& a = s->active[static_cast<size_t>(change.place)];
        if (rsweep_entry_of(s, a) == change.entry)
            continue;
        // The record carries its entry's address: the move steps the crossing from it.
        a.at = &s->entries[static_cast<size_t>(change.entry)];
        // The sweep moves a fixed crossing without touching its key (its column the key's high
        // half), on its record alone: it is set here, as the crossing of a rising or falling
        // edge gets it from its move.
        const rsweep_entry_t& e = *a.at;
        a.fixed_last = rsweep_fixed_last(e);
        if (e.fixed)
            a.key = rsweep_fixed_key(e);
    }
    // (After the swaps, which find the list's crossings by their places.)
    if (s->glide_entered != 0)
        enter_added(s);
}

void rglide_hand_over(const rsweep_t* s, const rast_t* grid, int32_t band_lo, int32_t r,
                      int32_t reach, rtov_band_runs_t* out) {
    // (The changes are in the order of their rows: the chain goes up the rows.)
    int32_t changes = 0;
    for (const rglide_tag_change_t& change : s->glide_tags) {
        if (change.row > reach)
            break;
        const rsweep_entry_t& before = s->entries[static_cast<size_t>(change.before)];
        const rsweep_entry_t& at = s->entries[static_cast<size_t>(change.at)];
        const int32_t b = change.row;
        out->tag_changes.push_back({b - band_lo,
                                    change.end,
                                    {rsweep_crossing_column(grid, before, b - 1), before.tag},
                                    {rsweep_crossing_column(grid, at, b), at.tag}});
        ++changes;
    }
    out->glides.push_back({r + 2 - band_lo, reach - 1 - band_lo, changes});
}
