#include "engine/kernel/box_grid_pairs.h"

#include "engine/base/status.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace {

// Cells a box may cover before it is tested against every box instead of entering the grid.
constexpr int64_t MAX_CELLS_PER_BOX = 64;
// Cells along one side of the grid at most.
constexpr int32_t MAX_SIDE = 2048;

bool meet(const box_t& a, const box_t& b) {
    return a.xmax >= b.xmin && b.xmax >= a.xmin && a.ymax >= b.ymin && b.ymax >= a.ymin;
}

struct grid_t {
    double x0 = 0, y0 = 0, cell = 1;
    int32_t nx = 1, ny = 1;

    int32_t column(double x) const { return index((x - x0) / cell, nx); }
    int32_t row(double y) const { return index((y - y0) / cell, ny); }

    // Clamped in doubles first: a far or non-finite coordinate lands in an edge cell.
    static int32_t index(double v, int32_t n) {
        if (!(v >= 0))
            return 0;
        return v >= n - 1 ? n - 1 : static_cast<int32_t>(v);
    }
};

// A grid of about one cell per box over the boxes' extent.
grid_t grid_over(const box_t* boxes, int32_t count) {
    box_t all = boxes[0];
    for (int32_t i = 1; i < count; ++i) {
        all.xmin = std::min(all.xmin, boxes[i].xmin);
        all.ymin = std::min(all.ymin, boxes[i].ymin);
        all.xmax = std::max(all.xmax, boxes[i].xmax);
        all.ymax = std::max(all.ymax, boxes[i].ymax);
    }
    grid_t g;
    g.x0 = all.xmin;
    g.y0 = all.ymin;
    const double w = all.xmax - all.xmin;
    const double h = all.ymax - all.ymin;
    double cell = std::sqrt(w * h / count);
    cell = std::max({cell, w / MAX_SIDE, h / MAX_SIDE, 1e-9});
    if (!std::isfinite(cell))
        return g; // one cell: non-finite input meets nothing useful anyway
    g.cell = cell;
    g.nx = std::clamp(static_cast<int32_t>(w / cell) + 1, 1, MAX_SIDE);
    g.ny = std::clamp(static_cast<int32_t>(h / cell) + 1, 1, MAX_SIDE);
    return g;
}

struct span_t {
    int32_t c0, c1, r0, r1;
    bool large; // kept out of the cell lists
};

span_t span_of(const grid_t& g, const box_t& b) {
    return {g.column(b.xmin), g.column(b.xmax), g.row(b.ymin), g.row(b.ymax), false};
}

bool is_large(const span_t& s) {
    return int64_t(s.c1 - s.c0 + 1) * (s.r1 - s.r0 + 1) > MAX_CELLS_PER_BOX;
}

// Whether the cell is the one holding the lower-left corner of the overlap of two boxes with
// spans a and b. The cell index grows with the coordinate, so the corner's column and row are
// the larger of the boxes' first columns and rows: no coordinate is divided again.
bool owns_pair(int32_t column, int32_t row, const span_t& a, const span_t& b) {
    return std::max(a.c0, b.c0) == column && std::max(a.r0, b.r0) == row;
}

// The cell lists as one array: the boxes of cell k are entries[first[k]] to
// entries[first[k + 1] - 1], in their order; large boxes go to their own list.
struct cell_lists_t {
    std::vector<span_t> spans; // of every box, in their order
    std::vector<int32_t> first;
    std::vector<int32_t> entries;
    std::vector<int32_t> large;
};

// Calls at(cell) for every cell the span covers.
template <typename Fn>
void for_cells(const grid_t& g, const span_t& s, Fn at) {
    for (int32_t r = s.r0; r <= s.r1; ++r)
        for (int32_t c = s.c0; c <= s.c1; ++c)
            at(static_cast<size_t>(r) * g.nx + c);
}

