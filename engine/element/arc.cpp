#include "engine/element/arc.h"

#include "engine/element/angles.h"
#include "engine/element/arc_directed.h"
#include "engine/element/circle_three_points.h"
#include "engine/element/grid_angles.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The remembered point of pts_push, one per thread (arcs are walked on several); reset by
// every list's first push.
thread_local pt_t g_last_pushed = {0.0, 0.0};

// The angle table the thread's last arc walked with, asked first: the next arc takes the same
// step more often than not (the arcs of one circle, the corners of one outline), and here it is
// found without the call into the tables and the registers it costs the walk. A table asked
// again keeps its step's entries, so the points are those of the table grid_angles_t::of hands
// out (both compute every entry from the same angle).
thread_local grid_angles_t* g_last_table = nullptr;

// The table of `step` for an arc of radius above 0: `last` (the thread's last table, read by
// the caller) where it has the step.
inline grid_angles_t* angles_of(double step, grid_angles_t* last) {
    if (last != nullptr && last->step() == step)
        return last;
    last = grid_angles_t::of(step);
    g_last_table = last;
    return last;
}

// pts_push against the remembered point `last`: the walk of one arc keeps it at hand and leaves
// it in g_last_pushed when it ends.
inline int32_t push_after(pt_t* points, pt_t p, int32_t index, pt_t* last) {
    if (index > 0 && std::fabs(last->x - p.x) < 2.01e-6 && std::fabs(last->y - p.y) < 2.01e-6) {
        if (points != nullptr)
            points[index - 1] = p;
        return index;
    }
    if (points != nullptr)
        points[index] = p;
    *last = p;
    return index + 1;
}

// Neighbouring grid points of an arc are surely further apart than the push's merge tolerance
// (2.01e-6 in both coordinates) when its radius times the step is at least APART_ARC_STEP, the
// step at most a quarter turn and the centre and radius below APART_MOST_COORD: their chord is
// then at least 2/pi of the arc between them (the angles k * step rounded by some 1e-15), so one
// coordinate differs by at least 4.4e-6, less the points' rounding (some 1e-15 of the
// coordinates, 3e-7 at most). That is beyond the tolerance even from a point that merged into
// the one before it (the list then remembers an earlier point, within the tolerance of it).
constexpr double APART_ARC_STEP = 1e-5;
constexpr double APART_MOST_STEP = K_PI_2;
constexpr double APART_MOST_COORD = 1e8;

// What the counter-clockwise walk reads of an arc: a clockwise arc's view has its ends and
// their angles swapped (the arc reversed), made without copying and reversing the whole record.
struct ccw_view_t {
    pt_t start, end, centre;
    double radius;
    double start_angle, end_angle;
};

// angle_rule::norm of a record's angle. arc_make's records hold theirs normalised: in [0, 2pi)
// and not within 1e-10 below 2pi, where norm gives the angle back unchanged (its last test
// rounds a - 2pi as the negation of 2pi - a). Those take two comparisons; any other angle, NaN
// among them, takes the whole rule.
[[gnu::always_inline]] inline double record_angle(double a) {
    if (a >= 0.0 && K_2PI - a >= 1e-10)
        return a;
    return angle_rule::norm(a);
}

bool grid_points_apart(const ccw_view_t& arc, double step) {
    return arc.radius * step >= APART_ARC_STEP && step <= APART_MOST_STEP &&
           arc.radius < APART_MOST_COORD && std::fabs(arc.centre.x) < APART_MOST_COORD &&
           std::fabs(arc.centre.y) < APART_MOST_COORD;
}

// The grid point of angle t = k * step: its cosine and sine from the step's table, or computed
// where there is none.
inline pt_t grid_point(grid_angles_t* angles, pt_t centre, double radius, long k, double t) {
    if (angles == nullptr) {
        pt_t p;
        pt_on_circle(centre, radius, t, &p);
        return p;
    }
    double c, sn;
    angles->at(k, &c, &sn);
    return {centre.x + radius * c, centre.y + radius * sn};
}

