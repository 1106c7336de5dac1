#include "engine/element/element_rotation.h"

#include "engine/element/angles.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/etext.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/loop_geom.h"
#include "engine/element/path_ops.h"
#include "engine/element/xform.h"

#include <cmath>
#include <initializer_list>

namespace {

// Brings a rotation angle into [-pi, pi); false when it is too small to apply.
bool rotation_angle(double* a) {
    *a = ang_fold_half_turn(*a);
    return std::fabs(*a) >= 1e-6;
}

int32_t flip_dir(int32_t dir) {
    return dir == 1 ? -1 : 1;
}

// A text's angle under mirroring: 2pi - angle in [0, 2pi); angles below 1e-6 stay.
double mirrored_text_angle(double a) {
    if (std::fabs(a) < 1e-6)
        return a;
    return ang_norm(K_2PI - a);
}

double iangle_about(ipt_t c, ipt_t p) {
    double a = 0.0;
    (void)ipt_direction(c.x, c.y, p.x, p.y, &a); // a zero vector gives the direction 0
    return a;
}

void rotate_point(const turn_t& op, pt_t* p) {
    pt_rotate_about(op.cx, op.cy, p->x, p->y, op.angle, p);
}
void mirror_point_x(const turn_t& op, pt_t* p) {
    p->x = 2.0 * op.cx - p->x;
}
void mirror_point_y(const turn_t& op, pt_t* p) {
    p->y = 2.0 * op.cy - p->y;
}

void rotate_ipoint(const iturn_t& op, ipt_t* p) {
    // A point that would leave the grid stays where it was.
    (void)ipt_rotate_about(op.cx, op.cy, p->x, p->y, op.angle, p);
}
void mirror_ipoint_x(const iturn_t& op, ipt_t* p) {
    p->x = 2 * op.cx - p->x;
}
void mirror_ipoint_y(const iturn_t& op, ipt_t* p) {
    p->y = 2 * op.cy - p->y;
}

double rotated_angle(double a, double turn) {
    return a + turn;
}
double mirrored_angle_x(double a, double) {
    return K_PI - a;
}
double mirrored_angle_y(double a, double) {
    return -a;
}
double text_angle_mirrored(double a, double) {
    return mirrored_text_angle(a);
}

void rotate_path(epath_t* path, const turn_t& op) {
    epath_rotate(path, op.cx, op.cy, op.angle);
}
void mirror_path_x(epath_t* path, const turn_t& op) {
    epath_mirror_x(path, op.cx);
}
void mirror_path_y(epath_t* path, const turn_t& op) {
    epath_mirror_y(path, op.cy);
}

} // namespace

// What a rotation and the two mirrors do to points, oriented shapes, paths and texts.
struct turn_rule_t {
    bool mirrors;
    void (*point)(const turn_t& op, pt_t* p);
    void (*ipoint)(const iturn_t& op, ipt_t* p);
    // The new angle of an oriented shape (rectangle, mark; an elliptic arc's angles when
    // mirrored) and of a text, given the turn's angle.
    double (*shape_angle)(double angle, double turn);
    double (*text_angle)(double angle, double turn);
    void (*path)(epath_t* path, const turn_t& op);
    // The text flag a mirror toggles (0: a rotation), and the loops_mirror mode of its glyphs.
    uint32_t text_flag;
    int32_t glyph_mode;
};

namespace {

constexpr turn_rule_t rotation{
    false, rotate_point, rotate_ipoint, rotated_angle, rotated_angle, rotate_path, 0, 0};
constexpr turn_rule_t mirror_x{true,
                               mirror_point_x,
                               mirror_ipoint_x,
                               mirrored_angle_x,
                               text_angle_mirrored,
                               mirror_path_x,
                               ETEXT_MIRROR_X,
                               1};
constexpr turn_rule_t mirror_y{true,
                               mirror_point_y,
                               mirror_ipoint_y,
                               mirrored_angle_y,
                               text_angle_mirrored,
                               mirror_path_y,
                               ETEXT_MIRROR_Y,
                               2};

void turn_elem(uint32_t flags, void* data, const turn_t& op) {
    const elem_kind_ops_t* ops = data ? elem_kind_ops(flags) : nullptr;
    if (ops && ops->turn)
        ops->turn(data, op);
}

void turn_ielem(uint32_t flags, void* data, const iturn_t& op) {
    const elem_kind_ops_t* ops = data ? elem_kind_ops(flags) : nullptr;
    if (ops && ops->iturn)
        ops->iturn(data, op);
}

} // namespace

namespace {

void turn_pt(const turn_t& op, pt_t* p) {
    op.rule->point(op, p);
}
void turn_pt(const iturn_t& op, ipt_t* p) {
    op.rule->ipoint(op, p);
}

double angle_about(pt_t c, pt_t p) {
    return pt_direction(c, p);
}
double angle_about(ipt_t c, ipt_t p) {
    return iangle_about(c, p);
}

} // namespace

template <typename Form> void form_turn<Form>::point(void* data, const op_type& op) {
    turn_pt(op, static_cast<typename Form::point*>(data));
}