// The boxes are counted per cell, the counts summed up to the end of each cell's part of the
// entries, and the boxes then entered from the last down, each at the end of its cells' parts
// moved down by one: every cell's boxes keep their order, and the ends become the starts.
cell_lists_t fill_cells(const grid_t& g, const box_t* boxes, int32_t count) {
    cell_lists_t lists;
    lists.spans.resize(static_cast<size_t>(count));
    const size_t cells = static_cast<size_t>(g.nx) * g.ny;
    lists.first.assign(cells + 1, 0);
    int32_t* first = lists.first.data();
    for (int32_t i = 0; i < count; ++i) {
        span_t& s = lists.spans[static_cast<size_t>(i)] = span_of(g, boxes[i]);
        if (is_large(s)) {
            lists.large.push_back(i);
            s.large = true;
            continue;
        }
        for_cells(g, s, [first](size_t k) { ++first[k]; });
    }
    for (size_t k = 1; k <= cells; ++k)
        first[k] += first[k - 1];
    lists.entries.resize(static_cast<size_t>(first[cells]));
    int32_t* entries = lists.entries.data();
    for (int32_t i = count - 1; i >= 0; --i) {
        const span_t& s = lists.spans[static_cast<size_t>(i)];
        if (!s.large)
            for_cells(g, s, [first, entries, i](size_t k) { entries[--first[k]] = i; });
    }
    return lists;
}

// A large box against every grid box it meets. Its cells are at most the grid's, which is
// about one cell per box: the work stays that of one pass over the boxes, and a long edge
// along an axis looks only at the row or column it lies in.
int32_t large_against_cells(const grid_t& g, const cell_lists_t& lists, const box_t* boxes,
                            int32_t a, grid_pair_fn visit, void* user) {
    const span_t& s = lists.spans[static_cast<size_t>(a)];
    for (int32_t r = s.r0; r <= s.r1; ++r)
        for (int32_t c = s.c0; c <= s.c1; ++c) {
            const size_t k = static_cast<size_t>(r) * g.nx + c;
            for (int32_t i = lists.first[k]; i < lists.first[k + 1]; ++i) {
                const int32_t b = lists.entries[i];
                if (meet(boxes[a], boxes[b]) && owns_pair(c, r, s, lists.spans[b]) &&
                    visit(user, a, b) == -3)
                    return -3;
            }
        }
    return 0;
}

int32_t run(const box_t* boxes, int32_t count, grid_pair_fn visit, void* user) {
    const grid_t g = grid_over(boxes, count);
    const cell_lists_t lists = fill_cells(g, boxes, count);
    const int32_t* first = lists.first.data();
    const int32_t* entries = lists.entries.data();
    const span_t* spans = lists.spans.data();
    for (int32_t r = 0; r < g.ny; ++r)
        for (int32_t c = 0; c < g.nx; ++c) {
            const size_t k = static_cast<size_t>(r) * g.nx + c;
            const int32_t end = first[k + 1];
            for (int32_t i = first[k]; i + 1 < end; ++i) {
                const int32_t a = entries[i];
                for (int32_t j = i + 1; j < end; ++j) {
                    const int32_t b = entries[j];
                    if (meet(boxes[a], boxes[b]) && owns_pair(c, r, spans[a], spans[b]) &&
                        visit(user, a, b) == -3)
                        return -3;
                }
            }
        }
    // Large boxes against the boxes of the cells they cover (each pair in the one cell that
    // owns it, as above), then against each other once.
    for (size_t n = 0; n < lists.large.size(); ++n) {
        const int32_t a = lists.large[n];
        if (large_against_cells(g, lists, boxes, a, visit, user) == -3)
            return -3;
        for (size_t m = n + 1; m < lists.large.size(); ++m) {
            const int32_t b = lists.large[m];
            if (meet(boxes[a], boxes[b]) && visit(user, a, b) == -3)
                return -3;
        }
    }
    return 0;
}

} // namespace

