/*
 * Groups the arrays of a table's layers into a tree of entries, one entry per distinct placement
 * at each level, and reports whether an entry has more than one member. A build clears the old
 * tree, walks each layer from its root group and recurses into sub-groups, then keeps the tree
 * only if something in it is shared. The tree hangs from the table and owns its lists, entries and
 * member records, while the layers and arrays are only pointed to.
 */
#include "engine/layers/array_catalog.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_table.h"

#include <algorithm>
#include <cmath>

namespace {

bool near(double a, double b) {
    return std::fabs(a - b) < 1e-6;
}

// Declared ahead because lists and entries release each other recursively through the nested
// lists.
void entry_free(cat_entry_t* entry);

void list_free(cat_list_t* list) {
    if (!list)
        return;
    dlist_release(list, entry_free);
    mem_release(list);
}

void entry_free(cat_entry_t* entry) {
    list_free(entry->nested);
    dlist_release(entry, mem_release);
    mem_release(entry);
}

// The array's values without anything it owns or links.
arr_t key_of(const arr_t* array) {
    arr_t key = *array;
    key.name = key.text1 = key.text2 = key.shape_name = nullptr;
    key.sub = nullptr;
    key.shape = nullptr;
    key.owner = nullptr;
    key.next = key.prev = nullptr;
    return key;
}

void widen(box_t* box, const box_t& by) {
    box->xmin = std::min(box->xmin, by.xmin);
    box->ymin = std::min(box->ymin, by.ymin);
    box->xmax = std::max(box->xmax, by.xmax);
    box->ymax = std::max(box->ymax, by.ymax);
}

// Candidates are compared with the entry's key, which holds the first member's values, and the
// first match wins. With shifts 0, 0.0000008 and 0.0000016 the second joins the first, but the
// third is 0.0000016 from the key and opens a new entry.
int32_t entry_for(cat_list_t* list, const arr_t* array, cat_entry_t** out) {
    for (cat_entry_t* e = list->head; e; e = e->next)
        if (arr_placement_equal(&e->key, array)) {
            *out = e;
            return 0;
        }
    cat_entry_t* entry = mem_new_zeroed<cat_entry_t>();
    if (!entry)
        return err_raise(ST_NO_MEMORY);
    entry->key = key_of(array);
    dlist_append(list, entry);
    *out = entry;
    return 0;
}

int32_t add_group(cat_list_t* list, layer_t* layer, const arr_group_t* group) {
    for (arr_t* a = arr_group_first(group); a; a = arr_next(a)) {
        cat_entry_t* entry = nullptr;
        if (int32_t status = entry_for(list, a, &entry))
            return status;
        cat_member_t* member = mem_new_zeroed<cat_member_t>();
        if (!member)
            return err_raise(ST_NO_MEMORY);
        member->layer = layer;
        member->array = a;
        dlist_append(entry, member);
        // The key already carries the first member's box, so widening starts with the second
        // member.
        if (entry->count > 1)
            widen(&entry->key.box, a->box);
        if (!a->sub)
            continue;
        if (!entry->nested && !(entry->nested = mem_new_zeroed<cat_list_t>()))
            return err_raise(ST_NO_MEMORY);
        // Sub-arrays are grouped under the entry of their parent, so two of them can meet only
        // when their parents are placed alike.
        if (int32_t status = add_group(entry->nested, layer, a->sub))
            return status;
    }
    return 0;
}

bool shared(const cat_list_t* list) {
    // An entry with a single member is still searched below, since one sub-group can hold two
    // equal arrays.
    for (const cat_entry_t* e = list ? list->head : nullptr; e; e = e->next)
        if (e->count > 1 || shared(e->nested))
            return true;
    return false;
}

} // namespace

int32_t arr_placement_equal(const arr_t* a, const arr_t* b) {
    if (!a || !b)
        return 0;
    const xform_t& s = a->xform;
    const xform_t& t = b->xform;
    // Flag bits outside this mask do not keep two arrays apart.
    const uint32_t kept = XFORM_ROT_MASK | XFORM_MIRROR_X | XFORM_MIRROR_Y;
    return a->nx == b->nx && a->ny == b->ny && near(a->step_x, b->step_x) &&
                   near(a->step_y, b->step_y) && near(s.scale_x, t.scale_x) &&
                   near(s.scale_y, t.scale_y) && near(s.shift_x, t.shift_x) &&
                   near(s.shift_y, t.shift_y) && near(s.pivot_x, t.pivot_x) &&
                   near(s.pivot_y, t.pivot_y) && near(s.angle, t.angle) &&
                   (s.flags & kept) == (t.flags & kept)
               ? 1
               : 0;
}

int32_t catalog_build() {
    return catalog_build_in(layer_table());
}

int32_t catalog_build_in(layer_table_t* table) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    (void)catalog_clear_in(table); // cannot fail: the table is given
    if (layer_total_in(table) < 2)
        return 0;
    // The list is hung on the table before it is filled, so that a failure halfway can release the
    // partial tree through the ordinary clear.
    table->catalog = mem_new_zeroed<cat_list_t>();
    if (!table->catalog)
        return err_raise(ST_NO_MEMORY);
    for (layer_t* layer = layer_first_in(table); layer; layer = layer_next(layer))
        if (int32_t status = add_group(table->catalog, layer, layer_root_group(layer))) {
            (void)catalog_clear_in(table); // cannot fail: the table is given
            return status;
        }
    if (!shared(table->catalog))
        (void)catalog_clear_in(table); // cannot fail: the table is given
    return 0;
}

int32_t catalog_is_shared() {
    return catalog_is_shared_in(layer_table());
}

int32_t catalog_is_shared_in(const layer_table_t* table) {
    return table && shared(table->catalog) ? 1 : 0;
}

int32_t catalog_clear() {
    return catalog_clear_in(layer_table());
}

int32_t catalog_clear_in(layer_table_t* table) {
    if (!table)
        return err_raise(ST_BAD_ARG);
    list_free(table->catalog);
    // With the pointer null, a repeated clear does nothing and the shared test answers 0.
    table->catalog = nullptr;
    return 0;
}
