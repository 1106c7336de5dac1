#include "engine/raster/row_glide.h"

#include <algorithm>
#include <cmath>

namespace {

// A margin above every bound, in columns: far above the rounding error of an edge's x at a row,
// far below a column.
constexpr double GLIDE_EPS = 1e-6;

// Half a column: how far a real column may lie outside a whole column and still round onto it.
constexpr double COLUMN_HALF = 0.5;

// The rows at which each crossing's real column is taken: the glide's first two and last two.
enum { AT_FIRST, AT_SECOND, AT_BEFORE_LAST, AT_LAST, AT_ROWS };

// The last row k of ka .. kb where a quantity linear in k, da at ka and db at kb, stays at m or
// above; ka - 1 where it is below m at ka already.
int32_t linear_reach(double da, double db, int32_t ka, int32_t kb, double m) {
    if (da < m + GLIDE_EPS)
        return ka - 1;
    if (db >= m + GLIDE_EPS)
        return kb;
    const double t = (da - m - GLIDE_EPS) / (da - db);
    return ka + static_cast<int32_t>(std::floor(t * (kb - ka)));
}

// The union runs of the sorted active crossings: the places of each run's start and end,
// following each path's winding as the sweep's union pass does.
void union_runs(rsweep_t* s, std::vector<int32_t>* runs) {
    runs->clear();
    int32_t* winding = s->winding.data();
    int32_t cover = 0;
    const auto n = static_cast<int32_t>(s->active.size());
    for (int32_t i = 0; i < n; ++i) {
        const rsweep_active_t& a = s->active[static_cast<size_t>(i)];
        int32_t& w = winding[a.path];
        if (!(a.key & FILL_CROSS_FALLING)) {
            if (w++ == 0 && cover++ == 0)
                runs->push_back(i);
        } else if (w-- == 1 && --cover == 0) {
            runs->push_back(i);
        }
    }
    for (const rsweep_active_t& a : s->active)
        winding[a.path] = 0;
}

// The real columns of the crossings of `entry_of` (n entries) at the piece's rows, into `at`.
// The sweep's column is a crossing's real column rounded half away from zero, which keeps order
// and whole-column distances (a column difference of at least m whole columns for a real
// difference of at least m). Each is linear in the row along its edge: taken from the edge's x
// at its lower row and its change per row (the rows next to the piece's ends a change away from
// the ends), its error against the edge's own x on each row (rast_edge_x) far below GLIDE_EPS.
void piece_columns(const rsweep_t* s, const rast_t* grid, const int32_t* entry_of, size_t n,
                   int32_t lo, int32_t hi, std::vector<double>* at) {
    at->resize(AT_ROWS * n);
    double* out = at->data();
    for (size_t i = 0; i < n; ++i, out += AT_ROWS) {
        const rsweep_entry_t& e = s->entries[static_cast<size_t>(entry_of[i])];
        if (e.fixed) {
            for (int32_t k = 0; k < AT_ROWS; ++k)
                out[k] = e.column;
            continue;
        }
        // A rising or falling edge over rows lower .. upper, upper > lower (rast_edge_setup).
        const rast_edge_t& edge = *e.edge;
        const double step = (edge.x1 - edge.x0) * grid->sx / (edge.upper - edge.lower);
        const double at_lower = edge.x0 * grid->sx - grid->gx0 + 1;
        const double first = at_lower + step * static_cast<double>(lo + e.offset - edge.lower);
        const double last = at_lower + step * static_cast<double>(hi + e.offset - edge.lower);
        out[AT_FIRST] = first;
        out[AT_SECOND] = hi > lo ? first + step : first;
        out[AT_BEFORE_LAST] = hi > lo ? last - step : last;
        out[AT_LAST] = last;
    }
}

// The bounds of a piece of a glide (piece_reach), each a - b >= m for two crossings' real
// columns: with both at the same row over rows lo .. hi, or with one at row k and the other at
// row k - 1 (the tracer's step) over rows lo + 1 .. hi and, after a piece before, into row lo.
struct piece_bounds_t {
    const double* at;     // the piece's columns (piece_columns)
    const double* before; // the piece before's, or null
    int32_t lo, hi;
    int32_t reach;