int32_t grid_pairs_run(const box_t* boxes, int32_t count, grid_pair_fn visit, void* user) {
    if (count < 2)
        return 0;
    if (!boxes || !visit)
        return err_raise(ST_BAD_ARG);
    try {
        return run(boxes, count, visit, user);
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
}

namespace {

// Consecutive boxes of a chain taken together: short enough that the pairs inside a run are
// cheap to test directly, long enough to shrink the grid over the runs well.
constexpr int32_t RUN = 8;
// Runs up to this many have their pairs tested directly: cheaper than setting up a grid.
constexpr int32_t DIRECT_RUNS = 64;

struct chain_t {
    const box_t* boxes;
    int32_t count;
    const box_t* runs; // the box around each run's boxes
    grid_pair_fn visit;
    void* user;
};

// The pair (a, b), a < b, when it meets and is not a pair of neighbours.
int32_t visit_pair(const chain_t& c, int32_t a, int32_t b) {
    const bool neighbours = b - a == 1 || (a == 0 && b == c.count - 1);
    if (neighbours || !meet(c.boxes[a], c.boxes[b]))
        return 0;
    return c.visit(c.user, a, b) == -3 ? -3 : 0;
}

int32_t run_end(const chain_t& c, int32_t run) {
    return std::min(c.count, (run + 1) * RUN);
}

// The box around a run's boxes. Started empty, so that a NaN box (std::min and std::max keep
// the first value against NaN) leaves it as the others make it.
box_t run_box(const box_t* boxes, int32_t first, int32_t end) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    box_t u{inf, inf, -inf, -inf};
    for (int32_t i = first; i < end; ++i) {
        u.xmin = std::min(u.xmin, boxes[i].xmin);
        u.ymin = std::min(u.ymin, boxes[i].ymin);
        u.xmax = std::max(u.xmax, boxes[i].xmax);
        u.ymax = std::max(u.ymax, boxes[i].ymax);
    }
    return u;
}

// The pairs of one run but its neighbours: b = a + 1, and the first and the last box when the
// chain is this one run.
int32_t inside_run(const chain_t& c, int32_t run) {
    const int32_t first = run * RUN;
    const int32_t end = run_end(c, run);
    const bool whole = first == 0 && end == c.count;
    for (int32_t a = first; a < end; ++a) {
        const box_t& p = c.boxes[a];
        for (int32_t b = a + 2; b < end; ++b)
            if (meet(p, c.boxes[b]) && !(whole && a == 0 && b == end - 1) &&
                c.visit(c.user, a, b) == -3)
                return -3;
    }
    return 0;
}

// The boxes of a run that meet `area`, in their order, into out; how many.
int32_t members_in(const chain_t& c, int32_t run, const box_t& area, int32_t* out) {
    int32_t n = 0;
    const int32_t end = run_end(c, run);
    for (int32_t i = run * RUN; i < end; ++i)
        if (meet(c.boxes[i], area))
            out[n++] = i;
    return n;
}

// Two runs whose boxes meet. Two boxes that meet share a point, which lies in both runs' boxes
// and so in their overlap: only the members meeting the overlap need pairing, mostly one or two
// at the ends where consecutive runs join.
int32_t across_runs(void* user, int32_t ra, int32_t rb) {
    const auto& c = *static_cast<const chain_t*>(user);
    const box_t& p = c.runs[ra];
    const box_t& q = c.runs[rb];
    const box_t overlap{std::max(p.xmin, q.xmin), std::max(p.ymin, q.ymin),
                        std::min(p.xmax, q.xmax), std::min(p.ymax, q.ymax)};
    int32_t in_a[RUN];
    int32_t in_b[RUN];
    const int32_t na = members_in(c, ra, overlap, in_a);
    const int32_t nb = na ? members_in(c, rb, overlap, in_b) : 0;
    for (int32_t i = 0; i < na; ++i)
        for (int32_t j = 0; j < nb; ++j)
            if (visit_pair(c, std::min(in_a[i], in_b[j]), std::max(in_a[i], in_b[j])) == -3)
                return -3;
    return 0;
}

int32_t chain_run(const box_t* boxes, int32_t count, grid_pair_fn visit, void* user) {
    const int32_t runs = (count + RUN - 1) / RUN;
    std::vector<box_t> run_boxes(static_cast<size_t>(runs));
    for (int32_t r = 0; r < runs; ++r)
        run_boxes[r] = run_box(boxes, r * RUN, std::min(count, (r + 1) * RUN));
    chain_t c{boxes, count, run_boxes.data(), visit, user};
    for (int32_t r = 0; r < runs; ++r)
        if (inside_run(c, r) == -3)
            return -3;
    if (runs > DIRECT_RUNS)
        return grid_pairs_run(c.runs, runs, across_runs, &c);
    for (int32_t ra = 0; ra < runs; ++ra)
        for (int32_t rb = ra + 1; rb < runs; ++rb)
            if (meet(c.runs[ra], c.runs[rb]) && across_runs(&c, ra, rb) == -3)
                return -3;
    return 0;
}

} // namespace

int32_t chain_pairs_run(const box_t* boxes, int32_t count, grid_pair_fn visit, void* user) {
    if (count < 3)
        return 0; // two boxes are neighbours
    if (!boxes || !visit)
        return err_raise(ST_BAD_ARG);
    try {
        return chain_run(boxes, count, visit, user);
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
}