// The points one arc's walk pushes: its grid points and its ends, into `points` (null: counted
// only), merged by push_after's rule against the remembered point `last`.
struct grid_walk_t {
    const ccw_view_t& arc;
    grid_angles_t* angles; // null: each angle's cosine and sine computed here
    pt_t* points;
    pt_t last;
    int32_t n;

    // A grid point after any other point: the arc's start goes first where the list is empty
    // and the point does not match it.
    void push(pt_t p) {
        if (n == 0 && !pt_match(p, arc.start))
            n = push_after(points, arc.start, n, &last);
        n = push_after(points, p, n, &last);
    }
    // The grid points k .. of one run of angles (no wrap among them) while their angles stay
    // below `bound`; the first is pushed as push() does, the others, where `apart`, stored
    // without the merge test, which cannot merge them. Returns the first k not pushed.
    // Inline into the walk: out of line, the record and the walk's numbers went through memory
    // around each of its calls, most arcs taking only a few grid points.
    [[gnu::always_inline]] long run(long k, double step, double bound, bool apart) {
        const pt_t centre = arc.centre;
        const double radius = arc.radius;
        double t = static_cast<double>(k) * step;
        if (!(t < bound))
            return k;
        push(grid_point(angles, centre, radius, k, t));
        // (Held in locals: a store through `points` might otherwise change the record.)
        grid_angles_t* const table = angles;
        pt_t* const out = points;
        int32_t count = n;
        pt_t kept = last;
        if (apart && table != nullptr && out != nullptr) {
            // The usual run: each point is its table entry's, stored. Its own loop, so that no
            // point asks again what the whole run knows.
            for (++k;; ++k) {
                t = static_cast<double>(k) * step;
                if (!(t < bound))
                    break;
                kept = grid_point(table, centre, radius, k, t);
                out[count++] = kept;
            }
        } else {
            for (++k;; ++k) {
                t = static_cast<double>(k) * step;
                if (!(t < bound))
                    break;
                const pt_t p = grid_point(table, centre, radius, k, t);
                if (!apart) {
                    count = push_after(out, p, count, &kept);
                    continue;
                }
                if (out != nullptr)
                    out[count] = p;
                kept = p;
                ++count;
            }
        }
        n = count;
        last = kept;
        return k;
    }
};

// Walks the grid angles k * step of a counter-clockwise arc and pushes those on its sweep. The
// angles below the start push nothing, so the walk begins at the quotient of the start by the
// step, at or below the first angle at or past it; their cosines and sines come from this
// thread's table of the step. The angles k * step grow with k: past the first one at or beyond
// the start, every one is on the sweep up to its end, or up to the turn's wrap, where the walk
// goes on from angle 0 below the end brought down by a turn. Inline into arc_to_points, its
// one caller.
[[gnu::always_inline]] inline int32_t arc_grid_ccw(const ccw_view_t& arc, double step, pt_t* points,
                                                   grid_angles_t* last_table) {
    // ang_norm's rule inline: every arc of every painted path passes here.
    const double s = record_angle(arc.start_angle);
    double e = record_angle(arc.end_angle);
    if (std::fabs(s - e) < 1e-10)
        e = s + K_2PI;
    while (e < s)
        e += K_2PI;

    grid_angles_t* angles = arc.radius > 0.0 ? angles_of(step, last_table) : nullptr;
    // The remembered point is the thread's, but only written here: the first push finds the
    // list empty and compares with nothing, so the walk begins without reading it (each reach
    // of a thread's storage is a call for the compiler, around which the walk's numbers went
    // through memory).
    grid_walk_t walk{arc, angles, points, pt_t{0.0, 0.0}, 0};
    // Asked where a run begins, once: most of a pour's corner arcs hold no grid angle.
    int32_t apart = -1;
    auto apart_now = [&] {
        if (apart < 0)
            apart = grid_points_apart(arc, step) ? 1 : 0;
        return apart != 0;
    };
    const double wrap_at = K_2PI - 1e-6;
    const double end_before_wrap = e + 1e-6;
    // Truncated, the quotient is at most the first k whose k * step (rounded) reaches s - 1e-6:
    // that rounded product at or above s - 1e-6 makes the rounded quotient at most
    // k (1 + 2^-52)^2, below k + 1 (k stays below 2^23 here: s < 2 pi, the step at least 1e-6).
    // Begun lower, the walk only stepped over angles below the start.
    const long below = static_cast<long>((s - 1e-6) / step);
    long k = below > 0 ? below : 0;
    bool wrapped = false;
    for (;; ++k) {
        const double t = static_cast<double>(k) * step;
        if (!(t < end_before_wrap))
            break;
        if (t >= wrap_at) {
            wrapped = true;
            break;
        }
        if (t >= s - 1e-6) {
            // (The end is not NaN here: the angle below it compared.)
            k = walk.run(k, step, std::min(end_before_wrap, wrap_at), apart_now());
            const double next = static_cast<double>(k) * step;
            wrapped = next < end_before_wrap;
            break;
        }
    }
    if (wrapped) {
        e -= K_2PI;
        // The first angle after the wrap may lie near the last one before it: merge-tested.
        (void)walk.run(0, step, e + 1e-6, apart_now());
    }
    if (walk.n == 0)
        walk.n = push_after(points, arc.start, walk.n, &walk.last);
    walk.n = push_after(points, arc.end, walk.n, &walk.last);
    g_last_pushed = walk.last;
    return walk.n;
}

