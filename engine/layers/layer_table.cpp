/*
 * Creates, finds, walks, sorts and releases the layers of a table. Functions without the _in
 * suffix that work on a table pass the current one, layer_table(), to their _in twin. Walks skip
 * layers marked deleted, though these stay linked and are included in the table's count. The
 * sorted index holds plain pointers to layers and is not updated when a layer is added, so it is
 * dropped before layers are released and has to be built again by layer_index_build_in.
 */
#include "engine/layers/layer_table.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/system.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_colours.h"

#include <cstdio>

namespace {

// Returns the given layer itself when it is live; with forward false the search runs towards the
// head, as layer_last_in and layer_prev need.
layer_t* live_from(layer_t* layer, bool forward) {
    while (layer && (layer->attr.flags & LAYER_DELETED))
        layer = forward ? layer->next : layer->prev;
    return layer;
}

// Does not touch the table's links, so the layer must be unlinked already or be released by the
// list's own release. It also serves a layer that layer_new could not finish.
void layer_release(layer_t* layer) {
    layer_attr_reset(&layer->attr);
    (void)arr_clear(&layer->image); // cannot fail: the array is given
    dlist_release(&layer->free_groups, arr_group_free);
    // After the arrays, which only refer to the shapes.
    (void)lshape_list_clear(&layer->shapes); // cannot fail: the list is given
    mem_release(layer);
}

// Leaves a null index with count 0, so dropping twice does no harm.
void index_drop(layer_table_t* table) {
    mem_release(table->index);
    table->index = nullptr;
    table->index_count = 0;
}

// Walks the raw links, so a layer marked deleted can still be found and released by
// layer_delete_in.
bool in_table(const layer_table_t* table, const layer_t* layer) {
    for (const layer_t* l = table->head; l; l = l->next)
        if (l == layer)
            return true;
    return false;
}

// The arguments point at index slots, hence the double indirection. Comparing instead of
// subtracting cannot overflow: numbers 7 and 3 give 1 - 0 = 1, and equal numbers give 0.
int by_number(const void* a, const void* b) {
    const layer_t* x = *static_cast<layer_t* const*>(a);
    const layer_t* y = *static_cast<layer_t* const*>(b);
    return (x->number > y->number) - (x->number < y->number);
}

// Numbers the layer with the table's count and names its image so.
int32_t take_provisional_number(layer_table_t* table, layer_t* layer) {
    char text[16];
    // With 3 layers linked the text is "4"; the append then raises the count to 4, which becomes
    // the number. Naming first means a failure leaves the table unchanged.
    std::snprintf(text, sizeof text, "%d", table->count + 1);
    if (int32_t status = arr_set_name(&layer->image, text))
        return status;
    dlist_append(table, layer);
    layer->number = table->count;
    return 0;
}

} // namespace

int32_t layer_new(layer_table_t* table, layer_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    layer_t* layer = mem_new_zeroed<layer_t>();
    if (!layer)
        return err_raise(ST_NO_MEMORY);
    // A layer made without a table keeps this number.
    layer->number = -1;
    layer_attr_init(&layer->attr);
    (void)arr_init(&layer->image); // cannot fail: the array is given
    (void)lshape_list_init(&layer->shapes, layer); // cannot fail: the list is given
    if (table) {
        if (int32_t status = take_provisional_number(table, layer)) {
            // The layer is not linked yet at this point, so it can be released directly.
            layer_release(layer);
            return status;
        }
    }
    *out = layer;
    return 0;
}

void layer_free(layer_t* layer) {
    if (layer)
        layer_release(layer);
}

int32_t layer_get_or_new(int32_t number, layer_t** out) {
    return layer_get_or_new_in(layer_table(), number, out);
}

int32_t layer_get_or_new_in(layer_table_t* table, int32_t number, layer_t** out) {
    if (!table || !out)
        return err_raise(ST_BAD_ARG);
    if (int32_t status = layer_find_in(table, number, out); status || *out)
        return status;
    // A layer marked deleted is not found above, so a new one may be made beside it with the same
    // number. The provisional number from layer_new is replaced at once.
    if (int32_t status = layer_new(table, out))
        return status;
    (*out)->number = number;
    return layer_set_colours(*out, layer_default_colour(*out));
}

