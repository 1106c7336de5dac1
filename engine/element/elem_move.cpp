#include "engine/element/elem_move.h"

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/circle_three_points.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/etext.h"
#include "engine/element/kern_err.h"
#include "engine/element/loop_geom.h"
#include "engine/element/path.h"
#include "engine/element/path_ops.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"

#include <cmath>

namespace {

int32_t line_set(line_t* line, bool at_end, double x, double y) {
    if (!line)
        return kern_err_raise(ST_BAD_ARG);
    (at_end ? line->end : line->start) = {x, y};
    return ST_OK;
}

int32_t arc_set(arc_t* arc, bool at_end, int32_t flavour, double x, double y) {
    if (flavour == END_SET_FIT) {
        at_end ? arc_set_end_fit(arc, x, y) : arc_set_start_fit(arc, x, y);
        return ST_OK;
    }
    if (flavour == END_SET_MID)
        return at_end ? arc_set_end_mid(arc, x, y) : arc_set_start_mid(arc, x, y);
    return at_end ? arc_set_end(arc, x, y) : arc_set_start(arc, x, y);
}

int32_t elem_set(uint32_t flags, void* data, bool at_end, int32_t flavour, double x, double y) {
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    return ops && ops->set_end ? ops->set_end(data, at_end, flavour, x, y) : ST_OK;
}

// The arc rebuilt through its other end and a middle point at the mean radius and mean angle
// (in the arc's sense) between the new end and the kept one. `a` is the angle at the arc's
// first end, `b` at its last.
pt_t fit_middle(const arc_t& arc, double a, double b, double r_mean) {
    a = angle_rule::norm(a);
    b = angle_rule::norm(b);
    if (arc.dir == 1) {
        while (b < a)
            b += K_2PI;
        if (std::fabs(a - b) < 1e-10)
            b += K_2PI;
    } else {
        while (a < b)
            a += K_2PI;
        if (std::fabs(b - a) < 1e-10)
            a += K_2PI;
    }
    pt_t m{};
    pt_on_circle(arc.centre, r_mean, (a + b) / 2, &m);
    return m;
}

// Room in radians that an end's direction about the centre may be off from the true one:
// a component below the axis rule of 1e-6 snaps the direction onto the axis (off by at most
// 1e-6 over the other component, so below SNAP_REACH over the vector's length), and an angle
// within 1e-10 below a whole turn becomes 0; atan2 and the whole turns add some 1e-15.
constexpr double SNAP_REACH = 4e-6;
constexpr double TURN_SNAP_ROOM = 1e-9;

struct arm_t {
    double x, y, len, room;
};

// A point's vector from the centre with its length and room; false where the direction would
// fail (both components within the axis rule) or the length leaves no sure room.
bool make_arm(pt_t p, pt_t centre, arm_t* out) {
    const double x = p.x - centre.x;
    const double y = p.y - centre.y;
    if (std::fabs(x) < angle_rule::AXIS_TOL && std::fabs(y) < angle_rule::AXIS_TOL)
        return false;
    const double len = std::sqrt(x * x + y * y);
    *out = {x, y, len, SNAP_REACH / len + TURN_SNAP_ROOM};
    return len > 1e-5;
}

// The sign of the turn from arm p to arm q where it is sure: their directions lie further apart
// (and further from a half turn) than both rooms together, so the directions as taken, however
// snapped and rounded, keep the order the sign gives; 0 otherwise.
int32_t sure_turn(const arm_t& p, const arm_t& q) {
    const double cross = p.x * q.y - p.y * q.x;
    const double reach = (p.room + q.room) * p.len * q.len;
    return cross > reach ? 1 : cross < -reach ? -1 : 0;
}

// The direction circle_from_3pts_angled finds from the three points' directions about the
// centre (+1 when going counter-clockwise from the start meets the middle before the end),
// found from the turns between the arms, without the middle's direction; false where a turn
// is not sure, and the directions must be compared.
bool sure_direction(pt_t start, pt_t middle, pt_t end, pt_t centre, int32_t* dir) {
    arm_t s{}, m{}, e{};
    if (!make_arm(start, centre, &s) || !make_arm(middle, centre, &m) || !make_arm(end, centre, &e))
        return false;
    const int32_t sm = sure_turn(s, m);
    const int32_t me = sure_turn(m, e);
    const int32_t se = sure_turn(s, e);
    if (sm == 0 || me == 0 || se == 0)
        return false;
    // Less than a half turn from start to end: the middle lies within it when it is left of
    // the start and right of the end; more than a half turn: unless it is right of both.
    const bool before_end = se > 0 ? (sm > 0 && me > 0) : (sm > 0 || me > 0);
    *dir = before_end ? 1 : -1;
    return true;
}

} // namespace

