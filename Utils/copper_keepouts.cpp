/*
 * Turns the dark figures of a copper layer into grown dark outlines and hands them on together
 * with the hatch angle. A flash becomes one shape built from its aperture, while a draw is taken
 * apart into straight pieces that become round-ended strokes. A region gives its own outline plus
 * strokes along its border. Strokes overlap where pieces meet, and it is the union of the shapes
 * that covers the copper with its clearance.
 */
#include "Utils/copper_keepouts.h"

#include "usrcl/math/constants.h"

#include <algorithm>
#include <cmath>

namespace cutils {

namespace {

using usrcl::geometric::darc2;
using usrcl::geometric::dcomposite2;
using usrcl::geometric::dpoint2;
using polyarc = usrcl::geometric::polyarc2<double>;

// An index without an aperture gives radius 0, so such a draw is still covered by the clearance
// alone. For a pen that is not round the larger side counts: 1.0 by 2.0 gives 1.0.
double pen_radius(const std::vector<TAperture>& apertures, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= apertures.size())
        return 0.0;
    const TAperture& a = apertures[static_cast<std::size_t>(index)];
    return std::max(a.size1, a.kind == apCircle ? 0.0 : a.size2) / 2.0;
}

void push(const dcomposite2& figure, double angle, keepouts_type& keepouts) {
    push_keepout(figure, 0, angle, true, false, keepouts);
}

void flash_keepout(const dpoint2& at, const TAperture& a, double clearance, double angle,
                   keepouts_type& keepouts) {
    const double w = a.size1 / 2.0 + clearance;
    const double h = a.size2 / 2.0 + clearance;
    if (a.kind == apRectangle) {
        polyarc outline;
        rect_to_polyarc2(usrcl::geometric::drect2(at.x() - w, at.y() - h, at.x() + w, at.y() + h),
                         true, false, outline);
        push(dcomposite2(outline), angle, keepouts);
    } else if (a.kind == apOblong && a.size1 != a.size2) {
        // A round-ended bar along its longer side.
        const double r = std::min(a.size1, a.size2) / 2.0;
        // The stroke's axis stops one end radius short of each tip. For 2.0 by 1.0 with clearance
        // 0.1, half is 0.5 and the stroke's radius 0.6, so the outline is 2 * (0.5 + 0.6) = 2.2
        // long and 1.2 wide.
        const double half = std::fabs(a.size1 - a.size2) / 2.0;
        const dpoint2 d = a.size1 > a.size2 ? dpoint2(half, 0.0) : dpoint2(0.0, half);
        push(dcomposite2(stroke_outline(at - d, at + d, r + clearance)), angle, keepouts);
    } else {
        // An oblong with equal sides lands here too, as it has no longer side to run a stroke
        // along.
        const double r = (a.kind == apCircle ? a.size1 : std::max(a.size1, a.size2)) / 2.0;
        push(dcomposite2(usrcl::geometric::dcircle2(at, r + clearance, true, false)), angle,
             keepouts);
    }
}

void draw_keepouts(const polyarc& chain, double radius, double angle, keepouts_type& keepouts) {
    if (chain.arcs.empty() || radius <= 0.0)
        return;
    // Starting at the first point makes the first comparison a repeat, so no stroke appears before
    // a second distinct point. The two equal points of a plain corner are skipped in the same way.
    dpoint2 previous = chain.arcs.front().point0();
    for (const darc2& vertex : chain.arcs) {
        for (const dpoint2& p : {vertex.point0(), vertex.point1()}) {
            if (p != previous)
                push(dcomposite2(stroke_outline(previous, p, radius)), angle, keepouts);
            previous = p;
        }
    }
    // The corners of a closed rectangle give three strokes in the loop; this adds the fourth side,
    // unless the chain already returns to its start.
    const dpoint2 first = chain.arcs.front().point0();
    if (chain.closed && previous != first)
        push(dcomposite2(stroke_outline(previous, first, radius)), angle, keepouts);
    // A single corner has no two distinct points, so no stroke covers it; the pen's mark there is
    // a circle.
    if (chain.arcs.size() == 1 && chain.arcs.front().radius == 0.0)
        push(dcomposite2(usrcl::geometric::dcircle2(first, radius, true, false)), angle, keepouts);
}

} // namespace

polyarc stroke_outline(const dpoint2& p0, const dpoint2& p1, double radius) {
    const double pi = usrcl::math::pi<double>;
    // From (0, 0) to (10, 0) with radius 1 the direction is 0: the first arc runs from (0, 1)
    // through (-1, 0) to (0, -1), the second from (10, -1) through (11, 0) to (10, 1).
    const double along = std::atan2(p1.y() - p0.y(), p1.x() - p0.x());
    // Round end about p0 from the left side to the right side, then about p1 back to the
    // left; the straight sides are the gaps between the two arcs.
    const darc2 ends[] = {darc2(p0, radius, along + pi / 2.0, along + 3.0 * pi / 2.0),
                          darc2(p1, radius, along - pi / 2.0, along + pi / 2.0)};
    return polyarc(std::begin(ends), std::end(ends), true, true, false);
}

void copper_keepouts(const TGeometricDatasComposite& layer, const std::vector<TAperture>& apertures,
                     double clearance, double angle, keepouts_type& keepouts) {
    for (const TComposite2Triple& figure : layer.figures) {
        if (figure.second)
            continue;
        const TComposite2Prim& prim = figure.third;
        if (prim.kind() == TComposite2Prim::kFlash) {
            // A flash has no shape without its aperture, so an index out of range adds nothing
            // here.
            if (figure.first >= 0 && static_cast<std::size_t>(figure.first) < apertures.size())
                flash_keepout(prim.flash().point, apertures[static_cast<std::size_t>(figure.first)],
                              clearance, angle, keepouts);
        } else if (prim.kind() == TComposite2Prim::kChain) {
            const polyarc& chain = prim.chain();
            if (chain.filled && chain.closed) {
                polyarc outline = chain;
                outline.negative = false;
                orient_outline(outline);
                push(dcomposite2(outline), angle, keepouts);
                // The outline covers only the region itself; strokes of this radius along its
                // border add the margin outside it.
                if (clearance > 0.0)
                    draw_keepouts(chain, clearance, angle, keepouts);
            } else {
                draw_keepouts(chain, pen_radius(apertures, figure.first) + clearance, angle,
                              keepouts);
            }
        }
    }
}

} // namespace cutils
