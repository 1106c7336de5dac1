/*
 * Rounds an element's coordinates in place to a grid of 1 / scale. The public calls share one
 * helper that looks up the kind's snap routine, and each routine rounds its record through the
 * same value rounding. Only arcs heed the keep-centre flag.
 */
#include "engine/kernel/grid_snap.h"

#include "engine/element/angles.h"
#include "engine/element/path.h"
#include "engine/element/rounding.h"
#include "engine/kernel/kern_kind_ops.h"

namespace kind_snap {

void point(void* data, int32_t scale, bool) {
    pt_snap(static_cast<pt_t*>(data), scale);
}

void line(void* data, int32_t scale, bool) {
    auto* l = static_cast<line_t*>(data);
    pt_snap(&l->start, scale);
    pt_snap(&l->end, scale);
}

// The angles follow the snapped ends; the radius stays.
void arc(void* data, int32_t scale, bool keep_centre) {
    auto* a = static_cast<arc_t*>(data);
    pt_snap(&a->start, scale);
    pt_snap(&a->mid, scale);
    pt_snap(&a->end, scale);
    // The centre must be settled before the angles are measured, since both are taken from it to
    // the snapped ends.
    if (!keep_centre)
        pt_snap(&a->centre, scale);
    (void)pt_angle(a->centre, a->start, &a->start_angle); // coincident points give the angle 0
    (void)pt_angle(a->centre, a->end, &a->end_angle);     // coincident points give the angle 0
}

void circle(void* data, int32_t scale, bool) {
    auto* c = static_cast<circle_t*>(data);
    pt_snap(&c->centre, scale);
    // A radius under half a cell becomes 0: at scale 4, 0.1 is 0.4 cells.
    c->radius = val_snap(c->radius, scale);
}

// The angle stays.
void rect(void* data, int32_t scale, bool) {
    auto* r = static_cast<rect_t*>(data);
    pt_snap(&r->centre, scale);
    r->width = val_snap(r->width, scale);
    r->height = val_snap(r->height, scale);
}

void path(void* data, int32_t scale, bool) {
    // The vertex list must end in null; an empty path is left as it is.
    for (vnode_t* v = static_cast<epath_t*>(data)->head; v != nullptr; v = v->next)
        pt_snap(&v->pt, scale);
}

} // namespace kind_snap

namespace {

void snap(elem_t* elem, int32_t scale, bool keep_centre) {
    if (elem == nullptr || elem->data == nullptr)
        return;
    const kern_kind_ops_t* ops = kern_kind_ops(elem->flags);
    if (ops && ops->snap)
        ops->snap(elem->data, scale, keep_centre);
}

} // namespace

double val_snap(double v, int32_t scale) {
    // At scale 4, 0.375 is 1.5 cells, rounds to 2 and gives 0.5; -0.375 gives -0.5. The scale must
    // not be 0.
    const double cells = static_cast<double>(scale) * v;
    return round_half_away(cells) / scale;
}

void pt_snap(pt_t* p, int32_t scale) {
    p->x = val_snap(p->x, scale);
    p->y = val_snap(p->y, scale);
}

void elem_snap(elem_t* elem, int32_t scale) {
    snap(elem, scale, false);
}

void elem_snap_keep_centre(elem_t* elem, int32_t scale) {
    snap(elem, scale, true);
}
