#pragma once

// The rebuilt pieces appended to their loop's one path (the tracer's path mode) vertex by
// vertex: a real line as its start (unless the path's last vertex already lies there) and its
// end, a real arc as its start, its centre and its end, exactly as epath_append appends them,
// without the tracer's, the path's and the kinds' dispatch on the way. Nearly every rebuilt
// piece is a line or an arc going to the path of its loop; other kinds go the whole way.

#include "engine/element/elem_records.h"
#include "engine/element/path.h"

#include <cmath>

// A start vertex at p unless the path's last vertex (not a lone point) lies within the point
// tolerance of it, as epath_continues tells.
inline void rbld_path_start_at(epath_t* path, pt_t p) {
    const vnode_t* tail = path->tail;
    if (!tail || (tail->flags & VTX_KIND_MASK) == VTX_POINT ||
        !(std::fabs(tail->pt.x - p.x) < EPATH_JOIN_TOL) ||
        !(std::fabs(tail->pt.y - p.y) < EPATH_JOIN_TOL))
        epath_add_vertex(path, p, VTX_START);
}

// A real line appended: its start (unless the path's last vertex lies there) and its end.
inline void rbld_path_append_line(epath_t* path, const line_t& l) {
    rbld_path_start_at(path, l.start);
    epath_add_vertex(path, l.end, VTX_LINE);
}

// The element appended when it is a real line or arc (true); else nothing is done (false). A
// vertex that finds no memory is dropped with its status recorded, as epath_append drops it.
inline bool rbld_path_append(epath_t* path, const elem_t& e) {
    if (!path || !e.data || elem_is_int(e.flags))
        return false;
    const uint32_t kind = elem_kind(e.flags);
    if (kind == ELEM_LINE) {
        rbld_path_append_line(path, *static_cast<const line_t*>(e.data));
        return true;
    }
    if (kind == ELEM_ARC) {
        const auto* a = static_cast<const arc_t*>(e.data);
        const bool cw = a->dir == -1;
        rbld_path_start_at(path, a->start);
        epath_add_vertex(path, a->centre, cw ? VTX_CW_CENTRE : VTX_CCW_CENTRE);
        epath_add_vertex(path, a->end, cw ? VTX_CW_END : VTX_CCW_END);
        return true;
    }
    return false;
}
