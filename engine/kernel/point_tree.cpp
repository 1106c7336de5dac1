#include "engine/kernel/point_tree.h"

#include <cmath>

namespace {

int axis_cmp(double a, double b) {
    if (std::fabs(a - b) <= 1e-10)
        return 0;
    return a > b ? 1 : -1;
}

// Frees a tree without recursion: unbalanced trees can be as deep as they are large. A node
// with a `below` child is rotated until the smallest node is on top, then freed.
void free_subtree(pttree_node_t* node) {
    while (node != nullptr) {
        if (pttree_node_t* lower = node->below) {
            node->below = lower->above;
            lower->above = node;
            node = lower;
            continue;
        }
        pttree_node_t* next = node->above;
        mem_release(node);
        node = next;
    }
}

} // namespace

int ptkey_cmp(const pt_t* a, const pt_t* b) {
    const int c = axis_cmp(a->x, b->x);
    return c != 0 ? c : axis_cmp(a->y, b->y);
}

pttree_node_t* pttree_find(pttree_node_t* root, const pt_t* p) {
    pttree_node_t* node = root;
    while (node != nullptr) {
        const int c = ptkey_cmp(node->key, p);
        if (c == 0)
            return node;
        node = c < 0 ? node->above : node->below;
    }
    return nullptr;
}

pttree_node_t* pttree_node_new(const pt_t* p, void* user) {
    pttree_node_t* node = mem_new_zeroed<pttree_node_t>();
    if (node == nullptr)
        return nullptr; // the allocator has recorded 0x1001
    node->key = p;
    node->user = user;
    return node;
}

int32_t pttree_insert(pttree_node_t** tree, const pt_t* p, void* user) {
    pttree_node_t* node = pttree_node_new(p, user);
    if (node == nullptr)
        return ST_NO_MEMORY;
    pttree_node_t** place = tree;
    while (*place != nullptr) {
        const int c = ptkey_cmp((*place)->key, p);
        if (c == 0) {
            mem_release(node); // a coinciding point is already there
            return 0;
        }
        place = c < 0 ? &(*place)->above : &(*place)->below;
    }
    *place = node;
    return 0;
}

int32_t pttree_add(pttree_node_t** tree, const pt_t* p, void* user) {
    if (pttree_find(*tree, p) != nullptr)
        return 1;
    return pttree_insert(tree, p, user);
}

int32_t pttree_add0(pttree_node_t** tree, const pt_t* p) {
    return pttree_add(tree, p, nullptr);
}

void pttree_free(pttree_node_t** tree) {
    free_subtree(*tree);
    *tree = nullptr;
}
