#include "engine/outline/vector_offset.h"

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/element_distance.h"
#include "engine/element/loop_geom.h"
#include "engine/kernel/box_grid_pairs.h"
#include "engine/kernel/element_offset.h"
#include "engine/kernel/intersection_dispatch.h"
#include "engine/kernel/point_in_loop.h"
#include "engine/merge/contour_repair.h"
#include "engine/outline/shape_offset.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double TWO_PI = usrcl::math::kTwoPi;

bool same_pt(pt_t a, pt_t b, double tol = 1e-6) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

// An own element that frees itself.
struct owned_t {
    elem_t e{};
    owned_t() = default;
    explicit owned_t(const elem_t* src) {
        if (src && elem_copy(src->flags, src->data, &e) != 0)
            e = elem_t{};
    }
    owned_t(owned_t&& o) noexcept : e(o.e) { o.e = elem_t{}; }
    owned_t& operator=(owned_t&& o) noexcept {
        std::swap(e, o.e);
        return *this;
    }
    owned_t(const owned_t&) = delete;
    owned_t& operator=(const owned_t&) = delete;
    ~owned_t() {
        if (e.data)
            elem_free_data(e.flags, e.data);
    }
    uint32_t kind() const { return elem_kind(e.flags); }
    pt_t start() const {
        pt_t s{}, t{};
        (void)elem_ends(e.flags, e.data, &s, &t); // an unknown kind gives (0, 0)
        return s;
    }
    pt_t end() const {
        pt_t s{}, t{};
        (void)elem_ends(e.flags, e.data, &s, &t); // an unknown kind gives (0, 0)
        return t;
    }
};

// The loop's elements: a circle as its full arc, zero-length parts dropped, arcs that would
// collapse under the offset (turning towards the side with a radius not above d) as chords;
// `chorded` (when given) is set when any arc was.
std::vector<owned_t> collect(const loop_t* loop, int32_t side, double d, bool* chorded = nullptr) {
    std::vector<owned_t> list;
    for (const seg_t* s = loop->head; s; s = s->next) {
        if (!s->elem)
            continue;
        elem_t whole = *s->elem;
        for (elem_t* part = elem_first_part(&whole); part; part = elem_next_part(&whole)) {
            owned_t o(part);
            if (!o.e.data)
                continue;
            if (o.kind() == ELEM_CIRCLE) {
                const auto* c = static_cast<const circle_t*>(o.e.data);
                pt_t start{c->centre.x + c->radius, c->centre.y};
                arc_t arc{};
                (void)arc_make(start, start, c->centre, c->dir_code == 2 ? -1 : 1,
                               &arc); // a degenerate arc stays a chord (radius -1)
                arc.radius = c->radius;
                elem_t ae{ELEM_ARC, &arc};
                o = owned_t(&ae);
            }
            pt_t a = o.start(), b = o.end();
            if (o.kind() == ELEM_LINE && same_pt(a, b, 1e-10))
                continue;
            if (o.kind() == ELEM_ARC) {
                const auto* arc = static_cast<const arc_t*>(o.e.data);
                bool closed = same_pt(arc->start, arc->end, 1e-10);
                if (!closed && arc->dir == side && d + 1e-6 >= arc->radius) {
                    line_t chord{arc->start, arc->end};
                    elem_t le{ELEM_LINE, &chord};
                    o = owned_t(&le);
                    if (chorded)
                        *chorded = true;
                }
            }
            list.push_back(std::move(o));
        }
    }
    return list;
}

// A full circle: offset without corners.
bool circle_offset(const std::vector<owned_t>& list, int32_t side, double d, loop_t* raw) {
    if (list.size() != 1 || list[0].kind() != ELEM_ARC)
        return false;
    const auto* a = static_cast<const arc_t*>(list[0].e.data);
    if (!same_pt(a->start, a->end, 1e-6))
        return false;
    double r = a->dir == side ? a->radius - d : a->radius + d;
    if (r < 1e-6)
        return true; // vanishes
    double ang = std::atan2(a->start.y - a->centre.y, a->start.x - a->centre.x);
    pt_t s{a->centre.x + r * std::cos(ang), a->centre.y + r * std::sin(ang)};
    arc_t out{};
    (void)arc_make(s, s, a->centre, a->dir, &out); // a degenerate arc stays a chord (radius -1)
    out.radius = r;
    elem_t e{ELEM_ARC, &out};
    (void)loop_add_seg(raw, &e, nullptr); // out of memory is recorded as the last status
    return true;
}

