#include "engine/element/apt_list_merge.h"

#include "engine/base/status.h"
#include "engine/element/remap_list.h"
#include "engine/layers/apt_list.h"

namespace {

// The target's node of the D code, appended with a copy of the source aperture when missing.
apt_node_t* node_of_code(apt_list_t* target, const apt_node_t* src) {
    apt_node_t* node = nullptr;
    apt_list_find(target, src->dcode, &node);
    if (!node)
        apt_list_append(target, src->dcode, &src->apt, &node);
    return node;
}

} // namespace

int apt_list_merge(apt_list_t* target, const apt_list_t* source, remap_list_t* remap) {
    if (!target || !source || !remap)
        return ST_OK;
    remap_list_clear(remap);
    // Free D codes first, so that renumbered apertures never take a code the source still uses.
    for (const apt_node_t* src = source->head; src; src = src->next)
        node_of_code(target, src);
    for (const apt_node_t* src = source->head; src; src = src->next) {
        const apt_node_t* same_code = node_of_code(target, src);
        if (!same_code || apt_compare(&same_code->apt, &src->apt) == 0)
            continue;
        apt_node_t* equal = nullptr;
        apt_list_intern(target, &src->apt, &equal);
        if (equal && equal->dcode != src->dcode)
            remap_list_add(remap, src->dcode, equal->dcode);
    }
    return ST_OK;
}