int32_t layer_find(int32_t number, layer_t** out) {
    return layer_find_in(layer_table(), number, out);
}

int32_t layer_find_in(const layer_table_t* table, int32_t number, layer_t** out) {
    if (!table || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    for (layer_t* l = layer_first_in(table); l; l = layer_next(l))
        if (l->number == number) {
            *out = l;
            break;
        }
    return 0;
}

int32_t layer_find_name(const char* name, layer_t** out) {
    return layer_find_name_in(layer_table(), name, out);
}

int32_t layer_find_name_in(const layer_table_t* table, const char* name, layer_t** out) {
    if (!table || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    // A null name is compared through str_nonnull rather than refused, unlike in lshape_find_name.
    for (layer_t* l = layer_first_in(table); l; l = layer_next(l))
        if (str_cmp(layer_name(l), str_nonnull(name)) == 0) {
            *out = l;
            break;
        }
    return 0;
}

layer_t* layer_first() {
    return layer_first_in(layer_table());
}

layer_t* layer_first_in(const layer_table_t* table) {
    return table ? live_from(table->head, true) : nullptr;
}

layer_t* layer_last() {
    return layer_last_in(layer_table());
}

layer_t* layer_last_in(const layer_table_t* table) {
    return table ? live_from(table->tail, false) : nullptr;
}

layer_t* layer_next(const layer_t* layer) {
    return layer ? live_from(layer->next, true) : nullptr;
}

layer_t* layer_prev(const layer_t* layer) {
    return layer ? live_from(layer->prev, false) : nullptr;
}

int32_t layer_total() {
    return layer_total_in(layer_table());
}

// Counts by walking, because the table's own count includes layers marked deleted.
int32_t layer_total_in(const layer_table_t* table) {
    int32_t total = 0;
    for (const layer_t* l = layer_first_in(table); l; l = layer_next(l))
        ++total;
    return total;
}

int32_t layer_delete(layer_t* layer) {
    return layer ? layer_delete_in(layer_table(), layer) : 0;
}

int32_t layer_delete_in(layer_table_t* table, layer_t* layer) {
    if (!layer)
        return 0;
    if (!table || !in_table(table, layer))
        return err_raise(ST_BAD_ARG);
    // The index goes first because it may hold a pointer to the layer about to be released.
    index_drop(table);
    (void)catalog_clear_in(table); // cannot fail: the table is given
    dlist_unlink(table, layer);
    layer_release(layer);
    return 0;
}

int32_t layer_index_build() {
    return layer_index_build_in(layer_table());
}

int32_t layer_index_build_in(layer_table_t* table) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    index_drop(table);
    if (table->count == 0)
        return 0;
    // Sized by the linked count, an upper bound for the live layers stored below.
    auto** index = static_cast<layer_t**>(
        mem_realloc(nullptr, table->count * static_cast<int32_t>(sizeof(layer_t*))));
    if (!index)
        return err_raise(ST_NO_MEMORY);
    int32_t filled = 0;
    for (layer_t* l = layer_first_in(table); l; l = layer_next(l))
        index[filled++] = l;
    // With 5 layers linked and 2 of them deleted, 3 slots are filled and sorted, the last 2 are
    // null, and index_count is 3.
    for (int32_t i = filled; i < table->count; ++i)
        index[i] = nullptr;
    sys_sort(index, filled, sizeof(layer_t*), by_number);
    table->index = index;
    table->index_count = filled;
    return 0;
}

int32_t layer_table_clear() {
    return layer_table_clear_in(layer_table());
}

int32_t layer_table_clear_in(layer_table_t* table) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    index_drop(table);
    (void)catalog_clear_in(table); // cannot fail: the table is given
    dlist_release(table, layer_release);
    (void)layer_setting_list_clear(&table->settings); // cannot fail: the table is not null
    return 0;
}

int32_t layer_table_reset() {
    return layer_table_reset_in(layer_table());
}

int32_t layer_table_reset_in(layer_table_t* table) {
    // Clearing must come before the record is overwritten, or the layers and settings would no
    // longer be reachable for release.
    if (int32_t status = layer_table_clear_in(table))
        return status;
    *table = layer_table_t{};
    return 0;
}