// The join around the corner c from a to b: the arc of at most half a turn, a line when the
// two ends nearly meet.
owned_t join_arc(pt_t a, pt_t b, pt_t c, int32_t dir) {
    if (std::hypot(a.x - b.x, a.y - b.y) < 1e-5) {
        line_t l{a, b};
        elem_t e{ELEM_LINE, &l};
        return owned_t(&e);
    }
    arc_t arc{};
    (void)arc_make(a, b, c, dir, &arc); // a degenerate arc stays a chord (radius -1)
    double sweep = 0;
    arc_sweep(&arc, &sweep);
    if (sweep > TWO_PI - 1e-10)
        sweep = 0;
    if (sweep > TWO_PI / 2)
        (void)arc_make(a, b, c, -dir, &arc); // a degenerate arc stays a chord (radius -1)
    elem_t e{ELEM_ARC, &arc};
    return owned_t(&e);
}

struct piece_t {
    owned_t elem;
    int32_t join; // 1: the round join of a corner
    pt_t corner;  // the corner a join goes round
};

// The mitre point of the pieces before and after a join, or false.
bool mitre_point(const owned_t& p, const owned_t& n, const voff_extra_t& x, double d, pt_t corner,
                 pt_t* out) {
    bool pl = p.kind() == ELEM_LINE, nl = n.kind() == ELEM_LINE;
    bool pa = p.kind() == ELEM_ARC, na = n.kind() == ELEM_ARC;
    if (pl && nl                   ? x.no_line_line
        : (pl && na) || (pa && nl) ? x.no_line_arc
        : pa && na                 ? x.no_arc_arc
                                   : 1)
        return false;
    int32_t count = 0;
    pt_t pts[2];
    int32_t flags[2];
    if (qvsct_points_flag(p.e.flags, p.e.data, n.e.flags, n.e.data, &count, pts, flags) != 0 ||
        count <= 0)
        return false;
    pt_t end = p.end();
    pt_t best = pts[0];
    if (count > 1) {
        if (pl) {
            double d0 = std::hypot(pts[0].x - end.x, pts[0].y - end.y);
            double d1 = std::hypot(pts[1].x - end.x, pts[1].y - end.y);
            best = d0 < d1 ? pts[0] : pts[1];
        } else {
            const auto* arc = static_cast<const arc_t*>(p.e.data);
            auto turn = [&](pt_t q) {
                double a0 = std::atan2(end.y - arc->centre.y, end.x - arc->centre.x);
                double a1 = std::atan2(q.y - arc->centre.y, q.x - arc->centre.x);
                double t = (a1 - a0) * (arc->dir >= 0 ? 1 : -1);
                while (t < 0)
                    t += TWO_PI;
                return t;
            };
            best = turn(pts[0]) <= turn(pts[1]) ? pts[0] : pts[1];
        }
    }
    if (x.limit > 1e-6 && std::hypot(best.x - corner.x, best.y - corner.y) >= x.limit * d + 1e-6)
        return false;
    *out = best;
    return true;
}

void mitre_corners(std::vector<piece_t>* pieces, const voff_extra_t& x, double d) {
    size_t n = pieces->size();
    for (size_t i = 0; i < n; ++i) {
        piece_t& j = (*pieces)[i];
        if (!j.join)
            continue;
        piece_t& p = (*pieces)[(i + n - 1) % n];
        piece_t& q = (*pieces)[(i + 1) % n];
        if (p.join || q.join)
            continue;
        pt_t m{};
        if (!mitre_point(p.elem, q.elem, x, d, j.corner, &m))
            continue;
        // An offset piece has its record.
        (void)elem_set_end(p.elem.e.flags, p.elem.e.data, m.x, m.y);
        // An offset piece has its record.
        (void)elem_set_start(q.elem.e.flags, q.elem.e.data, m.x, m.y);
        j.join = 2; // dropped
    }
}

