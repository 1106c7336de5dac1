#include "app/view_figure_paths.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "usrcl/geometric2/composite2_measures.h"

namespace view {

namespace {

namespace ug = usrcl::geometric;
using Usrvcl::point2;
using Usrvcl::rect2;

// Chords of an arc: about one per pixel of length, at least one, at most one per 3 degrees.
constexpr double kMaxChordAngle = M_PI / 60;
constexpr int kMaxChords = 65536;
// Corners of a disc: about one per 1.5 pixels of its rim, from 8 to 64.
constexpr int kMinDiscCorners = 8;
constexpr int kMaxDiscCorners = 64;

double pixel_scale(const trsm2& t) {
    return std::fabs(t.s.x());
}

void append_arc(const trsm2& t, const arc2& arc, QPolygonF& out) {
    const double sweep = arc.angle1() - arc.angle0();
    const double length = std::fabs(sweep * arc.radius) * pixel_scale(t);
    const double by_length = std::min(length, static_cast<double>(kMaxChords));
    const double by_angle = std::fabs(sweep) / kMaxChordAngle;
    const int n = std::max(1, static_cast<int>(std::ceil(std::min(by_length, by_angle))));
    for (int i = 1; i < n; ++i) {
        const double a = arc.angle0() + sweep * i / n;
        out << PixelPoint(t, point2(arc.center.x() + arc.radius * std::cos(a),
                                    arc.center.y() + arc.radius * std::sin(a)));
    }
    out << PixelPoint(t, arc.point1());
}

double signed_area(const QPolygonF& loop) {
    double twice = 0;
    for (int i = 0, n = loop.size(); i < n; ++i) {
        const QPointF& a = loop[i];
        const QPointF& b = loop[(i + 1) % n];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return twice / 2;
}

void add_loop(QPolygonF loop, bool hole, QPainterPath& path) {
    AddLoop(std::move(loop), hole, path);
}

// Unit circles of n corners, turned counter-clockwise, made all at once on first use (the
// view draws bands on several threads at a time).
const std::vector<QPointF>& unit_circle(int n) {
    using table = std::array<std::vector<QPointF>, kMaxDiscCorners + 1>;
    static const table circles = [] {
        table t;
        for (int corners = 1; corners <= kMaxDiscCorners; ++corners)
            for (int i = 0; i < corners; ++i)
                t[static_cast<std::size_t>(corners)].emplace_back(
                    std::cos(2 * M_PI * i / corners), std::sin(2 * M_PI * i / corners));
        return t;
    }();
    return circles[static_cast<std::size_t>(n)];
}

void add_disc(const trsm2& t, const point2& centre, double radius, bool hole, QPainterPath& path) {
    AddDisc(PixelPoint(t, centre), radius * pixel_scale(t), hole, path);
}

polyarc2 rect_chain(const rect2& r) {
    const point2 c[4] = {r.corner0(), point2(r.corner1().x(), r.corner0().y()), r.corner1(),
                         point2(r.corner0().x(), r.corner1().y())};
    return Usrvcl::Usrgeoms3::PolygonToPolyarc(polygon2(c, c + 4, true, true, false));
}

// A round pen of radius r drawn along the centre line: the union of one capsule per edge, each
// a counter-clockwise loop, so that the winding fill joins them without a boolean operation on
// the whole outline (which grows with the square of the crossings of a long zig-zag path).
void add_round_stroke(const QPolygonF& centre, double r, QPainterPath& path) {
    if (centre.isEmpty())
        return;
    const int n =
        std::clamp(static_cast<int>(std::ceil(r * 4)) & ~3, kMinDiscCorners, kMaxDiscCorners);
    const int half = n / 2;
    bool drawn = false;
    for (int i = 0; i + 1 < centre.size(); ++i) {
        const QPointF a = centre[i], b = centre[i + 1];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (!(length > 0))
            continue;
        const double heading = std::atan2(b.y() - a.y(), b.x() - a.x());
        QPolygonF capsule;
        capsule.reserve(2 * (half + 1));
        // Round end at b from the right side of the edge to its left, then at a back round.
        for (int k = 0; k <= half; ++k) {
            const double angle = heading - M_PI / 2 + M_PI * k / half;
            capsule << QPointF(b.x() + r * std::cos(angle), b.y() + r * std::sin(angle));
        }
        for (int k = 0; k <= half; ++k) {
            const double angle = heading + M_PI / 2 + M_PI * k / half;
            capsule << QPointF(a.x() + r * std::cos(angle), a.y() + r * std::sin(angle));
        }
        AddLoop(std::move(capsule), false, path);
        drawn = true;
    }
    if (!drawn)
        AddDisc(centre.front(), r, false, path);
}

// The view transform with a flash's placement in front of it.
trsm2 placed(const trsm2& t, const ug::flush2<double>& flash) {
    trsm2 out = t;
    out.m = t.m * usrcl::math::make_translating_matrix3_3(flash.point) *
            usrcl::math::make_rotating_matrix3_3(flash.angle);
    return out;
}

// The pen stroked along an open chain: a round pen is the chain's outline at half width r;
// other pens are taken as a round pen of half their smaller side.
double stroke_half_width(const pen_figure& pen) {
    if (const circle2* c = boost::get<circle2>(&pen))
        return c->radius;
    rect2 r(0, 0, 0, 0);
    if (const rect2* box = boost::get<rect2>(&pen))
        r = *box;
    else
        ug::rect_hull(boost::get<figure2>(pen), r);
    return 0.5 * std::min(std::fabs(r.corner1().x() - r.corner0().x()),
                          std::fabs(r.corner1().y() - r.corner0().y()));
}

struct AreaVisitor : boost::static_visitor<void> {
    AreaVisitor(const trsm2& t, const pen_figure* pen, QPainterPath& path)
        : t(t), pen(pen), path(path) {}

    void operator()(const figure2::group_type& group) const {
        for (const auto& member : group)
            boost::apply_visitor(*this, member.variant);
    }
    void operator()(const ug::text2<double>&) const {}
    void operator()(const ug::aux2<double>&) const {}
    void operator()(const polygon2& polygon) const {
        (*this)(Usrvcl::Usrgeoms3::PolygonToPolyarc(polygon));
    }
    void operator()(const circle2& c) const {
        const double w = pen ? stroke_half_width(*pen) : 0;
        if (c.filled) {
            add_disc(t, c.center, c.radius + w, false, path);
        } else if (w > 0) {
            add_disc(t, c.center, c.radius + w, false, path);
            add_disc(t, c.center, c.radius - w, true, path);
        }
    }
    void operator()(const polyarc2& chain) const {
        if (chain.closed && (chain.filled || !pen))
            add_loop(TraceCentreLine(t, chain), false, path);
        if (pen) {
            const double r = stroke_half_width(*pen) * pixel_scale(t);
            if (r > 0)
                add_round_stroke(TraceCentreLine(t, chain), r, path);
        }
    }
    void operator()(const ug::flush2<double>& flash) const {
        if (!pen)
            return;
        const trsm2 at = placed(t, flash);
        if (const circle2* c = boost::get<circle2>(pen))
            add_disc(at, point2(0, 0), c->radius, false, path);
        else if (const rect2* r = boost::get<rect2>(pen))
            add_loop(TraceCentreLine(at, rect_chain(*r)), false, path);
        else
            boost::apply_visitor(AreaVisitor(at, nullptr, path), boost::get<figure2>(*pen).variant);
    }

    const trsm2& t;
    const pen_figure* pen;
    QPainterPath& path;
};

} // namespace

void AddLoop(QPolygonF loop, bool hole, QPainterPath& path) {
    if (loop.size() < 3)
        return;
    if ((signed_area(loop) < 0) != hole)
        std::reverse(loop.begin(), loop.end());
    path.addPolygon(loop);
    path.closeSubpath();
}

void AddDisc(const QPointF& centre, double r, bool hole, QPainterPath& path) {
    if (!(r > 0))
        return;
    const int n =
        std::clamp(static_cast<int>(std::ceil(r * 4)) & ~3, kMinDiscCorners, kMaxDiscCorners);
    const std::vector<QPointF>& unit = unit_circle(n);
    QPolygonF loop;
    loop.reserve(n);
    for (const QPointF& u : unit)
        loop << QPointF(centre.x() + r * u.x(), centre.y() + r * u.y());
    if (hole)
        std::reverse(loop.begin(), loop.end());
    path.addPolygon(loop);
    path.closeSubpath();
}

QPointF PixelPoint(const trsm2& t, const Usrvcl::point2& p) {
    const Usrvcl::point2 v = t.m * p;
    return {v.x() + 0.5, v.y() + 0.5};
}

QPolygonF TraceCentreLine(const trsm2& t, const polyarc2& chain) {
    QPolygonF out;
    if (chain.arcs.empty())
        return out;
    out.reserve(static_cast<int>(chain.arcs.size()) + 1);
    const arc2& first = *chain.begin();
    out << PixelPoint(t, first.point0());
    for (const arc2* v = chain.begin(); v != chain.end(); ++v) {
        if (v != chain.begin())
            out << PixelPoint(t, v->point0());
        if (v->radius != 0)
            append_arc(t, *v, out);
    }
    if (chain.closed)
        out << out.front();
    return out;
}

void AddCoveredArea(const trsm2& t, const figure2& figure, const pen_figure* pen,
                    QPainterPath& path) {
    path.setFillRule(Qt::WindingFill);
    boost::apply_visitor(AreaVisitor(t, pen, path), figure.variant);
}

} // namespace view
