// Slits from holes to their outlines.

#include "engine/merge/hole_slits.h"

#include "engine/base/arena.h"
#include "engine/base/dlist.h"
#include "engine/base/status.h"
#include "engine/element/elem_ends.h"
#include "engine/element/loop_geom.h"
#include "engine/kernel/point_in_loop.h"
#include "engine/kernel/split.h"
#include "engine/merge/mrg2.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

const char MRG_SLIT_TAG[] = "c";

namespace {

using usrcl::math::kTwoPi;

// Whether the arc passes the angle a (radians) strictly inside its sweep.
bool arc_passes(const arc_t& arc, double a) {
    double s = std::atan2(arc.start.y - arc.centre.y, arc.start.x - arc.centre.x);
    double e = std::atan2(arc.end.y - arc.centre.y, arc.end.x - arc.centre.x);
    auto ccw = [](double from, double to) {
        double d = to - from;
        while (d < 0)
            d += kTwoPi;
        while (d >= kTwoPi)
            d -= kTwoPi;
        return d;
    };
    if (arc.dir > 0)
        return ccw(s, a) > 1e-12 && ccw(s, a) < ccw(s, e) - 1e-12;
    return ccw(a, s) > 1e-12 && ccw(a, s) < ccw(e, s) - 1e-12;
}

// The topmost point of a segment.
pt_t seg_top(const seg_t* s) {
    pt_t a, b;
    (void)elem_ends(s->elem->flags, s->elem->data, &a, &b); // an unknown kind gives (0, 0)
    pt_t top = a.y >= b.y ? a : b;
    if (elem_kind(s->elem->flags) == ELEM_ARC) {
        auto* arc = static_cast<const arc_t*>(s->elem->data);
        if (arc->radius > 0 && arc_passes(*arc, usrcl::math::kPi / 2))
            top = {arc->centre.x, arc->centre.y + arc->radius};
    }
    return top;
}

// Where the element crosses the upward ray from p (above p.y + 1e-9): the lowest such y.
bool ray_up_hit(const seg_t* s, pt_t p, double* y) {
    bool found = false;
    auto offer = [&](double v) {
        if (v > p.y + 1e-9 && (!found || v < *y)) {
            *y = v;
            found = true;
        }
    };
    uint32_t kind = elem_kind(s->elem->flags);
    if (kind == ELEM_LINE) {
        auto* l = static_cast<const line_t*>(s->elem->data);
        double x0 = std::min(l->start.x, l->end.x), x1 = std::max(l->start.x, l->end.x);
        if (l->start.x == l->end.x || p.x < x0 || p.x > x1)
            return false;
        offer(l->start.y + (l->end.y - l->start.y) * (p.x - l->start.x) / (l->end.x - l->start.x));
    } else if (kind == ELEM_ARC) {
        auto* a = static_cast<const arc_t*>(s->elem->data);
        double dx = p.x - a->centre.x;
        if (!(a->radius > 0) || std::fabs(dx) > a->radius)
            return false;
        double h = std::sqrt(a->radius * a->radius - dx * dx);
        for (double v : {a->centre.y + h, a->centre.y - h}) {
            pt_t q{p.x, v};
            bool at_end =
                (std::fabs(q.x - a->start.x) < 1e-12 && std::fabs(q.y - a->start.y) < 1e-9) ||
                (std::fabs(q.x - a->end.x) < 1e-12 && std::fabs(q.y - a->end.y) < 1e-9);
            if (at_end || arc_passes(*a, std::atan2(v - a->centre.y, dx)))
                offer(v);
        }
    }
    return found;
}

// Cuts the segment at p (a point on it) into two segments; the second follows the first. The
// first of the two is returned; a point at an end cuts nothing.
seg_t* cut_at(loop_t* loop, seg_t* s, pt_t p, seg_t** second) {
    pt_t a, b;
    (void)elem_ends(s->elem->flags, s->elem->data, &a, &b); // an unknown kind gives (0, 0)
    if (std::hypot(p.x - a.x, p.y - a.y) < 1e-9) {
        *second = s;
        return s->prev ? s->prev : loop->tail;
    }
    if (std::hypot(p.x - b.x, p.y - b.y) < 1e-9) {
        *second = s->next ? s->next : loop->head;
        return s;
    }
    elem_t first{}, rest{};
    elem_split_at(s->elem->flags, s->elem->data, p, &first, &rest);
    seg_t* added = nullptr;
    if (loop_insert_seg(loop, s, &added) != ST_OK || seg_set(added, &rest, s->user) != ST_OK)
        return nullptr;
    seg_t* replaced = nullptr;
    if (loop_insert_seg_before(loop, s, &replaced) != ST_OK ||
        seg_set(replaced, &first, s->user) != ST_OK)
        return nullptr;
    (void)loop_remove_seg(loop, s); // s is a segment of the loop
    *second = added;
    return replaced;
}

int32_t add_line(loop_t* loop, seg_t* after, pt_t a, pt_t b, seg_t** out) {
    line_t l{a, b};
    elem_t e{ELEM_LINE, &l};
    int32_t st = loop_insert_seg(loop, after, out);
    return st != ST_OK ? st : seg_set(*out, &e, const_cast<char*>(MRG_SLIT_TAG));
}

// Joins one hole into the outline: a cut from its top up to the outline, around the hole, and
// back. The hole's segments move into the outline loop.
bool join_hole(loop_t* outline, loop_t* hole) {
    seg_t* top_seg = hole->head;
    pt_t t = seg_top(top_seg);
    for (seg_t* s = hole->head; s; s = s->next) {
        pt_t p = seg_top(s);
        if (p.y > t.y) {
            t = p;
            top_seg = s;
        }
    }
    seg_t* hit = nullptr;
    double hit_y = 0;
    for (seg_t* s = outline->head; s; s = s->next) {
        double y = 0;
        if (ray_up_hit(s, t, &y) && (!hit || y < hit_y)) {
            hit = s;
            hit_y = y;
        }
    }
    if (!hit)
        return false;
    // The hole starts at its top point.
    seg_t* after_top = nullptr;
    seg_t* before_top = cut_at(hole, top_seg, t, &after_top);
    if (!before_top)
        return false;
    loop_start_at(hole, after_top);
    // The outline is cut where the slit meets it; the slit and the hole go in between.
    pt_t p{t.x, hit_y};
    seg_t* after_hit = nullptr;
    seg_t* before_hit = cut_at(outline, hit, p, &after_hit);
    if (!before_hit)
        return false;
    seg_t* down = nullptr;
    if (add_line(outline, before_hit, p, t, &down) != ST_OK)
        return false;
    seg_t* last = down;
    while (seg_t* s = hole->head) {
        dlist_unlink(hole, s);
        s->prev = last;
        s->next = last->next;
        if (last->next)
            last->next->prev = s;
        else
            outline->tail = s;
        last->next = s;
        ++outline->count;
        last = s;
    }
    seg_t* up = nullptr;
    return add_line(outline, last, t, p, &up) == ST_OK;
}

struct hole_t {
    loop_t* loop;
    double top;
    loop_t* parent;
};

} // namespace

