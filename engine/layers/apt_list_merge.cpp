#include "engine/layers/apt_list_merge.h"

#include "engine/base/status.h"
#include "engine/element/remap_list.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/apt_list_index.h"

#include <new>

namespace {

// The target's node of the D code, appended with a copy of the source aperture when missing.
apt_node_t* node_of_code(apt_list_index_t* target, const apt_node_t* src) {
    if (apt_node_t* node = target->find(src->dcode))
        return node;
    return target->append(src->dcode, &src->apt);
}

// The merge proper. The target is looked up through an index built once, so that merging
// thousands of apertures stays near-linear rather than walking the target for every one.
void merge_indexed(apt_list_t* target, const apt_list_t* source, remap_list_t* remap) {
    apt_list_index_t index(target);
    // Free D codes first, so that renumbered apertures never take a code the source still uses.
    for (const apt_node_t* src = source->head; src; src = src->next)
        node_of_code(&index, src);
    for (const apt_node_t* src = source->head; src; src = src->next) {
        const apt_node_t* same_code = node_of_code(&index, src);
        if (!same_code || apt_compare(&same_code->apt, &src->apt) == 0)
            continue;
        const apt_node_t* equal = index.intern(&src->apt);
        if (equal && equal->dcode != src->dcode)
            remap_list_add(remap, src->dcode, equal->dcode);
    }
}

} // namespace

int apt_list_merge(apt_list_t* target, const apt_list_t* source, remap_list_t* remap) {
    if (!target || !source || !remap)
        return ST_OK;
    remap_list_clear(remap);
    try {
        merge_indexed(target, source, remap);
    } catch (const std::bad_alloc&) {
        err_raise(ST_NO_MEMORY); // what was merged so far stays, as with a failed node
    }
    return ST_OK;
}
