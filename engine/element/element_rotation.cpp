#include "engine/element/element_rotation.h"

#include "engine/element/angles.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/etext.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/loop_geom.h"
#include "engine/element/path_ops.h"
#include "engine/element/xform.h"

#include <cmath>

namespace {

// Brings a rotation angle into [-pi, pi); false when it is too small to apply.
bool rotation_angle(double* a) {
    *a = ang_fold_half_turn(*a);
    return std::fabs(*a) >= 1e-6;
}

// A point transform in place: rotation, or a mirror in x or y.
struct pt_op {
    enum { ROTATE, MIRROR_X, MIRROR_Y } kind;
    double cx, cy, angle;

    void apply(pt_t* p) const {
        switch (kind) {
        case ROTATE:
            pt_rotate_about(cx, cy, p->x, p->y, angle, p);
            break;
        case MIRROR_X:
            p->x = 2.0 * cx - p->x;
            break;
        case MIRROR_Y:
            p->y = 2.0 * cy - p->y;
            break;
        }
    }
    bool mirrors() const { return kind != ROTATE; }
};

int32_t flip_dir(int32_t dir) {
    return dir == 1 ? -1 : 1;
}

// A text's angle under mirroring: 2pi - angle in [0, 2pi); angles below 1e-6 stay.
double mirrored_text_angle(double a) {
    if (std::fabs(a) < 1e-6)
        return a;
    return ang_norm(K_2PI - a);
}

void apply_to_arc(arc_t* a, const pt_op& op) {
    op.apply(&a->start);
    op.apply(&a->mid);
    op.apply(&a->end);
    op.apply(&a->centre);
    if (op.mirrors())
        a->dir = flip_dir(a->dir);
    a->start_angle = pt_direction(a->centre, a->start);
    a->end_angle = pt_direction(a->centre, a->end);
}

// The new angle of an oriented shape (rectangle, one-line text).
double shape_angle(double angle, const pt_op& op) {
    switch (op.kind) {
    case pt_op::ROTATE:
        return angle + op.angle;
    case pt_op::MIRROR_X:
        return K_PI - angle;
    default:
        return -angle;
    }
}

void apply_to_text(etext_t* t, const pt_op& op) {
    op.apply(&t->pos);
    if (op.kind == pt_op::ROTATE) {
        t->angle += op.angle;
    } else {
        t->flags ^= op.kind == pt_op::MIRROR_X ? ETEXT_MIRROR_X : ETEXT_MIRROR_Y;
        t->angle = mirrored_text_angle(t->angle);
    }
    if (t->glyphs == nullptr)
        return;
    if (op.kind == pt_op::ROTATE)
        (void)loops_rotate(t->glyphs, op.cx, op.cy, op.angle); // the glyphs are checked above
    else if (op.kind == pt_op::MIRROR_X)
        (void)loops_mirror(t->glyphs, op.cx, 0.0, 1); // the glyphs are checked above
    else
        (void)loops_mirror(t->glyphs, 0.0, op.cy, 2); // the glyphs are checked above
}

void apply_to_ellipse(ellarc_t* e, const pt_op& op) {
    op.apply(&e->centre);
    if (op.kind == pt_op::ROTATE) {
        e->rotation += op.angle;
        return;
    }
    const bool in_x = op.kind == pt_op::MIRROR_X;
    e->start_angle = in_x ? K_PI - e->start_angle : -e->start_angle;
    e->end_angle = in_x ? K_PI - e->end_angle : -e->end_angle;
    e->rotation = -e->rotation;
    e->dir = flip_dir(e->dir);
}

void apply_to_path(epath_t* path, const pt_op& op) {
    switch (op.kind) {
    case pt_op::ROTATE:
        epath_rotate(path, op.cx, op.cy, op.angle);
        break;
    case pt_op::MIRROR_X:
        epath_mirror_x(path, op.cx);
        break;
    case pt_op::MIRROR_Y:
        epath_mirror_y(path, op.cy);
        break;
    }
}

void apply_to_elem(uint32_t flags, void* data, const pt_op& op) {
    if (data == nullptr)
        return;
    switch (elem_kind(flags)) {
    case ELEM_POINT:
        op.apply(static_cast<pt_t*>(data));
        break;
    case ELEM_LINE: {
        auto* l = static_cast<line_t*>(data);
        op.apply(&l->start);
        op.apply(&l->end);
        break;
    }
    case ELEM_ARC:
        apply_to_arc(static_cast<arc_t*>(data), op);
        break;
    case ELEM_CIRCLE:
        op.apply(&static_cast<circle_t*>(data)->centre);
        break;
    case ELEM_RECT:
    case ELEM_RECT2: {
        auto* r = static_cast<rect_t*>(data);
        op.apply(&r->centre);
        r->angle = shape_angle(r->angle, op);
        break;
    }
    case ELEM_PARRAY: {
        auto* a = static_cast<parray_t*>(data);
        for (int32_t i = 0; i < a->count; ++i)
            op.apply(&a->pts[i]);
        break;
    }
    case ELEM_MARK: {
        auto* m = static_cast<mark_t*>(data);
        op.apply(&m->pos);
        m->angle = shape_angle(m->angle, op);
        break;
    }
    case ELEM_BOX: {
        auto* b = static_cast<box_t*>(data);
        pt_t lo{b->xmin, b->ymin}, hi{b->xmax, b->ymax};
        op.apply(&lo);
        op.apply(&hi); // two opposite corners, not sorted again
        *b = {lo.x, lo.y, hi.x, hi.y};
        break;
    }
    case ELEM_TEXT:
        apply_to_text(static_cast<etext_t*>(data), op);
        break;
    case ELEM_PATH:
        apply_to_path(static_cast<epath_t*>(data), op);
        break;
    case ELEM_ELLARC:
        apply_to_ellipse(static_cast<ellarc_t*>(data), op);
        break;
    default:
        break;
    }
}

// The fixed-point counterpart of pt_op.
struct ipt_op {
    enum { ROTATE, MIRROR_X, MIRROR_Y } kind;
    int32_t cx, cy;
    double angle;

