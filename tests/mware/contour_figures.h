#pragma once

// Small drawings for the contour tests: lines, arcs and chains as tagged figures, and the
// measures the tests compare (vertex points, areas, names of diagnosis layers).

#include "mware/contour_nets.h"
#include "mware/contour_records.h"

#include "usrcl/geometric2/chain_area.h"

#include <boost/variant.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace contour_test {

namespace geo = usrcl::geometric;
using point = geo::point2<double>;
using arc = geo::arc2<double>;
using chain = mware::contour_chain;
using figure = mware::contour_figure;

inline figure line(double x0, double y0, double x1, double y1) {
    const arc v[2] = {geo::corner(point(x0, y0)), geo::corner(point(x1, y1))};
    return figure(chain(v, v + 2, false, false, false));
}

// A chain through corner points, closed or open.
inline figure polyline(const std::vector<point>& points, bool closed) {
    chain::arcs_type v;
    for (const point& p : points)
        v.push_back(geo::corner(p));
    return figure(chain(v, closed, false, false));
}

inline figure arc_figure(double cx, double cy, double r, double a0, double a1) {
    return figure(chain(arc(point(cx, cy), r, a0, a1), false, false, false));
}

// The four sides of the square [x, x + s] x [y, y + s] as separate lines.
inline void square_lines(double x, double y, double s, mware::tagged_figures& out, int tag = -1) {
    out.emplace_back(line(x, y, x + s, y), tag);
    out.emplace_back(line(x + s, y, x + s, y + s), tag);
    out.emplace_back(line(x + s, y + s, x, y + s), tag);
    out.emplace_back(line(x, y + s, x, y), tag);
}

inline const chain* chain_of(const figure& f) {
    return boost::get<chain>(&f.variant);
}

// The figure's closed chains, taken apart from any group.
inline std::vector<chain> closed_chains(const mware::tagged_figures& figures) {
    std::vector<chain> out;
    for (const auto& [f, tag] : figures) {
        std::vector<figure> leaves;
        f.decompose(leaves);
        for (const figure& leaf : leaves)
            if (const chain* c = chain_of(leaf); c != nullptr && c->closed)
                out.push_back(*c);
    }
    return out;
}

inline double abs_area(const chain& c) {
    return std::fabs(geo::area(c));
}

inline std::vector<std::string> names_of(const mware::TDiagLayers& layers) {
    std::vector<std::string> names;
    for (const mware::TDiagLayer& l : layers)
        names.push_back(l.name);
    return names;
}

} // namespace contour_test
