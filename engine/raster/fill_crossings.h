#pragma once

// The crossings of a path's edges with the grid rows while the path is filled: gathered in one
// flat list as the edges give them, then put in order row by row at once, where each crossing
// inserted into a sorted row of its own moved that row's tail and grew its block.
//
// The order of a row is the one the sorted inserts gave: by column; at one column the rising
// crossings first (the later one before the earlier), then the falling ones (the earlier before
// the later). The winding walk of the fill reads each row in that order, so the runs it paints
// and the tags at their ends are the same.

#include <cstdint>

// A crossing by its place in the fill's order: the column in the high half, then a bit set for
// a falling crossing, then its place among the path's crossings (counted down for rising ones,
// so the later comes first), so that row by row the crossings sort by this key alone.
struct fill_cross_t {
    uint64_t key;
    int32_t tag; // the source of the crossing's edge (0 without tags)
    int32_t row; // from the first row filled
};

constexpr uint64_t FILL_CROSS_FALLING = uint64_t{1} << 31;

// The key of a crossing of signed column `value` (+column rising, -column falling) that comes
// seq-th among a path's crossings. A crossing at column 0 counts as falling, as its sign is none.
inline uint64_t fill_cross_key(int32_t value, uint32_t seq) {
    const uint64_t s = seq;
    return value > 0 ? (uint64_t(uint32_t(value)) << 32) | (FILL_CROSS_FALLING - 1 - s)
                     : (uint64_t(uint32_t(-value)) << 32) | FILL_CROSS_FALLING | s;
}

// The signed column of a crossing: +column rising, -column falling.
inline int32_t fill_cross_value(const fill_cross_t& c) {
    const auto column = static_cast<int32_t>(c.key >> 32);
    return (c.key & FILL_CROSS_FALLING) ? -column : column;
}

struct fill_crossings_t {
    fill_cross_t* found = nullptr; // in the order they came
    int32_t count = 0;
    int32_t capacity = 0;
    fill_cross_t* sorted = nullptr; // row by row, each row in the fill's order
    int32_t sorted_capacity = 0;
    int32_t* start = nullptr; // per row: its first crossing in `sorted`; one more for the end
    int32_t start_capacity = 0;
    int32_t rows = 0;
};

void fill_crossings_free(fill_crossings_t* c);
// Empties the list for a path of `rows` rows.
void fill_crossings_begin(fill_crossings_t* c, int32_t rows);
// Room for more crossings; 0 or ST_NO_MEMORY (the list as it was).
[[nodiscard]] int32_t fill_crossings_grow(fill_crossings_t* c);
// One more crossing (+column rising, -column falling), on a row 0 .. rows-1; 0 or ST_NO_MEMORY
// (the crossing not kept). A path holds fewer than 2^31 crossings.
[[nodiscard]] inline int32_t fill_crossings_add(fill_crossings_t* c, int32_t row, int32_t value,
                                                int32_t tag) {
    if (c->count == c->capacity)
        if (const int32_t st = fill_crossings_grow(c))
            return st;
    c->found[c->count] = {fill_cross_key(value, static_cast<uint32_t>(c->count)), tag, row};
    ++c->count;
    return 0;
}
// The runs of one row from its crossings in the fill's order: from where the winding rises from
// 0 to where it falls back to 0, each handed to run(start, end, start_tag, end_tag) as the
// columns of its two crossings (end FILL_ROW_END: the winding never falls back, the run reaches
// the row's end, and end_tag is 0). The first status other than 0 that run returns ends the
// walk and is returned.
constexpr int32_t FILL_ROW_END = INT32_MIN;
template <typename Run>
int32_t fill_row_walk(const fill_cross_t* crossings, int32_t count, Run run) {
    if (count == 2) {
        // Most rows of a path: the walk below gives a run from a rising first crossing to a
        // falling second one, or to the row's end when both rise, and nothing otherwise.
        const int32_t v0 = fill_cross_value(crossings[0]);
        if (v0 <= 0)
            return 0;
        const int32_t v1 = fill_cross_value(crossings[1]);
        if (v1 > 0)
            return run(v0, FILL_ROW_END, crossings[0].tag, 0);
        return run(v0, -v1, crossings[0].tag, crossings[1].tag);
    }
    int32_t winding = 0;
    int32_t start = 0;
    int32_t start_tag = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t v = fill_cross_value(crossings[i]);
        if (v > 0) {
            if (winding == 0) {
                start = v;
                start_tag = crossings[i].tag;
            }
            ++winding;
        } else {
            if (winding == 1)
                if (const int32_t status = run(start, -v, start_tag, crossings[i].tag))
                    return status;
            --winding;
        }
    }
    return winding > 0 ? run(start, FILL_ROW_END, start_tag, 0) : 0;
}

// Every row's crossings in the fill's order: row r's are sorted[start[r]] .. sorted[start[r+1]-1].
// 0 or ST_NO_MEMORY.
[[nodiscard]] int32_t fill_crossings_sort(fill_crossings_t* c);
