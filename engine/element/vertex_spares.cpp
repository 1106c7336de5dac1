#include "engine/element/vertex_spares.h"

#include "engine/base/memory.h"

namespace {

// The calling thread's spare nodes, linked by `next`; freed when the thread ends.
struct spares_t {
    vnode_t* head = nullptr;
    size_t count = 0;
    spares_t() = default;
    spares_t(const spares_t&) = delete;
    spares_t& operator=(const spares_t&) = delete;
    ~spares_t() {
        while (vnode_t* node = head) {
            head = node->next;
            mem_release(node);
        }
    }
};

thread_local spares_t spares;

// Nodes pass through the heap as before while faults are armed (the faults then fall on the
// same requests) or while an arena takes the allocations (its blocks go with it).
bool keeping() {
    return mem_faults_armed() == 0 && mem_current_arena() == nullptr;
}

} // namespace

vnode_t* vnode_spare_take() {
    vnode_t* node = spares.head;
    if (node == nullptr || !keeping())
        return nullptr;
    spares.head = node->next;
    --spares.count;
    *node = vnode_t{};
    return node;
}

void epath_give_back_nodes(epath_t* path) {
    if (path == nullptr)
        return;
    const bool keep = keeping();
    for (vnode_t* v = path->head; v != nullptr;) {
        vnode_t* next = v->next;
        if (keep && spares.count < VNODE_SPARES) {
            v->next = spares.head;
            spares.head = v;
            ++spares.count;
        } else {
            mem_release(v);
        }
        v = next;
    }
    epath_forget_nodes(path);
}

size_t vnode_spares_held() {
    return spares.count;
}
