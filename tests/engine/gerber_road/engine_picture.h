#pragma once

// The picture of an engine layer as the outline command paints it: every form of the layer
// painted by rpaint_item (regions filled, apertures as their exact outlines, the planes of its
// arrays merged in their order) once for every place of its repeat grid, on cells of one size
// whose rows and columns count from the origin, so that pictures of different layers compare
// cell by cell. The places of a grid and the forms are united, as the outline command outlines
// every form and every repeat by itself.

#include "engine/element/xform.h"
#include "engine/layers/layer_forms.h"
#include "engine/layers/layer_table.h"
#include "engine/outline/item_paint.h"
#include "engine/raster/paint_context.h"
#include "engine/raster/raster_grid.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace road {

using Runs = std::vector<std::pair<int32_t, int32_t>>; // [first, last] columns, sorted, apart

// Runs a and b united.
inline Runs united(const Runs& a, const Runs& b) {
    Runs all;
    all.reserve(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(all));
    Runs out;
    for (const auto& r : all) {
        if (!out.empty() && r.first <= out.back().second + 1)
            out.back().second = std::max(out.back().second, r.second);
        else
            out.push_back(r);
    }
    return out;
}

inline int64_t cells_of(const Runs& runs) {
    int64_t n = 0;
    for (const auto& r : runs)
        n += r.second - r.first + 1;
    return n;
}

// Runs a and b intersected.
inline Runs intersected(const Runs& a, const Runs& b) {
    Runs out;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const int32_t lo = std::max(a[i].first, b[j].first);
        const int32_t hi = std::min(a[i].second, b[j].second);
        if (lo <= hi)
            out.emplace_back(lo, hi);
        if (a[i].second < b[j].second)
            ++i;
        else
            ++j;
    }
    return out;
}

// Cells in both of two sets of runs.
inline int64_t common_cells(const Runs& a, const Runs& b) {
    return cells_of(intersected(a, b));
}

struct Picture {
    double cell = 0;
    bool painted = false;         // every paint of the layer succeeded
    std::map<int32_t, Runs> rows; // by absolute row

    int64_t cells() const {
        int64_t n = 0;
        for (const auto& [row, runs] : rows)
            n += cells_of(runs);
        return n;
    }
    double area() const { return static_cast<double>(cells()) * cell * cell; }
};

// Every run grown (by > 0) or shrunk (by < 0) by that many cells at both ends.
inline Runs widened(const Runs& runs, int32_t by) {
    Runs out;
    for (const auto& r : runs)
        if (r.second - r.first + 1 + 2 * by > 0)
            out.emplace_back(r.first - by, r.second + by);
    return by > 0 ? united(out, {}) : out;
}

inline const Runs& row_of(const std::map<int32_t, Runs>& rows, int32_t row) {
    static const Runs none;
    const auto found = rows.find(row);
    return found == rows.end() ? none : found->second;
}

// The cells of the picture's rows within one cell of a lit cell (`grow`), or whose eight
// neighbours are all lit (not `grow`).
inline std::map<int32_t, Runs> neighbourhood(const std::map<int32_t, Runs>& rows, bool grow) {
    std::map<int32_t, Runs> out;
    for (const auto& [row, runs] : rows) {
        for (int32_t r = row - 1; r <= row + 1; ++r) {
            if (out.count(r))
                continue;
            const Runs& a = row_of(rows, r - 1);
            const Runs& b = row_of(rows, r);
            const Runs& c = row_of(rows, r + 1);
            Runs result = grow ? widened(united(united(a, b), c), 1)
                               : widened(intersected(intersected(a, b), c), -1);
            if (!result.empty())
                out[r] = std::move(result);
        }
    }
    return out;
}

// The cells of a that b lacks.
inline int64_t cells_lacking(const std::map<int32_t, Runs>& a, const std::map<int32_t, Runs>& b) {
    int64_t n = 0;
    for (const auto& [row, runs] : a)
        n += cells_of(runs) - common_cells(runs, row_of(b, row));
    return n;
}

// How two pictures differ: the cells lit in one only, and the cells of each. The painters round
// an outline to the cells either way, so that two readings of the same outline may differ by a
// band one cell wide along it: a cell lit in one picture only counts (`differing`) where it
// lies deep inside that picture (its eight neighbours lit too) or away from the other's lit
// cells (none of its neighbours lit there); `raw` counts every such cell.
struct Difference {
    int64_t first = 0;
    int64_t second = 0;
    int64_t raw = 0;
    int64_t differing = 0;
    // The differing cells as a share of the first picture's (1 when it has none but the
    // second has some).
    double share() const {
        return first > 0 ? static_cast<double>(differing) / static_cast<double>(first)
                         : (differing > 0 ? 1.0 : 0.0);
    }
};

