#pragma once

// One arc's distances to many points, each the one arc_point_distance gives, bit for bit, for
// an arc whose angles are its ends' own directions about its centre.
//
// arc_point_distance finds the point's direction from the centre by its arc tangent to tell
// whether the point lies on the arc's sweep (the radial distance) or beyond it (the distance to
// the nearer end). A probe made once for the arc tells that from two cross products with the
// sweep's end directions wherever the point lies on the sweep by a clear margin, as nearly all
// the pieces of a run an arc is fitted to do, and asks arc_point_distance itself for every other
// point: near the sweep's ends, near an axis through the centre (where the direction is taken
// as the axis's), and for a chord, a whole circle or a sweep near a half turn.

#include "engine/element/elem_records.h"

class arc_distance_probe_t {
public:
    // For an arc whose start and end angles are its ends' directions about its centre
    // (angle_rule::direction), as arc_from_3pts and arc_make give them: the sweep's end
    // directions are then the ends' offsets from the centre, with no cosine and sine of the
    // angles.
    explicit arc_distance_probe_t(const arc_t& arc);

    // arc_point_distance(p, arc).
    double operator()(pt_t p) const;
    // True when the probe answers for the point without asking arc_point_distance: the point
    // lies on the sweep by the margin, off the axes through the centre and off the arc's ends.
    bool answers(pt_t p) const;

private:
    enum class sweep_t { ASKED, NARROW, WIDE };

    bool clearly_on_sweep(double dx, double dy) const;

    arc_t arc_;
    sweep_t sweep_ = sweep_t::ASKED;
    // Vectors along the sweep's ends' directions, counter-clockwise from `from_` to `to_`, at
    // the angles arc_point_distance measures between, and their sizes |x| + |y|.
    pt_t from_{};
    pt_t to_{};
    double from_size_ = 0.0;
    double to_size_ = 0.0;
};
