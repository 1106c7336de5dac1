#include "engine/element/orientation.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/fixed_records.h"
#include "engine/element/path.h"
#include "engine/element/path_walk.h"
#include "engine/element/point_match.h"
#include "engine/element/rounding.h"

#include <cmath>

namespace {

constexpr int32_t kLocalPoints = 512;
// The most chords of a whole turn: 1 MB of points.
constexpr double kMaxChords = 65536.0;

struct chord_plan {
    int32_t budget;
    double step;
};

// Finer steps for larger arcs: the chord step of a 0.001 sagitta above 0.5 mm, fixed counts
// below.
chord_plan plan_chords(const arc_t& arc) {
    const double r = arc.radius;
    if (r > 0.5) {
        double step = 0.0;
        (void)arc_chord_step(&arc, 0.001, &step); // step is a local and r is above 0.5 here
        // An arc of a huge radius (from a damaged file) would ask for billions of chords; its
        // orientation is settled long before, so the count is capped and the steps widened.
        if (!(step > 0.0) || K_2PI / step > kMaxChords)
            step = K_2PI / kMaxChords;
        const double q = K_2PI / step;
        return {iround(q + 1.0), step};
    }
    if (r > 0.1)
        return {128, K_2PI / 128};
    if (r > 0.01)
        return {64, K_2PI / 64};
    return {32, K_2PI / 32};
}

// The chord points of an arc in its direction, start and end included; returns their number.
int32_t arc_chord_points(const arc_t& arc, double step, pt_t* pts) {
    double a = ang_norm(arc.start_angle);
    double b = ang_norm(arc.end_angle);
    int32_t n = 0;
    pts[n++] = arc.start;
    pt_t p;
    if (arc.dir == 1) {
        if (std::fabs(a - b) >= 1e-10) {
            while (b < a)
                b += K_2PI;
        } else {
            b = a + K_2PI;
        }
        for (double t = a; t + 2.0 * step <= b;) {
            t += step;
            pt_on_circle(arc.centre, arc.radius, t, &p);
            pts[n++] = p;
        }
    } else {
        if (std::fabs(a - b) >= 1e-10) {
            while (a < b)
                a += K_2PI;
        } else {
            a = b + K_2PI;
        }
        for (double t = a - step; t - 2.0 * step >= b; t -= step) {
            pt_on_circle(arc.centre, arc.radius, t, &p);
            pts[n++] = p;
        }
    }
    pts[n++] = arc.end;
    return n;
}

void add_circle(orient_t* acc, const circle_t& c) {
    const int32_t dir = c.dir_code == 2 ? -1 : 1;
    const pt_t right = {c.centre.x + c.radius, c.centre.y};
    const pt_t left = {c.centre.x - c.radius, c.centre.y};
    const pt_t top = {c.centre.x, c.centre.y + c.radius};
    const pt_t bottom = {c.centre.x, c.centre.y - c.radius};
    const arc_t first = {right, dir == 1 ? top : bottom, left, c.centre, c.radius, dir, 0.0, K_PI};
    const arc_t second = {left, dir == 1 ? bottom : top, right, c.centre, c.radius, dir, K_PI,
                          K_2PI};
    orient_add_arc(acc, &first);
    orient_add_arc(acc, &second);
}

void add_rect(orient_t* acc, const rect_t& r) {
    pt_t c[4];
    rect_corners(r, c);
    static const int kCcw[5] = {0, 1, 2, 3, 0};
    static const int kCw[5] = {0, 3, 2, 1, 0};
    const int* order = r.code == 2 ? kCw : kCcw;
    for (int i = 0; i < 4; ++i)
        orient_add_seg(acc, {c[order[i]], c[order[i + 1]]});
}

} // namespace

