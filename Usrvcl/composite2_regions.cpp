#include "Usrvcl/composite2_regions.h"

#include <cmath>
#include <vector>

#include "usrcl/geometric2/composite2_transforms.h"

namespace Usrvcl::Usrgeoms3 {

namespace {

namespace ug = usrcl::geometric;
using Usrrgns::TRgn;

// Adds the shape's region, or cuts it away for a negative shape.
void combine(TRgn& target, const TRgn& shape, bool negative) {
    target.Combine(shape, negative ? Usrrgns::RGN_DIFF : Usrrgns::RGN_OR);
}

void combine_disc(const trsm2& t, TRgn& target, const point2& centre, double r, bool negative) {
    TRgn disc;
    Circle2Rgn(t, circle2(centre, r, true, negative), disc);
    combine(target, disc, negative);
}

// The shared frame: the group walk and the filled chains and polygons, alike in every visitor.
template <class Derived> struct RegionVisitor : boost::static_visitor<void> {
    RegionVisitor(const trsm2& t, TRgn& target) : t(&t), target(&target) {}
    void operator()(const figure2::group_type& group) const {
        for (const auto& member : group)
            boost::apply_visitor(static_cast<const Derived&>(*this), member.variant);
    }
    void operator()(const polyarc2& chain) const {
        if (!chain.filled)
            return;
        TRgn shape;
        Polyarc2Rgn(*t, chain, WINDING, shape);
        combine(*target, shape, chain.negative);
    }
    void operator()(const polygon2& polygon) const {
        if (!polygon.filled)
            return;
        TRgn shape;
        Polygon2Rgn(*t, polygon, WINDING, shape);
        combine(*target, shape, polygon.negative);
    }
    void operator()(const ug::text2<double>&) const {}
    void operator()(const ug::aux2<double>&) const {}

    const trsm2* t;
    TRgn* target;
};

} // namespace

namespace Usrgeoms3_detail {

struct combine_composite2_rgn_visitor_1 : RegionVisitor<combine_composite2_rgn_visitor_1> {
    using RegionVisitor::RegionVisitor;
    using RegionVisitor::operator();
    void operator()(const circle2& c) const {
        if (c.filled)
            combine_disc(*t, *target, c.center, c.radius, c.negative);
    }
    void operator()(const ug::flush2<double>&) const {}
};

struct combine_composite2_rgn_visitor_2 : RegionVisitor<combine_composite2_rgn_visitor_2> {
    combine_composite2_rgn_visitor_2(const trsm2& t, double w, TRgn& target)
        : RegionVisitor(t, target), w(w) {}
    using RegionVisitor::operator();
    void operator()(const circle2& c) const {
        combine_disc(*t, *target, c.center, c.radius + w, c.negative);
        if (!c.filled && c.radius - w > 0)
            combine_disc(*t, *target, c.center, c.radius - w, !c.negative);
    }
    void operator()(const ug::flush2<double>& flash) const {
        combine_disc(*t, *target, flash.point, w, flash.negative);
    }
    double w;
};

struct combine_composite2_rgn_visitor_3a : RegionVisitor<combine_composite2_rgn_visitor_3a> {
    combine_composite2_rgn_visitor_3a(const trsm2& t, const rect2& pen, TRgn& target)
        : RegionVisitor(t, target), pen(pen) {}
    using RegionVisitor::operator();
    void operator()(const circle2&) const {}
    void operator()(const ug::flush2<double>& flash) const {
        const matrix place = usrcl::math::make_translating_matrix3_3(flash.point) *
                             usrcl::math::make_rotating_matrix3_3(flash.angle);
        const point2 corners[4] = {
            place * pen.corner0(), place * point2(pen.corner1().x(), pen.corner0().y()),
            place * pen.corner1(), place * point2(pen.corner0().x(), pen.corner1().y())};
        TRgn shape;
        Polygon2Rgn(*t, polygon2(corners, corners + 4, true, true, flash.negative), WINDING, shape);
        combine(*target, shape, flash.negative);
    }
    rect2 pen;
};

struct combine_composite2_rgn_visitor_4 : RegionVisitor<combine_composite2_rgn_visitor_4> {
    combine_composite2_rgn_visitor_4(const trsm2& t, const figure2& pen, TRgn& target)
        : RegionVisitor(t, target), pen(&pen) {}
    using RegionVisitor::operator();
    void operator()(const circle2&) const {}
    void operator()(const ug::flush2<double>& flash) const {
        figure2 turned, placed;
        ug::rotate(*pen, flash.angle, point2(0, 0), turned);
        ug::translate(turned, flash.point, placed);
        TRgn shape;
        CombineComposite2Rgn(*t, placed, shape);
        combine(*target, shape, flash.negative);
    }
    const figure2* pen;
};

} // namespace Usrgeoms3_detail

void CombineComposite2Rgn(const trsm2& t, const figure2& figure, TRgn& target) {
    boost::apply_visitor(Usrgeoms3_detail::combine_composite2_rgn_visitor_1(t, target),
                         figure.variant);
}

namespace {

struct PenDispatch : boost::static_visitor<void> {
    PenDispatch(const trsm2& t, const figure2& figure, TRgn& target)
        : t(t), figure(figure), target(target) {}
    void operator()(const circle2& pen) const {
        boost::apply_visitor(
            Usrgeoms3_detail::combine_composite2_rgn_visitor_2(t, pen.radius, target),
            figure.variant);
    }
    void operator()(const rect2& pen) const {
        boost::apply_visitor(Usrgeoms3_detail::combine_composite2_rgn_visitor_3a(t, pen, target),
                             figure.variant);
    }
    void operator()(const figure2& pen) const {
        boost::apply_visitor(Usrgeoms3_detail::combine_composite2_rgn_visitor_4(t, pen, target),
                             figure.variant);
    }
    const trsm2& t;
    const figure2& figure;
    TRgn& target;
};

} // namespace

void CombineComposite2Rgn(const trsm2& t, const figure2& figure, const pen_figure& pen,
                          TRgn& target) {
    boost::apply_visitor(PenDispatch(t, figure, target), pen);
}

void Circle2Rgn(const trsm2& t, const circle2& circle, TRgn& out) {
    const double r_px = std::fabs(t.s.x() * circle.radius);
    if (r_px == 0)
        return;
    const TRect r = CirclePixelRect(t, circle.center, r_px);
    out.AttachHandle(new QRegion(ToQRect(r), QRegion::Ellipse));
}

void Polyarc2Rgn(const trsm2& t, const polyarc2& chain, int fillMode, TRgn& out) {
    if (!chain.closed || chain.arcs.empty())
        return;
    const QPolygon polygon = TracePolyarc2(t, chain).toFillPolygon().toPolygon();
    std::vector<TPoint> points;
    points.reserve(static_cast<std::size_t>(polygon.size()));
    for (const QPoint& p : polygon)
        points.push_back({p.x(), p.y()});
    TRgn region(points.data(), static_cast<int>(points.size()), fillMode);
    out.Swap(region);
}

void Polygon2Rgn(const trsm2& t, const polygon2& polygon, int fillMode, TRgn& out) {
    if (!polygon.closed)
        return;
    std::vector<TPoint> points;
    points.reserve(polygon.points.size());
    for (const point2& p : polygon.points)
        points.push_back(ToPixel(t, p));
    TRgn region(points.data(), static_cast<int>(points.size()), fillMode);
    out.Swap(region);
}

} // namespace Usrvcl::Usrgeoms3
