/*
 * Keeps the named item lists that a layer draws, linked in a list that owns them. Deletion starts
 * as a flag: the finds, counts and marks walk through lshape_first_live and lshape_next_live,
 * which step over flagged shapes, while the links and the list's count still include them. Release
 * builds up from lshape_clear, which empties a shape, through lshape_free to the list functions.
 * The list also caches the last shape found by name, so code that releases a listed shape has to
 * drop that pointer too.
 */
#include "engine/layers/layer_shapes.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/items/gitem_edit.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/drill_list_registry.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "engine/layers/owned_text.h"

#include <cstdio>

namespace {

// Returns the given shape itself when it is live, so a caller moving on must pass the next one, as
// lshape_next_live does.
lshape_t* live_from(lshape_t* shape) {
    while (shape && (shape->flags & LSHAPE_DELETED))
        shape = shape->next;
    return shape;
}

// Walks the raw links, so a shape marked deleted still counts as a member and can be unlinked.
bool in_list(const lshape_list_t* list, const lshape_t* shape) {
    for (const lshape_t* s = list->head; s; s = s->next)
        if (s == shape)
            return true;
    return false;
}

// A shape has a null name after lshape_clear; str_nonnull keeps that null from reaching str_icmp.
bool name_matches(const lshape_t* shape, const char* name) {
    return str_icmp(str_nonnull(shape->name), name) == 0;
}

// Sets or clears item bits on every live item of every live shape of the list.
void mark_items(lshape_list_t* list, uint32_t bits, bool set) {
    // Clearing touches only the given bits: flags 0x402 with bits 0x2 cleared become 0x400.
    for (lshape_t* s = lshape_first_live(list); s; s = lshape_next_live(s))
        for (litem_t* i = lshape_first(s); i; i = litem_next(i))
            i->flags = set ? (i->flags | bits) : (i->flags & ~bits);
}

void mark_all_layers(uint32_t bits, bool set) {
    for (layer_t* layer = layer_first(); layer; layer = layer_next(layer))
        mark_items(&layer->shapes, bits, set);
}

} // namespace

int32_t lshape_init(lshape_t* shape) {
    if (!shape)
        return err_raise(ST_BAD_ARG);
    *shape = lshape_t{};
    // Zeroing alone would leave index 0, which a search by lshape_find_id for index 0 would match.
    shape->index = -1;
    return 0;
}

int32_t lshape_new(lshape_list_t* list, lshape_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    lshape_t* shape = mem_new_zeroed<lshape_t>();
    if (!shape)
        return err_raise(ST_NO_MEMORY);
    (void)lshape_init(shape); // cannot fail: the shape was just allocated
    // The count can fall, so names may repeat: with sh-0, sh-1 and sh-2 linked, unlinking sh-0
    // leaves a count of 2 and the next new shape is sh-2 again.
    char name[32];
    if (list)
        std::snprintf(name, sizeof name, "sh-%d", list->count);
    else
        std::snprintf(name, sizeof name, "sh-$$$");
    // Naming comes before the append, so a failure has only the record to release and the list is
    // untouched.
    if (int32_t status = owned_text_set(&shape->name, name)) {
        mem_release(shape);
        return status;
    }
    if (list) {
        dlist_append(list, shape);
        shape->owner = list;
    }
    *out = shape;
    return 0;
}

int32_t lshape_set_name(lshape_t* shape, const char* name) {
    if (!shape)
        return err_raise(ST_BAD_ARG);
    return owned_text_set(&shape->name, name);
}

// Flags, index and box keep their values here; lshape_reset is the one that returns them to the
// defaults.
int32_t lshape_clear(lshape_t* shape) {
    if (!shape)
        return err_raise(ST_BAD_ARG);
    mem_release(shape->name);
    shape->name = nullptr;
    dlist_release(shape, litem_free);
    return 0;
}

void lshape_free(lshape_t* shape) {
    if (!shape)
        return;
    (void)lshape_clear(shape); // cannot fail: the shape is not null
    mem_release(shape);
}