int32_t arc_fit_through(pt_t start, pt_t middle, pt_t end, arc_t* out) {
    if (pt_match(start, end))
        return arc_from_3pts(start, middle, end, out);
    pt_t centre{};
    if (int32_t st = circumcentre(start, middle, end, &centre)) {
        *out = {start, middle, end, start, -1.0, 1, 0.0, 0.0}; // as arc_from_3pts leaves it
        return st;
    }
    int32_t dir = 1;
    if (!sure_direction(start, middle, end, centre, &dir))
        return arc_from_3pts(start, middle, end, out);
    double sa = 0.0;
    double ea = 0.0;
    (void)angle_rule::direction(start.x - centre.x, start.y - centre.y, &sa); // sure arms
    (void)angle_rule::direction(end.x - centre.x, end.y - centre.y, &ea);
    const double radius = pt_dist(centre.x, centre.y, start.x, start.y);
    *out = {start, middle, end, centre, radius, dir, sa, ea};
    return 0;
}

namespace {

// Whether the mid-keeping rebuild is sensible: the sweep from `from` to `to` is at least a
// quarter turn and holds the middle point's angle, and the new end is not on the middle point.
bool keeps_middle(const arc_t& arc, double from, double to, double a_mid, double x, double y) {
    double f = ang_norm(from);
    double t = ang_norm(to);
    while (t < f)
        t += K_2PI;
    const double sweep = t - f;
    return !(sweep < 0.7853981633974483 || !arc_angle_within(a_mid, from, to) ||
             (std::fabs(x - arc.mid.x) <= 1e-5 && std::fabs(y - arc.mid.y) <= 1e-5));
}

template <typename P> void move_points(int32_t count, P* pts, double dx, double dy) {
    for (int32_t i = 0; i < count; ++i) {
        pts[i].x += dx;
        pts[i].y += dy;
    }
}

void move_pt(pt_t* p, double dx, double dy) {
    move_points(1, p, dx, dy);
}

// Translation shared by elem_move and elem_move_data; false for kinds without a move.
bool move_common(uint32_t kind, void* data, double dx, double dy) {
    const elem_kind_ops_t* ops = elem_kind_ops(kind);
    if (!ops || !ops->move)
        return false;
    ops->move(data, dx, dy);
    return true;
}

bool below_tolerance(double dx, double dy) {
    return std::fabs(dx) < 1e-6 && std::fabs(dy) < 1e-6;
}

} // namespace

namespace kind_set_end {

int32_t point(void* data, bool, int32_t, double x, double y) {
    *static_cast<pt_t*>(data) = {x, y};
    return ST_OK;
}

int32_t line(void* data, bool at_end, int32_t, double x, double y) {
    return line_set(static_cast<line_t*>(data), at_end, x, y);
}

int32_t arc(void* data, bool at_end, int32_t flavour, double x, double y) {
    return arc_set(static_cast<arc_t*>(data), at_end, flavour, x, y);
}

// The first (last) part moves with the fitting setter; the box follows.
int32_t path(void* data, bool at_end, int32_t, double x, double y) {
    auto* p = static_cast<epath_t*>(data);
    return at_end ? epath_set_end(p, x, y) : epath_set_start(p, x, y);
}

} // namespace kind_set_end

namespace kind_move {

void point(void* data, double dx, double dy) {
    move_pt(static_cast<pt_t*>(data), dx, dy);
}

void line(void* data, double dx, double dy) {
    auto* l = static_cast<line_t*>(data);
    move_pt(&l->start, dx, dy);
    move_pt(&l->end, dx, dy);
}

void arc(void* data, double dx, double dy) {
    auto* a = static_cast<arc_t*>(data);
    move_pt(&a->start, dx, dy);
    move_pt(&a->mid, dx, dy);
    move_pt(&a->end, dx, dy);
    move_pt(&a->centre, dx, dy);
}

void circle(void* data, double dx, double dy) {
    move_pt(&static_cast<circle_t*>(data)->centre, dx, dy);
}

void rect(void* data, double dx, double dy) {
    move_pt(&static_cast<rect_t*>(data)->centre, dx, dy);
}

void parray(void* data, double dx, double dy) {
    auto* a = static_cast<parray_t*>(data);
    move_points(a->count, a->pts, dx, dy);
}

void mark(void* data, double dx, double dy) {
    move_pt(&static_cast<mark_t*>(data)->pos, dx, dy);
}

void box(void* data, double dx, double dy) {
    auto* b = static_cast<box_t*>(data);
    *b = {b->xmin + dx, b->ymin + dy, b->xmax + dx, b->ymax + dy};
}

// The position only; elem_move takes the glyph outlines along.
void text(void* data, double dx, double dy) {
    move_pt(&static_cast<etext_t*>(data)->pos, dx, dy);
}

// Visible vertices, then the box.
void path(void* data, double dx, double dy) {
    epath_move(static_cast<epath_t*>(data), dx, dy);
}

} // namespace kind_move

