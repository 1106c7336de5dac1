// The short-piece step of the clean-up: a piece at most t long goes, and its neighbours P (before
// it) and N (after it) are joined by the rule for their kinds. Two arcs, or a line and an arc,
// that cannot be joined well keep the piece, shortened to a cut point on one of them.

#include "engine/text/seg_cleanup.h"

#include "engine/base/status.h"
#include "engine/element/circle_circle.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/element_length.h"
#include "engine/element/point_distance.h"
#include "engine/element/segment_distance.h"
#include "engine/kernel/arc_repair.h"
#include "engine/kernel/element_walk.h"

#include <cmath>

namespace {

constexpr double kSlack = 1e-6;

pt_t start_of(const seg_t* s) {
    pt_t a{};
    pt_t b{};
    (void)elem_ends(s->elem->flags, s->elem->data, &a, &b); // an unknown kind gives (0, 0)
    return a;
}

pt_t end_of(const seg_t* s) {
    pt_t a{};
    pt_t b{};
    (void)elem_ends(s->elem->flags, s->elem->data, &a, &b); // an unknown kind gives (0, 0)
    return b;
}

void set_start(seg_t* s, pt_t p) {
    // A segment's element has its record.
    (void)elem_set_start(s->elem->flags, s->elem->data, p.x, p.y);
}

void set_end(seg_t* s, pt_t p) {
    // A segment's element has its record.
    (void)elem_set_end(s->elem->flags, s->elem->data, p.x, p.y);
}

double seg_distance(pt_t p, pt_t a, pt_t b) {
    double d = 0.0;
    pt_seg_distance(p.x, p.y, a.x, a.y, b.x, b.y, &d);
    return d;
}

// A point on an arc at arc length `along` from one of its ends, and how far the arc's end
// stands off the line from there to the piece: the cut the piece may take instead.
struct cut_t {
    bool made = false;
    pt_t point{};
    double offset = 0.0;
};

// P's cut: `along` before P's end, measured against the line from there to the piece's end.
cut_t cut_before_end(const arc_t& p, double along, pt_t piece_end) {
    cut_t cut;
    double len = 0.0;
    arc_length(p, &len);
    if (len <= along + kSlack)
        return cut;
    double overrun = 0.0;
    arc_point_from_end(p, along, &cut.point, &overrun);
    cut.made = true;
    cut.offset = seg_distance(p.end, cut.point, piece_end);
    return cut;
}

// N's cut: `along` after N's start, measured against the line from there to the piece's start.
cut_t cut_after_start(const arc_t& n, double along, pt_t piece_start) {
    cut_t cut;
    double len = 0.0;
    arc_length(n, &len);
    if (len <= along + kSlack)
        return cut;
    double overrun = 0.0;
    arc_point_from_start(n, along, &cut.point, &overrun);
    cut.made = true;
    cut.offset = seg_distance(n.start, cut.point, piece_start);
    return cut;
}

// Lines P and N: the first rule that applies. Always removes the piece.
void join_lines(line_t* p, line_t* n) {
    pt_t& pe = p->end;
    pt_t& ns = n->start;
    const double d1 = seg_distance(pe, p->start, ns);
    const double d2 = seg_distance(ns, pe, n->end);
    if (d1 < kSlack) {
        pe = ns; // P runs on straight to N
    } else if (d2 < kSlack) {
        ns = pe;
    } else if (line_is_vertical(*p) && line_is_horizontal(*n)) {
        pe.y = ns.y; // the corner of the two
        ns.x = pe.x;
    } else if (line_is_horizontal(*p) && line_is_vertical(*n)) {
        pe.x = ns.x;
        ns.y = pe.y;
    } else if (line_is_vertical(*p) || line_is_horizontal(*p)) {
        ns = pe;
    } else if (line_is_vertical(*n) || line_is_horizontal(*n) || d1 < d2) {
        pe = ns;
    } else {
        ns = pe;
    }
}

// The crossing of P's circle (through its end) and N's circle (through its start) nearest the
// piece's middle, within t of it.
bool circles_meet_near(const arc_t& p, const arc_t& n, pt_t mid, double t, pt_t* out) {
    const circle_t cp{1, p.centre, pt_dist(p.centre.x, p.centre.y, p.end.x, p.end.y)};
    const circle_t cn{1, n.centre, pt_dist(n.centre.x, n.centre.y, n.start.x, n.start.y)};
    int32_t count = 0;
    pt_t points[2];
    if (qvsct_circle_circle_points(cp, cn, &count, points) != ST_OK)
        return false;
    double best = t + kSlack;
    bool found = false;
    for (int32_t i = 0; i < count; ++i) {
        const double d = pt_dist(points[i].x, points[i].y, mid.x, mid.y);
        if (d < best) {
            best = d;
            *out = points[i];
            found = true;
        }
    }
    return found;
}

// Arcs P and N. Returns true when the piece is to be removed.
bool join_arcs(seg_t* ps, seg_t* s, seg_t* ns, double t) {
    arc_t* p = static_cast<arc_t*>(ps->elem->data);
    arc_t* n = static_cast<arc_t*>(ns->elem->data);
    pt_t mid{};
    (void)elem_mid_point(s->elem->flags, s->elem->data, &mid); // an unknown kind gives (0, 0)
    pt_t meet;
    if (circles_meet_near(*p, *n, mid, t, &meet)) {
        (void)arc_set_end(p, meet.x, meet.y);   // the arcs' records are never null
        (void)arc_set_start(n, meet.x, meet.y); // the arcs' records are never null
        return true;
    }
    double piece = 0.0;
    (void)geo_length(s->elem->flags, s->elem->data, &piece); // a kind without length counts 0
    const double along = 2.0 * t - piece;
    if (along <= 0.0)
        return false;
    const cut_t cp = cut_before_end(*p, along, end_of(s));
    const cut_t cn = cut_after_start(*n, along, start_of(s));
    if (!cp.made && !cn.made)
        return false;
    const double dp = cp.made ? cp.offset : 2.0 * t;
    const double dn = cn.made ? cn.offset : 2.0 * t;
    if (dp >= t + kSlack && dn >= t + kSlack) {
        (void)elem_move_end(ps->elem, mid);   // lines and arcs: moving an end cannot fail
        (void)elem_move_start(ns->elem, mid); // lines and arcs: moving an end cannot fail
        return true;
    }
    if (cp.made && (dp < dn || !cn.made)) {
        (void)arc_set_end(p, cp.point.x, cp.point.y); // the arcs' records are never null
        set_start(s, cp.point);
    } else {
        set_end(s, cn.point);
        (void)arc_set_start(n, cn.point.x, cn.point.y); // the arcs' records are never null
    }
    return false;
}

// Line P, arc N. Returns true when the piece is to be removed.
bool join_line_arc(seg_t* ps, seg_t* s, seg_t* ns, double t) {
    const line_t& p = *static_cast<line_t*>(ps->elem->data);
    const arc_t& n = *static_cast<arc_t*>(ns->elem->data);
    const double dl = seg_distance(p.end, end_of(s), p.start);
    const cut_t cn = cut_after_start(n, 2.0 * t, start_of(s));
    if (!cn.made || dl < cn.offset) {
        set_end(ps, n.start);
        return true;
    }
    set_end(s, cn.point);
    (void)elem_move_start(ns->elem, cn.point); // lines and arcs: moving an end cannot fail
    return false;
}

// Arc P, line N: the mirror of join_line_arc.
bool join_arc_line(seg_t* ps, seg_t* s, seg_t* ns, double t) {
    const arc_t& p = *static_cast<arc_t*>(ps->elem->data);
    const line_t& n = *static_cast<line_t*>(ns->elem->data);
    const double dl = seg_distance(n.start, start_of(s), n.end);
    const cut_t cp = cut_before_end(p, 2.0 * t, end_of(s));
    if (!cp.made || dl < cp.offset) {
        set_start(ns, p.end);
        return true;
    }
    set_start(s, cp.point);
    (void)elem_move_end(ps->elem, cp.point); // lines and arcs: moving an end cannot fail
    return false;
}

// The join rule for the kinds of P and N. Returns true when the piece is to be removed.
bool join_around(seg_t* p, seg_t* s, seg_t* n, double t) {
    const uint32_t kp = seg_kind(p);
    const uint32_t kn = seg_kind(n);
    if (kp == ELEM_LINE && kn == ELEM_LINE) {
        join_lines(static_cast<line_t*>(p->elem->data), static_cast<line_t*>(n->elem->data));
        return true;
    }
    if (kp == ELEM_ARC && kn == ELEM_ARC)
        return join_arcs(p, s, n, t);
    if (kp == ELEM_LINE && kn == ELEM_ARC)
        return join_line_arc(p, s, n, t);
    if (kp == ELEM_ARC && kn == ELEM_LINE)
        return join_arc_line(p, s, n, t);
    if (kp == ELEM_LINE) {
        set_end(p, start_of(n));
    } else if (kn == ELEM_LINE) {
        set_start(n, end_of(p));
    } else {
        const pt_t a = end_of(p);
        const pt_t b = start_of(n);
        const pt_t mid{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
        (void)elem_move_end(p->elem, mid);   // lines and arcs: moving an end cannot fail
        (void)elem_move_start(n->elem, mid); // lines and arcs: moving an end cannot fail
    }
    return true;
}

bool has_data(const seg_t* s) {
    return s != nullptr && s->elem != nullptr && s->elem->data != nullptr;
}

} // namespace

int32_t loop_join_short_pieces(loop_t* loop, double t) {
    if (loop == nullptr)
        return err_raise(ST_BAD_ARG);
    for (seg_t* s = loop->head; s;) {
        seg_t* following = s->next;
        double len = 0.0;
        if (has_data(s) && geo_length(s->elem->flags, s->elem->data, &len) == ST_OK &&
            len <= t + kSlack) {
            seg_t* p = loop_prev_seg(loop, s);
            seg_t* n = loop_next_seg(loop, s);
            // A loop of one piece has nothing to join; one of two joins its other piece to
            // itself.
            if (p != s && has_data(p) && has_data(n) && join_around(p, s, n, t))
                (void)loop_remove_seg(loop, s); // s is a segment of the loop
        }
        s = following;
    }
    return ST_OK;
}