int32_t lshape_reset(lshape_t* shape) {
    if (!shape)
        return err_raise(ST_BAD_ARG);
    (void)lshape_clear(shape); // cannot fail: the shape is not null
    // lshape_init zeroes the whole record, so the owner and links are saved around it; losing them
    // would cut the list at this shape.
    lshape_list_t* owner = shape->owner;
    lshape_t* next = shape->next;
    lshape_t* prev = shape->prev;
    (void)lshape_init(shape); // cannot fail: the shape is not null
    shape->owner = owner;
    shape->next = next;
    shape->prev = prev;
    return 0;
}

int32_t lshape_unlink(lshape_list_t* list, lshape_t* shape) {
    // The membership walk takes time linear in the list, but without it a shape of another list
    // would be taken off this list's count and its cache left pointing at released memory.
    if (!list || !shape || !in_list(list, shape))
        return err_raise(ST_BAD_ARG);
    dlist_unlink(list, shape);
    // The cache must never outlive the shape it points at.
    if (list->current == shape)
        list->current = nullptr;
    lshape_free(shape);
    return 0;
}

lshape_t* lshape_first_live(const lshape_list_t* list) {
    return list ? live_from(list->head) : nullptr;
}

lshape_t* lshape_next_live(const lshape_t* shape) {
    return shape ? live_from(shape->next) : nullptr;
}

int32_t lshape_find_name(const lshape_list_t* list, const char* name, lshape_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!list || !name)
        return err_raise(ST_BAD_ARG);
    for (lshape_t* s = lshape_first_live(list); s; s = lshape_next_live(s))
        if (name_matches(s, name)) {
            *out = s;
            break;
        }
    return 0;
}

int32_t lshape_find_cached(lshape_list_t* list, const char* name, lshape_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!list || !name)
        return err_raise(ST_BAD_ARG);
    // The cached shape is checked again on every call, so a rename or a deleted mark needs no
    // cache update. When two live shapes share the name, the cached one wins even if the other
    // comes first in the list.
    lshape_t* current = list->current;
    if (current && !(current->flags & LSHAPE_DELETED) && name_matches(current, name)) {
        *out = current;
        return 0;
    }
    int32_t status = lshape_find_name(list, name, out);
    // A miss leaves the previous current shape in place.
    if (*out)
        list->current = *out;
    return status;
}

int32_t lshape_find_id(const lshape_list_t* list, int32_t index, lshape_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!list)
        return err_raise(ST_BAD_ARG);
    for (lshape_t* s = lshape_first_live(list); s; s = lshape_next_live(s))
        if (s->index == index) {
            *out = s;
            break;
        }
    return 0;
}

int32_t lshape_copy_into(const lshape_t* source, lshape_t* target, const pt_t* offset) {
    // With source and target the same, the reset below would release the very items to be copied.
    if (!source || !target || source == target)
        return err_raise(ST_BAD_ARG);
    (void)lshape_reset(target); // cannot fail: the target is not null
    for (litem_t* i = lshape_first(source); i; i = litem_next(i)) {
        gitem_t copy;
        gitem_init(&copy);
        int32_t status = gitem_copy(i->item, &copy);
        if (!status && offset)
            status = gitem_move(&copy, offset->x, offset->y);
        if (!status)
            status = lshape_add_gitem_raw(target, nullptr, &copy, nullptr);
        // Until lshape_add_gitem_raw succeeds the copy is still held here and has to be cleared.
        // Items added before the failure stay in the target.
        if (status) {
            gitem_clear(&copy);
            return status;
        }
    }
    return 0;
}

int32_t lshape_flag_set(lshape_t* shape) {
    if (!shape)
        return err_raise(ST_BAD_ARG);
    shape->flags |= LSHAPE_MARK;
    return 0;
}

int32_t lshape_flag_clear(lshape_t* shape) {
    if (!shape)
        return err_raise(ST_BAD_ARG);
    shape->flags &= ~LSHAPE_MARK;
    return 0;
}

// Gives 1, not the bit's own value 0x20.
int32_t lshape_flag_test(const lshape_t* shape) {
    return shape && (shape->flags & LSHAPE_MARK) ? 1 : 0;
}

