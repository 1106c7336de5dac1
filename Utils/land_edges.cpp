/*
 * Gives the arc and line variants of an edge one shared set of operations, with positions along an
 * edge expressed as a parameter t that is 0 at its start and 1 at its end. Each accessor asks for
 * the arc through the pointer form of boost::get, which yields null on a mismatch, and otherwise
 * takes the line by reference. Nothing here keeps state, and results are returned as new values or
 * appended to the caller's chain.
 */
#include "Utils/land_edges.h"

#include "Utils/geom_advanced.h"

#include "usrcl/geometric2/arc2.h"
#include "usrcl/math/constants.h"

#include <cmath>

namespace mware {

dpoint2 edge_point_at(const dedge2& edge, double t) {
    if (const darc2* arc = boost::get<darc2>(&edge))
        return arc->point_at(t);
    return boost::get<dline2>(edge).point_at(t);
}

dpoint2 edge_start_point(const dedge2& edge) {
    if (const darc2* arc = boost::get<darc2>(&edge))
        return arc->point0();
    return boost::get<dline2>(edge).point0();
}

dpoint2 edge_end_point(const dedge2& edge) {
    if (const darc2* arc = boost::get<darc2>(&edge))
        return arc->point1();
    return boost::get<dline2>(edge).point1();
}

// The span keeps its sign, so a piece of a clockwise arc stays clockwise. Angles 0 to 2 with t0 =
// 0.25 and t1 = 0.75 give an arc from 0.5 to 1.5.
darc2 sub_arc(const darc2& arc, double t0, double t1) {
    const double span = arc.angle1() - arc.angle0();
    return darc2(arc.center, arc.radius, arc.angle0() + t0 * span, arc.angle0() + t1 * span);
}

dedge2 sub_edge(const dedge2& edge, double t0, double t1) {
    if (const darc2* arc = boost::get<darc2>(&edge))
        return sub_arc(*arc, t0, t1);
    const dline2& line = boost::get<dline2>(edge);
    return dline2(line.point_at(t0), line.point_at(t1));
}

double edge_length(const dedge2& edge) {
    if (const darc2* arc = boost::get<darc2>(&edge))
        return std::fabs(usrcl::geometric::length(*arc));
    return usrcl::geometric::length(boost::get<dline2>(edge));
}

void append_edge_vertices(const dedge2& edge, usrcl::geometric::dpolyarc2& chain) {
    if (const darc2* arc = boost::get<darc2>(&edge)) {
        chain.arcs.push_back(*arc);
    } else {
        const dline2& line = boost::get<dline2>(edge);
        // Both ends are stored even when the chain already ends at the first one, so two joined
        // lines leave their shared point in the chain twice.
        chain.arcs.push_back(usrcl::geometric::corner(line.point0()));
        chain.arcs.push_back(usrcl::geometric::corner(line.point1()));
    }
}

usrcl::geometric::dpolyarc2 edge_chain(const dedge2& edge) {
    usrcl::geometric::dpolyarc2 chain;
    append_edge_vertices(edge, chain);
    return chain;
}

bool arc_circle_params(const darc2& arc, const dpoint2& center, double r, double& t1, double& t2) {
    const double radius = std::fabs(r);
    // Written as a negation so that a NaN radius is refused along with 0.
    if (!(radius > 0.0))
        return false;
    // The circle is passed as an arc of a full turn; the parameters found along it, s1b and s2b,
    // are dropped.
    const darc2 circle(center, radius, 0.0, usrcl::math::two_pi<double>);
    double s1b = 0.0, s2b = 0.0;
    return cutils::geom_arcs_cross_params(arc, circle, t1, t2, s1b, s2b);
}

} // namespace mware
