/*
 * Builds, compares and empties aperture lists that own both their nodes and the shapes those nodes
 * point to. Filling goes in a fixed order: nodes, then shape copies, then links found by name.
 * Each shape pointer therefore depends on the shape list of the same content and must be linked
 * again when that list is replaced.
 */
#include "engine/layers/apt_content.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/kernel/shape_index.h"
#include "engine/text/shape_lists.h"

void aptcontent_init(apt_list_t* content) {
    if (!content)
        return;
    content->count = 0;
    content->head = nullptr;
    content->tail = nullptr;
    (void)shapes_init(&content->shapes); // content is not null
}

int32_t aptcontent_clear(apt_list_t* content) {
    if (!content)
        return err_raise(ST_BAD_ARG);
    dlist_release(content, [](apt_node_t* node) {
        apt_free(&node->apt);
        mem_release(node);
    });
    (void)shapes_clear(&content->shapes); // content is not null
    return 0;
}

int32_t aptcontent_reset(apt_list_t* content) {
    const int32_t status = aptcontent_clear(content);
    if (status != 0)
        return status;
    aptcontent_init(content);
    return 0;
}

int32_t aptcontent_equal(const apt_list_t* a, const apt_list_t* b) {
    if (!a && !b)
        return 1;
    if (!a || !b) {
        // Reported, but answered as "not equal": the status code would read as true.
        err_raise(ST_BAD_ARG);
        return 0;
    }
    // Without this test the paired walk below would stop at the shorter chain: two nodes against
    // three, the first two matching, would give 1.
    if (a->count != b->count)
        return 0;
    for (const apt_node_t *x = a->head, *y = b->head; x && y; x = x->next, y = y->next)
        if (!apt_node_equal(x, y))
            return 0;
    return 1;
}

int32_t aptcontent_count(const apt_list_t* content) {
    return content ? content->count : 0;
}

int32_t aptcontent_from_defs(const apt_node_t* defs, const shape_t* shapes, apt_list_t* content) {
    if (!content)
        return 0;
    // Drops the old pointers without releasing them, so the content must own nothing on entry.
    aptcontent_init(content);
    for (const apt_node_t* def = defs; def; def = def->next)
        apt_list_append(content, def->dcode, &def->apt, nullptr);
    // On failure the nodes appended so far stay in the content, not yet linked, for the caller to
    // clear.
    if (const int32_t status = shapes_copy_chain(shapes, &content->shapes))
        return status;
    aptcontent_link_shapes(content);
    return 0;
}

void aptcontent_link_shapes(apt_list_t* content) {
    if (!content)
        return;
    const shape_index_t shapes(&content->shapes);
    // Overwrites every shape pointer, including one carried over from the source definitions.
    for (apt_node_t* node = content->head; node; node = node->next)
        node->apt.shape = shapes.find(node->apt.shape_name);
}
