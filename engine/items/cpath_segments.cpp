/*
 * Turns the coded records of a compact path into explicit segments and reorders them through a
 * table. A record leaves out its start, so each segment depends on the steps before it: the
 * forward walk carries that point in the previous segment, the backward lookup recovers it from
 * earlier steps. Both write the same thread-local record, so a segment that must last has to be
 * copied. Normalising fills the table, sorts it and writes the path anew from it.
 */
#include "engine/items/cpath_segments.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/system.h"
#include "engine/items/gitem.h"
#include "engine/items/ipath_encode.h"

#include <climits>

namespace {

constexpr int32_t kGrowth = 1024;

struct letter_t {
    int32_t code;
    char letter;
};

constexpr letter_t kLetters[] = {{1, 'V'},  {2, 'H'},  {10, 'P'}, {11, 'U'}, {12, 'D'}, {20, 'A'},
                                 {21, 'I'}, {22, 'B'}, {23, 'J'}, {30, 'Q'}, {31, 'R'}, {32, 'C'}};

// Fills seg from one record starting at cur; false for records that produce no segment.
bool record_segment(int32_t code, const int32_t* v, int32_t cur_x, int32_t cur_y, cseg_t* seg) {
    *seg = cseg_t{CSEG_LINE, cur_x, cur_y, 0, 0, 0, 0};
    // v must hold as many values as the code reads, up to four. On false, seg keeps only the
    // preset above and means nothing.
    switch (code) {
    case 1:
        seg->x1 = cur_x, seg->y1 = v[0];
        return true;
    case 2:
        seg->x1 = v[0], seg->y1 = cur_y;
        return true;
    case 10:
        *seg = cseg_t{CSEG_POINT, v[0], v[1], v[0], v[1], 0, 0};
        return true;
    case 12:
        seg->x1 = v[0], seg->y1 = v[1];
        return true;
    // The centre lies straight above or below the start, so only its y is stored: from (5, 0),
    // values 10, 5, 20 give centre (5, 10) and end (5, 20).
    case 20:
    case 22:
        *seg =
            cseg_t{code == 20 ? CSEG_CW_ARC : CSEG_CCW_ARC, cur_x, cur_y, v[1], v[2], cur_x, v[0]};
        return true;
    case 21:
    case 23:
        *seg =
            cseg_t{code == 21 ? CSEG_CW_ARC : CSEG_CCW_ARC, cur_x, cur_y, v[1], v[2], v[0], cur_y};
        return true;
    case 30:
    case 31:
        *seg =
            cseg_t{code == 30 ? CSEG_CW_ARC : CSEG_CCW_ARC, cur_x, cur_y, v[2], v[3], v[0], v[1]};
        return true;
    case 32: // the engine reads this record as the arc through (v0, v1): keep that meaning
        *seg = cseg_t{CSEG_THROUGH_ARC, cur_x, cur_y, v[2], v[3], v[0], v[1]};
        return true;
    default:
        return false; // moves (11) and codes without meaning
    }
}

// Which coordinates of the current point a step sets (bit 0 x, bit 1 y), and to what, in *x
// and *y: a record's end, or a move's point. Codes without meaning set none.
int32_t step_sets(int32_t code, const int32_t* v, int32_t* x, int32_t* y) {
    // The ends here must match those of record_segment, or cpath_last_seg would start its segment
    // elsewhere than the forward walk does.
    switch (code) {
    case 1:
        *y = v[0];
        return 2;
    case 2:
        *x = v[0];
        return 1;
    case 10:
    case 11:
    case 12:
        *x = v[0], *y = v[1];
        return 3;
    case 20:
    case 21:
    case 22:
    case 23:
        *x = v[1], *y = v[2];
        return 3;
    case 30:
    case 31:
    case 32:
        *x = v[2], *y = v[3];
        return 3;
    default:
        return 0;
    }
}

int32_t step_code(const ipath_step_t& step) {
    return static_cast<int32_t>(step.code & 0xFFFF);
}

// The current point before the step at `index`: each coordinate from the nearest step before
// it that sets it, the origin's where none does.
void point_before(const ipath_t* path, int32_t index, int32_t* x, int32_t* y) {
    *x = *y = 0;
    int32_t missing = 3;
    // Going back from index 3 over a move to (3, 4), V 9 and H 7, the H gives x = 7 and the V
    // gives y = 9; nothing is missing then and the move is not read.
    for (int32_t j = index - 1; j >= 0 && missing; --j) {
        const ipath_step_t& step = path->steps[j];
        if (!step.values)
            continue;
        int32_t sx = 0;
        int32_t sy = 0;
        // Masking keeps a nearer step's coordinate from being replaced by a farther one's.
        const int32_t sets = step_sets(step_code(step), step.values, &sx, &sy) & missing;
        if (sets & 1)
            *x = sx;
        if (sets & 2)
            *y = sy;
        missing &= ~sets;
    }
}

// The record cpath_next_seg and cpath_last_seg hand out.
thread_local cseg_t g_current;

// Compares instead of subtracting, since the difference of two int32_t values can overflow.
int32_t compare_key(int32_t a, int32_t b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// The four sort keys of a segment: x0, y0, x1, y1, or with y first y0, x0, y1, x1.
void sort_keys(const cseg_t& s, bool y_first, int32_t out[4]) {
    out[0] = y_first ? s.y0 : s.x0;
    out[1] = y_first ? s.x0 : s.y0;
    out[2] = y_first ? s.y1 : s.x1;
    out[3] = y_first ? s.x1 : s.y1;
}

// Type and centre are not compared: a line and an arc with the same ends count as equal, and their
// order is left to sys_sort.
int compare_segs(const void* pa, const void* pb, bool y_first) {
    int32_t a[4];
    int32_t b[4];
    sort_keys(*static_cast<const cseg_t*>(pa), y_first, a);
    sort_keys(*static_cast<const cseg_t*>(pb), y_first, b);
    for (int i = 0; i < 4; ++i)
        if (int32_t c = compare_key(a[i], b[i]))
            return c;
    return 0;
}

int compare_x_first(const void* pa, const void* pb) {
    return compare_segs(pa, pb, false);
}

int compare_y_first(const void* pa, const void* pb) {
    return compare_segs(pa, pb, true);
}

bool segtab_grow(segtab_t* table) {
    // Tested before adding, so that neither the new capacity nor its size in bytes, both int32_t,
    // can overflow.
    if (table->capacity > INT32_MAX / static_cast<int32_t>(sizeof(cseg_t)) - kGrowth)
        return false;
    const int32_t capacity = table->capacity + kGrowth;
    void* block = mem_realloc(table->entries, capacity * static_cast<int32_t>(sizeof(cseg_t)));
    if (block == nullptr)
        return false;
    table->entries = static_cast<cseg_t*>(block);
    table->capacity = capacity;
    return true;
}

} // namespace

// Matches what record_segment reads: code 2 gives 1, 12 gives 2, 22 gives 3 and 32 gives 4.
int32_t cpath_nvalues(int32_t code) {
    return (code & 0xFFFF) / 10 + 1;
}

char* cpath_letter(int32_t code, char* out) {
    if (out == nullptr)
        return nullptr;
    for (const letter_t& l : kLetters) {
        // The whole code is compared, unlike in cpath_nvalues, so a code with high bits set finds
        // no letter.
        if (l.code != code)
            continue;
        *out = l.letter;
        return out + 1;
    }
    return nullptr;
}

const char* cpath_code(const char* text, int32_t* code) {
    if (text == nullptr || code == nullptr)
        return nullptr;
    for (const letter_t& l : kLetters) {
        if (l.letter != *text)
            continue;
        *code = l.code;
        return text + 1;
    }
    return nullptr;
}

int32_t cpath_next_seg(const ipath_t* path, int32_t index, const cseg_t** seg) {
    cseg_t& current = g_current;
    if (seg == nullptr)
        return index;
    // The end is read before anything is written, because *seg may point to the very record filled
    // below.
    int32_t x = *seg != nullptr ? (*seg)->x1 : 0;
    int32_t y = *seg != nullptr ? (*seg)->y1 : 0;
    *seg = nullptr;
    if (path == nullptr || path->steps == nullptr)
        return index;
    for (; index >= 0 && index < path->count; ++index) {
        const ipath_step_t& step = path->steps[index];
        const int32_t code = static_cast<int32_t>(step.code & 0xFFFF);
        if (step.values == nullptr)
            continue;
        if (code == 11) {
            x = step.values[0];
            y = step.values[1];
            continue;
        }
        if (record_segment(code, step.values, x, y, &current)) {
            *seg = &current;
            return index + 1;
        }
    }
    return index;
}

const cseg_t* cpath_last_seg(const ipath_t* path) {
    if (path == nullptr || path->steps == nullptr)
        return nullptr;
    for (int32_t index = path->count - 1; index >= 0; --index) {
        const ipath_step_t& step = path->steps[index];
        const int32_t code = step_code(step);
        if (step.values == nullptr || code == 11)
            continue;
        int32_t x = 0;
        int32_t y = 0;
        point_before(path, index, &x, &y);
        if (record_segment(code, step.values, x, y, &g_current))
            return &g_current;
    }
    return nullptr;
}

void segtab_init(segtab_t* table) {
    if (table != nullptr)
        *table = segtab_t{0, 0, 0, nullptr};
}

void segtab_release(segtab_t* table) {
    if (table == nullptr)
        return;
    mem_release(table->entries);
    table->entries = nullptr;
    table->capacity = 0;
    table->count = 0;
}

int32_t segtab_fill(segtab_t* table, const ipath_t* path) {
    if (table == nullptr || path == nullptr)
        return err_raise(ST_BAD_ARG);
    table->count = 0;
    // Null starts the walk at the origin; afterwards seg feeds each segment back in as the
    // previous one.
    const cseg_t* seg = nullptr;
    int32_t index = 0;
    while (true) {
        index = cpath_next_seg(path, index, &seg);
        if (seg == nullptr)
            return ST_OK;
        if (table->count == table->capacity && !segtab_grow(table))
            return err_raise(ST_NO_MEMORY);
        table->entries[table->count++] = *seg;
    }
}

int32_t segtab_sort(segtab_t* table) {
    if (table == nullptr || table->count < 2)
        return 0;
    const sys_compare_t compare = table->order == 0 ? compare_x_first : compare_y_first;
    // Comparing neighbours is enough, since equality of the four keys is transitive. Keys in order
    // but not all equal still go through the sort, and the result is 1.
    bool all_equal = true;
    for (int32_t i = 1; i < table->count && all_equal; ++i)
        all_equal = compare(&table->entries[i - 1], &table->entries[i]) == 0;
    if (all_equal)
        return 0;
    sys_sort(table->entries, table->count, sizeof(cseg_t), compare);
    return 1;
}

int32_t segtab_rebuild(const segtab_t* table, ipath_t* path) {
    if (table == nullptr || path == nullptr)
        return err_raise(ST_BAD_ARG);
    // Built aside first, because clearing the path before a failed build would lose its records.
    // The assignment then hands the new steps to the path, so rebuilt must not be cleared here.
    ipath_t rebuilt;
    if (int32_t st = ipath_from_segtab(table, &rebuilt))
        return st; // the path stays as it was
    ipath_clear(path);
    *path = rebuilt;
    return ST_OK;
}

int32_t cpath_normalise(segtab_t* table, ipath_t* path) {
    if (table == nullptr || path == nullptr)
        return ST_OK;
    // A failed fill returns before the path is touched; sorting and rebuilding from a partial
    // table would drop segments.
    if (int32_t st = segtab_fill(table, path))
        return st;
    return segtab_sort(table) == 1 ? segtab_rebuild(table, path) : ST_OK;
}

int32_t gitem_cpath_normalise(segtab_t* table, gitem_t* item) {
    // The kind is checked before the cast, as data is read as an ipath_t only for this kind.
    if (item == nullptr || gitem_kind(item->code) != GI_IPATH)
        return ST_OK;
    return cpath_normalise(table, static_cast<ipath_t*>(item->data));
}