    [[gnu::always_inline]] double v(int32_t i, int32_t k) const {
        return at[AT_ROWS * static_cast<size_t>(i) + static_cast<size_t>(k)];
    }
    [[gnu::always_inline]] double last_before(int32_t i) const {
        return before[AT_ROWS * static_cast<size_t>(i) + AT_LAST];
    }
    [[gnu::always_inline]] void keep(double da, double db, int32_t ka, double m) {
        // Most bounds hold at both ends, which needs no interpolation.
        if (da >= m + GLIDE_EPS && db >= m + GLIDE_EPS)
            return;
        reach = std::min(reach, linear_reach(da, db, ka, hi, m));
    }
    [[gnu::always_inline]] void same_row(int32_t a, int32_t b, double m) {
        keep(v(a, AT_FIRST) - v(b, AT_FIRST), v(a, AT_LAST) - v(b, AT_LAST), lo, m);
    }
    // a at row k, b at row k - 1.
    [[gnu::always_inline]] void after(int32_t a, int32_t b, double m) {
        if (hi > lo)
            keep(v(a, AT_SECOND) - v(b, AT_FIRST), v(a, AT_LAST) - v(b, AT_BEFORE_LAST), lo + 1, m);
        if (before && v(a, AT_FIRST) - last_before(b) < m + GLIDE_EPS)
            reach = lo - 1;
    }
    // a at row k - 1, b at row k.
    [[gnu::always_inline]] void before_step(int32_t a, int32_t b, double m) {
        if (hi > lo)
            keep(v(a, AT_FIRST) - v(b, AT_SECOND), v(a, AT_BEFORE_LAST) - v(b, AT_LAST), lo + 1, m);
        if (before && last_before(a) - v(b, AT_FIRST) < m + GLIDE_EPS)
            reach = lo - 1;
    }
};

// The last row of lo .. hi up to which the sorted crossings, each on one edge over the piece
// (their real columns `at`, as piece_columns gives them), keep the glide's bounds; lo - 1 where
// they break at row lo already. `before`: the columns of the piece before (its last row the row
// lo - 1), whose tracer's step into row lo is checked as well; null for a glide's first piece,
// whose first row is swept. `runs`: the places of the union runs' ends.
int32_t piece_reach(const rast_t* grid, size_t n, const std::vector<double>& at,
                    const std::vector<double>* before, const std::vector<int32_t>& runs, int32_t lo,
                    int32_t hi) {
    piece_bounds_t p{at.data(), before ? before->data() : nullptr, lo, hi, hi};
    const auto count = static_cast<int32_t>(n);
    if (count > 0) {
        // Inside the grid's columns 1 .. last once rounded, so that no crossing is made the
        // fills' way: a real column above 0.5 rounds to 1 or more, one below last + 0.5 to last
        // or less, either way up from zero.
        const double last = rast_cols(grid);
        p.keep(p.v(0, AT_FIRST), p.v(0, AT_LAST), lo, COLUMN_HALF);
        p.keep(last - p.v(count - 1, AT_FIRST), last - p.v(count - 1, AT_LAST), lo, -COLUMN_HALF);
    }
    // Neighbours a column apart or more: the order, and so every path's runs and their union,
    // stays that of the glide's first row, with no two crossings at one column.
    for (int32_t i = 0; i + 1 < count; ++i)
        p.same_row(i + 1, i, 1.0);
    for (size_t j = 0; j + 1 < runs.size(); j += 2) {
        const int32_t a = runs[j], b = runs[j + 1];
        // The run overlaps its own run of the row before (each starts before the other ends) ...
        p.before_step(b, a, 1.0);
        p.after(b, a, 1.0);
        if (j + 2 < runs.size()) {
            // ... and the next union run stays the join gap away, and in the step from row to
            // row begins at or beyond this run's end.
            const int32_t c = runs[j + 2];
            p.same_row(c, b, RSWEEP_JOIN_GAP);
            p.before_step(c, b, 0.0);
            p.after(c, b, 0.0);
        }
    }
    return p.reach;
}

// The piece's reach, where it is interpolated short of the piece's end checked again at its
// own ends (the columns then those of lo .. reach); lo - 1 where that fails.
int32_t checked_piece_reach(const rsweep_t* s, const rast_t* grid, const int32_t* entry_of,
                            size_t n, std::vector<double>* at, const std::vector<double>* before,
                            const std::vector<int32_t>& runs, int32_t lo, int32_t hi) {
    piece_columns(s, grid, entry_of, n, lo, hi, at);
    const int32_t reach = piece_reach(grid, n, *at, before, runs, lo, hi);
    if (reach < lo || reach == hi)
        return reach;
    piece_columns(s, grid, entry_of, n, lo, reach, at);
    return piece_reach(grid, n, *at, before, runs, lo, reach) == reach ? reach : lo - 1;
}

// The crossings of the entries that begin on absolute row b, each taken as the crossing that
// goes on from the one whose entry ended on row b - 1: the entry of its edge's neighbour in its
// path's walk on the rows before it (the edge before a falling edge, which the walk takes up the
// rows, the one after a rising edge), of the same path, direction and tag, in one of the
// glide's places (`entry_of`, each change logged with its row in rsweep_t::glide_log), and
// `*last` the last row of the places' entries that ends first. False where any entry beginning
// on b or ending on b - 1 has no such partner (`entry_of` then as far as it was changed).
bool chain_on(rsweep_t* s, int32_t band_lo, int32_t b, std::vector<int32_t>* entry_of,
              int32_t* last) {
    const size_t n = entry_of->size();
    std::vector<int32_t>& ending = s->glide_ending;
    ending.clear();
    int32_t first_end = INT32_MAX; // of the places that go on
    for (size_t i = 0; i < n; ++i) {
        const int32_t l = s->entries[static_cast<size_t>((*entry_of)[i])].last;
        if (l == b - 1)
            ending.push_back(static_cast<int32_t>(i));
        else
            first_end = std::min(first_end, l);
    }
    const auto k = static_cast<size_t>(b - band_lo);
    const int32_t from = s->starts[k], to = s->starts[k + 1];
    if (static_cast<size_t>(to - from) != ending.size())
        return false;
    for (int32_t j = from; j < to; ++j) {
        const int32_t f = s->order[static_cast<size_t>(j)];
        const rsweep_entry_t& next = s->entries[static_cast<size_t>(f)];
        if (next.offset != 0 || next.edge->flat)
            return false;
        const std::vector<rast_edge_t>& edges =
            s->paths[static_cast<size_t>(next.path)].record->crossing_edges;
        // A falling crossing's edge goes up the rows as the walk goes (rast_edge_setup).
        const ptrdiff_t at = next.edge - edges.data() + (next.falling ? -1 : 1);
        if (at < 0 || static_cast<size_t>(at) >= edges.size())
            return false;
        const rast_edge_t* below = edges.data() + at;
        bool found = false;
        for (int32_t& i : ending) {
            if (i < 0)
                continue;
            int32_t& entry = (*entry_of)[static_cast<size_t>(i)];
            const rsweep_entry_t& e = s->entries[static_cast<size_t>(entry)];
            if (e.edge == below && e.path == next.path && e.falling == next.falling &&
                e.edge->tag == next.edge->tag) {
                s->glide_log.push_back({b, i, entry});
                entry = f;
                i = -1;
                found = true;
                first_end = std::min(first_end, next.last);
                break;
            }
        }
        if (!found)
            return false;
    }
    *last = first_end;
    return true;
}

} // namespace