    void apply(ipt_t* p) const {
        switch (kind) {
        case ROTATE:
            (void)ipt_rotate_about(cx, cy, p->x, p->y, angle,
                                   p); // a point that would leave the grid stays where it was
            break;
        case MIRROR_X:
            p->x = 2 * cx - p->x;
            break;
        case MIRROR_Y:
            p->y = 2 * cy - p->y;
            break;
        }
    }
    double shape_angle(double a) const {
        return kind == ROTATE ? a + angle : (kind == MIRROR_X ? K_PI - a : -a);
    }
};

double iangle_about(ipt_t c, ipt_t p) {
    double a = 0.0;
    (void)ipt_direction(c.x, c.y, p.x, p.y, &a); // a zero vector gives the direction 0
    return a;
}

void apply_to_ielem(uint32_t flags, void* data, const ipt_op& op) {
    if (data == nullptr)
        return;
    switch (elem_kind(flags)) {
    case ELEM_POINT:
        op.apply(static_cast<ipt_t*>(data));
        break;
    case ELEM_LINE: {
        auto* l = static_cast<iline_t*>(data);
        op.apply(&l->start);
        op.apply(&l->end);
        break;
    }
    case ELEM_ARC: {
        auto* a = static_cast<iarc_t*>(data);
        op.apply(&a->start);
        op.apply(&a->mid);
        op.apply(&a->end);
        op.apply(&a->centre);
        if (op.kind != ipt_op::ROTATE)
            a->dir = flip_dir(a->dir);
        a->start_angle = iangle_about(a->centre, a->start);
        a->end_angle = iangle_about(a->centre, a->end);
        break;
    }
    case ELEM_CIRCLE:
        op.apply(&static_cast<icircle_t*>(data)->centre);
        break;
    case ELEM_RECT:
    case ELEM_RECT2: {
        auto* r = static_cast<irect_t*>(data);
        op.apply(&r->centre);
        r->angle = op.shape_angle(r->angle);
        break;
    }
    case ELEM_PARRAY: {
        auto* a = static_cast<iparray_t*>(data);
        for (int32_t i = 0; i < a->count; ++i)
            op.apply(&a->pts[i]);
        break;
    }
    case ELEM_MARK: {
        auto* m = static_cast<imark_t*>(data);
        op.apply(&m->pos);
        m->angle = op.shape_angle(m->angle);
        break;
    }
    case ELEM_BOX: {
        auto* b = static_cast<ibox_t*>(data);
        op.apply(&b->min);
        op.apply(&b->max);
        break;
    }
    case ELEM_TEXT: {
        if (op.kind == ipt_op::ROTATE)
            break; // texts keep their fixed-point form unturned
        auto* t = static_cast<itext_t*>(data);
        ipt_t pos{t->x, t->y};
        op.apply(&pos);
        t->x = pos.x;
        t->y = pos.y;
        t->flags ^= op.kind == ipt_op::MIRROR_X ? ETEXT_MIRROR_X : ETEXT_MIRROR_Y;
        break;
    }
    default:
        break;
    }
}

} // namespace

void geo_rotate(uint32_t flags, void* data, double cx, double cy, double angle) {
    if (rotation_angle(&angle))
        apply_to_elem(flags, data, {pt_op::ROTATE, cx, cy, angle});
}

void geo_mirror_x(uint32_t flags, void* data, double c) {
    apply_to_elem(flags, data, {pt_op::MIRROR_X, c, 0.0, 0.0});
}

void geo_mirror_y(uint32_t flags, void* data, double c) {
    apply_to_elem(flags, data, {pt_op::MIRROR_Y, 0.0, c, 0.0});
}

void geo_mirror(uint32_t flags, void* data, double ax, double ay, int32_t mode) {
    if (mode & 1)
        geo_mirror_x(flags, data, ax);
    if (mode & 2)
        geo_mirror_y(flags, data, ay);
}

void ielem_rotate(uint32_t flags, void* data, int32_t cx, int32_t cy, double angle) {
    if (rotation_angle(&angle))
        apply_to_ielem(flags, data, {ipt_op::ROTATE, cx, cy, angle});
}

void ielem_mirror_x(uint32_t flags, void* data, int32_t c) {
    apply_to_ielem(flags, data, {ipt_op::MIRROR_X, c, 0, 0.0});
}

void ielem_mirror_y(uint32_t flags, void* data, int32_t c) {
    apply_to_ielem(flags, data, {ipt_op::MIRROR_Y, 0, c, 0.0});
}

void pt_frame_in(double x, double y, const frame_t* frame, pt_t* out) {
    vec_rotate(x - frame->x0, y - frame->y0, frame->angle, out);
}

void pt_frame_out(double x, double y, const frame_t* frame, pt_t* out) {
    vec_rotate(x, y, -frame->angle, out);
    out->x += frame->x0;
    out->y += frame->y0;
}

void pt2_frame_in(double x1, double y1, double x2, double y2, const frame_t* frame, pt_t* out) {
    pt_frame_in(x1, y1, frame, &out[0]);
    pt_frame_in(x2, y2, frame, &out[1]);
}

void pt2_frame_out(double x1, double y1, double x2, double y2, const frame_t* frame, pt_t* out) {
    pt_frame_out(x1, y1, frame, &out[0]);
    pt_frame_out(x2, y2, frame, &out[1]);
}