// The raw offset chain of a closed list; `complete` (when given) is cleared when an element has
// no offset.
void raw_chain(const std::vector<owned_t>& list, int32_t side, double d, const voff_extra_t* extra,
               loop_t* raw, bool* complete = nullptr) {
    size_t n = list.size();
    std::vector<owned_t> offsets(n);
    for (size_t i = 0; i < n; ++i) {
        elem_t* o = nullptr;
        if (elem_offset(side, d, &list[i].e, &o) == 0 && o)
            offsets[i] = owned_t(o);
        else if (complete)
            *complete = false;
    }
    std::vector<piece_t> pieces;
    for (size_t i = 0; i < n; ++i) {
        size_t k = (i + 1) % n;
        if (!offsets[i].e.data || !offsets[k].e.data)
            continue;
        pt_t corner = list[i].end();
        pt_t* meet = nullptr;
        pt_t at = corner;
        // no meeting point leaves meet null
        (void)offset_corner(&list[i].e, &list[k].e, side, d, &at, &meet);
        if (meet) {
            pt_t m = *meet;
            // An offset piece has its record.
            (void)elem_set_end(offsets[i].e.flags, offsets[i].e.data, m.x, m.y);
            // An offset piece has its record.
            (void)elem_set_start(offsets[k].e.flags, offsets[k].e.data, m.x, m.y);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        size_t k = (i + 1) % n;
        if (!offsets[i].e.data)
            continue;
        pt_t a = offsets[i].end();
        pieces.push_back({std::move(offsets[i]), 0, {}});
        if (!offsets[k].e.data && k != 0)
            continue;
        pt_t b = k == 0 ? pieces.front().elem.start() : offsets[k].start();
        if (!same_pt(a, b))
            pieces.push_back({join_arc(a, b, list[i].end(), -side), 1, list[i].end()});
    }
    if (extra && !extra->off && !(extra->no_line_line && extra->no_line_arc && extra->no_arc_arc))
        mitre_corners(&pieces, *extra, d);
    for (const piece_t& p : pieces) {
        if (p.join == 2 || same_pt(p.elem.start(), p.elem.end()))
            continue;
        (void)loop_add_seg(raw, &p.elem.e, nullptr); // out of memory is recorded as the last status
    }
}

// The raw offset of the closed chain ends where it starts.
bool loop_closes(const loop_t& raw) {
    pt_t first{}, last{}, unused{};
    (void)elem_ends(raw.head->elem->flags, raw.head->elem->data, &first, &unused);
    (void)elem_ends(raw.tail->elem->flags, raw.tail->elem->data, &unused, &last);
    return same_pt(first, last);
}

// A raw offset that does not close is made again as the boundary of the union of the
// elements' sleeves (or, failing that, by the raster offset of the chain).
void union_offset(const std::vector<owned_t>& list, const voff_param_t* params, loop_t* raw) {
    (void)loop_clear(raw); // a local loop is never null
    loop_t chain{};
    (void)loop_init(&chain); // a local loop is never null
    for (const owned_t& o : list)
        (void)loop_add_seg(&chain, &o.e, nullptr); // out of memory is recorded
    voff_param_t closed = *params;
    closed.side = params->side == 1 ? 1 : -1;
    (void)soff_loop_offset(&closed, &chain, raw); // its arguments are local records
    (void)loop_clear(&chain);                     // a local loop is never null
}

bool boxes_overlap(const box_t& a, const box_t& b) {
    return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax;
}

// Measurements of middle points against source elements past which they are found through a
// grid (box_grid_pairs.h) rather than each against each: a pour's grown outline of thousands of
// pieces measured against its thousands of source steps took seconds.
constexpr size_t WITHIN_PAIRS_DIRECT = 4096;

// Whether the point lies closer than `least` to the element (an element whose distance is not
// known is not).
bool closer_than(const elem_t* e, pt_t p, double least) {
    double dist = 0;
    return qvsct_point_distance(e->flags, e->data, p, &dist) == 0 && dist < least;
}

// The search for a middle point closer than `least` to a source element: boxes [0, n) are the
// elements' boxes grown by the distance, the others the points.
struct within_search_t {
    const std::vector<const elem_t*>* elements;
    const std::vector<pt_t>* mids;
    double least;
};

int32_t within_pair(void* user, int32_t a, int32_t b) {
    const auto* search = static_cast<const within_search_t*>(user);
    const auto n = static_cast<int32_t>(search->elements->size());
    if ((a < n) == (b < n))
        return 0; // two elements, or two points
    const elem_t* e = (*search->elements)[static_cast<size_t>(a < n ? a : b)];
    const pt_t mid = (*search->mids)[static_cast<size_t>((a < n ? b : a) - n)];
    return closer_than(e, mid, search->least) ? -3 : 0; // -3 ends the search: one answers it
}

// Whether a point lies closer than `least` to an element: an element that close has the point
// inside its box grown by `d` (least < d), so only the pairs the grid finds are measured. -1
// where the grid cannot be made.
int32_t near_through_grid(const std::vector<const elem_t*>& elements, const std::vector<pt_t>& mids,
                          double d, double least) {
    std::vector<box_t> boxes;
    boxes.reserve(elements.size() + mids.size());
    for (const elem_t* e : elements) {
        box_t b{};
        (void)elem_box(e->flags, e->data, &b); // the elements listed are those whose box is known
        boxes.push_back({b.xmin - d, b.ymin - d, b.xmax + d, b.ymax + d});
    }
    for (const pt_t& p : mids)
        boxes.push_back({p.x, p.y, p.x, p.y});
    within_search_t search{&elements, &mids, least};
    const int32_t status =
        grid_pairs_run(boxes.data(), static_cast<int32_t>(boxes.size()), within_pair, &search);
    return status == -3 ? 1 : status == 0 ? 0 : -1;
}

// Whether a part of the loop lies closer to the source than the distance: a loop the repair
// made of folds of the raw offset, where the offsets of neighbouring steps shorter than the
// distance run past each other (a sliver inside a concave corner), and not a part of the
// offset, whose boundary keeps the full distance everywhere. The middle points of its pieces
// are measured against the source elements near the loop.
bool lies_within(const loop_t* loop, const std::vector<owned_t>& source, double d) {
    box_t near{};
    (void)loop_box(loop, &near); // a member of the list, never null
    near = {near.xmin - d, near.ymin - d, near.xmax + d, near.ymax + d};
    std::vector<const elem_t*> close;
    for (const owned_t& o : source) {
        box_t b{};
        if (elem_box(o.e.flags, o.e.data, &b) == 0 && boxes_overlap(b, near))
            close.push_back(&o.e);
    }
    std::vector<pt_t> mids;
    for (const seg_t* s = loop->head; s; s = s->next) {
        pt_t mid{};
        if (s->elem && elem_mid_point(s->elem->flags, s->elem->data, &mid) == 0)
            mids.push_back(mid);
    }
    const double least = d - std::max(1e-6, 1e-3 * d);
    if (close.size() * mids.size() > WITHIN_PAIRS_DIRECT) {
        const int32_t found = near_through_grid(close, mids, d, least);
        if (found >= 0)
            return found == 1;
    }
    for (const pt_t& mid : mids) {
        for (const elem_t* e : close)
            if (closer_than(e, mid, least))
                return true;
    }
    return false;
}

// The raw loop's self-crossings resolved into loops; null when the repair fails.
loops_t* repair(const loop_t* raw) {
    crep_param_t settings{};
    (void)crep_param_init(&settings); // a local record is never null
    settings.mode = CREP_RESOLVE;
    settings.keep_spikes = 0;
    settings.quiet = 1;
    loops_t* repaired = nullptr;
    // A repair that fails leaves `repaired` null, which the callers handle.
    (void)crep_loop(&settings, raw, &repaired);
    (void)crep_param_term(&settings); // a local record is never null
    return repaired;
}

// The raw loop repaired; the loops that turn like the input kept.
void finish(loop_t* raw, int32_t orientation, const std::vector<owned_t>& source, double d,
            loops_t* out) {
    if (orientation == 0) {
        loop_t* copy = nullptr;
        if (loops_add(out, &copy) == 0 && copy)
            (void)loop_copy(raw, copy); // out of memory is recorded as the last status
        return;
    }
    loops_t* repaired = repair(raw);
    if (!repaired)
        return;
    loop_t* reference = nullptr;
    double reference_area = -1;
    for (loop_t* l = repaired->head; l; l = l->next) {
        if (loop_classify(l) != orientation)
            continue;
        box_t b{};
        (void)loop_box(l, &b); // a member of the list, never null
        double area = (b.xmax - b.xmin) * (b.ymax - b.ymin);
        if (area > reference_area) {
            reference = l;
            reference_area = area;
        }
    }
    box_t rb{};
    if (reference)
        (void)loop_box(reference, &rb); // reference is checked above
    for (loop_t* l = repaired->head; reference && l; l = l->next) {
        if (loop_classify(l) != orientation || !l->head)
            continue;
        bool keep = l == reference;
        if (!keep) {
            box_t b{};
            (void)loop_box(l, &b); // a member of the list, never null
            keep = !boxes_overlap(b, rb);
            if (!keep) {
                pt_t a{}, e{};
                (void)elem_ends(l->head->elem->flags, l->head->elem->data, &a,
                                &e); // an unknown kind gives (0, 0)
                pt_t mid{(a.x + e.x) / 2, (a.y + e.y) / 2};
                int32_t position = 0;
                loop_point_inside(reference, mid, &position);
                keep = position == 2;
            }
            keep = keep && !lies_within(l, source, d);
        }
        loop_t* copy = nullptr;
        if (keep && loops_add(out, &copy) == 0 && copy)
            (void)loop_copy(l, copy); // out of memory is recorded as the last status
    }
    crep_loops_free(repaired);
}

} // namespace

