/*
 * Keeps a doubly linked list of tool holes in which each node owns its hole record and that
 * record's text. Adding is done in two stages: a node with defaults is linked first, then filled
 * with a copy of the caller's hole, and it is taken out again if the copy fails. Searches walk
 * from the head, so among equal entries the one added first is found. Removing a node also
 * discards the sorted view, which holds plain pointers to the nodes.
 */
#include "engine/element/dhole_list.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"

#include <cmath>

namespace {

// Sizes match when they differ by less than this; it is also the slack added to the tolerance and
// to the tie rule in dhole_list_nearest.
constexpr double kSame = 1e-6;

// The first node for which match(node) holds, or null.
template <typename Match> dhole_node_t* first_where(const dhole_list_t* list, Match match) {
    for (dhole_node_t* n = list ? list->head : nullptr; n; n = n->next)
        if (match(*n))
            return n;
    return nullptr;
}

} // namespace

void dhole_node_init(dhole_node_t* node) {
    if (node == nullptr)
        return;
    node->id = 0;
    dhole_init(&node->hole);
}

void dhole_node_destroy(dhole_node_t* node) {
    if (node != nullptr)
        dhole_term(&node->hole);
}

void dhole_node_free(dhole_node_t* node) {
    // The text goes first, because the pointer to it lives in the node that is released next.
    dhole_node_destroy(node);
    mem_release(node);
}

int32_t dhole_node_fill(int32_t id, const dhole_t* hole, dhole_node_t* node) {
    if (node == nullptr)
        return err_raise(ST_BAD_ARG);
    // The reset comes before the source is read, so hole must not be the node's own record: its
    // values would be gone before they are copied.
    dhole_node_init(node);
    node->id = id;
    if (hole == nullptr)
        return ST_OK;
    const dhole_t& h = *hole;
    return dhole_set(h.word0, h.kind, h.count_a, h.size_x, h.size_y, h.angle, h.text, h.value_b,
                     h.count_c, h.value_d, h.value_e, &node->hole);
}

dhole_t* dhole_node_hole(dhole_node_t* node) {
    return node ? &node->hole : nullptr;
}

int32_t dhole_node_equal(const dhole_node_t* a, const dhole_node_t* b) {
    if (a == nullptr || b == nullptr)
        return a == b ? 1 : 0;
    return a->id == b->id && dhole_compare(&a->hole, &b->hole) == 0 ? 1 : 0;
}

int32_t dhole_list_append(dhole_list_t* list, dhole_node_t** out) {
    if (out != nullptr)
        *out = nullptr;
    if (list == nullptr || out == nullptr)
        return err_raise(ST_BAD_ARG);
    auto* node = mem_new_zeroed<dhole_node_t>();
    if (node == nullptr)
        return err_raise(ST_NO_MEMORY);
    dhole_node_init(node);
    dlist_append(list, node);
    *out = node;
    return ST_OK;
}

int32_t dhole_list_add(dhole_list_t* list, int32_t id, const dhole_t* hole, dhole_node_t** out) {
    if (out != nullptr)
        *out = nullptr;
    dhole_node_t* node = nullptr;
    if (int32_t st = dhole_list_append(list, &node))
        return st;
    // The node is already linked when the copy fails. Unlinking frees it and leaves the other
    // nodes as they were, though the sorted view is dropped as well.
    if (int32_t st = dhole_node_fill(id, hole, node)) {
        dhole_list_unlink(list, node);
        return st;
    }
    if (out != nullptr)
        *out = node;
    return ST_OK;
}

void dhole_list_unlink(dhole_list_t* list, dhole_node_t* node) {
    if (list == nullptr || node == nullptr)
        return;
    dlist_unlink(list, node);
    dhole_node_free(node);
    mem_release(list->index);
    list->index = nullptr;
}

int32_t dhole_list_find_id(const dhole_list_t* list, int32_t id, dhole_node_t** out) {
    if (out == nullptr)
        return err_raise(ST_BAD_ARG);
    *out = first_where(list, [id](const dhole_node_t& n) { return n.id == id; });
    return ST_OK;
}

int32_t dhole_list_find_size(const dhole_list_t* list, double size, dhole_node_t** out) {
    if (out == nullptr)
        return err_raise(ST_BAD_ARG);
    *out = first_where(
        list, [size](const dhole_node_t& n) { return std::fabs(n.hole.size_x - size) < kSame; });
    return ST_OK;
}

// A null hole matches no node, since dhole_compare reports one null as different.
int32_t dhole_list_find_hole(const dhole_list_t* list, const dhole_t* hole, dhole_node_t** out) {
    dhole_node_t* found = first_where(
        list, [hole](const dhole_node_t& n) { return dhole_compare(&n.hole, hole) == 0; });
    if (out != nullptr)
        *out = found;
    return found ? ST_OK : ST_NOT_FOUND;
}

int32_t dhole_list_nearest(const dhole_list_t* list, double size, double tolerance,
                           dhole_node_t** out) {
    if (out == nullptr)
        return err_raise(ST_BAD_ARG);
    if (int32_t st = dhole_list_find_size(list, size, out); st != ST_OK || *out != nullptr)
        return st;
    double best = 0.0;
    for (dhole_node_t* n = list ? list->head : nullptr; n; n = n->next) {
        const double off = std::fabs(n->hole.size_x - size);
        if (off > tolerance + kSame)
            continue;
        // A null *out means no candidate yet, so best needs no starting value. Sizes 0.9 and 1.1
        // searched for 1.0 with tolerance 0.2 are both 0.1 off, and the later one, 1.1, is
        // returned.
        if (*out == nullptr || off <= best + kSame) {
            *out = n;
            // The later node's distance is taken over even when it is up to 1e-6 larger than the
            // one before.
            best = off;
        }
    }
    return ST_OK;
}