// Directions of both ends seen from the centre; an end at the centre fails with 0xF001.
int32_t end_angles(pt_t centre, pt_t start, pt_t end, double* sa, double* ea) {
    if (int32_t st = pt_angle_about(centre, start, sa))
        return st;
    return pt_angle_about(centre, end, ea);
}

// arc_make_ends' record into `a`, or the failure's, the status returned: its angles and
// distances of both ends about the centre, the rule of vec_angle taken inline on the ends'
// offsets from the centre.
[[gnu::always_inline]] inline int32_t make_ends(pt_t start, pt_t end, pt_t centre, int32_t dir,
                                                arc_t* a) {
    double sa = 0.0;
    double ea = 0.0;
    int32_t st = dir == 1 || dir == -1 ? 0 : kern_err_raise(ST_BAD_ARG);
    if (st == 0)
        st = angle_rule::direction(start.x - centre.x, start.y - centre.y, &sa);
    if (st == 0)
        st = angle_rule::direction(end.x - centre.x, end.y - centre.y, &ea);
    if (st != 0) {
        arc_record::failed(start, end, centre, dir, a);
        return st;
    }
    arc_record::ends(start, end, centre, dir, sa, ea, a);
    return 0;
}

} // namespace

int32_t arc_make_ends(pt_t start, pt_t end, pt_t centre, int32_t dir, arc_t* out) {
    return make_ends(start, end, centre, dir, out);
}

int32_t arc_make(pt_t start, pt_t end, pt_t centre, int32_t dir, arc_t* out) {
    if (int32_t st = make_ends(start, end, centre, dir, out))
        return st;
    arc_record::middle(out);
    return 0;
}

int32_t arc_record::failed_direction(pt_t start, pt_t end, pt_t centre, int32_t dir, arc_t* out) {
    failed(start, end, centre, dir, out);
    return kern_err_raise(ST_BAD_ARG);
}

int32_t arc_from_3pts(pt_t start, pt_t middle, pt_t end, arc_t* out) {
    *out = {start, middle, end, start, -1.0, 1, 0.0, 0.0};
    pt_t centre;
    int32_t dir = 1;
    double sa = 0.0;
    double ea = 0.0;
    bool angled = false;
    // The ends' angles that found the direction are those end_angles gives: taken once.
    if (int32_t st = circle_from_3pts_angled(start, middle, end, &centre, &dir, &sa, &ea, &angled))
        return st;
    const double radius = pt_dist(centre.x, centre.y, start.x, start.y);
    if (!angled) {
        if (int32_t st = end_angles(centre, start, end, &sa, &ea))
            return st;
    }
    *out = {start, middle, end, centre, radius, dir, sa, ea};
    return 0;
}