int32_t mrg_join_holes(loops_t* loops) {
    if (!loops)
        return err_raise(ST_BAD_ARG);
    try {
        std::vector<loop_t*> outers;
        std::vector<hole_t> holes;
        for (loop_t* l = loops->head; l; l = l->next) {
            if (l->count == 0)
                continue;
            if (loop_orient(l) > 0) {
                outers.push_back(l);
            } else {
                pt_t t = seg_top(l->head);
                for (seg_t* s = l->head; s; s = s->next)
                    t = seg_top(s).y > t.y ? seg_top(s) : t;
                holes.push_back({l, t.y, nullptr});
            }
        }
        if (holes.empty())
            return ST_OK;
        // The parent of a hole: the smallest outer loop around a point of it.
        std::vector<std::pair<double, loop_t*>> by_area;
        for (loop_t* o : outers)
            by_area.push_back({mrg2_loop_area(o), o});
        std::sort(by_area.begin(), by_area.end());
        for (hole_t& h : holes) {
            pt_t p;
            (void)seg_mid(h.loop->head, &p); // kinds without a middle leave (0, 0)
            box_t hb;
            (void)loop_box(h.loop, &hb); // a member of the list, never null
            for (const auto& [area, o] : by_area) {
                box_t ob;
                (void)loop_box(o, &ob); // a member of the list, never null
                if (ob.xmin > hb.xmin || ob.xmax < hb.xmax || ob.ymin > hb.ymin ||
                    ob.ymax < hb.ymax)
                    continue;
                int32_t where = 0;
                loop_point_inside(o, p, &where);
                if (where == 1) {
                    h.parent = o;
                    break;
                }
            }
        }
        std::stable_sort(holes.begin(), holes.end(),
                         [](const hole_t& a, const hole_t& b) { return a.top > b.top; });
        // A hole that cannot be joined stays a loop of its own, unless memory ran out on the
        // way: its outline may then be cut half way, and the whole result is refused.
        const bool had_memory = mem_ok() != 0;
        for (hole_t& h : holes) {
            const bool joined = h.parent && join_hole(h.parent, h.loop);
            if (had_memory && !mem_ok())
                return err_raise(ST_NO_MEMORY);
            if (!joined)
                continue;
            dlist_unlink(loops, h.loop);
            loop_free(h.loop);
        }
        for (loop_t* o : outers)
            loop_orient(o);
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
    return ST_OK;
}