namespace detail {

// Cells of `a` that `b` lacks and that no one-cell shift of an outline explains.
inline int64_t unexplained(const Picture& a, const Picture& b) {
    const std::map<int32_t, Runs> deep = neighbourhood(a.rows, false);
    const std::map<int32_t, Runs> near = neighbourhood(b.rows, true);
    int64_t both_ways = 0; // deep in a and away from b: counted by both terms below
    for (const auto& [row, runs] : deep)
        both_ways += cells_of(runs) - common_cells(runs, row_of(near, row));
    return cells_lacking(deep, b.rows) + cells_lacking(a.rows, near) - both_ways;
}

} // namespace detail

inline Difference compare(const Picture& a, const Picture& b) {
    Difference d;
    d.first = a.cells();
    d.second = b.cells();
    d.raw = cells_lacking(a.rows, b.rows) + cells_lacking(b.rows, a.rows);
    d.differing = detail::unexplained(a, b) + detail::unexplained(b, a);
    return d;
}

namespace detail {

// The set columns of a row of the grid's current plane as sorted runs, counted from the origin:
// a row's edges count its columns from 1 at the grid's first column.
inline Runs row_runs(const rast_t& grid, const span_row_t& row) {
    const int32_t first = grid.gx0 - 1;
    Runs out;
    for (int32_t i = 0; i + 1 < row.count; i += 2) {
        const int32_t a = first + row.edge[i], b = first - row.edge[i + 1];
        if (!out.empty() && a <= out.back().second + 1)
            out.back().second = std::max(out.back().second, b);
        else
            out.emplace_back(a, b);
    }
    return out;
}

// Moves the arrays by (dx, dy): a repeat's offset comes after the array's own transform.
inline void shift_arrays(arr_t** arrays, int32_t count, double dx, double dy) {
    for (int32_t k = 0; k < count; ++k) {
        const double* shift = xform_shift(&arrays[k]->xform);
        xform_set_shift(&arrays[k]->xform, shift[0] + dx, shift[1] + dy);
    }
}

// Paints the form as its arrays stand and unites its cells with the picture.
inline bool paint_form(layer_t* layer, const arr_form_t* form, Picture& picture) {
    otr_params_t params;
    otr_params_init(&params);
    params.layer = layer;
    params.cell = picture.cell;
    params.item = form;
    params.progress_share = 0;
    rast_t grid{};
    rpaint_t ctx{};
    if (rast_init(&grid) != 0)
        return false;
    bool ok = rpaint_init(&ctx) == 0 && rpaint_item(&params, &ctx, &grid) == 0;
    if (ok && grid.current) {
        for (int32_t i = 0; i < grid.current->rows; ++i) {
            Runs runs = row_runs(grid, grid.current->row[i]);
            if (runs.empty())
                continue;
            Runs& row = picture.rows[grid.gy0 + i];
            row = united(row, runs);
        }
    }
    ok = rpaint_term(&ctx) == 0 && ok;
    rast_term(&grid);
    return ok;
}

} // namespace detail

// The picture of the engine layer on cells of the size (millimetres); `painted` false when the
// layer is missing or a paint failed.
inline Picture paint_layer(int32_t number, double cell) {
    Picture picture;
    picture.cell = cell;
    layer_t* layer = nullptr;
    if (layer_find(number, &layer) != 0 || !layer)
        return picture;
    arr_form_list_t forms{};
    if (layer_forms(layer, nullptr, 0, 0, &forms) != 0) {
        (void)arr_form_list_clear(&forms);
        return picture;
    }
    picture.painted = true;
    for (const arr_form_t* form = forms.head; form && picture.painted; form = form->next) {
        int32_t count = 0;
        arr_t** arrays = nullptr;
        if (layer_form_arrays(layer, form, &count, &arrays) != 0) {
            picture.painted = false;
            break;
        }
        const int32_t nx = std::max(1, form->nx), ny = std::max(1, form->ny);
        for (int32_t i = 0; i < nx && picture.painted; ++i)
            for (int32_t j = 0; j < ny && picture.painted; ++j) {
                const double dx = i * form->step_x, dy = j * form->step_y;
                detail::shift_arrays(arrays, count, dx, dy);
                picture.painted = detail::paint_form(layer, form, picture);
                detail::shift_arrays(arrays, count, -dx, -dy);
            }
        arr_form_release(arrays);
    }
    (void)arr_form_list_clear(&forms);
    return picture;
}

} // namespace road
