#pragma once

// geo_length_after of one real-form arc at point after point, the same value bit for bit. Each
// such length is the part from the point to the arc's end as arc_make_ends records it (both
// ends' directions about the centre, normalised, and the nearer end's distance) and measured:
// the end's direction and distance, which every part to the end shares, are made once (on the
// first point that needs them) instead of once a point. A point at either end, an end or a
// point within the axis rule of the centre and a way other than +-1 are measured as before
// (those parts' failures raise there as they did). The rebuild asks this of a corner's traced
// end and its candidates on the same arc.

#include "engine/element/angles.h"
#include "engine/element/element_length.h"
#include "engine/element/kernel_base.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"
#include "engine/kernel/length_at.h"

#include <cmath>
#include <cstdint>

class rbld_arc_after {
public:
    // `flags` are the arc's element flags (a real-form arc's), kept for the lengths measured as
    // before.
    rbld_arc_after(uint32_t flags, const arc_t& arc) : flags_(flags), arc_(arc) {}

    double after(pt_t p) {
        if (pt_match(arc_.start, p) || pt_match(arc_.end, p))
            return measured_as_before(p);
        if (!end_asked_)
            ask_end();
        const double dx = p.x - arc_.centre.x, dy = p.y - arc_.centre.y;
        if (!end_made_ || at_centre(dx, dy))
            return measured_as_before(p);
        double pa = 0.0;
        (void)angle_rule::direction(dx, dy, &pa); // the offset is not zero: it is found
        const double rp = pt_dist(arc_.centre.x, arc_.centre.y, p.x, p.y);
        arc_t part{};
        part.start = p;
        part.mid = p;
        part.end = arc_.end;
        part.centre = arc_.centre;
        part.radius = rp < end_radius_ ? rp : end_radius_;
        part.dir = arc_.dir;
        part.start_angle = angle_rule::norm(pa);
        part.end_angle = end_angle_;
        double length = 0.0;
        arc_length(part, &length);
        return length;
    }

private:
    static bool at_centre(double dx, double dy) {
        return std::fabs(dx) < angle_rule::AXIS_TOL && std::fabs(dy) < angle_rule::AXIS_TOL;
    }

    double measured_as_before(pt_t p) const {
        return geo_length_after(flags_, const_cast<arc_t*>(&arc_), p);
    }

    // Where arc_make_ends would fail on the end, it is left to do so (and raise) itself.
    void ask_end() {
        end_asked_ = true;
        const double dx = arc_.end.x - arc_.centre.x, dy = arc_.end.y - arc_.centre.y;
        if (!(arc_.dir == 1 || arc_.dir == -1) || at_centre(dx, dy))
            return;
        double ea = 0.0;
        (void)angle_rule::direction(dx, dy, &ea); // the offset is not zero: it is found
        end_angle_ = angle_rule::norm(ea);
        end_radius_ = pt_dist(arc_.centre.x, arc_.centre.y, arc_.end.x, arc_.end.y);
        end_made_ = true;
    }

    uint32_t flags_;
    const arc_t& arc_;
    bool end_asked_ = false;
    bool end_made_ = false;  // an end at the centre or a bad way: parts measured as before
    double end_angle_ = 0.0; // normalised
    double end_radius_ = 0.0;
};
