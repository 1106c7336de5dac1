/*
 * Turns an arc into a chain of line and arc elements and repairs chains whose ends leave the arc's
 * tangent. An arc with equal end radii is just its quadrant pieces; otherwise the piece at the
 * nearer end is rebuilt on the larger circle and joined by a line, or gives way to its chord.
 * chain_fix_tangent_ends then adjusts such a chain in place against a reference arc, and
 * arc_split_radius_gap condenses one into line, arc and line. The elements only point at their
 * data, which sits in thread-local buffers here and in the quadrant splitter, so the next split on
 * the thread overwrites a chain still in use.
 */
#include "engine/kernel/arc_quadrant_parts.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/extents.h"
#include "engine/element/local_frame.h"
#include "engine/element/midpoint.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"
#include "engine/kernel/arc_quadrant_arcs.h"

#include <cmath>

namespace {

// A split adds at most five arc pieces and one joining line, so part_list::add does without a
// bounds check.
constexpr int32_t k_max_parts = 8;

thread_local elem_t g_parts[k_max_parts];
// The rebuilt end piece is handed out by pointer as part data, so it must outlive the function
// that makes it.
thread_local arc_t g_rebuilt_first;
thread_local arc_t g_rebuilt_last;
// Lines are handed out in turn: the ninth request reuses the first slot, and any pointer still
// held to it then shows the new line.
thread_local line_t g_line_ring[8];
thread_local int32_t g_line_next = 0;

// The point on the piece's circle of radius r reached from the near end n along the tangent,
// towards the inside of the piece; false when there is none.
bool gap_point(const arc_t& piece, bool near_is_start, pt_t n, double r, pt_t* out) {
    const double d2 = pt_dist2(n.x, n.y, piece.centre.x, piece.centre.y);
    // The near end already lies on the circle, so it is itself the gap point and no connecting
    // line is needed.
    if (d2 + 1e-10 >= r * r) {
        *out = n;
        return true;
    }
    // The tangent is perpendicular to the radius, which gives a right triangle: with r = 5 and the
    // near end 3 from the centre, the circle is met after h = 4. A piece whose chord is no longer
    // than that has no room for the line.
    const double h = std::sqrt(r * r - d2);
    const double chord = pt_dist(piece.start.x, piece.start.y, piece.end.x, piece.end.y);
    if (!(chord - 1e-10 > h))
        return false;
    lframe_t frame;
    (void)frame_from_pts(&frame, &n, &piece.centre); // n lies on the circle, apart from its centre
    const bool cw = piece.dir == -1;
    // Inside the piece means forward from a start but backward from an end, and the turning
    // direction mirrors both, hence the four signs.
    const double v = near_is_start ? (cw ? h : -h) : (cw ? -h : h);
    const pt_t local{0.0, v};
    frame_to_world(&frame, &local, out);
    // A gap point that falls on the piece's other end would leave nothing to rebuild, so it is
    // rejected.
    const pt_t other = near_is_start ? piece.end : piece.start;
    return pt_dist(out->x, out->y, other.x, other.y) > 4.9999999999999996e-6;
}

// Writes into g_parts from index 0, so creating a new list and adding to it replaces the previous
// chain.
struct part_list {
    int32_t count = 0;
    void add(uint32_t kind, void* data) {
        g_parts[count].flags = kind;
        g_parts[count].data = data;
        ++count;
    }
    void add_arc(arc_t* a) {
        // This also catches the radius of -1 that marks a degenerate arc, which can only be drawn
        // as its chord.
        if (a->radius < 1e-6)
            add(ELEM_LINE, arc_chord_line(a));
        else
            add(ELEM_ARC, a);
    }
};

line_t* line_between(pt_t a, pt_t b) {
    line_t* l = line_slot();
    *l = {a, b};
    return l;
}

// The pieces of an arc whose end radii differ: the near end's piece is rebuilt from the gap
// point (with a connecting line) or replaced by its chord.
void parts_of_uneven_arc(const arc_t* arc, double r1, double r2, part_list* out) {
    arc_t copy = *arc;
    // The far end lies on the larger circle, so only the near end has to be brought out to it.
    copy.radius = std::fmax(r1, r2);
    const bool near_is_start = r1 < r2;
    int32_t n = 0;
    arc_t* pieces = nullptr;
    (void)arc_quadrant_arcs(&copy, &n, &pieces); // the arc and outputs are never null
    const int32_t near_index = near_is_start ? 0 : n - 1;
    arc_t* piece = &pieces[near_index];
    const pt_t near = near_is_start ? piece->start : piece->end;
    line_t* start_line = nullptr;
    line_t* end_line = nullptr;
    arc_t* rebuilt = nullptr;
    pt_t p;
    // For centre (0, 0), start (3, 0) and end (0, 5) counter-clockwise, the radius is 5 and the
    // gap point is (3, 4). The chain becomes a line from (3, 0) to (3, 4) and an arc from there to
    // (0, 5).
    if (!arc_is_flat(piece) && gap_point(*piece, near_is_start, near, copy.radius, &p)) {
        rebuilt = near_is_start ? &g_rebuilt_first : &g_rebuilt_last;
        if (near_is_start)
            (void)arc_make(p, piece->end, piece->centre, piece->dir,
                           rebuilt); // a degenerate arc stays a chord (radius -1)
        else
            (void)arc_make(piece->start, p, piece->centre, piece->dir,
                           rebuilt); // a degenerate arc stays a chord (radius -1)
        if (!pt_match_incl(p, near, 1e-10)) {
            if (near_is_start)
                start_line = line_between(near, p);
            else
                end_line = line_between(p, near);
        }
    } else if (near_is_start) {
        start_line = arc_chord_line(piece); // the piece is dropped for its chord
    } else {
        end_line = arc_chord_line(piece);
    }
    if (start_line)
        out->add(ELEM_LINE, start_line);
    // Without a rebuilt arc the near piece is left out here, because the chord added before or
    // after the loop covers the same stretch. Adding in this order keeps the chain running in the
    // arc's direction.
    for (int32_t i = 0; i < n; ++i) {
        if (i != near_index)
            out->add_arc(&pieces[i]);
        else if (rebuilt)
            out->add_arc(rebuilt);
    }
    if (end_line)
        out->add(ELEM_LINE, end_line);
}

double forward_tangent(const arc_t* a) {
    return a->start_angle + (a->dir == -1 ? -K_PI_2 : K_PI_2);
}

double backward_tangent(const arc_t* a) {
    // Looks from the end back into the arc: a counter-clockwise arc ending at 90 degrees gives 0,
    // not its travel direction of 180.
    return a->end_angle + (a->dir == -1 ? K_PI_2 : -K_PI_2);
}

// P on the tangent at an end of A, at the distance of B's radius from A's centre.
bool tangent_point(const arc_t* a, pt_t end, double sense, const arc_t* b, pt_t* p) {
    const double d = pt_dist(a->centre.x, a->centre.y, end.x, end.y);
    // A circle smaller than this end's distance from the centre is never reached along the
    // tangent.
    if (b->radius < d)
        return false;
    const double h = std::sqrt(b->radius * b->radius - d * d);
    const double t = pt_direction(a->centre, end) + sense * (a->dir == -1 ? -K_PI_2 : K_PI_2);
    pt_on_circle(end, h, t, p);
    return true;
}

// Must follow any trimming, because the flatness and sagitta tests rely on the middle point
// matching the ends.
void refresh_mid(arc_t* b) {
    (void)elem_mid_point(ELEM_ARC, b, &b->mid); // an unknown kind gives (0, 0)
}

bool sagitta_at_least(const arc_t* b, double limit) {
    double s = 0.0;
    arc_sagitta(b, &s);
    return s >= limit;
}

// The line at the chain's start (or end) is laid along A's tangent there, up to the circle of the
// neighbouring arc B, and B is trimmed to meet it; B vanishes when the line reaches its far end.
int32_t fix_end_line(const arc_t* arc, elem_t* line, elem_t* neighbour, bool at_start) {
    if (elem_kind(neighbour->flags) != ELEM_ARC)
        return 0;
    auto* l = static_cast<line_t*>(line->data);
    auto* b = static_cast<arc_t*>(neighbour->data);
    pt_t p;
    if (!tangent_point(arc, at_start ? arc->start : arc->end, at_start ? 1.0 : -1.0, b, &p))
        return 0;
    // The line's outer end stays fixed. Only the end shared with the neighbour moves, and the
    // neighbour's matching end has to move with it or the chain would open.
    pt_t* moving = at_start ? &l->end : &l->start;
    pt_t* b_near = at_start ? &b->start : &b->end;
    const pt_t b_far = at_start ? b->end : b->start;
    *moving = p;
    // Four outcomes keep the chain joined: B is used up when the line reaches its far end, trimmed
    // when the point lies on it, left whole with the line drawn back to its old near end when it
    // is clearly curved, or dropped with the line running to its far end when it is nearly flat.
    // Flags of 0 only mark B; parts_compact removes it.
    if (pt_match_incl(p, b_far, 1e-6)) {
        neighbour->flags = 0;
    } else if (pt_on_arc_tol(b, p, 1e-6)) {
        *b_near = p;
        (at_start ? b->start_angle : b->end_angle) = pt_direction(b->centre, p);
        refresh_mid(b);
    } else if (sagitta_at_least(b, 5e-5)) {
        *moving = *b_near;
    } else {
        neighbour->flags = 0;
        *moving = b_far;
    }
    return 0;
}

} // namespace

