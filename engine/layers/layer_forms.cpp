/*
 * Groups a layer's arrays by equal repetition form and answers queries about one form: the group
 * it first appears in, the arrays that have it and the items they draw. The queries over visible
 * arrays pass a small visitor to one recursive walk, and arrays belong together when
 * arr_form_equal accepts the forms arr_form_of derives from them. The raw item count follows the
 * group links itself and so may see more than the visible arrays. No result is cached: a list or
 * array describes the tree as it stood at the call.
 */
#include "engine/layers/layer_forms.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Visits the visible arrays that draw a shape in tree order: an array's shape, then its
// sub-group. `visit` returns false to stop the walk.
template <typename Visit> bool walk_shaped(const arr_group_t* group, Visit& visit) {
    for (arr_t* a = arr_group_first(group); a; a = arr_next(a)) {
        if (a->shape && !visit(a))
            return false;
        // A false from any depth returns through every level, so a stopped visit reaches no later
        // sibling or parent array either.
        if (a->sub && !walk_shaped(a->sub, visit))
            return false;
    }
    return true;
}

// Compares by value, since the form asked for is a fresh copy on the caller's stack and never a
// node of the list.
bool has_form(const arr_form_list_t* list, const arr_form_t* form) {
    for (const arr_form_t* f = list->head; f; f = f->next)
        if (arr_form_equal(f, form))
            return true;
    return false;
}

// The lower-left corner over the shape boxes of the form's arrays.
pt_t form_corner(const layer_t* layer, const arr_form_t* form) {
    // The infinite start lets the first matching box replace it. The keyword filter of layer_forms
    // plays no part here: arrays of this form that the filter refused still pull the corner.
    pt_t corner{HUGE_VAL, HUGE_VAL};
    auto visit = [&](arr_t* a) {
        const arr_form_t of = arr_form_of(a);
        if (arr_form_equal(&of, form)) {
            corner.x = std::min(corner.x, a->shape->box.xmin);
            corner.y = std::min(corner.y, a->shape->box.ymin);
        }
        return true;
    };
    walk_shaped(layer_root_group(layer), visit);
    return corner;
}

// Each corner costs a full walk of the tree, so it is measured once per form before sorting and
// not inside the comparison.
void sort_by_corner(const layer_t* layer, arr_form_list_t* list) {
    struct Keyed {
        pt_t corner;
        arr_form_t* form;
    };
    std::vector<Keyed> keyed;
    for (arr_form_t* f = list->head; f; f = f->next)
        keyed.push_back({form_corner(layer, f), f});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Corners (1.0, 5) and (1.0000005, 2) differ by 5e-7 in x, which counts as equal, so y
        // decides and the second goes first.
        if (std::fabs(a.corner.x - b.corner.x) >= 1e-6)
            return a.corner.x < b.corner.x;
        if (std::fabs(a.corner.y - b.corner.y) >= 1e-6)
            return a.corner.y < b.corner.y;
        // Neither form is less than the other here, and the stable sort then keeps them in tree
        // order.
        return false;
    });
    *list = arr_form_list_t{};
    // The vector holds every node, so emptying the list header loses none; the same nodes are
    // linked again in the new order.
    for (const Keyed& k : keyed)
        dlist_append(list, k.form);
}

// Differs from walk_shaped, which enters the sub-group of an array even after visiting its shape.
// Deleted items are left out all the same, because lshape_item_count counts live ones only. A null
// group counts 0.
int32_t count_raw(const arr_group_t* group, const arr_form_t* form) {
    int32_t count = 0;
    for (const arr_t* a = group ? group->head : nullptr; a; a = a->next) {
        if (a->shape) {
            const arr_form_t of = arr_form_of(a);
            if (!form || arr_form_equal(&of, form))
                count += lshape_item_count(a->shape);
        } else if (a->sub) {
            count += count_raw(a->sub, form);
        }
    }
    return count;
}

} // namespace