int32_t voff_offset_loop(const voff_param_t* params, const voff_extra_t* extra, int32_t orientation,
                         const loop_t* loop, loops_t* out) {
    if (!params || !loop || !out)
        return err_raise(ST_BAD_ARG);
    (void)loops_clear(out); // out is checked above
    double d = params->distance;
    int32_t side = params->side == 1 ? 1 : -1;
    std::vector<owned_t> list = collect(loop, side, d);
    if (list.empty())
        return 0;
    loop_t input{};
    (void)loop_init(&input);       // a local loop is never null
    (void)loop_copy(loop, &input); // out of memory is recorded as the last status
    int32_t o = orientation != 0 ? orientation : loop_classify(&input);
    box_t box{};
    (void)loop_box(&input, &box); // a local loop is never null
    (void)loop_clear(&input);     // a local loop is never null
    if (o == side && 2 * d + 1e-6 >= std::min(box.xmax - box.xmin, box.ymax - box.ymin))
        return 0; // an inward offset that leaves nothing
    loop_t raw{};
    (void)loop_init(&raw); // a local loop is never null
    if (!circle_offset(list, side, d, &raw)) {
        raw_chain(list, side, d, extra, &raw);
        if (raw.head && !loop_closes(raw))
            union_offset(list, params, &raw);
    }
    if (raw.head)
        finish(&raw, o, list, d, out);
    (void)loop_clear(&raw); // a local loop is never null
    return 0;
}

