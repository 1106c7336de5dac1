#pragma once

// Shorthands shared by the kernel's element-pair operations (intersections and distances), so
// that each pair file states only its own case split.

#include "engine/element/angles.h"
#include "engine/element/box_relation.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_match.h"
#include "engine/element/point_vector.h"
#include "engine/element/segment_distance.h"

#include <cmath>
#include <cstdint>

namespace pair_helpers {

// The circle that carries an arc; the direction code is carried along and never read.
inline circle_t carrier(const arc_t& arc) {
    return {3, arc.centre, arc.radius};
}

inline pt_t on_circle(pt_t centre, double r, double angle) {
    pt_t p;
    pt_on_circle(centre, r, angle, &p);
    return p;
}

// Keeps the points whose flag is 0 (on both elements), in their order; gives their number.
inline int32_t keep_flagged(int32_t count, pt_t pts[2], const int32_t flags[2]) {
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (flags[i] == 0)
            pts[kept++] = pts[i];
    return kept;
}

// One candidate of a distance fallback with its own pair of nearest points.
struct candidate {
    double distance;
    ptvec_t pair;
};

// A point against a segment or an arc as a candidate; `reversed` turns the pair around so that
// the point of the pair's first element comes first.
inline candidate point_to_segment(pt_t p, const line_t& seg, bool reversed) {
    candidate c{};
    pt_seg_nearest(p.x, p.y, seg.start.x, seg.start.y, seg.end.x, seg.end.y, &c.distance, &c.pair);
    if (reversed)
        ptvec_reverse(&c.pair);
    return c;
}

inline candidate point_to_arc(pt_t p, const arc_t& arc, bool reversed) {
    candidate c{};
    qvsct_pt_arc_distance(p, arc, &c.distance, &c.pair); // a flat arc is measured as its chord
    if (reversed)
        ptvec_reverse(&c.pair);
    return c;
}

// The first candidate is taken; a later one replaces it only when strictly smaller. Its
// distance and pair become the result.
template <size_t N> void take_nearest(const candidate (&candidates)[N], double* out, ptvec_t* vec) {
    const candidate* best = &candidates[0];
    for (const candidate& c : candidates)
        if (c.distance < best->distance)
            best = &c;
    *out = best->distance;
    ptvec_clear(vec);
    ptvec_copy(best->pair, vec);
}

// The points form of a pair: the box prefilter, then the flagged points that lie on both
// elements, moved to the front.
template <typename First, typename Curve, typename Boxes, typename Flag>
[[nodiscard]] int32_t points_on_both(const First& first, const Curve& curve, int32_t* count,
                                     pt_t pts[2], Boxes boxes, Flag flag) {
    *count = 0;
    int32_t relation = 0;
    if (int32_t st = boxes(first, curve, &relation))
        return st;
    if (relation == BOX_APART)
        return 0;
    int32_t flags[2];
    flag(first, curve, count, pts, flags);
    // For a chord (an arc whose radius is not above 0) the first flag holds the segment
    // status, whose 0 means met as well.
    *count = keep_flagged(*count, pts, flags);
    return 0;
}

// Relation: 0 when a point lies on both elements, 2 otherwise.
template <typename First, typename Curve, typename Boxes, typename Flag>
[[nodiscard]] int32_t relation_of(const First& first, const Curve& curve, int32_t* code,
                                  Boxes boxes, Flag flag) {
    *code = 2;
    int32_t count = 0;
    pt_t pts[2];
    if (int32_t st = points_on_both(first, curve, &count, pts, boxes, flag))
        return st;
    if (count > 0)
        *code = 0;
    return 0;
}

} // namespace pair_helpers
