/*
 * Builds a centre line for one pair of straight edges by collecting candidate ends and joining
 * them. A short-lived parallel_gap object compares the directions, drops the outer edge's ends
 * onto the partner, then the partner's ends onto the outer edge while a side is still open. Each
 * step leaves its foot, its state and the closed sides in members that the next step reads, so the
 * order of the steps matters.
 */
#include "mware/narrow_parallel_line.h"

#include "Utils/exchange_crossings.h"
#include "Utils/geom_advanced.h"
#include "Utils/geom_arcs.h"
#include "Utils/utils_math.h"

#include <cmath>
#include <vector>

namespace mware {

namespace {

using cutils::TutilsLine;
using cutils::TutilsVertex;

constexpr double kSameDistance = 0.0001;
// Slack beyond the tool's reach within which an edge end still counts as near the foot.
constexpr double kNearReach = 0.01;
constexpr double kWidthSlack = 0.0001;
// Candidate points within this distance of each other count as one, so they cannot span a line.
constexpr double kSameCandidate = 0.01;

// Asking for k = 1 needs a straight edge, as an arc's path holds a single vertex.
const TutilsVertex& end_of(const TNarrowContours& layer, TNarrowEdge e, int k) {
    return layer.edge_paths[e.contour][e.edge].vertices[k];
}

// Whether the perpendicular from p to the foot runs through an edge of the outer or the partner
// contour other than the two edges themselves (ends touching do not count).
bool perpendicular_blocked(const TNarrowContours& layer, const TutilsLine& perpendicular,
                           TNarrowEdge outer, TNarrowEdge partner) {
    std::vector<unsigned> near;
    edge_boxes::meeting(layer.edge_tree, narrow_tree_box(perpendicular, 1e-9), near);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (unsigned n : near) {
        const auto [c, k] = layer.edge_refs[n];
        if (c != outer.contour && c != partner.contour)
            continue;
        if ((c == outer.contour && k == outer.edge) || (c == partner.contour && k == partner.edge))
            continue;
        // One vertex means an arc and two a straight edge, which decides the crossing test.
        const auto& v = layer.edge_paths[c][k].vertices;
        const bool crossed =
            v.size() == 1
                ? cutils::test_line_arc_cross(perpendicular, v[0], true, x1, y1, x2, y2) != 0
                : cutils::test_line_line_cross(perpendicular, TutilsLine(v[0], v[1]), true, x1,
                                               y1);
        if (crossed)
            return true;
    }
    return false;
}

Tmidpoint_rc one_point(const TutilsVertex& p, double qx, double qy, int tag) {
    Tmidpoint_rc r;
    cutils::geom_get_mid_point(p.x, p.y, qx, qy, r.x, r.y);
    r.end_tag = tag;
    return r;
}

// The record keeps the order of q0 and q1, and join picks one of the two points later.
Tmidpoint_rc two_points(const TutilsVertex& p, const TutilsVertex& q0, const TutilsVertex& q1) {
    Tmidpoint_rc r;
    cutils::geom_get_mid_point(q0.x, q0.y, p.x, p.y, r.x, r.y);
    cutils::geom_get_mid_point(q1.x, q1.y, p.x, p.y, r.x2, r.y2);
    r.two_points = true;
    r.end_tag = kNarrowEndUnset;
    return r;
}

// A miss leaves the remaining ends to be tried, while a failure rejects the whole pair.
enum class step_result { missed, landed, failed };

// The candidate builder of one pair: the four projection steps and the joining of the two
// candidate ends.
class parallel_gap {
public:
    parallel_gap(const TNarrowContours& layer, TNarrowEdge outer, TNarrowEdge partner,
                 const TNarrowTool& tool)
        : layer_(layer), outer_(outer), partner_(partner), tool_(tool),
          a0_(end_of(layer, outer, 0)), a1_(end_of(layer, outer, 1)),
          b0_(end_of(layer, partner, 0)), b1_(end_of(layer, partner, 1)) {}

