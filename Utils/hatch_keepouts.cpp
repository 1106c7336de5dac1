/*
 * Builds keep-outs for the hatching and prepares outlines for it. push_keepout turns a copy of the
 * figure, reverses it where the board side asks for it and appends it to the caller's list. The
 * reversal walks nested groups with a visitor that collects every member in one flat group.
 */
#include "Utils/hatch_keepouts.h"

#include "usrcl/geometric2/chain_area.h"
#include "usrcl/geometric2/composite2_transforms.h"

#include <boost/variant.hpp>

#include <algorithm>
#include <stdexcept>

namespace cutils {

namespace {

using usrcl::geometric::dcomposite2;
using polyarc = usrcl::geometric::polyarc2<double>;

struct inverse_visitor : boost::static_visitor<void> {
    explicit inverse_visitor(dcomposite2::group_type& out) : out(out) {}
    void operator()(const dcomposite2::group_type& group) const {
        for (const auto& member : group)
            boost::apply_visitor(*this, member.variant);
    }
    void operator()(const polyarc& chain) const {
        polyarc reversed;
        usrcl::geometric::reverse(chain, reversed);
        out.push_back(dcomposite2(reversed));
    }
    void operator()(const dcomposite2::polygon_type& polygon) const {
        dcomposite2::polygon_type reversed = polygon;
        std::reverse(reversed.points.begin(), reversed.points.end());
        out.push_back(dcomposite2(reversed));
    }
    // Overload resolution prefers the operators above, so this takes the remaining shapes. A new
    // shape type with a direction of travel would land here and be copied unreversed.
    template <class Shape> void operator()(const Shape& shape) const {
        out.push_back(dcomposite2(shape));
    }
    dcomposite2::group_type& out;
};

} // namespace

void inverse(const dcomposite2& in, dcomposite2& out) {
    // Collected in a local group because out may be in: push_keepout calls inverse(copy, copy),
    // and out is assigned only after in has been read.
    dcomposite2::group_type flat;
    boost::apply_visitor(inverse_visitor(flat), in.variant);
    out.assign(flat);
}

void push_keepout(const dcomposite2& figure, int side, double angle, bool figure_flag,
                  bool inverted, keepouts_type& list, double half_width) {
    // Checked first, so the list is unchanged when this throws.
    if (side != 0 && side != 1)
        throw std::invalid_argument("hatching keep-out: side must be 0 (top) or 1 (bottom)");
    dcomposite2 copy = figure;
    if (angle != 0.0)
        usrcl::geometric::rotate(figure, angle, usrcl::geometric::dpoint2(0.0, 0.0), copy);
    if (side == 1 && !inverted)
        inverse(copy, copy);
    list.emplace_back(copy, figure_flag, inverted, half_width);
}

void rect_to_polyarc2(const usrcl::geometric::drect2& rect, bool filled, bool negative,
                      polyarc& out) {
    using usrcl::geometric::corner;
    using usrcl::geometric::dpoint2;
    const dpoint2 lo = rect.corner0();
    const dpoint2 hi = rect.corner1();
    // Corners (0,0) and (2,1) give (0,0), (2,0), (2,1), (0,1). negative is only stored as a flag
    // and does not turn the travel; orient_outline does that.
    const usrcl::geometric::darc2 corners[] = {corner(lo), corner(dpoint2(hi.x(), lo.y())),
                                               corner(hi), corner(dpoint2(lo.x(), hi.y()))};
    out = polyarc(std::begin(corners), std::end(corners), true, filled, negative);
}

void orient_outline(polyarc& outline) {
    const double a = usrcl::geometric::area(outline);
    // The area is signed, positive for counter-clockwise travel. A dark outline of area -2 is
    // reversed, and so is a clear one of +2; zero counts as counter-clockwise.
    if ((a < 0.0) != outline.negative)
        usrcl::geometric::reverse(outline, outline);
}

} // namespace cutils
