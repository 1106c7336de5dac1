#include "engine/dimension/dim_item_render.h"

#include "engine/base/status.h"
#include "engine/dimension/dim_generate.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/elist.h"
#include "engine/element/kern_err.h"
#include "engine/element/path.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_view.h"

namespace {

// The generated elements of the definition appended to an empty list the caller frees.
int32_t generate(const dim_t& dim, elist_t* list) {
    dim_work_t work;
    (void)dim_work_init(&work); // work is a local
    const int32_t status =
        dim_generate(dim.type, dim.p0, dim.p1, dim.p2, dim.style, dim.tol, list, &work);
    (void)dim_work_free(&work); // work is a local
    return status;
}

} // namespace

int32_t dim_render(dim_t* dim) {
    if (!dim)
        return kern_err_raise(ST_BAD_ARG);
    dim_prims_clear(&dim->prims);
    dim_prims_init(&dim->prims);
    elist_t list;
    (void)elist_init(&list); // a local list is never null
    int32_t status = generate(*dim, &list);
    for (enode_t* n = list.head; n && status == ST_OK; n = n->next) {
        gnode_t* node = nullptr;
        if (glist_add(&dim->prims, &node) != ST_OK || !node) {
            status = kern_err_raise(ST_NO_MEMORY);
            break;
        }
        status = gitem_set_elem(&node->item, &n->elem);
    }
    (void)elist_clear(&list); // a local list is never null
    return status;
}

int32_t dim_render_into(const dim_t* dim, elist_t* list) {
    if (!dim || !list)
        return ST_OK;
    (void)elist_clear(list); // list is checked above
    return generate(*dim, list);
}

int32_t dim_box(const dim_t* dim, box_t* out) {
    if (!dim || !out)
        return ST_OK;
    elist_t list;
    (void)elist_init(&list); // a local list is never null
    const int32_t status = generate(*dim, &list);
    box_acc_t acc;
    box_acc_start(&acc);
    for (const enode_t* n = list.head; n; n = n->next) {
        box_t b;
        (void)elem_box(n->elem.flags, n->elem.data, &b); // an unknown kind gives an empty box
        box_acc_add2(&acc, {b.xmin, b.ymin}, {b.xmax, b.ymax});
    }
    box_acc_end(&acc, out);
    (void)elist_clear(&list); // a local list is never null
    return status;
}

namespace {

vnode_t* put_vertex(vnode_t* v, uint32_t flags, pt_t p) {
    v->flags = flags;
    v->pt = p;
    return v->next;
}

int32_t count_lines(const glist_t& prims) {
    int32_t n = 0;
    for (const gnode_t* node = prims.head; node; node = node->next)
        n += gitem_kind(node->item.code) == GI_LINE ? 1 : 0;
    return n;
}

} // namespace

epath_t* dim_path_view(dim_t* dim) {
    if (!dim)
        return nullptr;
    if (!dim->prims.head)
        (void)dim_render(dim); // a render that runs out of memory keeps the nodes made so far
    const int32_t lines = count_lines(dim->prims);
    epath_t* path = epath_tmp_nodes(lines > 0 ? 2 * lines : 3);
    if (!path)
        return nullptr;
    vnode_t* v = path->head;
    if (lines == 0) {
        v = put_vertex(v, VTX_START, dim->p0);
        v = put_vertex(v, VTX_LINE, dim->p1);
        put_vertex(v, VTX_LINE, dim->p2);
    }
    for (gnode_t* node = dim->prims.head; node && lines > 0; node = node->next) {
        if (gitem_kind(node->item.code) != GI_LINE)
            continue;
        const elem_t* view = gitem_elem(&node->item);
        const auto* line = static_cast<const line_t*>(view->data);
        v = put_vertex(v, VTX_START, line->start);
        v = put_vertex(v, VTX_LINE, line->end);
    }
    (void)epath_update_box(path); // cannot fail: the path is set
    return path;
}