line_t* line_slot() {
    line_t* l = &g_line_ring[g_line_next];
    g_line_next = (g_line_next + 1) % 8;
    return l;
}

line_t* arc_chord_line(const arc_t* arc) {
    return line_between(arc->start, arc->end);
}

int arc_sagitta_below(const arc_t* arc, double limit) {
    const double mx = halfway(arc->start.x, arc->end.x);
    const double my = halfway(arc->start.y, arc->end.y);
    // Measures from the stored middle point to the middle of the chord, so the result is only as
    // good as that stored point.
    return pt_dist(arc->mid.x, arc->mid.y, mx, my) < limit ? 1 : 0;
}

int arc_is_flat(const arc_t* arc) {
    return arc_sagitta_below(arc, 2e-6);
}

void arc_quadrant_parts(const arc_t* arc, int32_t* count, elem_t** parts) {
    if (count == nullptr || parts == nullptr)
        return;
    *count = 0;
    *parts = g_parts;
    if (arc == nullptr)
        return;
    const double r1 = pt_dist(arc->start.x, arc->start.y, arc->centre.x, arc->centre.y);
    const double r2 = pt_dist(arc->end.x, arc->end.y, arc->centre.x, arc->centre.y);
    part_list out;
    // In this branch even a very small piece stays an arc element; the change to a chord line
    // happens only for uneven arcs.
    if (std::fabs(r1 - r2) <= 1e-10) {
        int32_t n = 0;
        arc_t* pieces = nullptr;
        (void)arc_quadrant_arcs(arc, &n, &pieces); // the arc and outputs are never null
        for (int32_t i = 0; i < n; ++i)
            out.add(ELEM_ARC, &pieces[i]);
    } else {
        parts_of_uneven_arc(arc, r1, r2, &out);
    }
    *count = out.count;
}