    // For a tool of 0.2 with tolerance 0.01, take a from (0,0) to (10,0) and b from (14,0.2) to
    // (4,0.2), opposite ways. a0 and b0 miss, a1 gives (10,0.1) and b1 gives (4,0.1), so the line
    // runs from (10,0.1) to (4,0.1).
    bool build(TutilsLine& line) {
        rel_ = cutils::geom_direction_relation(a0_.x, a0_.y, a1_.x, a1_.y, b0_.x, b0_.y, b1_.x,
                                               b1_.y);
        if (rel_ == cutils::kOtherDirection)
            return false;
        if (!project_outer_ends() || !project_partner_ends())
            return false;
        return records_.size() == 2 && join(line);
    }

private:
    // Drops p onto q0-q1: the foot and the classification when it lands on the edge across a
    // gap of the tool's width with a clear view.
    step_result project(const TutilsVertex& p, const TutilsVertex& q0, const TutilsVertex& q1,
                        int& k) {
        double fx = 0, fy = 0, w = 0;
        if (!cutils::check_vertline(q0.x, q0.y, q1.x, q1.y, p.x, p.y, fx, fy, w))
            return step_result::missed;
        // With diameter 0.2 and tolerance 0.01, a gap of 0.205 passes and one of 0.22 rejects the
        // pair.
        if (!cutils::is_in_range(w, tool_.diameter, tool_.tolerance, kWidthSlack))
            return step_result::failed;
        if (perpendicular_blocked(layer_, TutilsLine(p.x, p.y, fx, fy), outer_, partner_))
            return step_result::failed;
        fx_ = fx;
        fy_ = fy;
        k = ClassifyFootOnEdge(q0, q1, fx, fy, tool_, s_);
        return step_result::landed;
    }

    // Steps 1 and 2: a0 and a1 onto the partner edge.
    bool project_outer_ends() {
        for (int end = 0; end < 2; ++end) {
            const TutilsVertex& a = end == 0 ? a0_ : a1_;
            // Between opposite edges a0 faces b1 and a1 faces b0. State 1 keeps a0 from being
            // paired with b0, and state 2 keeps a1 from being paired with b1.
            if (rel_ == cutils::kOppositeDirection)
                s_ = end == 0 ? 1 : 2;
            int k = 0;
            const step_result r = project(a, b0_, b1_, k);
            if (r == step_result::failed)
                return false;
            if (r == step_result::missed)
                continue;
            // Whatever its class, a landing closes the side of the dropped end: a0 the start, a1
            // the end.
            if (k == 1)
                records_.push_back(one_point(b0_, a.x, a.y, kNarrowEndCut));
            else if (k == 2)
                records_.push_back(one_point(b1_, a.x, a.y, kNarrowEndCut));
            else if (k == 3)
                records_.push_back(two_points(a, b0_, b1_));
            else
                records_.push_back(one_point(a, fx_, fy_, kNarrowEndFoot));
            (end == 0 ? start_done_ : end_done_) = true;
        }
        return true;
    }

    // Steers the partner's ends away from an outer end that already has its candidate. With
    // neither side closed the state stays as the outer steps left it: 2 for opposite edges,
    // otherwise 0.
    void set_partner_state() {
        if (start_done_)
            s_ = 1;
        else if (end_done_)
            s_ = 2;
    }

    // Steps 3 and 4: b0 and b1 onto the outer edge, while a side is still open.
    bool project_partner_ends() {
        // Two closed sides already mean two records, and a third would make build reject the pair.
        if (start_done_ && end_done_)
            return true;
        set_partner_state();
        int k = 0;
        step_result r = project(b0_, a0_, a1_, k);
        if (r == step_result::failed)
            return false;
        if (r == step_result::landed)
            record_b0(k);
        if (start_done_ && end_done_)
            return true;
        set_partner_state();
        r = project(b1_, a0_, a1_, k);
        if (r == step_result::failed)
            return false;
        if (r == step_result::landed)
            record_b1(k);
        return true;
    }

    void record_b0(int k) {
        if (k == 1) {
            records_.push_back(one_point(a0_, b0_.x, b0_.y, kNarrowEndCut));
            start_done_ = true;
        } else if (k == 2) {
            records_.push_back(one_point(a1_, b0_.x, b0_.y, kNarrowEndCut));
            end_done_ = true;
        } else if (k == 3) {
            // This class needs state 0, so both sides were open. Only the end is closed, and b1 is
            // still dropped, now with state 2.
            records_.push_back(two_points(b0_, a0_, a1_));
            end_done_ = true;
        } else if (rel_ != cutils::kOppositeDirection && !end_done_) {
            records_.push_back(one_point(b0_, fx_, fy_, kNarrowEndFoot));
            (start_done_ ? end_done_ : start_done_) = true;
        } else if (!end_done_ && start_done_) {
            records_.push_back(one_point(a1_, b0_.x, b0_.y, kNarrowEndFoot));
            end_done_ = true;
        }
    }

