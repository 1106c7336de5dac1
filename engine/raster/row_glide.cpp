#include "engine/raster/row_glide.h"

#include "engine/raster/path_paint_edges.h"

#include <algorithm>
#include <cmath>

namespace {

// A margin above every bound, in columns: far above the rounding error of an edge's x at a row,
// far below a column.
constexpr double GLIDE_EPS = 1e-6;

// The rows at which each crossing's real column is taken: the glide's first two and last two.
enum { AT_FIRST, AT_SECOND, AT_BEFORE_LAST, AT_LAST, AT_ROWS };

// The real column of the entry's crossing with absolute row r: the sweep's column is this
// value rounded half away from zero, which keeps order and whole-column distances (a column
// difference of at least m whole columns for a real difference of at least m).
double real_column(const rast_t* grid, const rsweep_entry_t& e, int32_t r) {
    if (e.fixed)
        return e.column;
    return rast_edge_x(*e.edge, r + e.offset - e.edge->lower) * grid->sx - grid->gx0 + 1;
}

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
    const int32_t rows[AT_ROWS] = {r0, r0 + 1, r1 - 1, r1};
    std::vector<double>& at = s->glide_columns;
    at.resize(AT_ROWS * n);
    for (size_t i = 0; i < n; ++i) {
        const rsweep_entry_t& e = s->entries[static_cast<size_t>(s->active[i].entry)];
        for (int32_t k = 0; k < AT_ROWS; ++k)
            at[AT_ROWS * i + static_cast<size_t>(k)] = real_column(grid, e, rows[k]);
    }
    auto v = [&](int32_t i, int32_t k) { return at[AT_ROWS * static_cast<size_t>(i) + k]; };
    int32_t reach = r1;
    // Bounds a - b >= m: over rows r0 .. r1 with both crossings at the same row, and over rows
    // r0 + 1 .. r1 with one at row k and the other at row k - 1 (the tracer's step).
    auto same_row = [&](int32_t a, int32_t b, double m) {
        reach = std::min(reach, linear_reach(v(a, AT_FIRST) - v(b, AT_FIRST),
                                             v(a, AT_LAST) - v(b, AT_LAST), r0, r1, m));
    };
    auto after = [&](int32_t a, int32_t b_before, double m) { // a at row k, b at row k - 1
        reach = std::min(reach,
                         linear_reach(v(a, AT_SECOND) - v(b_before, AT_FIRST),
                                      v(a, AT_LAST) - v(b_before, AT_BEFORE_LAST), r0 + 1, r1, m));
    };
    auto before = [&](int32_t a_before, int32_t b, double m) { // a at row k - 1, b at row k
        reach = std::min(reach,
                         linear_reach(v(a_before, AT_FIRST) - v(b, AT_SECOND),
                                      v(a_before, AT_BEFORE_LAST) - v(b, AT_LAST), r0 + 1, r1, m));
    };
    const auto count = static_cast<int32_t>(n);
    if (count > 0) {
        // Inside the grid's columns, so that no crossing is made the fills' way.
        const double last = rast_cols(grid);
        reach = std::min(reach, linear_reach(v(0, AT_FIRST), v(0, AT_LAST), r0, r1, 1.0));
        reach = std::min(reach, linear_reach(last - v(count - 1, AT_FIRST),
                                             last - v(count - 1, AT_LAST), r0, r1, 0.0));
    }
    // Neighbours a column apart or more: the order, and so every path's runs and their union,
    // stays that of row r0, with no two crossings at one column.
    for (int32_t i = 0; i + 1 < count; ++i)
        same_row(i + 1, i, 1.0);
    std::vector<int32_t>& runs = s->glide_runs;
    union_runs(s, &runs);
    for (size_t j = 0; j + 1 < runs.size(); j += 2) {
        const int32_t a = runs[j], b = runs[j + 1];
        // Untagged points are never replaced: each row would add its own.
        if (s->active[static_cast<size_t>(a)].tag == 0 ||
            s->active[static_cast<size_t>(b)].tag == 0)
            return r0 - 1;
        // The run overlaps its own run of the row before (each starts before the other ends) ...
        before(b, a, 1.0);
        after(b, a, 1.0);
        if (j + 2 < runs.size()) {
            // ... and the next union run stays the join gap away, and in the step from row to
            // row begins at or beyond this run's end.
            const int32_t c = runs[j + 2];
            same_row(c, b, RSWEEP_JOIN_GAP);
            before(c, b, 0.0);
            after(c, b, 0.0);
        }
    }
    return reach;
}
