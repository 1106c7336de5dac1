#include "Utils/scan_pieces.h"

#include "usrcl/geometric2/angle.h"
#include "usrcl/math/constants.h"
#include "usrcl/utility/radix_order.h"

#include <boost/variant.hpp>

#include <algorithm>
#include <cstdint>

namespace cutils {

namespace {

using usrcl::geometric::darc2;
using usrcl::geometric::dcomposite2;
using usrcl::geometric::dpoint2;
using polyarc = usrcl::geometric::polyarc2<double>;

void add_line_piece(const dpoint2& a, const dpoint2& b, scan_pieces& out) {
    if (a.y() == b.y())
        return; // a horizontal edge never crosses a scan line
    scan_piece p;
    p.x0 = a.x();
    p.y0 = a.y();
    p.x1 = b.x();
    p.y1 = b.y();
    p.lo = std::min(a.y(), b.y());
    p.hi = std::max(a.y(), b.y());
    p.sign = a.y() > b.y() ? 1 : -1;
    out.push_back(p);
}

void add_arc_piece(const dpoint2& c, double r, double b, double e, scan_pieces& out) {
    // The radius is signed here, negative when the piece runs clockwise.
    const double signed_r = b > e ? -r : r;
    const double ys = c.y() + r * std::sin(b);
    const double ye = c.y() + r * std::sin(e);
    scan_piece p;
    p.arc = true;
    p.x0 = c.x();
    p.y0 = c.y();
    p.x1 = signed_r;
    p.lo = std::min(ys, ye);
    p.hi = std::max(ys, ye);
    p.right = (ys >= ye) != (signed_r >= 0.0);
    p.sign = (signed_r >= 0.0) != p.right ? 1 : -1;
    if (p.lo < p.hi)
        out.push_back(p);
}

// Cuts the arc at its highest and lowest directions (pi/2 + k*pi) into monotone pieces.
void split_to_yarc2s(const darc2& arc, scan_pieces& out) {
    const double pi = usrcl::math::pi<double>;
    double r = arc.radius;
    double a0 = arc.angle0();
    double a1 = arc.angle1();
    if (r < 0.0) {
        r = -r;
        a0 += pi;
        a1 += pi;
    }
    const double span = std::clamp(a1 - a0, -2.0 * pi, 2.0 * pi);
    a0 = usrcl::geometric::normalize_angle(a0);
    a1 = a0 + span;
    if (span >= 0.0) {
        double t = pi / 2.0;
        while (t < a0)
            t += pi;
        for (; t < a1; t += pi) {
            add_arc_piece(arc.center, r, a0, t, out);
            a0 = t;
        }
        if (a1 > a0)
            add_arc_piece(arc.center, r, a0, a1, out);
    } else {
        double t = 3.0 * pi / 2.0;
        while (t > a0)
            t -= pi;
        for (; t > a1; t -= pi) {
            add_arc_piece(arc.center, r, a0, t, out);
            a0 = t;
        }
        if (a1 < a0)
            add_arc_piece(arc.center, r, a0, a1, out);
    }
}

void add_outline_pieces(const polyarc& chain, scan_pieces& out) {
    if (chain.arcs.empty())
        return;
    const dpoint2 first = chain.arcs.front().point0();
    dpoint2 previous = first;
    for (const darc2& vertex : chain.arcs) {
        if (vertex.point0() != previous)
            add_line_piece(previous, vertex.point0(), out);
        previous = vertex.point0();
        if (vertex.radius != 0.0) {
            split_to_yarc2s(vertex, out);
            previous = vertex.point1();
        }
    }
    if (previous != first)
        add_line_piece(previous, first, out);
}

struct piece_visitor : boost::static_visitor<void> {
    piece_visitor(const keepout2& keepout, scan_pieces& out) : keepout(keepout), out(out) {}
    void operator()(const dcomposite2::group_type& group) const {
        for (const auto& member : group)
            boost::apply_visitor(*this, member.variant);
    }
    void operator()(const dcomposite2::circle_type& c) const {
        const double r = std::fabs(c.radius);
        const double half_pi = usrcl::math::pi<double> / 2.0;
        if (r <= 0.0)
            return;
        const std::size_t first = out.size();
        add_arc_piece(c.center, r, -half_pi, half_pi, out);
        add_arc_piece(c.center, r, half_pi, 3.0 * half_pi, out);
        finish(first, c.negative != keepout.inverted() ? -1 : 1);
    }
    void operator()(const polyarc& chain) const {
        if (!keepout.figure_flag() || !chain.closed)
            return;
        const std::size_t first = out.size();
        add_outline_pieces(chain, out);
        finish(first, keepout.inverted() ? -1 : 1);
    }
    template <class Shape> void operator()(const Shape&) const {}

    void finish(std::size_t first, int sign) const {
        for (std::size_t i = first; i < out.size(); ++i) {
            out[i].sign = static_cast<std::int8_t>(out[i].sign * sign);
            out[i].fill = keepout.inverted();
        }
    }
    const keepout2& keepout;
    scan_pieces& out;
};

} // namespace

void append_scan_pieces(const keepout2& keepout, scan_pieces& out) {
    boost::apply_visitor(piece_visitor(keepout, out), keepout.figure().variant);
}

void append_scan_pieces(const keepouts_type& keepouts, scan_pieces& out) {
    for (const keepout2& k : keepouts)
        append_scan_pieces(k, out);
}

scan_pieces sorted_by_height(const scan_pieces& pieces) {
    return sorted_by_height(std::vector<const scan_pieces*>{&pieces});
}

scan_pieces sorted_by_height(const std::vector<const scan_pieces*>& parts) {
    // Where each part begins in the one list.
    std::vector<std::size_t> starts{0};
    for (const scan_pieces* part : parts)
        starts.push_back(starts.back() + part->size());
    // The lowest heights ordered by a radix sort, then the pieces gathered: a comparison sort
    // of some half a million pieces was the larger part of a hatch.
    std::vector<double> heights;
    heights.reserve(starts.back());
    for (const scan_pieces* part : parts)
        for (const scan_piece& piece : *part)
            heights.push_back(piece.lo);
    scan_pieces sorted;
    sorted.reserve(heights.size());
    for (const std::uint32_t place : usrcl::utility::ascending_places(heights)) {
        const std::size_t part =
            static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), place) -
                                     starts.begin()) -
            1;
        sorted.push_back((*parts[part])[place - starts[part]]);
    }
    return sorted;
}

scan_pieces sorted_scan_pieces(const keepouts_type& keepouts) {
    scan_pieces pieces;
    append_scan_pieces(keepouts, pieces);
    return sorted_by_height(pieces);
}

} // namespace cutils
