/*
 * Two buffers stand between deciding on runs and painting them. A span list is opened at a row by
 * spanlist_begin and takes one span per spanlist_add; the rast_ functions replay it through
 * rast_paint_run. A pair list starts zeroed by pairs_init, grows in pairs_add_block and is
 * replayed into one row by pairs_paint. Both replays stop at the first non-zero status without
 * undoing earlier runs.
 */
#include "engine/raster/span_list.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/debug/ire_writer.h"
#include "engine/raster/raster_grid.h"

void spanlist_clear(spanlist_t* list) {
    list->first_row = 0;
    list->last_row = 0;
    list->left.clear();
    list->right.clear();
}

void spanlist_begin(spanlist_t* list, int32_t y) {
    list->left.clear();
    list->right.clear();
    list->first_row = y;
    // One before the first row, so that an add moves it onto the row just appended: y = 5 gives 4,
    // then 5 after one span.
    list->last_row = y - 1;
}

void spanlist_add(spanlist_t* list, int32_t left, int32_t right) {
    list->left.push_back(left);
    list->right.push_back(right);
    ++list->last_row;
}

int32_t spanlist_rows(const spanlist_t* list) {
    return static_cast<int32_t>(list->left.size());
}

void spanlist_draw(const spanlist_t* list, double factor) {
    for (int32_t i = 0; i < spanlist_rows(list); ++i) {
        double y = (list->first_row + i) * factor;
        ire_line(line_t{{list->left[static_cast<size_t>(i)] * factor, y},
                        {list->right[static_cast<size_t>(i)] * factor, y}});
    }
}

// Overwrites the pointer without releasing it, so a list that owns a block needs pairs_free
// instead.
void pairs_init(pairs_t* list) {
    *list = pairs_t{};
}

void pairs_clear(pairs_t* list) {
    list->count = 0;
}

void pairs_free(pairs_t* list) {
    mem_release(list->pair);
    *list = pairs_t{};
}

namespace {

int32_t pairs_add_block(pairs_t* list, int32_t a, int32_t b, int32_t block) {
    // With block 16, the 17th pair finds count and capacity both 16 and asks for 32 pairs, which
    // is 64 int32.
    if (list->count >= list->capacity) {
        int32_t room = list->capacity + block;
        auto* grown = static_cast<int32_t*>(
            mem_resize(list->pair, room * 2 * static_cast<int32_t>(sizeof(int32_t))));
        if (!grown)
            return err_raise(ST_NO_MEMORY);
        list->pair = grown;
        list->capacity = room;
    }
    list->pair[2 * list->count] = a;
    list->pair[2 * list->count + 1] = b;
    ++list->count;
    return 0;
}

} // namespace

int32_t pairs_add16(pairs_t* list, int32_t a, int32_t b) {
    return pairs_add_block(list, a, b, 16);
}

int32_t pairs_add256(pairs_t* list, int32_t a, int32_t b) {
    return pairs_add_block(list, a, b, 256);
}

int32_t pairs_paint(const pairs_t* list, span_row_t* row) {
    for (int32_t i = 0; i < list->count; ++i) {
        int32_t st = span_add_run(row, list->pair[2 * i], list->pair[2 * i + 1]);
        if (st)
            return st;
    }
    return 0;
}

int32_t rast_paint_spans(rast_t* grid, const spanlist_t* list, int32_t clear) {
    for (int32_t i = 0; i < spanlist_rows(list); ++i) {
        auto k = static_cast<size_t>(i);
        // The row comes from the index, not from last_row, so a row skipped while adding would
        // shift every later span.
        int32_t st = rast_paint_run(grid, list->first_row + i, list->left[k], list->right[k], clear);
        if (st)
            return st;
    }
    return 0;
}

int32_t rast_add_spans(rast_t* grid, const spanlist_t* list) {
    return rast_paint_spans(grid, list, 0);
}

int32_t rast_clear_spans(rast_t* grid, const spanlist_t* list) {
    return rast_paint_spans(grid, list, 1);
}
