#include "engine/element/vertex_spares.h"

#include "engine/base/memory.h"

namespace {

// The calling thread's spare nodes, linked by `next`. Plain data with no destructor, so that
// a take reads it straight from the thread's block: a thread_local with a destructor is
// reached through a call that asks whether it has been made on this thread yet, for every
// node taken (some 12 instructions of a take's 46).
struct spares_t {
    vnode_t* head;
    size_t count;
};

thread_local spares_t spares = {nullptr, 0};

// Frees the spares when the thread ends; made on a thread (its destructor registered) by the
// first path that gives nodes back there, before any node is kept.
struct spares_release_t {
    bool armed = false;
    spares_release_t() = default;
    spares_release_t(const spares_release_t&) = delete;
    spares_release_t& operator=(const spares_release_t&) = delete;
    ~spares_release_t() {
        while (vnode_t* node = spares.head) {
            spares.head = node->next;
            mem_release(node);
        }
        spares.count = 0;
    }
};

thread_local spares_release_t release_at_exit;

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
    if (keep)
        release_at_exit.armed = true; // made on this thread before its first node is kept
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