int32_t elem_set_start(uint32_t flags, void* data, double x, double y) {
    return elem_set(flags, data, false, END_SET_PLAIN, x, y);
}

int32_t elem_set_end(uint32_t flags, void* data, double x, double y) {
    return elem_set(flags, data, true, END_SET_PLAIN, x, y);
}

int32_t elem_set_start_mid(uint32_t flags, void* data, double x, double y) {
    return elem_set(flags, data, false, END_SET_MID, x, y);
}

int32_t elem_set_end_mid(uint32_t flags, void* data, double x, double y) {
    return elem_set(flags, data, true, END_SET_MID, x, y);
}

int32_t elem_set_start_fit(uint32_t flags, void* data, double x, double y) {
    return elem_set(flags, data, false, END_SET_FIT, x, y);
}

int32_t elem_set_end_fit(uint32_t flags, void* data, double x, double y) {
    return elem_set(flags, data, true, END_SET_FIT, x, y);
}

int32_t line_set_start(line_t* line, double x, double y) {
    return line_set(line, false, x, y);
}

int32_t line_set_end(line_t* line, double x, double y) {
    return line_set(line, true, x, y);
}

int32_t arc_put_start(arc_t* arc, double x, double y) {
    if (!arc)
        return kern_err_raise(ST_BAD_ARG);
    arc->start = {x, y};
    (void)pt_angle_about(arc->centre, arc->start,
                         &arc->start_angle); // coincident points give the angle 0
    return ST_OK;
}

int32_t arc_put_end(arc_t* arc, double x, double y) {
    if (!arc)
        return kern_err_raise(ST_BAD_ARG);
    arc->end = {x, y};
    (void)pt_angle_about(arc->centre, arc->end,
                         &arc->end_angle); // coincident points give the angle 0
    return ST_OK;
}

int32_t arc_set_start(arc_t* arc, double x, double y) {
    if (!arc)
        return kern_err_raise(ST_BAD_ARG);
    if (pt_match(arc->start, {x, y}))
        return arc_put_start(arc, x, y);
    if (pt_match(arc->end, {x, y})) { // start and end identical: a full turn
        arc->start = arc->end;
        arc->start_angle = arc->end_angle;
        return ST_OK;
    }
    const arc_t old = *arc;
    (void)arc_make({x, y}, old.end, old.centre, old.dir,
                   arc); // a degenerate arc stays a chord (radius -1)
    return ST_OK;
}

int32_t arc_set_end(arc_t* arc, double x, double y) {
    if (!arc)
        return kern_err_raise(ST_BAD_ARG);
    if (pt_match(arc->end, {x, y})) // within 1e-6 of the end: stored exactly, as for the start
        return arc_put_end(arc, x, y);
    if (pt_match(arc->start, {x, y})) {
        arc->end = arc->start;
        arc->end_angle = arc->start_angle;
        return ST_OK;
    }
    const arc_t old = *arc;
    (void)arc_make(old.start, {x, y}, old.centre, old.dir,
                   arc); // a degenerate arc stays a chord (radius -1)
    return ST_OK;
}

