#include "engine/kernel/custom_contour.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_move.h"
#include "engine/element/kern_err.h"
#include "engine/element/loop.h"
#include "engine/kernel/shape.h"

namespace {

constexpr int32_t kStep = 64;

apt_contour_maker_fn g_maker = nullptr;

// The copies handed out by one custom flash outline.
struct placed_t {
    elem_t* elems;
    int32_t count;
    int32_t capacity;
};

// The outlines come from a ring, so that a few can be held at once (the two sides of a
// clearance, a flash and its neighbour): one stays valid until kRing more have been made.
constexpr int32_t kRing = 16;
placed_t g_ring[kRing]{};
int32_t g_next = 0;

int32_t contour_size(const loops_t* contour) {
    int32_t n = 0;
    for (const loop_t* loop = contour->head; loop; loop = loop->next)
        for (const seg_t* s = loop->head; s; s = s->next)
            n += s->elem ? 1 : 0;
    return n;
}

int32_t reserve(placed_t& placed, int32_t needed) {
    if (needed <= placed.capacity)
        return ST_OK;
    const int32_t capacity = (needed / kStep + 1) * kStep;
    void* grown = mem_realloc(placed.elems, capacity * static_cast<int32_t>(sizeof(elem_t)));
    if (!grown)
        return kern_err_raise(ST_NO_MEMORY); // the old array stays as it was
    placed.elems = static_cast<elem_t*>(grown);
    placed.capacity = capacity;
    return ST_OK;
}

void free_copies(placed_t& placed) {
    for (int32_t i = 0; i < placed.count; ++i)
        elem_free_data(placed.elems[i].flags, placed.elems[i].data);
    placed.count = 0;
}

} // namespace

void apt_set_contour_maker(apt_contour_maker_fn maker) {
    g_maker = maker;
}

int32_t apt_custom_contour(const apt_t* apt, const loops_t** out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!apt || apt->type != APT_CUSTOM || !apt->shape)
        return kern_err_raise(ST_BAD_STATE);
    shape_t* shape = apt->shape;
    if (!shape->loops) {
        // A shape whose own items are custom flashes of the shape being merged would call the
        // maker again without end.
        static bool making = false;
        if (!g_maker || making)
            return kern_err_raise(ST_BAD_STATE);
        making = true;
        const int32_t status = g_maker(shape);
        making = false;
        if (status != ST_OK)
            return status;
    }
    if (!shape->loops || !shape->loops->head)
        return kern_err_raise(ST_BAD_STATE);
    *out = shape->loops;
    return ST_OK;
}

int32_t custom_flash_outline(const pt_t* p, const apt_t* apt, int32_t* count, elem_t** out) {
    if (!count || !out || !p)
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    const loops_t* contour = nullptr;
    if (const int32_t status = apt_custom_contour(apt, &contour))
        return status;
    placed_t& placed = g_ring[g_next];
    g_next = (g_next + 1) % kRing;
    free_copies(placed);
    if (const int32_t status = reserve(placed, contour_size(contour)))
        return status;
    for (const loop_t* loop = contour->head; loop; loop = loop->next)
        for (const seg_t* s = loop->head; s; s = s->next) {
            if (!s->elem)
                continue;
            elem_t* slot = &placed.elems[placed.count];
            *slot = elem_t{};
            if (elem_copy(s->elem->flags, s->elem->data, slot) != ST_OK) {
                free_copies(placed);
                return kern_err_raise(ST_NO_MEMORY);
            }
            elem_move(slot, p->x, p->y);
            ++placed.count;
        }
    *count = placed.count;
    *out = placed.elems;
    return ST_OK;
}

void custom_flash_free() {
    for (placed_t& placed : g_ring) {
        free_copies(placed);
        mem_release(placed.elems);
        placed = placed_t{};
    }
}