void arc_quadrant_parts_elem(const elem_t* elem, int32_t* count, elem_t** parts) {
    if (count == nullptr || parts == nullptr)
        return;
    *parts = nullptr;
    *count = 0;
    if (elem == nullptr)
        return;
    // For kinds that are not split, *parts is the caller's own element with const removed, so
    // writing through it changes the original.
    switch (elem_kind(elem->flags)) {
    case ELEM_ARC:
        return arc_quadrant_parts(static_cast<const arc_t*>(elem->data), count, parts);
    case ELEM_CIRCLE: {
        elem_t circle = *elem;
        const elem_t* closed = elem_tmp_circle_as_arc(&circle);
        return arc_quadrant_parts(static_cast<const arc_t*>(closed->data), count, parts);
    }
    default:
        *count = 1;
        *parts = const_cast<elem_t*>(elem);
        return;
    }
}

int angle_gap_exceeds(double a, double b, double tol) {
    double g = std::fabs(ang_norm(a) - ang_norm(b));
    // Takes the shorter way round: 350 and 10 degrees differ by 340, which becomes 20.
    if (g > K_PI)
        g = K_2PI - g;
    return g > tol ? 1 : 0;
}

int arc_line_kink_start(const arc_t* arc, const elem_t* part, double tol) {
    if (elem_kind(part->flags) != ELEM_LINE)
        return 0;
    const auto* l = static_cast<const line_t*>(part->data);
    return angle_gap_exceeds(pt_direction(l->start, l->end), forward_tangent(arc), tol);
}

