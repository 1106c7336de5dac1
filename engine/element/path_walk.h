#pragma once

// The part walk of a path (kind 16) inline: the vertex helpers and the decoding of one part at
// the walk's cursor, for the path's own walks (path.cpp) and for a sum over every part of a
// rebuilt loop (its orientation), where a call a part, handing back a copied record, cost as
// much as the sum's own work.

#include "engine/element/path.h"

namespace epath_walk {

inline uint32_t vkind(const vnode_t* v) {
    return v->flags & VTX_KIND_MASK;
}

inline bool removed(const vnode_t* v) {
    return (v->flags & VTX_REMOVED) != 0;
}

inline const vnode_t* visible_from(const vnode_t* v, bool forward) {
    while (v != nullptr && removed(v))
        v = forward ? v->next : v->prev;
    return v;
}

inline vnode_t* next_vertex(const vnode_t* v) {
    return const_cast<vnode_t*>(visible_from(v->next, true));
}

inline vnode_t* prev_vertex(const vnode_t* v) {
    return const_cast<vnode_t*>(visible_from(v->prev, false));
}

inline pt_t prev_point(const vnode_t* v) {
    const vnode_t* p = prev_vertex(v);
    return p != nullptr ? p->pt : pt_t{0.0, 0.0};
}

// The walk's cursor set on the path's first visible vertex (epath_first_part's start).
inline void begin(epath_t* path) {
    path->cursor = const_cast<vnode_t*>(visible_from(path->head, true));
}

// Decodes the part at the cursor into *part (kind 0 where the walk ends; a part's unused fields
// 0) and moves the cursor past it (see epath_next); returns the part's own vertex (a point's,
// a line's end, an arc's centre), or null. Made inline in each walk and written straight into
// the caller's record, whole in each case (the walk's ends write the empty record).
[[gnu::always_inline]] inline const vnode_t* take_part(epath_t* path, epath_part_t* part) {
    vnode_t* v = path->cursor;
    while (v != nullptr && vkind(v) == VTX_START)
        v = next_vertex(v);
    path->cursor = v;
    if (v == nullptr) {
        *part = epath_part_t{};
        return nullptr;
    }
    switch (vkind(v)) {
    case VTX_POINT:
        *part = {ELEM_POINT, v->pt, v->pt, {}, 0};
        path->cursor = next_vertex(v);
        return v;
    case VTX_LINE:
        *part = {ELEM_LINE, prev_point(v), v->pt, {}, 0};
        path->cursor = next_vertex(v);
        return v;
    case VTX_CW_CENTRE:
    case VTX_CCW_CENTRE: {
        vnode_t* n = next_vertex(v);
        if (n == nullptr) {
            *part = epath_part_t{};
            path->cursor = nullptr;
            return nullptr;
        }
        const bool cw = vkind(v) == VTX_CW_CENTRE;
        const uint32_t end_kind = cw ? VTX_CW_END : VTX_CCW_END;
        if (vkind(n) == end_kind)
            *part = {ELEM_ARC, prev_point(v), n->pt, v->pt, cw ? -1 : 1};
        else // a centre followed by the wrong kind: a straight line to that vertex
            *part = {ELEM_LINE, prev_point(v), n->pt, {}, 0};
        path->cursor = next_vertex(n);
        return v;
    }
    default: // an arc end without its centre or a text-form kind ends the walk here
        *part = epath_part_t{};
        return nullptr;
    }
}

} // namespace epath_walk
