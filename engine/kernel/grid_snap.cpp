#include "engine/kernel/grid_snap.h"

#include "engine/element/angles.h"
#include "engine/element/path.h"
#include "engine/element/rounding.h"

namespace {

void arc_snap(arc_t* arc, int32_t scale, bool keep_centre) {
    pt_snap(&arc->start, scale);
    pt_snap(&arc->mid, scale);
    pt_snap(&arc->end, scale);
    if (!keep_centre)
        pt_snap(&arc->centre, scale);
    (void)pt_angle(arc->centre, arc->start,
                   &arc->start_angle);                      // coincident points give the angle 0
    (void)pt_angle(arc->centre, arc->end, &arc->end_angle); // coincident points give the angle 0
}

int32_t snap(elem_t* elem, int32_t scale, bool keep_centre) {
    if (elem == nullptr || elem->data == nullptr)
        return 0;
    switch (elem_kind(elem->flags)) {
    case ELEM_POINT:
        pt_snap(static_cast<pt_t*>(elem->data), scale);
        break;
    case ELEM_LINE: {
        line_t* line = static_cast<line_t*>(elem->data);
        pt_snap(&line->start, scale);
        pt_snap(&line->end, scale);
        break;
    }
    case ELEM_ARC:
        arc_snap(static_cast<arc_t*>(elem->data), scale, keep_centre);
        break;
    case ELEM_CIRCLE: {
        circle_t* c = static_cast<circle_t*>(elem->data);
        pt_snap(&c->centre, scale);
        c->radius = val_snap(c->radius, scale);
        break;
    }
    case ELEM_RECT: {
        rect_t* r = static_cast<rect_t*>(elem->data);
        pt_snap(&r->centre, scale);
        r->width = val_snap(r->width, scale);
        r->height = val_snap(r->height, scale);
        break;
    }
    case ELEM_PATH:
        for (vnode_t* v = static_cast<epath_t*>(elem->data)->head; v != nullptr; v = v->next)
            pt_snap(&v->pt, scale);
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

double val_snap(double v, int32_t scale) {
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
