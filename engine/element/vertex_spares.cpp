#include "engine/element/vertex_spares.h"

#include "engine/base/memory.h"

__thread vnode_spares_t vnode_spares = {nullptr, 0};

namespace {

// Frees the spares when the thread ends; made on a thread (its destructor registered) by the
// first path that gives nodes back there, before any node is kept.
struct spares_release_t {
    bool armed = false;
    spares_release_t() = default;
    spares_release_t(const spares_release_t&) = delete;
    spares_release_t& operator=(const spares_release_t&) = delete;
    ~spares_release_t() {
        while (vnode_t* node = vnode_spares.head) {
            vnode_spares.head = node->next;
            mem_release(node);
        }
        vnode_spares.count = 0;
    }
};

thread_local spares_release_t release_at_exit;

} // namespace

void epath_give_back_nodes(epath_t* path) {
    if (path == nullptr)
        return;
    const bool keep = vnode_spares_keeping();
    if (keep)
        release_at_exit.armed = true; // made on this thread before its first node is kept
    for (vnode_t* v = path->head; v != nullptr;) {
        vnode_t* next = v->next;
        if (keep && vnode_spares.count < VNODE_SPARES) {
            v->next = vnode_spares.head;
            vnode_spares.head = v;
            ++vnode_spares.count;
        } else {
            mem_release(v);
        }
        v = next;
    }
    epath_forget_nodes(path);
}

size_t vnode_spares_held() {
    return vnode_spares.count;
}