int arc_line_kink_end(const arc_t* arc, const elem_t* part, double tol) {
    if (elem_kind(part->flags) != ELEM_LINE)
        return 0;
    const auto* l = static_cast<const line_t*>(part->data);
    // The line is read from its end to its start, so that it points back into the chain like the
    // tangent it is compared with.
    return angle_gap_exceeds(pt_direction(l->end, l->start), backward_tangent(arc), tol);
}

void arc_fix_first_line(const arc_t* arc, elem_t* line, elem_t* next) {
    fix_end_line(arc, line, next, true);
}

void arc_fix_last_line(const arc_t* arc, elem_t* line, elem_t* prev) {
    fix_end_line(arc, line, prev, false);
}

void parts_compact(int32_t* count, elem_t* parts) {
    int32_t kept = 0;
    // The write position never passes the read position, so copying within the same array loses no
    // part.
    for (int32_t i = 0; i < *count; ++i)
        if (parts[i].flags != 0)
            parts[kept++] = parts[i];
    *count = kept;
}

void chain_fix_tangent_ends(const arc_t* arc, int32_t* count, elem_t* parts, double degrees) {
    if (arc == nullptr || parts == nullptr || count == nullptr || *count < 2)
        return;
    const double tol = degrees * K_PI / 180.0;
    if (arc_line_kink_start(arc, &parts[0], tol)) {
        arc_fix_first_line(arc, &parts[0], &parts[1]);
        parts_compact(count, parts);
    }
    // The count and the last index are read afresh because the first repair may have removed a
    // part; a chain reduced to one part has no neighbour left to trim.
    if (*count >= 2 && arc_line_kink_end(arc, &parts[*count - 1], tol)) {
        arc_fix_last_line(arc, &parts[*count - 1], &parts[*count - 2]);
        parts_compact(count, parts);
    }
}

int32_t arc_split_radius_gap(const arc_t* arc, line_t** start_line, arc_t** out, line_t** end_line,
                             double tol) {
    if (start_line == nullptr || out == nullptr || end_line == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // Copies are returned because the chain's own lines and arcs live in buffers that other calls
    // reuse.
    thread_local arc_t joined;
    thread_local line_t first_line;
    thread_local line_t last_line;
    *start_line = nullptr;
    *out = nullptr;
    *end_line = nullptr;
    if (arc == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    const double ds = pt_dist(arc->centre.x, arc->centre.y, arc->start.x, arc->start.y);
    const double de = pt_dist(arc->centre.x, arc->centre.y, arc->end.x, arc->end.y);
    if (std::fabs(ds - de) < tol)
        return 0;
    int32_t n = 0;
    elem_t* parts = nullptr;
    arc_quadrant_parts(arc, &n, &parts);
    const arc_t* first_arc = nullptr;
    const arc_t* last_arc = nullptr;
    // Only lines at the two ends of the chain are reported. A line in between, from a degenerate
    // piece, is absorbed by the joined arc, and a chain of one line counts as the start line.
    for (int32_t i = 0; i < n; ++i) {
        if (elem_kind(parts[i].flags) == ELEM_ARC) {
            last_arc = static_cast<const arc_t*>(parts[i].data);
            if (first_arc == nullptr)
                first_arc = last_arc;
        } else if (i == 0) {
            first_line = *static_cast<const line_t*>(parts[i].data);
            *start_line = &first_line;
        } else if (i == n - 1) {
            last_line = *static_cast<const line_t*>(parts[i].data);
            *end_line = &last_line;
        }
    }
    if (first_arc != nullptr) {
        (void)arc_make(first_arc->start, last_arc->end, first_arc->centre, first_arc->dir,
                       &joined); // a degenerate arc stays a chord (radius -1)
        *out = &joined;
    }
    return 1;
}

int32_t arc_split_radius_gap_def(const arc_t* arc, line_t** start_line, arc_t** out,
                                 line_t** end_line) {
    // The same limit by which arc_quadrant_parts tells even ends from uneven ones.
    return arc_split_radius_gap(arc, start_line, out, end_line, 1e-10);
}
