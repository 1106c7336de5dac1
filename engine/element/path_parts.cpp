#include "engine/element/path_parts.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/system.h"
#include "engine/element/block_alloc.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/element_distance.h"
#include "engine/element/kern_err.h"
#include "engine/element/path.h"

#include <cmath>

namespace {

bool in_square(pt_t p, double px, double py, double d) {
    return p.x >= px - d && p.x <= px + d && p.y >= py - d && p.y <= py + d;
}

int by_distance_then_index(const void* a, const void* b) {
    const auto* x = *static_cast<epath_near_t* const*>(a);
    const auto* y = *static_cast<epath_near_t* const*>(b);
    if (x->distance != y->distance)
        return x->distance < y->distance ? -1 : 1;
    return (x->index > y->index) - (x->index < y->index);
}

// Appends parts [from, to) of the source (to < 0: to the end); returns where the walk stopped.
int32_t append_parts(elem_t* target, epath_t* source, int32_t from, int32_t to) {
    int32_t i = 0;
    for (elem_t* part = epath_first(source); part; part = epath_next(source), ++i) {
        if (to >= 0 && i >= to)
            break;
        if (i >= from)
            (void)epath_append(target, part); // a target that is not a path takes nothing
    }
    return i;
}

} // namespace

void epath_near_init(epath_near_list_t* list) {
    if (list)
        *list = epath_near_list_t{};
}

void epath_near_free(epath_near_list_t* list) {
    if (!list)
        return;
    for (epath_near_t* n = list->head; n;) {
        epath_near_t* next = n->next;
        elem_free_data(n->part.flags, n->part.data);
        mem_release(n);
        n = next;
    }
    mem_release(list->sorted);
    epath_near_init(list);
}

int32_t epath_near_add(epath_near_list_t* list, uint32_t kind, const void* data, double distance,
                       int32_t index, epath_near_t** out) {
    if (out)
        *out = nullptr;
    auto* node = mem_new_zeroed<epath_near_t>();
    if (!node)
        return kern_err_raise(ST_NO_MEMORY);
    if (int32_t st = elem_copy(kind, data, &node->part)) {
        mem_release(node);
        return st;
    }
    node->distance = distance;
    node->index = index;
    dlist_append(list, node);
    if (out)
        *out = node;
    return ST_OK;
}

int32_t epath_near_parts(epath_t* path, double px, double py, double d, epath_near_list_t* list) {
    epath_near_init(list);
    list->parts = epath_part_count(path);
    int32_t i = 0;
    for (elem_t* part = epath_first(path); part; part = epath_next(path), ++i) {
        double dist = 0;
        (void)qvsct_point_distance(part->flags, part->data, {px, py},
                                   &dist); // a part that cannot be measured counts as distance 0
        if (!(d + 1e-6 > dist))
            continue;
        epath_near_t* node = nullptr;
        if (epath_near_add(list, part->flags, part->data, dist, i, &node) != ST_OK)
            continue;
        pt_t s{}, e{};
        (void)elem_ends(part->flags, part->data, &s, &e); // an unknown kind gives (0, 0)
        if (in_square(s, px, py, d))
            node->flags = NEAR_START | (i == 0 ? uint32_t{NEAR_PATH_START} : 0u);
        else if (in_square(e, px, py, d))
            node->flags = NEAR_END | (i == list->parts - 1 ? uint32_t{NEAR_PATH_END} : 0u);
    }
    if (list->count > 0) {
        list->sorted = block_realloc<epath_near_t*>(nullptr, list->count);
        if (list->sorted) {
            int32_t k = 0;
            for (epath_near_t* n = list->head; n; n = n->next)
                list->sorted[k++] = n;
            sys_sort(list->sorted, list->count, sizeof(epath_near_t*), by_distance_then_index);
        }
    }
    return i;
}

int32_t epath_near_parts_of(const elem_t* path_elem, double px, double py, double d,
                            epath_near_list_t* list) {
    if (!path_elem || elem_kind(path_elem->flags) != ELEM_PATH)
        return kern_err_raise(ST_BAD_ARG);
    return epath_near_parts(static_cast<epath_t*>(path_elem->data), px, py, d, list);
}

int32_t epath_append_first(elem_t* target, epath_t* source, int32_t n) {
    return append_parts(target, source, 0, n);
}

int32_t epath_append_from(elem_t* target, epath_t* source, int32_t n) {
    return append_parts(target, source, n, -1);
}

int32_t epath_append_range(elem_t* target, epath_t* source, int32_t from, int32_t to) {
    return append_parts(target, source, from, to);
}

int32_t epath_append_line(elem_t* target, double x1, double y1, double x2, double y2) {
    return epath_append(target, elem_tmp_line_xy(x1, y1, x2, y2));
}

int32_t epath_append_arc_3pts(elem_t* target, pt_t start, pt_t middle, pt_t end) {
    return epath_append(target, elem_tmp_arc_3pts(start, middle, end));
}

void epath_from_points(elem_t* out, int32_t n, const pt_t* pts) {
    static epath_t path;
    static vnode_t nodes[16];
    *out = elem_t{};
    if (n > 16 || n < 0 || (n > 0 && !pts))
        return;
    path = epath_t{};
    for (int32_t i = 0; i < n; ++i)
        nodes[i] = {i == 0 ? uint32_t{VTX_START} : uint32_t{VTX_LINE}, pts[i],
                    i + 1 < n ? &nodes[i + 1] : nullptr, i > 0 ? &nodes[i - 1] : nullptr};
    path.count = n;
    path.head = n ? &nodes[0] : nullptr;
    path.tail = n ? &nodes[n - 1] : nullptr;
    (void)epath_update_box(&path); // cannot fail: the path is set
    *out = {ELEM_PATH, &path};
}

elem_t* epath_tmp8() {
    static epath_t paths[8];
    static elem_t elems[8];
    static int32_t next = 0;
    if (next >= 8)
        next = 0;
    const int32_t i = next++;
    epath_init(&paths[i]);
    elems[i] = {ELEM_PATH, &paths[i]};
    return &elems[i];
}