int32_t voff_offset_loop_dist(double distance, int32_t side, int32_t orientation,
                              const loop_t* loop, loops_t* out) {
    voff_param_t params{side, 0, distance, 0, 0.0};
    return voff_offset_loop(&params, nullptr, orientation, loop, out);
}

int32_t voff_offset_all_loops(double distance, int32_t side, const loop_t* loop, loops_t* out,
                              int32_t* exact) {
    if (!loop || !out || !exact)
        return err_raise(ST_BAD_ARG);
    (void)loops_clear(out); // out is checked above
    *exact = 0;
    side = side == 1 ? 1 : -1;
    bool chorded = false;
    std::vector<owned_t> list = collect(loop, side, distance, &chorded);
    if (list.empty() || chorded)
        return 0; // a chord's offset is not the arc's
    loop_t raw{};
    (void)loop_init(&raw); // a local loop is never null
    const bool circle = circle_offset(list, side, distance, &raw);
    bool complete = true;
    if (!circle)
        raw_chain(list, side, distance, nullptr, &raw, &complete);
    // A chain with an element left out, or that does not close, is not an exact offset.
    if (circle || (complete && raw.head && loop_closes(raw))) {
        loops_t* repaired = raw.head ? repair(&raw) : nullptr;
        *exact = circle || repaired != nullptr;
        for (loop_t* l = repaired ? repaired->head : nullptr; l; l = l->next) {
            loop_t* copy = nullptr;
            if (l->head && !lies_within(l, list, distance) && loops_add(out, &copy) == 0 && copy)
                (void)loop_copy(l, copy); // out of memory is recorded as the last status
        }
        if (repaired)
            crep_loops_free(repaired);
    }
    (void)loop_clear(&raw); // a local loop is never null
    return 0;
}
