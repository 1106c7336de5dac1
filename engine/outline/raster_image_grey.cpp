// The grey picture of a painted plane (raster_image.h): every run's border cells (its ends and
// the cells next to an unset cell of the row below or above) at one level, the rest of the run
// at another, the background at a third.

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/outline/raster_image.h"
#include "engine/outline/raster_image_rows.h"

#include <algorithm>

void band_levels_init(rimg_levels_t* levels) {
    *levels = rimg_levels_t{0, 128, 255};
}

void band_border_row(const std::vector<int32_t>& runs, const std::vector<int32_t>* neighbour,
                     std::vector<int32_t>* out) {
    static const std::vector<int32_t> empty;
    const std::vector<int32_t>& nb = neighbour ? *neighbour : empty;
    auto mark = [out](int32_t a, int32_t b) {
        out->push_back(a);
        out->push_back(b);
    };
    size_t k = 0; // the neighbour run looked at
    for (size_t r = 0; r + 1 < runs.size(); r += 2) {
        const int32_t a = runs[r], b = runs[r + 1];
        int32_t c = a;
        while (true) {
            while (k + 1 < nb.size() && nb[k + 1] < c)
                k += 2; // neighbour runs ending before c
            const bool none = k + 1 >= nb.size();
            const int32_t u = none ? b + 1 : nb[k], v = none ? b + 1 : nb[k + 1];
            if (u > b) {
                mark(c, b);
                break;
            }
            mark(c, c >= u ? c : u);
            if (v < b) {
                mark(v, v);
                c = v + 1;
                k += 2;
            } else {
                mark(b, b);
                break;
            }
        }
    }
}

namespace {

// Sorted runs with touching and overlapping ones joined.
void join_runs(std::vector<int32_t>* runs) {
    std::vector<std::pair<int32_t, int32_t>> v;
    for (size_t i = 0; i + 1 < runs->size(); i += 2)
        v.emplace_back((*runs)[i], (*runs)[i + 1]);
    std::sort(v.begin(), v.end());
    runs->clear();
    for (auto [a, b] : v) {
        if (!runs->empty() && a <= runs->back() + 1) {
            runs->back() = std::max(runs->back(), b);
            continue;
        }
        runs->push_back(a);
        runs->push_back(b);
    }
}

bool run_holds(const std::vector<int32_t>& runs, int32_t col) {
    auto it = std::lower_bound(runs.begin(), runs.end(), col);
    if (it == runs.end())
        return false;
    auto i = it - runs.begin();
    return *it == col || i % 2 == 1; // on an end, or between a start and its end
}

// The (level, length) entries of one row: background before the first border run and after
// the last; between border runs interior when the cell after the earlier one is set.
void band_row_levels(const std::vector<int32_t>& fill, const std::vector<int32_t>& border,
                     int32_t width, const rimg_levels_t& lv, std::vector<int32_t>* out) {
    out->clear();
    int32_t pos = 1;
    auto put = [&](int32_t level, int32_t to) {
        if (to >= pos) {
            out->push_back(level);
            out->push_back(to - pos + 1);
            pos = to + 1;
        }
    };
    for (size_t i = 0; i + 1 < border.size(); i += 2) {
        const int32_t a = std::max(border[i], 1), b = std::min(border[i + 1], width);
        if (b < a)
            continue;
        put(pos > 1 && run_holds(fill, pos) ? lv.interior : lv.background, a - 1);
        put(lv.border, b);
    }
    put(lv.background, width);
}

} // namespace

int32_t rimg_export_grey(const rast_t* grid, const char* path, const rimg_levels_t* levels,
                         int32_t progress) {
    const span_plane_t* plane = nullptr;
    int32_t width = 0;
    if (const int32_t st = rimg_export_plane(grid, path, &plane, &width))
        return st;
    const int32_t rows = plane->rows;
    rimg_levels_t lv{};
    band_levels_init(&lv);
    if (levels)
        lv = *levels;
    std::vector<std::vector<int32_t>> fill(static_cast<size_t>(rows));
    std::vector<int32_t> lengths;
    for (int32_t i = 0; i < rows; ++i) {
        rimg_row_lengths(plane->row[i], width, &lengths);
        rimg_lengths_runs(lengths, &fill[static_cast<size_t>(i)]);
    }
    rimg_picture_t pic{RIMG_GREY, width, rows, grid->gx0, grid->gy0, grid->sx, grid->sy};
    std::vector<int32_t> border;
    return rimg_write_rows(path, pic, progress, [&](int32_t i, std::vector<int32_t>* entries) {
        const auto k = static_cast<size_t>(i);
        border.clear();
        band_border_row(fill[k], i > 0 ? &fill[k - 1] : nullptr, &border);
        band_border_row(fill[k], i + 1 < rows ? &fill[k + 1] : nullptr, &border);
        join_runs(&border);
        band_row_levels(fill[k], border, width, lv, entries);
    });
}
