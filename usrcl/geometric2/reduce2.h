#pragma once

// Chain reduction: a chain made of many small pieces (arcs approximated by short chords, arcs
// split into fragments) becomes a cleaner chain with fewer edges. Short chords lying on an arc's
// circle are absorbed into the arc, runs of lines and nearly straight short arcs become fitted
// chords, and consecutive arcs on one circle that turn the same way merge into one arc.
//
// tol is the allowed deviation (and the longest chord an arc absorbs); lim the longest arc that
// may be replaced by a chord.

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/chain_conversion.h"
#include "usrcl/geometric2/contour_diagnosis.h"
#include "usrcl/geometric2/edge2.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/io/trace_file.h"
#include "usrcl/math/constants.h"

#include "platform/assertion.h"

#include <boost/variant.hpp>

#include <cmath>
#include <cstddef>
#include <vector>

namespace usrcl::geometric {

namespace reduce2_detail {

template <class T> const arc2<T>* as_arc(const edge2<T>& e) {
    return boost::get<arc2<T>>(&e);
}
template <class T> const line2<T>* as_line(const edge2<T>& e) {
    return boost::get<line2<T>>(&e);
}

template <class T> point2<T> start_of(const edge2<T>& e) {
    if (const arc2<T>* a = as_arc(e))
        return a->point0();
    return as_line(e)->point0();
}

template <class T> point2<T> end_of(const edge2<T>& e) {
    if (const arc2<T>* a = as_arc(e))
        return a->point1();
    return as_line(e)->point1();
}

template <class T> bool on_circle(const point2<T>& p, const point2<T>& c, T r, T tol) {
    return std::fabs(norm(p - c) - r) <= tol;
}

// Walks from edge p over neighbouring lines that are short, lie on the arc's circle at their
// far end and in their middle, marking them removed. `step` is -1 (backwards) or +1 (forwards);
// an open chain's walk stops at its ends, a closed chain's wraps around. `reached` is the far
// end of the last absorbed line.
template <class T>
bool extend_arc(const edge_list<T>& e, const arc2<T>& arc, std::size_t p, bool cyclic, int step,
                T tol, std::vector<unsigned char>& removed, point2<T>& reached) {
    const std::size_t n = e.size();
    bool absorbed = false;
    std::size_t cur = p;
    for (;;) {
        std::size_t next;
        if (step < 0) {
            if (cur == 0 && !cyclic)
                break;
            next = cur == 0 ? n - 1 : cur - 1;
        } else {
            if (cur + 1 == n && !cyclic)
                break;
            next = cur + 1 == n ? 0 : cur + 1;
        }
        if (next == cur || removed[next])
            break;
        const line2<T>* line = as_line(e[next]);
        if (line == nullptr)
            break;
        const point2<T> far = step < 0 ? line->point0() : line->point1();
        const point2<T> mid = (line->point0() + line->point1()) * T(0.5);
        if (!(length(*line) <= tol && on_circle(far, arc.center, arc.radius, tol) &&
              on_circle(mid, arc.center, arc.radius, tol)))
            break;
        removed[next] = 1;
        reached = far;
        absorbed = true;
        cur = next;
    }
    return absorbed;
}

// Grows the arc at p over the chords around it; returns the next edge to look at.
template <class T>
std::size_t grow_arc(edge_list<T>& e, std::size_t p, bool cyclic, T tol,
                     std::vector<unsigned char>& removed) {
    const std::size_t n = e.size();
    QX_ASSERT(p != n);
    if (const arc2<T>* found = as_arc(e[p])) {
        const arc2<T> arc = *found;
        T a0 = arc.angle0(), a1 = arc.angle1();
        point2<T> s, t;
        const bool back = extend_arc(e, arc, p, cyclic, -1, tol, removed, s);
        if (back)
            a0 += sweep(arc.center, arc.radius, arc.point0(), s);
        const bool forth = extend_arc(e, arc, p, cyclic, +1, tol, removed, t);
        if (forth)
            a1 += sweep(arc.center, arc.radius, arc.point1(), t);
        // An end that absorbed nothing keeps its exact point, so that it still meets its
        // neighbour (a recomputed end differs in the last bits and leaves a sliver of line).
        e[p] = arc2<T>(arc.center, arc.radius, a0, a1,
                       back ? polar_point(arc.center, arc.radius, a0) : arc.point0(),
                       forth ? polar_point(arc.center, arc.radius, a1) : arc.point1());
    }
    std::size_t i = p + 1;
    while (i != n && removed[i])
        ++i;
    return i;
}

// The end of the longest prefix of k[j, jj) that a chord from the start of k[j] might span. A
// vertex farther than tol from the start lies within tol of the chord only when the chord's
// direction is within asin(tol / distance) of the vertex's; when the vertices passed leave no
// direction at all, no longer chord can fit. The cones are taken a little wider than that, so
// only chords the exact test would refuse are ruled out, and a stair-stepped run of n lines
// costs n tests instead of n squared.
template <class T>
std::size_t chord_reach(const edge_list<T>& k, std::size_t j, std::size_t jj, T tol) {
    const point2<T> s = start_of(k[j]);
    const T wide = tol * T(1.000001);
    const T widest = math::pi<T> / T(2) - T(1e-6);
    bool have_axis = false;
    T ax = T(0), ay = T(0); // the direction of the first vertex that narrows the chord
    T lo = -math::pi<T>, hi = math::pi<T>;
    for (std::size_t i = j; i + 1 < jj; ++i) {
        const point2<T> w = end_of(k[i]) - s;
        const T distance = norm(w);
        if (!(distance > wide))
            continue; // near the start, or no number: no limit
        const T half = std::asin(wide / distance) + T(1e-9);
        if (!(half < widest))
            continue;
        if (!have_axis) {
            ax = w.x() / distance;
            ay = w.y() / distance;
            have_axis = true;
        }
        const T angle = std::atan2(ax * w.y() - ay * w.x(), ax * w.x() + ay * w.y());
        if (angle - half > lo)
            lo = angle - half;
        if (angle + half < hi)
            hi = angle + half;
        if (lo > hi)
            return i + 1; // vertex i cannot be passed
    }
    return jj;
}

// Replaces the longest prefix of k[j, jj) whose inner vertices lie within tol of the chord from
// its start to its end by that chord; a single edge stays as it is.
template <class T>
std::size_t fit_chord(const edge_list<T>& k, std::size_t j, std::size_t jj, T tol,
                      edge_list<T>& r) {
    QX_ASSERT(j != jj);
    const point2<T> s = start_of(k[j]);
    for (std::size_t e = chord_reach(k, j, jj, tol);; --e) {
        const std::size_t d = e - 1;
        if (d == j) {
            r.push_back(k[j]);
            return j + 1;
        }
        const line2<T> chord(s, end_of(k[d]));
        bool fits = true;
        for (std::size_t i = j; i < d && fits; ++i) {
            const point2<T> p = end_of(k[i]);
            point2<T> nearest;
            fits = closest_point(chord, p, nearest) && norm(p - nearest) <= tol;
        }
        if (fits) {
            r.push_back(chord);
            return e;
        }
    }
}

// The run of lines and flat short arcs from j, fitted with chords; returns the end of the run.
template <class T>
std::size_t fit_chords(const edge_list<T>& k, std::size_t j, T tol, T lim, edge_list<T>& r) {
    std::size_t i = j;
    for (; i != k.size(); ++i) {
        if (const arc2<T>* a = as_arc(k[i])) {
            const T sagitta = norm((a->point0() + a->point1()) * T(0.5) - a->point_at(T(0.5)));
            if (!(sagitta <= tol && std::fabs(length(*a)) <= lim))
                break;
        }
    }
    for (std::size_t at = j; at != i;)
        at = fit_chord(k, at, i, tol, r);
    return i;
}

// Merges arcs of k[j, jj) that continue the first one on its circle, turning its way; returns
// the first arc not merged.
template <class T>
std::size_t merge_arc_run(const edge_list<T>& k, std::size_t j, std::size_t jj, T tol,
                          edge_list<T>& r) {
    QX_ASSERT(j != jj);
    const bool trace = contour_diagnosis_level() >= 1;
    int s = 0;
    for (std::size_t i = j; i != jj; ++i) {
        const arc2<T>& a = *as_arc(k[i]);
        if (std::fabs(length(a)) > T(4) * tol) {
            s = direction(a);
            if (trace)
                io::trace_stream() << 3089 << " a1=" << a << " s=" << s << "\n" << std::flush;
            break;
        }
    }
    const arc2<T>& base = *as_arc(k[j]);
    const point2<T> c = base.center;
    const T radius = base.radius;
    T a0 = base.angle0(), a1 = base.angle1();
    if (trace)
        io::trace_stream() << 3106 << " a0=" << base << " d=" << a1 - a0 << "\n" << std::flush;
    const T turn_tolerance = T(0.001);
    std::size_t i = j + 1;
    for (; i != jj; ++i) {
        const arc2<T>& d = *as_arc(k[i]);
        if (!on_circle(d.point1(), c, radius, tol) ||
            !on_circle(d.point_at(T(0.5)), c, radius, tol))
            break;
        const T u = sweep(c, radius, d.point0(), d.point1());
        if (trace)
            io::trace_stream() << 3138 << " a1=" << d << " d=" << u << " s=" << s << "\n"
                               << std::flush;
        if (s == 0)
            s = u > turn_tolerance ? 1 : u < -turn_tolerance ? -1 : 0;
        else if ((s == -1 && u > turn_tolerance) || (s == 1 && u < -turn_tolerance))
            break;
        a1 += u;
    }
    if (i == j + 1) {
        // Nothing merged: the arc stays exactly as it was, so that its ends still meet its
        // neighbours' (recomputed ends would leave slivers of lines between them).
        r.push_back(base);
        return i;
    }
    if (std::fabs(a1 - a0) > T(6.2830853071795865)) {
        a0 = T(0);
        a1 = math::two_pi<T>;
    }
    const arc2<T> merged(c, radius, a0, a1);
    if (trace)
        io::trace_stream() << 3188 << " t1=" << merged << "\n" << std::flush;
    r.push_back(merged);
    return i;
}

// The run of arcs from j, merged; returns the end of the run.
template <class T>
std::size_t merge_arc_runs(const edge_list<T>& k, std::size_t j, T tol, edge_list<T>& r) {
    std::size_t i = j;
    while (i != k.size() && as_arc(k[i]))
        ++i;
    for (std::size_t at = j; at != i;)
        at = merge_arc_run(k, at, i, tol, r);
    return i;
}

} // namespace reduce2_detail

// The reduced chain with the input's flags; out may be the input.
template <class T, class A>
void reduce2(const polyarc2<T, A>& chain, T tol, T lim, polyarc2<T, A>& out) {
    using namespace reduce2_detail;
    edge_list<T> e;
    edges(chain, e);
    const std::size_t n = e.size();
    std::vector<unsigned char> removed(n, 0);
    for (std::size_t i = 0; i != n;)
        i = grow_arc(e, i, chain.closed, tol, removed);

    edge_list<T> kept;
    kept.reserve(n);
    for (std::size_t i = 0; i != n; ++i) {
        if (!removed[i])
            kept.push_back(e[i]);
    }
    edge_list<T> r;
    r.reserve(kept.size());
    for (std::size_t j = 0; j != kept.size();) {
        j = fit_chords(kept, j, tol, lim, r);
        j = merge_arc_runs(kept, j, tol, r);
    }
    polyarc_from_edges(r, chain.closed, chain.filled, chain.negative, out);
}

} // namespace usrcl::geometric