template <typename Form> void form_turn<Form>::line(void* data, const op_type& op) {
    auto* l = static_cast<typename Form::line*>(data);
    turn_pt(op, &l->start);
    turn_pt(op, &l->end);
}

template <typename Form> void form_turn<Form>::arc(void* data, const op_type& op) {
    auto* a = static_cast<typename Form::arc*>(data);
    for (typename Form::point* p : {&a->start, &a->mid, &a->end, &a->centre})
        turn_pt(op, p);
    if (op.rule->mirrors)
        a->dir = flip_dir(a->dir);
    a->start_angle = angle_about(a->centre, a->start);
    a->end_angle = angle_about(a->centre, a->end);
}

template <typename Form> void form_turn<Form>::circle(void* data, const op_type& op) {
    turn_pt(op, &static_cast<typename Form::circle*>(data)->centre);
}

template <typename Form> void form_turn<Form>::rect(void* data, const op_type& op) {
    auto* r = static_cast<typename Form::rect*>(data);
    turn_pt(op, &r->centre);
    r->angle = op.rule->shape_angle(r->angle, op.angle);
}

template <typename Form> void form_turn<Form>::parray(void* data, const op_type& op) {
    auto* a = static_cast<typename Form::parray*>(data);
    for (int32_t i = 0; i < a->count; ++i)
        turn_pt(op, &a->pts[i]);
}

template <typename Form> void form_turn<Form>::mark(void* data, const op_type& op) {
    auto* m = static_cast<typename Form::mark*>(data);
    turn_pt(op, &m->pos);
    m->angle = op.rule->shape_angle(m->angle, op.angle);
}

template struct form_turn<real_form>;
template struct form_turn<int_form>;

namespace kind_turn {

void box(void* data, const turn_t& op) {
    auto* b = static_cast<box_t*>(data);
    pt_t lo{b->xmin, b->ymin}, hi{b->xmax, b->ymax};
    turn_pt(op, &lo);
    turn_pt(op, &hi); // two opposite corners, not sorted again
    *b = {lo.x, lo.y, hi.x, hi.y};
}

void text(void* data, const turn_t& op) {
    auto* t = static_cast<etext_t*>(data);
    turn_pt(op, &t->pos);
    t->flags ^= op.rule->text_flag;
    t->angle = op.rule->text_angle(t->angle, op.angle);
    if (t->glyphs == nullptr)
        return;
    if (op.rule->glyph_mode == 0)
        (void)loops_rotate(t->glyphs, op.cx, op.cy, op.angle); // the glyphs are checked above
    else
        (void)loops_mirror(t->glyphs, op.cx, op.cy,
                           op.rule->glyph_mode); // the glyphs are checked above
}

void path(void* data, const turn_t& op) {
    op.rule->path(static_cast<epath_t*>(data), op);
}

void ellarc(void* data, const turn_t& op) {
    auto* e = static_cast<ellarc_t*>(data);
    turn_pt(op, &e->centre);
    if (!op.rule->mirrors) {
        e->rotation += op.angle;
        return;
    }
    e->start_angle = op.rule->shape_angle(e->start_angle, 0.0);
    e->end_angle = op.rule->shape_angle(e->end_angle, 0.0);
    e->rotation = -e->rotation;
    e->dir = flip_dir(e->dir);
}

} // namespace kind_turn

namespace kind_iturn {

void box(void* data, const iturn_t& op) {
    auto* b = static_cast<ibox_t*>(data);
    turn_pt(op, &b->min);
    turn_pt(op, &b->max);
}

// Texts keep their fixed-point form unturned; a mirror moves the position and toggles the flag.
void text(void* data, const iturn_t& op) {
    if (!op.rule->mirrors)
        return;
    auto* t = static_cast<itext_t*>(data);
    ipt_t pos{t->x, t->y};
    turn_pt(op, &pos);
    t->x = pos.x;
    t->y = pos.y;
    t->flags ^= op.rule->text_flag;
}

} // namespace kind_iturn

void geo_rotate(uint32_t flags, void* data, double cx, double cy, double angle) {
    if (rotation_angle(&angle))
        turn_elem(flags, data, {&rotation, cx, cy, angle});
}

void geo_mirror_x(uint32_t flags, void* data, double c) {
    turn_elem(flags, data, {&mirror_x, c, 0.0, 0.0});
}

void geo_mirror_y(uint32_t flags, void* data, double c) {
    turn_elem(flags, data, {&mirror_y, 0.0, c, 0.0});
}

void geo_mirror(uint32_t flags, void* data, double ax, double ay, int32_t mode) {
    if (mode & 1)
        geo_mirror_x(flags, data, ax);
    if (mode & 2)
        geo_mirror_y(flags, data, ay);
}

void ielem_rotate(uint32_t flags, void* data, int32_t cx, int32_t cy, double angle) {
    if (rotation_angle(&angle))
        turn_ielem(flags, data, {&rotation, cx, cy, angle});
}

void ielem_mirror_x(uint32_t flags, void* data, int32_t c) {
    turn_ielem(flags, data, {&mirror_x, c, 0, 0.0});
}

void ielem_mirror_y(uint32_t flags, void* data, int32_t c) {
    turn_ielem(flags, data, {&mirror_y, 0, c, 0.0});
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
