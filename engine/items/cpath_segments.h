#pragma once

// The coded records of a compact integer path (ipath_t, element model) seen as explicit
// segments: their one-letter names in the item text, the walk that turns records into
// segments, and a segment table that can be put into a canonical order.
//
// Letters: 1 "V", 2 "H", 10 "P", 11 "U", 12 "D", 20 "A", 21 "I", 22 "B", 23 "J", 30 "Q",
// 31 "R", 32 "C".

#include "engine/element/ipath.h"
#include "engine/items/ipath_encode.h" // ipath_from_segtab

#include <cstdint>

struct gitem_t;

enum : int32_t {
    CSEG_POINT = 0,
    CSEG_LINE = 1,
    CSEG_CW_ARC = 2,
    CSEG_CCW_ARC = 3,
    CSEG_THROUGH_ARC = 4, // from start through (cx, cy) to end; end = start: a full circle
};

// One explicit segment in millionths: start (x0, y0), end (x1, y1), centre (cx, cy) of arcs (the
// passing point of a through-arc). A point has start = end.
struct cseg_t {
    int32_t type;
    int32_t x0;
    int32_t y0;
    int32_t x1;
    int32_t y1;
    int32_t cx;
    int32_t cy;
};

// Segments in a growable block the table owns (grown 1024 entries at a time). order 0 sorts by
// x0, y0, x1, y1; any other value by y0, x0, y1, x1.
struct segtab_t {
    int32_t order;
    int32_t capacity;
    int32_t count;
    cseg_t* entries;
};

// code / 10 + 1 (low 16 bits of the code).
[[nodiscard]] int32_t cpath_nvalues(int32_t code);
// The letter of a record code written at out; the position after it, or null (nothing written)
// for a code without letter.
char* cpath_letter(int32_t code, char* out);
// The code of the letter at text; the position after it, or null for any other character.
const char* cpath_code(const char* text, int32_t* code);

// Walks the records from `index` until one produces a segment and returns the index after it.
// On entry *seg is the previous segment (its end is the current point) or null (the origin);
// on return it points to the new segment, kept in one static record the next call overwrites,
// or is null when the records ended first (moves produce nothing; unknown codes are skipped).
int32_t cpath_next_seg(const ipath_t* path, int32_t index, const cseg_t** seg);
// The segment a walk by cpath_next_seg would give last, found from the path's end: the current
// point it starts at is read back from the steps before it, which for a contour of lines are
// one or two. Null when the path makes no segment; otherwise the static record of
// cpath_next_seg, which the next call of either overwrites.
const cseg_t* cpath_last_seg(const ipath_t* path);

// Calls f with every segment of the path in order, as cpath_next_seg gives them. The straight
// steps (moves, points, lines), nearly all of a loaded layer's, are read here without the
// segment reader's record per call; every other step goes through it.
template <typename F> void cpath_each_seg(const ipath_t* path, F f) {
    const int32_t count = path && path->steps ? path->count : 0;
    ipt_t cur{0, 0};
    for (int32_t index = 0; index < count;) {
        const ipath_step_t& step = path->steps[index];
        const int32_t* v = step.values;
        ipt_t start = cur;
        ipt_t end{};
        int32_t type = CSEG_LINE;
        switch (v ? static_cast<int32_t>(step.code & 0xFFFF) : 0) {
        case 0: // no values, or no meaning
            ++index;
            continue;
        case 11: // a move
            cur = {v[0], v[1]};
            ++index;
            continue;
        case 1:
            end = {cur.x, v[0]};
            break;
        case 2:
            end = {v[0], cur.y};
            break;
        case 12:
            end = {v[0], v[1]};
            break;
        case 10:
            type = CSEG_POINT;
            start = end = {v[0], v[1]};
            break;
        default: {
            const cseg_t at_current{CSEG_POINT, 0, 0, cur.x, cur.y, 0, 0};
            const cseg_t* seg = &at_current;
            index = cpath_next_seg(path, index, &seg);
            if (!seg)
                return;
            cur = {seg->x1, seg->y1};
            f(*seg);
            continue;
        }
        }
        f(cseg_t{type, start.x, start.y, end.x, end.y, 0, 0});
        cur = end;
        ++index;
    }
}

void segtab_init(segtab_t* table);
void segtab_release(segtab_t* table);
// Empties the table and appends every segment of the path in order. When the block cannot
// grow the fill stops with the segments so far and 0x1001 is returned.
[[nodiscard]] int32_t segtab_fill(segtab_t* table, const ipath_t* path);
// 1 when the table was sorted into its order; 0 (unchanged) for fewer than two entries or when
// all neighbours compare equal.
int32_t segtab_sort(segtab_t* table);

// Replaces the path's records by those of the table; out of memory leaves the path unchanged.
[[nodiscard]] int32_t segtab_rebuild(const segtab_t* table, ipath_t* path);
// Puts the path into the table's canonical order: fill, sort, and rebuild only when the sort
// changed something. Nothing when either is null.
[[nodiscard]] int32_t cpath_normalise(segtab_t* table, ipath_t* path);
// cpath_normalise of a stored item's compact path; items of other kinds are left alone.
[[nodiscard]] int32_t gitem_cpath_normalise(segtab_t* table, gitem_t* item);
