#pragma once

// The union runs' ends of a glide's first row among its places (row_glide.h).
//
// The union pass hands the row's run ends over as columns and tags; a glide needs the place of
// each along the sorted active crossings. Two crossings share a column only where they are the
// same crossing (row_glide.cpp), so each end is the one crossing at its column or, where several
// share it, the last of those there. The ends are found as the places are set up along the row,
// so that the list is read once for both.

#include "engine/raster/row_sweep.h"

#include <cstddef>
#include <cstdint>

// The first of the n sorted active crossings at the column of the one before it, or n where no
// two share a column. (Most rows share none, so the whole list is read: two crossings a step.)
inline size_t glide_first_shared_column(const rsweep_active_t* active, size_t n) {
    size_t i = 1;
    for (; i + 1 < n; i += 2) {
        const int32_t column = active[i].column();
        if (column == active[i - 1].column())
            return i;
        if (active[i + 1].column() == column)
            return i + 1;
    }
    return i < n && active[i].column() == active[i - 1].column() ? i : n;
}

// With SHARED some crossings share a column (`shared` below n): an end then falls on the last
// of them, which the crossing after it tells.
template <bool SHARED> struct glide_run_ends_t {
    const rtov_run_t* ends; // the row's run ends, in the list's order
    size_t count;
    int32_t* runs; // per end, its place in the list (room for `count`)
    const rsweep_active_t* active;
    size_t n;
    size_t shared;         // the first place at the column of the one before it, or n
    size_t found = 0;      // the ends found so far, those before the next to find
    bool untagged = false; // some end found carries no tag

    // Crossing i of the list, at `column`, taken as the next ends where they are at its column
    // and it is the last crossing there; `*mark` set to the last of them (run ends one column
    // apart or less may fall on one crossing). Asked of each crossing in the list's order.
    [[gnu::always_inline]] void take(size_t i, int32_t column, int32_t* mark) {
        if (found == count || ends[found].x != column)
            return;
        // (Before `shared` no two crossings share a column.)
        if (SHARED && i + 1 >= shared && i + 1 < n && active[i + 1].column() == column)
            return;
        do {
            untagged |= ends[found].tag == 0;
            runs[found] = static_cast<int32_t>(i);
            *mark = static_cast<int32_t>(found);
            ++found;
        } while (found < count && ends[found].x == column);
    }

    // Whether every end was found once every crossing was taken.
    [[nodiscard]] bool all_found() const { return found == count; }
};