namespace {

// arc_to_points' body, inline into both of its forms.
[[gnu::always_inline]] inline void to_points(const arc_t& arc, double step, int32_t* count,
                                             pt_t* points) {
    // The thread's last table read first, while nothing of the arc is held: the reach of a
    // thread_local is a call for the compiler, around which the walk's numbers went through
    // memory.
    grid_angles_t* const last_table = g_last_table;
    *count = 0;
    if (step < 1e-6)
        step = K_PI / 32.0;
    // A clockwise arc is walked as the reversed arc (arc_reverse's record), its points then
    // reversed. One walk for both senses, inline: the view's ends and angles chosen, not copied
    // into a record passed to a call.
    const bool ccw = arc.dir == 1;
    const ccw_view_t view{ccw ? arc.start : arc.end,
                          ccw ? arc.end : arc.start,
                          arc.centre,
                          arc.radius,
                          ccw ? arc.start_angle : arc.end_angle,
                          ccw ? arc.end_angle : arc.start_angle};
    const int32_t n = arc_grid_ccw(view, step, points, last_table);
    if (!ccw && points != nullptr)
        pts_reverse(n, points);
    *count = n;
    if (points != nullptr && n > 0) {
        points[0] = arc.start;
        points[n - 1] = arc.end;
    }
}

} // namespace

void arc_to_points(const arc_t& arc, double step, int32_t* count, pt_t* points) {
    to_points(arc, step, count, points);
}

#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx")]] void arc_to_points_vex(const arc_t& arc, double step, int32_t* count,
                                              pt_t* points) {
    to_points(arc, step, count, points);
}
#else
void arc_to_points_vex(const arc_t& arc, double step, int32_t* count, pt_t* points) {
    to_points(arc, step, count, points);
}
#endif

int32_t arc_to_points_n(arc_t arc, int32_t n, int32_t* count, pt_t* points) {
    if (n <= 0)
        return kern_err_raise(ST_BAD_ARG);
    arc_to_points(arc, K_2PI / n, count, points);
    return ST_OK;
}

int32_t arc_to_points_rel(arc_t arc, double step, int32_t* count, pt_t* points) {
    *count = 0;
    if (arc.radius < 0.0) {
        *count = 2;
        if (points != nullptr) {
            points[0] = arc.start;
            points[1] = arc.end;
        }
        return 0;
    }
    step = ang_norm(step);
    if (step <= 0.0)
        return kern_err_raise(ST_BAD_ARG); // a whole number of turns would never advance
    double s = ang_norm(arc.start_angle);
    double e = ang_norm(arc.end_angle);
    if (std::fabs(s - e) < 1e-10) {
        if (arc.dir == 1)
            e = s + K_2PI;
        else
            s = e + K_2PI;
    }
    int32_t n = pts_push(points, arc.start, 0);
    pt_t p;
    if (arc.dir == 1) {
        while (e < s)
            e += K_2PI;
        for (double t = s + step; t < e - 1e-6; t += step) {
            pt_on_circle(arc.centre, arc.radius, t, &p);
            n = pts_push(points, p, n);
        }
    } else {
        while (s < e)
            s += K_2PI;
        for (double t = s - step; t > e + 1e-6; t -= step) {
            pt_on_circle(arc.centre, arc.radius, t, &p);
            n = pts_push(points, p, n);
        }
    }
    *count = pts_push(points, arc.end, n);
    return 0;
}

int32_t arc_to_points_rel_n(arc_t arc, int32_t n, int32_t* count, pt_t* points) {
    if (n <= 0)
        return kern_err_raise(ST_BAD_ARG);
    return arc_to_points_rel(arc, K_2PI / n, count, points);
}

int32_t pts_push(pt_t* points, pt_t p, int32_t index) {
    return push_after(points, p, index, &g_last_pushed);
}

void pts_reverse(int32_t n, pt_t* points) {
    for (int32_t i = 0, j = n - 1; i < j; ++i, --j)
        std::swap(points[i], points[j]);
}