int32_t orient_init(orient_t* acc) {
    if (acc == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *acc = orient_t{};
    return 0;
}

void orient_term(orient_t*) {}

int32_t orient_new(orient_t** out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<orient_t>();
    if (*out == nullptr) {
        err_set(ST_NO_MEMORY);
        return err_raise(ST_NO_MEMORY);
    }
    return 0;
}

int32_t orient_free(orient_t* acc) {
    if (acc == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    orient_term(acc);
    mem_release(acc);
    return 0;
}

void orient_start(orient_t* acc, line_t seg) {
    (void)orient_init(acc); // acc is written right after, so it is never null
    acc->first = seg.start;
    acc->prev_x = seg.start.x;
    acc->prev_dy = 0.0;
    acc->y0 = seg.start.y;
    acc->area2 = 0.0;
}

namespace {

// One point more of the trapezoid sum: inline for the loops that add many.
inline void add_point(orient_t* acc, pt_t p) {
    const double dy = p.y - acc->y0;
    acc->area2 += (acc->prev_x - p.x) * (dy + acc->prev_dy);
    acc->prev_x = p.x;
    acc->prev_dy = dy;
    acc->last = p;
    ++acc->count;
}

} // namespace

void orient_add_point(orient_t* acc, pt_t p) {
    add_point(acc, p);
}

void orient_add_seg(orient_t* acc, line_t seg) {
    if (acc->count <= 0)
        orient_start(acc, seg);
    orient_add_point(acc, seg.end);
}

void orient_add_line(orient_t* acc, const line_t* seg) {
    if (acc == nullptr || seg == nullptr)
        return;
    orient_add_seg(acc, *seg);
}

void orient_add_iseg(orient_t* acc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    orient_add_seg(acc, {{x1 / 1e6, y1 / 1e6}, {x2 / 1e6, y2 / 1e6}});
}

void orient_add_arc(orient_t* acc, const arc_t* arc) {
    chord_plan plan = plan_chords(*arc);
    pt_t local[kLocalPoints];
    pt_t* pts = local;
    if (plan.budget >= 500) {
        pts = static_cast<pt_t*>(
            mem_realloc(nullptr, (plan.budget + 2) * static_cast<int32_t>(sizeof(pt_t))));
        if (pts == nullptr) {
            err_set(ST_NO_MEMORY); // the arc is skipped; the result comes from the rest
            return;
        }
    }
    const int32_t n = arc_chord_points(*arc, plan.step, pts);
    for (int32_t i = 1; i < n; ++i)
        orient_add_seg(acc, {pts[i - 1], pts[i]});
    if (pts != local)
        mem_release(pts);
}

int32_t orient_add(orient_t* acc, uint32_t flags, const void* data) {
    if (acc == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    switch (elem_kind(flags)) {
    case ELEM_LINE:
        orient_add_seg(acc, *static_cast<const line_t*>(data));
        break;
    case ELEM_ARC: {
        const arc_t* arc = static_cast<const arc_t*>(data);
        if (arc->radius < 1e-6)
            orient_add_seg(acc, {arc->start, arc->end});
        else
            orient_add_arc(acc, arc);
        break;
    }
    case ELEM_CIRCLE:
        add_circle(acc, *static_cast<const circle_t*>(data));
        break;
    case ELEM_RECT:
        add_rect(acc, *static_cast<const rect_t*>(data));
        break;
    case ELEM_PATH: {
        epath_t* path = static_cast<epath_t*>(const_cast<void*>(data));
        for (elem_t* part = epath_first(path); part != nullptr; part = epath_next(path))
            (void)orient_add(acc, part->flags, part->data); // acc is checked above
        break;
    }
    default:
        break;
    }
    return 0;
}

namespace {

// The chord sum of a chain told from its exact area: the chain's lines and the chords of its
// arcs summed as orient_add sums them, each arc's segment between its chord and the circle
// added whole, with a bound on how far orient_add's chord points could move the sum away.
struct sure_sum_t {
    orient_t poly{};       // lines and arc chords, as orient_add_seg joins them
    double segments = 0.0; // twice the signed area between the arcs and their chords
    double slack = 0.0;    // bound of the chords' part of the difference
    double chords = 0.0;   // terms of the chord sum, counted generously
    double width = 0.0;    // total of |dx| along the chain (arcs by their length)
    double ymin = 0.0, ymax = 0.0;
};

// The chain's reach in y: the first points set it (a plain comparison, where fmin and fmax
// are calls into the library).
void sure_point_y(sure_sum_t* sum, double lo, double hi) {
    if (sum->poly.count <= 0 && sum->chords == 0.0) {
        sum->ymin = lo;
        sum->ymax = hi;
        return;
    }
    if (lo < sum->ymin)
        sum->ymin = lo;
    if (hi > sum->ymax)
        sum->ymax = hi;
}

// Inline: a rebuilt loop's path is nearly all lines, and the call cost as much as the sum.
[[gnu::always_inline]] inline void sure_line(sure_sum_t* sum, pt_t a, pt_t b) {
    const pt_t from = sum->poly.count > 0 ? sum->poly.last : a;
    if (sum->poly.count <= 0)
        orient_start(&sum->poly, {a, b});
    sure_point_y(sum, from.y < b.y ? from.y : b.y, from.y < b.y ? b.y : from.y);
    sum->width += std::fabs(b.x - from.x);
    sum->chords += 1.0;
    add_point(&sum->poly, b);
}

// sure_line over a path's run of line parts once the chain has begun (each then joins the last
// point summed, so a part's start is not read), its sums held in locals across the run and
// written back once: the same additions in the same order. The run is `part` and the line
// vertices right after it (the parts take_part would decode, read for their ends alone); `part`
// is left on the first part after the run. A rebuilt loop's path is nearly all such runs, and
// the sums kept in memory and each part decoded whole cost more than the arithmetic.
void sure_line_run(sure_sum_t* sum, epath_t* path, epath_part_t* part) {
    orient_t poly = sum->poly;
    double ymin = sum->ymin;
    double ymax = sum->ymax;
    double width = sum->width;
    double chords = sum->chords;
    const vnode_t* next = path->cursor; // the vertex after the run's first line
    pt_t b = part->end;
    for (;;) {
        const pt_t from = poly.last;
        // sure_point_y past the chain's first point
        const double lo = from.y < b.y ? from.y : b.y;
        const double hi = from.y < b.y ? b.y : from.y;
        if (lo < ymin)
            ymin = lo;
        if (hi > ymax)
            ymax = hi;
        width += std::fabs(b.x - from.x);
        chords += 1.0;
        add_point(&poly, b);
        if (next == nullptr || epath_walk::vkind(next) != VTX_LINE)
            break;
        b = next->pt;
        next = epath_walk::next_vertex(next);
    }
    path->cursor = const_cast<vnode_t*>(next);
    (void)epath_walk::take_part(path, part);
    sum->poly = poly;
    sum->ymin = ymin;
    sum->ymax = ymax;
    sum->width = width;
    sum->chords = chords;
}

// The sweep orient_add_arc's chord points cover, from the angles as arc_chord_points reads
// them.
double arc_chord_sweep(const arc_t& arc) {
    const double a = ang_norm(arc.start_angle);
    double b = ang_norm(arc.end_angle);
    if (std::fabs(a - b) < 1e-10)
        return K_2PI;
    if (arc.dir == 1) {
        while (b < a)
            b += K_2PI;
        return b - a;
    }
    double c = a;
    while (c < b)
        c += K_2PI;
    return c - b;
}

// How far a point at `angle` about the centre lies from where the arc's own angle puts it
// (along the circle): 0 for the arcs a path's walk makes from their points, a bound for an
// arc record whose angles were set apart from its ends.
double off_angle(const arc_t& arc, pt_t p, double angle) {
    const double seen = std::atan2(p.y - arc.centre.y, p.x - arc.centre.x);
    return arc.radius * std::fabs(std::remainder(seen - angle, K_2PI));
}

void sure_arc(sure_sum_t* sum, const arc_t& arc, bool angles_of_ends) {
    if (arc.radius < 1e-6) { // orient_add takes it as its chord
        sure_line(sum, arc.start, arc.end);
        return;
    }
    const chord_plan plan = plan_chords(arc);
    const double r = arc.radius;
    const double sweep = arc_chord_sweep(arc);
    const double sign = arc.dir == 1 ? 1.0 : -1.0;
    // The chain joins the arc at the last point summed, not at the arc's start; a start or an
    // end off the circle moves the fan of chord points by as much.
    const pt_t from = sum->poly.count > 0 ? sum->poly.last : arc.start;
    const double off_start =
        std::hypot(from.x - arc.start.x, from.y - arc.start.y) +
        std::fabs(std::hypot(arc.start.x - arc.centre.x, arc.start.y - arc.centre.y) - r);
    const double off_end =
        std::fabs(std::hypot(arc.end.x - arc.centre.x, arc.end.y - arc.centre.y) - r);
    double off = off_start + off_end + 1e-12 * r;
    if (!angles_of_ends)
        off += off_angle(arc, arc.start, arc.start_angle) + off_angle(arc, arc.end, arc.end_angle);
    sure_point_y(sum, arc.centre.y - r - off, arc.centre.y + r + off);
    sum->segments += sign * r * r * (sweep - std::sin(sweep));
    // Each chord of angle d leaves out r^2 (d - sin d) <= r^2 d^3 / 6 of twice the area, and
    // no chord spans three steps or more (the last one of a clockwise arc may span nearly
    // three): at most (3/2) r^2 step^2 sweep in all, taken as 2 r^2 step^2 sweep. Moving a fan
    // point by e changes twice its area by at most e times the fan's span.
    sum->slack += 2.0 * r * r * plan.step * plan.step * sweep + 4.0 * off * (2.0 * r + off);
    sum->chords += sweep / plan.step + 3.0;
    sum->width += r * sweep + std::fabs(arc.end.x - from.x) + off;
    orient_add_seg(&sum->poly, {arc.start, arc.end});
}

// False where the element is of a kind this sum does not follow.
bool sure_add(sure_sum_t* sum, uint32_t flags, const void* data) {
    switch (elem_kind(flags)) {
    case ELEM_LINE:
        sure_line(sum, static_cast<const line_t*>(data)->start,
                  static_cast<const line_t*>(data)->end);
        return true;
    case ELEM_ARC:
        sure_arc(sum, *static_cast<const arc_t*>(data), false);
        return true;
    case ELEM_PATH: {
        // A path's parts are points, lines and arcs; a point adds nothing, as in orient_add.
        // The parts are read as the path holds them: an arc is made from its ends as the
        // path's walk makes it, less the middle point, which this sum never reads.
        // The walk is epath_first_part / epath_next_part's, inline (see path_walk.h).
        auto* path = static_cast<epath_t*>(const_cast<void*>(data));
        epath_walk::begin(path);
        epath_part_t part;
        (void)epath_walk::take_part(path, &part);
        while (part.kind != 0) {
            if (part.kind == ELEM_LINE && sum->poly.count > 0) {
                sure_line_run(sum, path, &part);
                continue;
            }
            if (part.kind == ELEM_LINE) {
                sure_line(sum, part.start, part.end);
            } else if (part.kind == ELEM_ARC) {
                arc_t arc{};
                // A degenerate arc stays a chord (radius -1), as the walk's own arc does.
                (void)arc_make_ends(part.start, part.end, part.centre, part.dir, &arc);
                sure_arc(sum, arc, true);
            }
            (void)epath_walk::take_part(path, &part);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool orient_sure_of_loop(const loop_t* loop, int32_t* out) {
    sure_sum_t sum;
    for (const seg_t* s = loop->head; s != nullptr; s = s->next)
        if (s->elem != nullptr && !sure_add(&sum, s->elem->flags, s->elem->data))
            return false;
    if (sum.poly.count <= 0)
        return false;
    if (!pt_match(sum.poly.last, sum.poly.first)) // the closing side orient_close adds
        sure_line(&sum, sum.poly.last, sum.poly.first);
    const double area2 = sum.poly.area2 + sum.segments;
    // Each term of either sum is below |dx| times twice the chain's height above or below its
    // first point; every addition may round by a unit of the last place of the whole.
    const double height = std::fmax(sum.ymax - sum.poly.y0, sum.poly.y0 - sum.ymin);
    const double rounding = 4.0 * (sum.chords + 4.0) * 1.2e-16 * (2.0 * height * sum.width);
    // Anything not finite (a damaged record) is left to the chord sum, whatever it gives.
    if (!std::isfinite(area2) || !std::isfinite(sum.slack) || !std::isfinite(rounding) ||
        !(std::fabs(area2) - sum.slack - rounding >= 1e-10))
        return false;
    *out = area2 > 0.0 ? 1 : -1;
    return true;
}

int32_t orient_add_fixed(orient_t* acc, uint32_t kind, const void* record) {
    elem_t e{};
    (void)elem_from_fixed(kind, record,
                          &e); // a kind that cannot be converted leaves e empty, checked below
    if (e.data == nullptr)
        return 0;
    return orient_add(acc, e.flags, e.data);
}

int32_t orient_add_iitem(orient_t* acc, const iitem_t* item) {
    const elem_t* e = elem_from_iitem(item);
    if (e == nullptr)
        return 0;
    return orient_add(acc, e->flags, e->data);
}

void orient_close(orient_t* acc) {
    if (!pt_match(acc->last, acc->first))
        orient_add_seg(acc, {acc->last, acc->first});
}

int32_t orient_result(orient_t* acc, int32_t* out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0;
    if (acc == nullptr)
        return 0;
    orient_close(acc);
    if (std::fabs(acc->area2) >= 1e-10)
        *out = acc->area2 >= 0.0 ? 1 : -1;
    return 0;
}

int32_t orient_of_points(int32_t n, const pt_t* pts, int32_t* out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    orient_t acc;
    (void)orient_init(&acc); // the accumulator is a local
    for (int32_t i = 1; i < n; ++i)
        orient_add_seg(&acc, {pts[i - 1], pts[i]});
    if (n > 0 && !pt_match(pts[n - 1], pts[0]))
        orient_add_seg(&acc, {pts[n - 1], pts[0]});
    (void)orient_result(&acc, out); // out is checked above
    orient_term(&acc);
    return ST_OK;
}

int32_t orient_of_ipoints(int32_t n, const ipt_t* pts, int32_t* out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    orient_t acc;
    (void)orient_init(&acc); // the accumulator is a local
    for (int32_t i = 1; i < n; ++i)
        orient_add_iseg(&acc, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
    if (n > 0 && (pts[n - 1].x != pts[0].x || pts[n - 1].y != pts[0].y))
        orient_add_iseg(&acc, pts[n - 1].x, pts[n - 1].y, pts[0].x, pts[0].y);
    (void)orient_result(&acc, out); // out is checked above
    orient_term(&acc);
    return ST_OK;
}

int32_t orient_of_loop(const loop_t* loop, int32_t* out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    if (loop == nullptr)
        return 0;
    orient_t acc;
    (void)orient_init(&acc); // the accumulator is a local
    for (const seg_t* s = loop->head; s != nullptr; s = s->next) {
        if (s->elem == nullptr)
            continue;
        // Lines, nearly every loop's whole, are summed here rather than through the dispatch.
        if (elem_kind(s->elem->flags) == ELEM_LINE)
            orient_add_seg(&acc, *static_cast<const line_t*>(s->elem->data));
        else
            (void)orient_add(&acc, s->elem->flags, s->elem->data); // the accumulator is a local
    }
    (void)orient_result(&acc, out); // out is checked above
    orient_term(&acc);
    return ST_OK;
}
