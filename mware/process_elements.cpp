/*
 * Breaks a pattern into numbered machining elements and hands them out one by one with their
 * geometry. ProcessElementCount sets the valid index range, and ProcessElementOf checks against it
 * before it builds an element, so both must test the cases in the same order: edges first, then a
 * flash or circle as the single element 0. ElementEnds works on the finished element alone,
 * without the pattern.
 */
#include "mware/process_elements.h"

#include "Utils/land_edges.h"
#include "usrcl/math/pi.h"

#include <boost/variant/get.hpp>

#include <cmath>

namespace mware {

namespace geo = usrcl::geometric;

namespace {

using figure = db_cad2::figure_type;

// Pattern kinds that are machining paths: unclassified figures and chains (0, 4, 5) and
// flashes (2); texts (7) and the other kinds are not.
bool machined_kind(int kind) {
    return kind == 0 || kind == 2 || kind == 4 || kind == 5;
}

const figure::flush_type* flash_of(const db_cad2::pattern_type& pattern) {
    return boost::get<figure::flush_type>(&pattern.figure().variant);
}

const figure::circle_type* circle_of(const db_cad2::pattern_type& pattern) {
    return boost::get<figure::circle_type>(&pattern.figure().variant);
}

} // namespace

int ProcessElementCount(const db_cad2::pattern_type& pattern) {
    if (!machined_kind(pattern.prop().Kind()))
        return 0;
    const std::size_t edges = pattern.edges().size();
    if (edges != 0)
        return static_cast<int>(edges);
    return flash_of(pattern) != nullptr || circle_of(pattern) != nullptr ? 1 : 0;
}

TProcessElement ProcessElementOf(const db_cad2::pattern_type& pattern, int element_index) {
    TProcessElement element;
    if (element_index < 0 || element_index >= ProcessElementCount(pattern))
        return element;
    const auto& edges = pattern.edges();
    if (!edges.empty()) {
        element.edge = edges[static_cast<std::size_t>(element_index)];
        element.code = boost::get<geo::darc2>(&element.edge) ? kArcElement : kLineElement;
    } else if (const auto* flash = flash_of(pattern)) {
        element.code = kHitElement;
        element.x = flash->point.x();
        element.y = flash->point.y();
    } else if (const auto* circle = circle_of(pattern)) {
        element.code = kArcElement;
        // The full turn starts and ends at the same point: centre (10, 5) with radius 2 has both
        // ends at (12, 5), apart from rounding.
        element.edge = geo::darc2(circle->center, circle->radius, 0.0, 2 * usrcl::math::kPi);
    }
    return element;
}

// Any code but kHitElement is read through edge, so kNoElement yields the ends of a default-made
// edge.
void ElementEnds(const TProcessElement& element, double& x0, double& y0, double& x1, double& y1) {
    if (element.code == kHitElement) {
        x0 = x1 = element.x;
        y0 = y1 = element.y;
        return;
    }
    const dpoint2 p0 = edge_start_point(element.edge);
    const dpoint2 p1 = edge_end_point(element.edge);
    x0 = p0.x();
    y0 = p0.y();
    x1 = p1.x();
    y1 = p1.y();
}

} // namespace mware
