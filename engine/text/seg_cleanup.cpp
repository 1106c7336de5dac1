#include "engine/text/seg_cleanup.h"

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/element_length.h"
#include "engine/element/point_distance.h"

#include <cmath>

namespace {

constexpr double kSlack = 1e-6;
// Cleaning up stops after this many sweeps, also when a sweep can change nothing.
constexpr int32_t kMaxSweeps = 8;
// Flats between two arcs may be this many times step_max long.
constexpr double kFlatLengthFactor = 100.0;
// How far the circle's crossing may lie from the feature beyond t: the double just below 2e-5,
// and the point gap.
const double kMeetSlack = std::nextafter(2e-5, 0.0) + kSlack;
// The arc piece from an arc's end to its meeting point stays below this many times t high.
constexpr double kMeetHeightFactor = 1.2;

bool is_kind(const seg_t* s, uint32_t kind) {
    return seg_kind(s) == kind && s->elem->data != nullptr;
}

line_t* line_of(seg_t* s) {
    return static_cast<line_t*>(s->elem->data);
}

arc_t* arc_of(seg_t* s) {
    return static_cast<arc_t*>(s->elem->data);
}

double height_of(const arc_t& arc) {
    double h = 0.0;
    arc_sagitta(&arc, &h);
    return h;
}

double length_of(const seg_t* s) {
    double len = 0.0;
    if (s->elem != nullptr)
        (void)geo_length(s->elem->flags, s->elem->data, &len); // a kind without length counts 0
    return len;
}

pt_t halfway_of(pt_t a, pt_t b) {
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

// The arc's element replaced by the line between its ends.
void flatten_arc(seg_t* s) {
    const arc_t* arc = arc_of(s);
    line_t line{arc->start, arc->end};
    elem_t fresh{};
    if (elem_copy(ELEM_LINE, &line, &fresh) != ST_OK)
        return; // the arc stays
    elem_free_data(s->elem->flags, s->elem->data);
    *s->elem = fresh;
}

void flatten_arcs(loop_t* loop, double flat_arc_max) {
    for (seg_t* s = loop->head; s; s = s->next)
        if (is_kind(s, ELEM_ARC) && height_of(*arc_of(s)) <= flat_arc_max + kSlack)
            flatten_arc(s);
}

// Lets the arcs on both sides of a feature meet at the middle of their crossings with the
// vertical x = target.x; false (nothing changed) when either does not reach it.
bool join_arcs_across(seg_t* before, seg_t* after, double t, pt_t target) {
    pt_t p1;
    pt_t p2;
    if (!arc_meet_vertical(*arc_of(before), ARC_SIDE_END, t, target, &p1) ||
        !arc_meet_vertical(*arc_of(after), ARC_SIDE_START, t, target, &p2))
        return false;
    const pt_t joint = halfway_of(p1, p2);
    // A segment's element has its record.
    (void)elem_set_end(before->elem->flags, before->elem->data, joint.x, joint.y);
    // A segment's element has its record.
    (void)elem_set_start(after->elem->flags, after->elem->data, joint.x, joint.y);
    return true;
}

// A step: arc, vertical line up to t high, horizontal line, vertical line back to the height it
// left, arc. Returns the arc after the step when it was taken out, else null.
seg_t* take_out_step(loop_t* loop, seg_t* v1, double t) {
    const line_t& first = *line_of(v1);
    if (!line_is_vertical(first) || std::fabs(first.end.y - first.start.y) > t + kSlack)
        return nullptr;
    seg_t* h = loop_next_seg(loop, v1);
    seg_t* v2 = loop_next_seg(loop, h);
    seg_t* a1 = loop_prev_seg(loop, v1);
    seg_t* a2 = loop_next_seg(loop, v2);
    if (!is_kind(h, ELEM_LINE) || !is_kind(v2, ELEM_LINE) || !is_kind(a1, ELEM_ARC) ||
        !is_kind(a2, ELEM_ARC) || !line_is_horizontal(*line_of(h)) ||
        !line_is_vertical(*line_of(v2)) || std::fabs(first.start.y - line_of(v2)->end.y) >= kSlack)
        return nullptr;
    const line_t& flat = *line_of(h);
    const pt_t target{(flat.start.x + flat.end.x) / 2.0, flat.start.y};
    if (!join_arcs_across(a1, a2, t, target))
        return nullptr;
    (void)loop_remove_seg(loop, v1); // a segment of the loop, never null
    (void)loop_remove_seg(loop, h);  // a segment of the loop, never null
    (void)loop_remove_seg(loop, v2); // a segment of the loop, never null
    return a2;
}

void take_out_steps(loop_t* loop, double t) {
    for (seg_t* s = loop->head; s;) {
        seg_t* after = is_kind(s, ELEM_LINE) ? take_out_step(loop, s, t) : nullptr;
        s = after ? after->next : s->next;
    }
}

// A flat: a horizontal line up to 100 t long between two arcs. Returns the arc after it when it
// was taken out, else null.
seg_t* take_out_flat(loop_t* loop, seg_t* f, double t) {
    const line_t& flat = *line_of(f);
    if (!line_is_horizontal(flat) || std::fabs(flat.start.x - flat.end.x) > kFlatLengthFactor * t)
        return nullptr;
    seg_t* before = loop_prev_seg(loop, f);
    seg_t* after = loop_next_seg(loop, f);
    if (before == f || !is_kind(before, ELEM_ARC) || !is_kind(after, ELEM_ARC))
        return nullptr;
    const pt_t target{(flat.start.x + flat.end.x) / 2.0, flat.start.y};
    if (!join_arcs_across(before, after, t, target))
        return nullptr;
    (void)loop_remove_seg(loop, f); // a segment of the loop, never null
    return after;
}

void take_out_flats(loop_t* loop, double t) {
    for (seg_t* s = loop->head; s;) {
        seg_t* after = is_kind(s, ELEM_LINE) ? take_out_flat(loop, s, t) : nullptr;
        s = after ? after->next : s->next;
    }
}

} // namespace

bool line_is_vertical(const line_t& l) {
    return std::fabs(l.start.x - l.end.x) < kSlack;
}

bool line_is_horizontal(const line_t& l) {
    return std::fabs(l.start.y - l.end.y) < kSlack;
}

bool arc_meet_vertical(const arc_t& arc, int32_t side, double t, pt_t target, pt_t* out) {
    const pt_t q = side == ARC_SIDE_END ? arc.end : arc.start;
    const double r = pt_dist(arc.centre.x, arc.centre.y, q.x, q.y);
    const double dx = std::fabs(arc.centre.x - target.x);
    if (r - kSlack <= dx)
        return false;
    const double h = std::sqrt(r * r - dx * dx);
    const pt_t meet{target.x, q.y > arc.centre.y ? arc.centre.y + h : arc.centre.y - h};
    if (std::fabs(meet.y - target.y) > t + kMeetSlack)
        return false;
    arc_t piece;
    if (side == ARC_SIDE_END)
        (void)arc_make(arc.end, meet, arc.centre, arc.dir,
                       &piece); // a degenerate arc stays a chord (radius -1)
    else
        (void)arc_make(meet, arc.start, arc.centre, arc.dir,
                       &piece); // a degenerate arc stays a chord (radius -1)
    if (height_of(piece) >= kMeetHeightFactor * t)
        return false;
    *out = meet;
    return true;
}

bool loop_needs_cleanup(const loop_t* loop, const tol_t* tol) {
    if (loop == nullptr || tol == nullptr || loop->count < 2)
        return false;
    for (seg_t* s = loop->head; s; s = s->next) {
        if (is_kind(s, ELEM_ARC) && height_of(*arc_of(s)) <= tol->flat_arc_max + kSlack)
            return true;
        if (s->elem != nullptr && length_of(s) <= tol->short_max + kSlack)
            return true;
    }
    return false;
}

int32_t loop_cleanup_sweep(loop_t* loop, const tol_t* tol) {
    if (loop == nullptr || tol == nullptr)
        return err_raise(ST_BAD_ARG);
    if (loop->count <= 2)
        return ST_OK;
    if (tol->flat_arc_max > kSlack)
        flatten_arcs(loop, tol->flat_arc_max);
    if (tol->step_max > kSlack) {
        take_out_steps(loop, tol->step_max);
        take_out_flats(loop, tol->step_max);
    }
    if (tol->short_max >= 1e-10)
        return loop_join_short_pieces(loop, tol->short_max);
    return ST_OK;
}

int32_t schain_cleanup_into(schain_t* chain, const tol_t* tol, loop_t* cleaned, int32_t* ran) {
    if (chain == nullptr || tol == nullptr || cleaned == nullptr || ran == nullptr)
        return err_raise(ST_BAD_ARG);
    *ran = 0;
    (void)loop_init(cleaned); // checked above
    if (tol->flat_arc_max < 1e-10 && tol->short_max < 1e-10)
        return ST_OK;
    *ran = 1;
    int32_t status = ST_OK;
    for (schain_node_t* n = schain_first(chain); n && status == ST_OK; n = schain_next(chain))
        status = loop_add_seg(cleaned, &n->elem, nullptr);
    for (int32_t sweep = 0;
         status == ST_OK && sweep < kMaxSweeps && loop_needs_cleanup(cleaned, tol); ++sweep)
        status = loop_cleanup_sweep(cleaned, tol);
    return status;
}

int32_t schain_cleanup(schain_t* chain, const tol_t* tol) {
    if (chain == nullptr || tol == nullptr)
        return err_raise(ST_BAD_ARG);
    loop_t loop;
    int32_t ran = 0;
    int32_t status = schain_cleanup_into(chain, tol, &loop, &ran);
    if (status == ST_OK && ran) {
        tol_t* kept = chain->tol;
        (void)schain_clear(chain); // chain is not null
        (void)schain_init(chain);  // chain is not null
        chain->tol = kept;
        for (seg_t* s = loop.head; s && status == ST_OK; s = s->next)
            if (s->elem != nullptr)
                status = schain_add(chain, s->elem, nullptr);
    }
    (void)loop_clear(&loop); // a local loop is never null
    return status;
}

int32_t schain_smooth(schain_t* chain, tol_t* tol) {
    if (chain == nullptr || tol == nullptr)
        return err_raise(ST_BAD_ARG);
    chain->tol = tol;
    if (int32_t st = schain_fit(chain, tol, 2))
        return st;
    return schain_cleanup(chain, tol);
}
