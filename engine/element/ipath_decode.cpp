/*
 * Expands compact steps into linked vertex nodes, one for a point, move or line and two for an
 * arc. ipath_vertex_count sizes the node list first; decode_into then walks steps and nodes side
 * by side, so both must count a step alike. The converters differ in where the nodes come from, a
 * ring of temporaries or the caller's vector, and in whether coordinates stay integer or become
 * drawing units.
 */
#include "engine/element/ipath_decode.h"

#include "engine/base/status.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/ivpath.h"
#include "engine/element/path.h"

namespace {

// An integer vertex not yet tied to a node type, so that step_vertices can serve both the integer
// and the real path.
struct decoded_vertex_t {
    uint32_t flags;
    ipt_t pt;
};

// The vertices of one step from the current point; returns how many were written (0 to 2).
int step_vertices(const ipath_step_t& step, ipt_t cp, decoded_vertex_t out[2]) {
    const int32_t* v = step.values;
    if (!v)
        return 0;
    switch (step.code & 0xFFFF) {
    case 10:
        out[0] = {IV_POINT, {v[0], v[1]}};
        return 1;
    case 11:
        out[0] = {IV_START, {v[0], v[1]}};
        return 1;
    case 12:
        out[0] = {IV_LINE, {v[0], v[1]}};
        return 1;
    case 1:
        out[0] = {IV_LINE, {cp.x, v[0]}};
        return 1;
    case 2:
        out[0] = {IV_LINE, {v[0], cp.y}};
        return 1;
    case 20:
    case 22:
    case 21:
    case 23: {
        const uint32_t code = step.code & 0xFFFF;
        const bool clockwise = code == 20 || code == 21;
        // Codes 20 and 22 take the centre x from the current point, 21 and 23 the centre y: at (3,
        // 4), code 21 with a first value of 8 gives the centre (8, 4).
        const ipt_t centre = (code == 20 || code == 22) ? ipt_t{cp.x, v[0]} : ipt_t{v[0], cp.y};
        out[0] = {clockwise ? IV_CW_CENTRE : IV_CCW_CENTRE, centre};
        out[1] = {clockwise ? IV_CW_END : IV_CCW_END, {v[1], v[2]}};
        return 2;
    }
    case 30:
    case 31: {
        const bool clockwise = (step.code & 0xFFFF) == 30;
        out[0] = {clockwise ? IV_CW_CENTRE : IV_CCW_CENTRE, {v[0], v[1]}};
        out[1] = {clockwise ? IV_CW_END : IV_CCW_END, {v[2], v[3]}};
        return 2;
    }
    case 32:
        out[0] = {IV_THROUGH, {v[0], v[1]}};
        out[1] = {IV_THROUGH_END, {v[2], v[3]}};
        return 2;
    default:
        return 0;
    }
}

// Walks the steps and hands each vertex to `put` (which fills the next free node); nodes that
// an unknown step counted but did not fill are cleared to flag 0.
template <typename Node, typename Put> void decode_into(const ipath_t& path, Node* node, Put put) {
    ipt_t cp{0, 0};
    for (int32_t i = 0; i < path.count; ++i) {
        decoded_vertex_t v[2];
        const int n = step_vertices(path.steps[i], cp, v);
        // The same rule as in ipath_vertex_count; if they differed, later vertices would land in
        // the wrong nodes. A step of code 40 counts 2 and yields none, so both its nodes get flag
        // 0 and the next step still finds its own node.
        const int counted = (path.steps[i].code & 0xFFFF) > 19 ? 2 : 1;
        for (int k = 0; k < counted && node; ++k, node = node->next) {
            if (k < n)
                put(node, v[k]);
            else
                node->flags = 0;
        }
        // Advanced only after the vertices are made, because they depend on the point before the
        // step.
        cp = ipath_step_end(path.steps[i], cp);
    }
}

// A decoded vertex in drawing units.
void put_real(vnode_t* node, const decoded_vertex_t& v) {
    node->flags = v.flags;
    // Millionths to drawing units: 2500000 becomes 2.5.
    node->pt = {v.pt.x / 1e6, v.pt.y / 1e6};
}

} // namespace

int32_t ipath_vertex_count(const ipath_t* path) {
    int32_t n = 0;
    for (int32_t i = 0; path && i < path->count; ++i)
        n += (path->steps[i].code & 0xFFFF) > 19 ? 2 : 1;
    return n;
}

void ipath_to_ivpath(const ipath_t* path, ivpath_t** out) {
    if (!out)
        return;
    *out = nullptr;
    const int32_t n = ipath_vertex_count(path);
    if (n == 0)
        return;
    ivpath_t* p = ivpath_tmp(n);
    // ivpath_tmp hands out a path without nodes when its array cannot grow, so the pointer alone
    // does not prove there is room.
    if (!p || p->count < n)
        return;
    decode_into(*path, p->head, [](ivnode_t* node, const decoded_vertex_t& v) {
        node->flags = v.flags;
        node->pt = v.pt;
    });
    (void)ivpath_update_box(p); // cannot fail: the path is set
    *out = p;
}

void ipath_to_epath(const ipath_t* path, epath_t** out) {
    if (!out)
        return;
    *out = nullptr;
    const int32_t n = ipath_vertex_count(path);
    if (n == 0)
        return;
    epath_t* p = epath_tmp_nodes(n);
    if (!p)
        return;
    decode_into(*path, p->head, put_real);
    (void)epath_update_box(p); // cannot fail: the path is set
    *out = p;
}

bool ipath_to_epath_in(const ipath_t* path, std::vector<vnode_t>* nodes, epath_t* out) {
    *out = epath_t{};
    const int32_t n = ipath_vertex_count(path);
    if (n == 0)
        return false;
    // Sizes the vector and wipes what an earlier decode left. The links set below point into its
    // storage, so the path holds only until the vector is resized or destroyed.
    nodes->assign(static_cast<size_t>(n), vnode_t{});
    vnode_t* node = nodes->data();
    for (int32_t i = 0; i < n; ++i) {
        node[i].next = i + 1 < n ? &node[i + 1] : nullptr;
        node[i].prev = i > 0 ? &node[i - 1] : nullptr;
    }
    out->count = n;
    out->head = &node[0];
    out->tail = &node[n - 1];
    decode_into(*path, out->head, put_real);
    return true;
}