int32_t rglide_reach(rsweep_t* s, const rast_t* grid, int32_t r0, int32_t r1) {
    const size_t n = s->active.size();
    if (r1 - r0 < 2)
        return r0 - 1;
    // Two crossings at one column of row r0 (run ends shared where tracks meet pads) already
    // break the first bound below; found without reading an edge.
    for (size_t i = 1; i < n; ++i)
        if (s->active[i].column == s->active[i - 1].column)
            return r0 - 1;
    std::vector<int32_t>& runs = s->glide_runs;
    union_runs(s, &runs);
    // Untagged points are never replaced: each row would add its own.
    for (const int32_t i : runs)
        if (s->active[static_cast<size_t>(i)].tag == 0)
            return r0 - 1;
    std::vector<int32_t>& entry_of = s->glide_entries;
    entry_of.resize(n);
    for (size_t i = 0; i < n; ++i)
        entry_of[i] = s->active[i].entry;
    piece_columns(s, grid, entry_of.data(), n, r0, r1, &s->glide_columns);
    return piece_reach(grid, n, s->glide_columns, nullptr, s->glide_runs, r0, r1);
}

int32_t rglide_chain_reach(rsweep_t* s, const rast_t* grid, int32_t band_lo, int32_t rows,
                           int32_t r1) {
    const size_t n = s->active.size();
    std::vector<int32_t>& entry_of = s->glide_entries;
    s->glide_log.clear();
    int32_t reach = r1;
    std::vector<double>* before = &s->glide_columns;
    std::vector<double>* at = &s->glide_next_columns;
    while (reach == r1 && r1 + 1 < band_lo + rows) {
        const int32_t b = r1 + 1;
        // The piece runs to the row before the next at which an entry begins or one ends.
        int32_t hi = band_lo + rows - 1;
        if (!chain_on(s, band_lo, b, &entry_of, &hi))
            break;
        hi = std::min(hi, band_lo + rsweep_next_entry_row(s, band_lo, b - band_lo, rows) - 1);
        const int32_t piece =
            checked_piece_reach(s, grid, entry_of.data(), n, at, before, s->glide_runs, b, hi);
        if (piece < b)
            break;
        reach = piece;
        r1 = hi;
        std::swap(before, at);
    }
    // The entries over the glide's row before its last: those changed on its last row or later
    // undone, latest first (the entries that begin on its last row enter it as the sweep moves
    // onto it).
    std::vector<int32_t>& kept = s->glide_kept;
    kept = entry_of;
    for (size_t l = s->glide_log.size(); l-- > 0;) {
        const rglide_change_t& change = s->glide_log[l];
        if (change.row >= reach)
            kept[static_cast<size_t>(change.place)] = change.entry;
    }
    s->glide_swaps = 0;
    for (size_t i = 0; i < n; ++i)
        s->glide_swaps += kept[i] != s->active[i].entry ? 1 : 0;
    return reach;
}

void rglide_take_entries(rsweep_t* s) {
    if (s->glide_swaps == 0)
        return;
    s->glide_swaps = 0;
    const std::vector<int32_t>& kept = s->glide_kept;
    for (size_t i = 0; i < s->active.size(); ++i) {
        rsweep_active_t& a = s->active[i];
        if (a.entry == kept[i])
            continue;
        a.entry = kept[i];
        // The record carries its entry's address as well: the move steps the crossing from it.
        a.at = &s->entries[static_cast<size_t>(a.entry)];
        // The sweep moves a fixed crossing without touching its column and key: they are set
        // here, as the crossing of a rising or falling edge gets them from its move.
        const rsweep_entry_t& e = *a.at;
        if (e.fixed) {
            a.column = e.column;
            a.key = (uint64_t(uint32_t(e.column)) << 32) | e.low;
        }
    }
}