namespace {

const layer_t* layer_of(const lshape_t* shape) {
    return shape && shape->owner ? shape->owner->layer : nullptr;
}

} // namespace

int32_t lshape_aptlist(const lshape_t* shape, apt_list_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    // The result points inside the layer's aperture set, so it is borrowed and must not be used
    // after that set is released. A loose shape gives null with status 0.
    const layer_t* layer = layer_of(shape);
    *out = layer && layer->attr.aptset ? &layer->attr.aptset->apts : nullptr;
    return 0;
}

int32_t lshape_drill_list(const lshape_t* shape, ctab_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    const layer_t* layer = layer_of(shape);
    *out = layer && layer->attr.drills ? &layer->attr.drills->drills : nullptr;
    return 0;
}

// The box is not measured again, so it may stay wider than the items that remain.
int32_t lshape_purge(lshape_t* shape) {
    if (!shape)
        return err_raise(ST_BAD_ARG);
    // The items are the shape's own: unlinked directly, without litem_unlink's membership walk,
    // so that purging many items stays linear.
    for (litem_t* i = shape->head; i;) {
        // Read before litem_free, since the item's links go with it.
        litem_t* next = i->next;
        if (i->flags & LITEM_DELETED) {
            dlist_unlink(shape, i);
            litem_free(i);
        }
        i = next;
    }
    return 0;
}

int32_t lshape_mark_regions(lshape_t* shape) {
    if (!shape)
        return err_raise(ST_BAD_ARG);
    for (litem_t* i = lshape_first(shape); i; i = litem_next(i))
        (void)litem_mark_region_if_closed(i); // cannot fail: the item is not null
    return 0;
}

int32_t lshape_list_init(lshape_list_t* list, layer_t* layer) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    *list = lshape_list_t{};
    list->layer = layer;
    return 0;
}

int32_t lshape_list_clear(lshape_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    dlist_release(list, lshape_free);
    // The cached shape, if there was one, has just been released with the others.
    list->current = nullptr;
    return 0;
}

int32_t lshape_list_reset(lshape_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    (void)lshape_list_clear(list); // cannot fail: the list is not null
    // The layer is passed by value, read before lshape_list_init zeroes the list, which is how it
    // survives the reset.
    return lshape_list_init(list, list->layer);
}

int32_t lshape_list_count_items(const lshape_list_t* list) {
    int32_t count = 0;
    // A null list needs no check of its own: lshape_first_live gives null and the count stays 0.
    for (lshape_t* s = lshape_first_live(list); s; s = lshape_next_live(s))
        count += lshape_item_count(s);
    return count;
}

// Shapes marked deleted are passed over: they stay linked, with their items, until they are
// unlinked or the list is cleared.
int32_t lshape_list_purge(lshape_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    for (lshape_t* s = lshape_first_live(list); s; s = lshape_next_live(s))
        (void)lshape_purge(s); // cannot fail: the shape is not null
    return 0;
}

int32_t lshape_list_mark_2(lshape_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    mark_items(list, LITEM_MARK_2, true);
    return 0;
}

int32_t lshape_list_unmark_2(lshape_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    mark_items(list, LITEM_MARK_2, false);
    return 0;
}

int32_t lshape_list_mark_regions(lshape_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    for (lshape_t* s = lshape_first_live(list); s; s = lshape_next_live(s))
        (void)lshape_mark_regions(s); // cannot fail: the shape is not null
    return 0;
}

int32_t layer_mark_items_2(layer_t* layer) {
    return layer ? lshape_list_mark_2(&layer->shapes) : err_raise(ST_BAD_ARG);
}

int32_t layer_unmark_items_2(layer_t* layer) {
    return layer ? lshape_list_unmark_2(&layer->shapes) : err_raise(ST_BAD_ARG);
}

// Covers every live layer of the current table; with no layers there is simply nothing to do, so
// no status is returned.
void db_mark_items_400() {
    mark_all_layers(LITEM_MARK_400, true);
}

void db_unmark_items_400() {
    mark_all_layers(LITEM_MARK_400, false);
}