int32_t arr_form_list_clear(arr_form_list_t* list) {
    if (!list)
        return err_raise(ST_BAD_ARG);
    dlist_release(list, mem_release);
    return 0;
}

// The list must be zeroed or valid on entry, because its old nodes are released before the walk
// begins.
int32_t layer_forms(const layer_t* layer, const slist_t* keywords, int32_t exact, int32_t wanted,
                    arr_form_list_t* list) {
    if (!layer || !list)
        return err_raise(ST_BAD_ARG);
    (void)arr_form_list_clear(list); // cannot fail: the list is not null
    int32_t status = 0;
    auto visit = [&](arr_t* a) {
        // Null keywords take every array and leave `wanted` without effect. Otherwise `wanted` is
        // compared for equality with the match result, so it selects either the matching or the
        // refused names.
        if (keywords && arr_name_matches(keywords, exact, a) != wanted)
            return true;
        const arr_form_t form = arr_form_of(a);
        if (has_form(list, &form))
            return true;
        arr_form_t* node = mem_new_zeroed<arr_form_t>();
        if (!node) {
            // The visitor can only say stop, so the captured status carries the reason out. Nodes
            // added before the failure stay in the list for the caller to release.
            status = err_raise(ST_NO_MEMORY);
            return false;
        }
        *node = form;
        dlist_append(list, node);
        return true;
    };
    walk_shaped(layer_root_group(layer), visit);
    if (list->count > 1)
        sort_by_corner(layer, list);
    return status;
}

int32_t layer_form_group(const layer_t* layer, const arr_form_t* form, arr_group_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!layer || !form)
        return err_raise(ST_BAD_ARG);
    auto visit = [&](arr_t* a) {
        // A cancel ends the search with status 0 and a null group, the same result as a form that
        // no visible array has.
        if (sig_is_cancel())
            return false;
        const arr_form_t of = arr_form_of(a);
        if (!arr_form_equal(&of, form))
            return true;
        *out = a->owner;
        return false;
    };
    walk_shaped(layer_root_group(layer), visit);
    return 0;
}

int32_t layer_form_arrays(const layer_t* layer, const arr_form_t* form, int32_t* out_count,
                          arr_t*** out_array) {
    if (!out_count || !out_array)
        return err_raise(ST_BAD_ARG);
    *out_count = 0;
    *out_array = nullptr;
    if (!layer || !form)
        return err_raise(ST_BAD_ARG);
    // The number of matches is unknown until the walk ends, so they gather here first and are then
    // copied to a block that mem_release can free.
    std::vector<arr_t*> found;
    auto visit = [&](arr_t* a) {
        const arr_form_t of = arr_form_of(a);
        if (arr_form_equal(&of, form))
            found.push_back(a);
        return true;
    };
    walk_shaped(layer_root_group(layer), visit);
    if (found.empty())
        return 0;
    auto* arrays = static_cast<arr_t**>(
        mem_realloc(nullptr, static_cast<int32_t>(found.size() * sizeof(arr_t*))));
    if (!arrays)
        return err_raise(ST_NO_MEMORY);
    // The outputs are filled only from here on; an earlier return leaves count 0 and a null array.
    std::copy(found.begin(), found.end(), arrays);
    *out_count = static_cast<int32_t>(found.size());
    *out_array = arrays;
    return 0;
}

// A null list or a null entry adds nothing, and an array without a shape counts 0, since
// lshape_first accepts null.
int32_t layer_form_count_items(int32_t count, arr_t* const* arrays) {
    int32_t items = 0;
    for (int32_t i = 0; arrays && i < count; ++i)
        if (arrays[i])
            items += lshape_item_count(arrays[i]->shape);
    return items;
}

void arr_form_release(arr_t** arrays) {
    mem_release(arrays);
}

int32_t layer_count_form_items(const layer_t* layer, const arr_form_t* form) {
    return layer ? count_raw(layer_root_group(layer), form) : 0;
}