    // The last step: no later code reads the side flags, so they are not updated here.
    void record_b1(int k) {
        if (k == 1)
            records_.push_back(one_point(a0_, b1_.x, b1_.y, kNarrowEndCut));
        else if (k == 2)
            records_.push_back(one_point(a1_, b1_.x, b1_.y, kNarrowEndCut));
        else if (k == 3)
            records_.push_back(two_points(b1_, a0_, a1_));
        else if (rel_ != cutils::kSameDirection && !start_done_)
            records_.push_back(one_point(b1_, fx_, fy_, kNarrowEndFoot));
    }

    static bool same(double ax, double ay, double bx, double by) {
        return cutils::is_same_point(ax, ay, bx, by, kSameCandidate);
    }

    // The line from the two candidate ends.
    bool join(TutilsLine& line) const {
        // Picks two distinct points, falling back on a record's second point when the first ones
        // coincide. If r0 offers (1,1) and (2,1) and r1 only (1,1), the line runs from (2,1) to
        // (1,1).
        const Tmidpoint_rc &r0 = records_[0], &r1 = records_[1];
        double x0 = r0.x, y0 = r0.y, x1 = r1.x, y1 = r1.y;
        if (!same(r0.x, r0.y, r1.x, r1.y)) {
            if (r1.two_points) {
                if (same(r0.x, r0.y, r1.x2, r1.y2))
                    return false;
                x1 = r1.x2;
                y1 = r1.y2;
            }
        } else {
            if (!r0.two_points)
                return false;
            x0 = r0.x2;
            y0 = r0.y2;
            if (same(r0.x2, r0.y2, r1.x, r1.y)) {
                if (!r1.two_points || same(r0.x2, r0.y2, r1.x2, r1.y2))
                    return false;
                x1 = r1.x2;
                y1 = r1.y2;
            }
        }
        line = TutilsLine(x0, y0, x1, y1);
        line.margin_x = line.margin_y = tool_.diameter;
        // The points follow the order of the records, so points[0] need not lie at the outer
        // edge's start.
        line.points[0].tag = r0.end_tag;
        line.points[1].tag = r1.end_tag;
        return true;
    }

    const TNarrowContours& layer_;
    TNarrowEdge outer_, partner_;
    TNarrowTool tool_;
    const TutilsVertex &a0_, &a1_, &b0_, &b1_;
    int rel_ = cutils::kSameDirection;
    int s_ = 0;
    bool start_done_ = false, end_done_ = false;
    // The foot of the latest landing, overwritten by the next one, so it has to be recorded before
    // another projection.
    double fx_ = 0, fy_ = 0;
    std::vector<Tmidpoint_rc> records_;
};

} // namespace

int ClassifyFootOnEdge(const TutilsVertex& p0, const TutilsVertex& p1, double fx, double fy,
                       const TNarrowTool& tool, int s) {
    const double c0 = cutils::calc_distance(p0.x, p0.y, fx, fy);
    const double c1 = cutils::calc_distance(p1.x, p1.y, fx, fy);
    const double t = tool.tolerance, reach = tool.reach();
    // The test for zero keeps a foot exactly on an end small even when the tolerance is 0.
    const auto small = [t](double c) { return c < t || c == 0; };
    const auto within = [reach](double c) { return c >= 0 && c <= reach; };
    if (small(c0) && small(c1))
        return 0;
    if (std::fabs(c0 - c1) < kSameDistance) {
        if (!within(c0))
            return 4;
        // A tie goes to the end the state does not rule out; only state 0 leaves both.
        return s == 1 ? 2 : s == 2 ? 1 : 3;
    }
    const bool first = c0 < c1;
    const double c = first ? c0 : c1;
    // For a reach of 0.21, an end 0.215 away still counts and one 0.23 away does not.
    if (!within(c) && !(std::fabs(c - reach) < kNearReach))
        return 0;
    const int own_state = first ? 1 : 2;
    // With the nearer end P0 0.05 away, state 0 gives 1 and state 1 gives 4. A foot within 0.0001
    // of the end also gives 4, as foot and end are then practically the same point.
    if (s != own_state && c >= kSameDistance)
        return first ? 1 : 2;
    return 4;
}

bool BuildParallelGapLine(const TNarrowContours& layer, TNarrowEdge outer, TNarrowEdge partner,
                          const TNarrowTool& tool, cutils::TutilsLine& line) {
    // A fresh object for each pair keeps state from leaking between pairs; `line` is written only
    // on success.
    return parallel_gap(layer, outer, partner, tool).build(line);
}

} // namespace mware