int32_t arc_set_start_mid(arc_t* arc, double x, double y) {
    if (!arc)
        return kern_err_raise(ST_BAD_ARG);
    if (pt_match(arc->start, {x, y}))
        return arc_put_start(arc, x, y);
    if (arc->end.x == x && arc->end.y == y) {
        arc->start = arc->end;
        arc->start_angle = arc->end_angle;
        return ST_OK;
    }
    double a_new = 0, a_mid = 0;
    (void)pt_angle(arc->centre, {x, y}, &a_new);   // coincident points give the angle 0
    (void)pt_angle(arc->centre, arc->mid, &a_mid); // coincident points give the angle 0
    const double from = arc->dir == 1 ? a_new : arc->end_angle;
    const double to = arc->dir == 1 ? arc->end_angle : a_new;
    if (!keeps_middle(*arc, from, to, a_mid, x, y))
        return arc_set_start(arc, x, y);
    const arc_t old = *arc;
    (void)arc_from_3pts({x, y}, old.mid, old.end,
                        arc); // points in a line leave a chord (radius -1)
    return ST_OK;
}

int32_t arc_set_end_mid(arc_t* arc, double x, double y) {
    if (!arc)
        return kern_err_raise(ST_BAD_ARG);
    if (pt_match(arc->end, {x, y}))
        return arc_put_end(arc, x, y);
    if (arc->start.x == x && arc->start.y == y) {
        arc->end = arc->start;
        arc->end_angle = arc->start_angle;
        return ST_OK;
    }
    double a_new = 0, a_mid = 0;
    (void)pt_angle(arc->centre, {x, y}, &a_new);   // coincident points give the angle 0
    (void)pt_angle(arc->centre, arc->mid, &a_mid); // coincident points give the angle 0
    const double from = arc->dir == 1 ? arc->start_angle : a_new;
    const double to = arc->dir == 1 ? a_new : arc->start_angle;
    if (!keeps_middle(*arc, from, to, a_mid, x, y))
        return arc_set_end(arc, x, y);
    const arc_t old = *arc;
    (void)arc_from_3pts(old.start, old.mid, {x, y},
                        arc); // points in a line leave a chord (radius -1)
    return ST_OK;
}

void arc_set_start_fit(arc_t* arc, double x, double y) {
    if (!arc)
        return;
    const double r_new = pt_dist(arc->centre.x, arc->centre.y, x, y);
    const double r_end = pt_dist(arc->centre.x, arc->centre.y, arc->end.x, arc->end.y);
    const arc_t old = *arc;
    if (std::fabs(r_new - r_end) < 1e-6) {
        // A degenerate arc stays a chord (radius -1).
        (void)arc_make({x, y}, old.end, old.centre, old.dir, arc);
        return;
    }
    double a = 0;
    // (pt_angle inline; coincident points give the angle 0)
    (void)angle_rule::direction(x - old.centre.x, y - old.centre.y, &a);
    const pt_t m = fit_middle(old, a, old.end_angle, (r_new + r_end) / 2);
    (void)arc_fit_through({x, y}, m, old.end, arc); // points in a line leave a chord (radius -1)
}

void arc_set_end_fit(arc_t* arc, double x, double y) {
    if (!arc)
        return;
    const double r_new = pt_dist(arc->centre.x, arc->centre.y, x, y);
    const double r_start = pt_dist(arc->centre.x, arc->centre.y, arc->start.x, arc->start.y);
    const arc_t old = *arc;
    if (std::fabs(r_new - r_start) < 1e-6) {
        // A degenerate arc stays a chord (radius -1).
        (void)arc_make(old.start, {x, y}, old.centre, old.dir, arc);
        return;
    }
    double b = 0;
    // (pt_angle inline; coincident points give the angle 0)
    (void)angle_rule::direction(x - old.centre.x, y - old.centre.y, &b);
    const pt_t m = fit_middle(old, old.start_angle, b, (r_new + r_start) / 2);
    (void)arc_fit_through(old.start, m, {x, y}, arc); // points in a line leave a chord (radius -1)
}

void elem_move(elem_t* e, double dx, double dy) {
    if (!e || !e->data || below_tolerance(dx, dy))
        return;
    const uint32_t kind = elem_kind(e->flags);
    if (kind == ELEM_ELLARC) {
        move_pt(&static_cast<ellarc_t*>(e->data)->centre, dx, dy);
        return;
    }
    move_common(kind, e->data, dx, dy);
    if (kind == ELEM_TEXT)
        // A text without glyphs has none to move.
        (void)loops_move(static_cast<etext_t*>(e->data)->glyphs, dx, dy);
}

int32_t elem_move_data(uint32_t flags, void* data, double dx, double dy) {
    if (below_tolerance(dx, dy))
        return ST_OK;
    const uint32_t kind = elem_kind(flags);
    if (kind == ELEM_GROUP || move_common(kind, data, dx, dy))
        return ST_OK;
    return kern_err_raise(ST_BAD_ARG);
}
