#include "engine/debug/ire_kernel.h"

#include "engine/base/status.h"
#include "engine/debug/ire_draw.h"
#include "engine/dimension/dim_item_render.h"
#include "engine/element/elist.h"

void pvec_draw(const pvec_t* view, int32_t close) {
    if (view == nullptr || view->count <= 0)
        return;
    ire_polyline(view->count, view->items);
    if (close != 0)
        ire_draw(view->items[0].x, view->items[0].y);
}

void ptlist_ire(const ptlist_t* list, int32_t closed) {
    if (list == nullptr || list->head == nullptr)
        return;
    const ptlnode_t* first = list->head;
    ire_move(first->x, first->y);
    for (const ptlnode_t* node = first->next; node != nullptr; node = node->next)
        ire_draw(node->x, node->y);
    if (closed != 0)
        ire_draw(first->x, first->y);
}

void epath_ire(epath_t* path) {
    (void)ire_path(path); // without an open file nothing is drawn
}

void agroups_dump(const agroups_t* list) {
    if (!list)
        return;
    for (const agroup_t* group = list->head; group; group = group->next) {
        for (const aitem_t* item = group->head; item; item = item->next) {
            ire_tag(item->tag);
            (void)ire_elem(&item->elem); // without an open file nothing is drawn
        }
    }
}

int32_t dim_debug_draw(const dim_t* dim) {
    if (!dim || !ire_current_file())
        return ST_OK;
    elist_t list;
    (void)elist_init(&list); // a local list is never null
    const int32_t status = dim_render_into(dim, &list);
    for (const enode_t* n = list.head; n; n = n->next)
        (void)ire_elem(&n->elem); // the file is checked above; the elements are the list's own
    (void)elist_clear(&list);     // a local list is never null
    return status;
}
