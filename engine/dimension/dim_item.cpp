/*
 * Creates, fills, compares and frees dimension records, and hands them to stored items. dim_init
 * and dim_release bracket a record's life, and the other functions build on them. gitem_put_dim
 * installs a table of the local callbacks, through which item code can move, free, copy, box and
 * walk a dimension. The primitives are a cache: the first walk fills it, and a move or a release
 * empties it.
 */
#include "engine/dimension/dim_item.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/dimension/dim_item_render.h"
#include "engine/element/coarse_box.h"
#include "engine/element/point_match.h"
#include "engine/items/dim_item_ops.h"
#include "engine/items/kitem.h"

#include <initializer_list>

void dim_init(dim_t* dim) {
    if (!dim)
        return;
    dim->p0 = dim->p1 = dim->p2 = pt_t{0, 0};
    dim->type = 0;
    (void)dim_style_init(&dim->style);   // a member, never null
    (void)dim_tol_style_init(&dim->tol); // a member, never null
    dim_prims_init(&dim->prims);
    dim->next = dim->prev = nullptr;
}

void dim_release(dim_t* dim) {
    if (!dim)
        return;
    (void)dim_style_free(&dim->style);   // a member, never null
    (void)dim_tol_style_free(&dim->tol); // a member, never null
    dim_prims_clear(&dim->prims);
}

dim_t* dim_new() {
    dim_t* dim = mem_new_zeroed<dim_t>();
    if (!dim) {
        err_set(ST_NO_MEMORY);
        return nullptr;
    }
    dim_init(dim);
    return dim;
}

void dim_free(dim_t* dim) {
    dim_release(dim);
    mem_release(dim);
}

int32_t dim_set(pt_t p0, pt_t p1, pt_t p2, int32_t type, const dim_style_t* style,
                const dim_tol_style_t* tol, dim_t* dim) {
    if (!dim)
        return ST_OK;
    // Starting from dim_init forgets whatever the record owned, so a record already in use must go
    // through dim_release first.
    dim_init(dim);
    dim->p0 = p0;
    dim->p1 = p1;
    dim->p2 = p2;
    dim->type = type;
    int32_t status = ST_OK;
    if (style)
        status = dim_style_copy(*style, &dim->style);
    if (tol) {
        // A failed copy of the drawing style does not stop this one, and a success here does not
        // hide that earlier failure.
        if (const int32_t st = dim_tol_style_copy(*tol, &dim->tol))
            status = st;
    }
    return status;
}

gitem_t* dim_static_item(const dim_t* definition) {
    static dim_t record{};
    static gitem_t item{};
    static bool made = false;
    // On the first call the record is only zeroed and has never been set up, so there is nothing
    // to release yet.
    if (made)
        dim_release(&record);
    made = true;
    if (definition)
        (void)dim_set(definition->p0, definition->p1, definition->p2, definition->type,
                      &definition->style, &definition->tol,
                      &record); // out of memory is recorded and leaves the record with its defaults
    else
        dim_init(&record);
    gitem_init(&item);
    gitem_set_dim(&item, &record);
    return &item;
}

int32_t dim_equal(const dim_t* a, const dim_t* b) {
    if (!a || !b || a->type != b->type)
        return 0;
    const pt_t pa[] = {a->p0, a->p1, a->p2};
    const pt_t pb[] = {b->p0, b->p1, b->p2};
    for (int i = 0; i < 3; ++i)
        if (!pt_match_incl(pa[i], pb[i], kPointMatchTol))
            return 0;
    return dim_style_equal(&a->style, &b->style) && dim_tol_style_equal(&a->tol, &b->tol) ? 1 : 0;
}

namespace {

void move_dim(dim_t* dim, double dx, double dy) {
    for (pt_t* p : {&dim->p0, &dim->p1, &dim->p2}) {
        p->x += dx;
        p->y += dy;
    }
    // The cached primitives still hold the old coordinates; with the cache emptied, the next walk
    // renders them at the new place.
    dim_prims_clear(&dim->prims);
    dim_prims_init(&dim->prims);
}

dim_t* copy_dim(const dim_t* from) {
    dim_t* copy = dim_new();
    // The primitives are not copied: the copy starts with an empty cache and renders its own when
    // first walked.
    if (copy && from)
        (void)dim_set(from->p0, from->p1, from->p2, from->type, &from->style, &from->tol,
                      copy); // out of memory is recorded and leaves the copy with its defaults
    return copy;
}

gnode_t* dim_prims_head(dim_t* dim) {
    // An empty cache counts as not yet rendered, so a dimension that yields no elements is
    // generated again on every call.
    if (!dim->prims.head)
        (void)dim_render(dim); // a render that runs out of memory keeps the nodes made so far
    return dim->prims.head;
}

// The entries are matched by position, so their order must follow the members of dim_item_ops_t.
constexpr dim_item_ops_t kDimItemOps{move_dim, dim_free,      copy_dim,
                                     dim_box,  dim_path_view, dim_prims_head};

} // namespace

void gitem_put_dim(gitem_t* item, dim_t* dim, int32_t no_coarse) {
    if (!item)
        return;
    dim_item_ops_install(&kDimItemOps);
    kitem_put(item, GI_DIM, dim);
    if (!no_coarse && dim) {
        // The box stands as an unturned rectangle about its middle.
        box_t b{};
        (void)dim_box(dim, &b); // dim and b are never null here
        // With xmin 2 and xmax 10 the width is 8 and the middle lies at 2 + 8 / 2 = 6.
        const rect_t r{3,
                       {b.xmin + (b.xmax - b.xmin) / 2, b.ymin + (b.ymax - b.ymin) / 2},
                       b.xmax - b.xmin,
                       b.ymax - b.ymin,
                       0};
        rect_coarse(&r, item->coarse_box);
    }
}

void gitem_set_dim(gitem_t* item, dim_t* dim) {
    gitem_put_dim(item, dim, 1);
}
