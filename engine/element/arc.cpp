#include "engine/element/arc.h"

#include "engine/element/angles.h"
#include "engine/element/circle_three_points.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/grid_angles.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"

#include <cmath>
#include <utility>

namespace {

// The remembered point of pts_push, one per thread (arcs are walked on several); reset by
// every list's first push.
thread_local pt_t g_last_pushed = {0.0, 0.0};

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

// Walks the grid angles k * step of a counter-clockwise arc and pushes those on its sweep. The
// angles below the start push nothing, so the walk begins a few steps below the first one at
// or past it; their cosines and sines come from this thread's table of the step.
int32_t arc_grid_ccw(const arc_t& arc, double step, pt_t* points) {
    const double s = ang_norm(arc.start_angle);
    double e = ang_norm(arc.end_angle);
    if (std::fabs(s - e) < 1e-10)
        e = s + K_2PI;
    while (e < s)
        e += K_2PI;

    grid_angles_t* angles = arc.radius > 0.0 ? grid_angles_t::of(step) : nullptr;
    pt_t last = g_last_pushed;
    int32_t n = 0;
    auto emit = [&](long k, double t) {
        pt_t p;
        if (angles) {
            double c = 0.0, sn = 0.0;
            angles->at(k, &c, &sn);
            p = {arc.centre.x + arc.radius * c, arc.centre.y + arc.radius * sn};
        } else {
            pt_on_circle(arc.centre, arc.radius, t, &p);
        }
        if (n == 0 && !pt_match(p, arc.start))
            n = push_after(points, arc.start, n, &last);
        n = push_after(points, p, n, &last);
    };
    const long below = static_cast<long>((s - 1e-6) / step) - 2;
    bool wrapped = false;
    for (long k = below > 0 ? below : 0;; ++k) {
        const double t = static_cast<double>(k) * step;
        if (!(t < e + 1e-6))
            break;
        if (!wrapped && t >= K_2PI - 1e-6) {
            // The walk passed angle 0: continue from the grid's start below the lowered end.
            e -= K_2PI;
            wrapped = true;
            k = -1;
            continue;
        }
        if (wrapped || t >= s - 1e-6)
            emit(k, t);
    }
    if (n == 0)
        n = push_after(points, arc.start, n, &last);
    n = push_after(points, arc.end, n, &last);
    g_last_pushed = last;
    return n;
}

// Directions of both ends seen from the centre; an end at the centre fails with 0xF001.
int32_t end_angles(pt_t centre, pt_t start, pt_t end, double* sa, double* ea) {
    if (int32_t st = pt_angle_about(centre, start, sa))
        return st;
    return pt_angle_about(centre, end, ea);
}

} // namespace

int32_t arc_make_ends(pt_t start, pt_t end, pt_t centre, int32_t dir, arc_t* out) {
    *out = {start, start, end, centre, -1.0, dir, 0.0, 0.0};
    if (int32_t st = chk_dir(dir))
        return st;
    double sa = 0.0;
    double ea = 0.0;
    if (int32_t st = end_angles(centre, start, end, &sa, &ea))
        return st;
    sa = ang_norm(sa);
    ea = ang_norm(ea);
    const double r1 = pt_dist(centre.x, centre.y, start.x, start.y);
    const double r2 = pt_dist(centre.x, centre.y, end.x, end.y);
    const double radius = r1 < r2 ? r1 : r2;
    *out = {start, start, end, centre, radius, dir, sa, ea};
    return 0;
}

int32_t arc_make(pt_t start, pt_t end, pt_t centre, int32_t dir, arc_t* out) {
    if (int32_t st = arc_make_ends(start, end, centre, dir, out))
        return st;
    double a = dir == 1 ? out->start_angle : out->end_angle;
    double b = dir == 1 ? out->end_angle : out->start_angle;
    while (b < a)
        b += K_2PI;
    if (pt_match(start, end))
        out->mid = {2.0 * centre.x - start.x, 2.0 * centre.y - start.y};
    else
        pt_on_circle(centre, out->radius, (a + b) / 2.0, &out->mid);
    return 0;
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

void arc_to_points(arc_t arc, double step, int32_t* count, pt_t* points) {
    *count = 0;
    if (step < 1e-6)
        step = K_PI / 32.0;
    int32_t n = 0;
    if (arc.dir == 1) {
        n = arc_grid_ccw(arc, step, points);
    } else {
        arc_t reversed = arc;
        (void)arc_reverse(&reversed); // a local arc is never null
        n = arc_grid_ccw(reversed, step, points);
        if (points != nullptr)
            pts_reverse(n, points);
    }
    *count = n;
    if (points != nullptr && n > 0) {
        points[0] = arc.start;
        points[n - 1] = arc.end;
    }
}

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
