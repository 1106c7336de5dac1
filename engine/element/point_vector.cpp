/*
 * Collects result points as pointers into a ring of slots kept per thread. Adding is the one
 * operation that writes coordinates; copying, removing and reversing only move pointers, so two
 * vectors can refer to the same slot and both see it change once it is reused.
 */
#include "engine/element/point_vector.h"

#include <cmath>
#include <utility>

namespace {

// The thread's ring (each thread its own, so that painters on several threads never share a
// slot). A slot is reused after PTVEC_CAPACITY further adds on the same thread.
thread_local pt_t g_ring[PTVEC_CAPACITY];
thread_local int32_t g_next_slot = 0;

} // namespace

void ptvec_clear(ptvec_t* vec) {
    if (vec != nullptr)
        vec->count = 0;
}

int32_t ptvec_add(ptvec_t* vec, double x, double y) {
    if (vec == nullptr)
        return 0;
    // Tested before a slot is taken, so a refused add does not use up a ring position.
    if (vec->count >= PTVEC_CAPACITY)
        return err_raise(ST_RANGE);
    if (g_next_slot >= PTVEC_CAPACITY)
        g_next_slot = 0;
    pt_t* slot = &g_ring[g_next_slot++];
    *slot = {x, y};
    vec->pts[vec->count++] = slot;
    return 0;
}

int32_t ptvec_add_nth(ptvec_t* vec, int32_t n, double x, double y) {
    if (n < 1)
        ptvec_clear(vec);
    return ptvec_add(vec, x, y);
}

void ptvec_copy(ptvec_t src, ptvec_t* dst) {
    if (dst == nullptr)
        return;
    dst->count = src.count;
    for (int32_t i = 0; i < src.count; ++i)
        dst->pts[i] = src.pts[i];
}

void ptvec_remove_near(ptvec_t* vec, double x, double y, double tol) {
    if (vec == nullptr || vec->count <= 0)
        return;
    // Compacts in place: kept never passes i, so no unread entry is overwritten. Removing B from
    // A, B, C moves C to index 1.
    int32_t kept = 0;
    for (int32_t i = 0; i < vec->count; ++i) {
        const pt_t* p = vec->pts[i];
        if (std::fabs(p->x - x) <= tol && std::fabs(p->y - y) <= tol)
            continue;
        vec->pts[kept++] = vec->pts[i];
    }
    vec->count = kept;
}

void ptvec_reverse(ptvec_t* vec) {
    if (vec == nullptr)
        return;
    for (int32_t i = 0, j = vec->count - 1; i < j; ++i, --j)
        std::swap(vec->pts[i], vec->pts[j]);
}
