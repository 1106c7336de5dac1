#include "Utils/gerber_image_box.h"

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/rect2.h"

#include <algorithm>
#include <cmath>

namespace cutils {

namespace geo = usrcl::geometric;

void TImageBox::Add(double ax, double ay, double bx, double by) {
    if (empty) {
        x0 = ax, y0 = ay, x1 = bx, y1 = by;
        empty = false;
        return;
    }
    x0 = std::min(x0, ax);
    y0 = std::min(y0, ay);
    x1 = std::max(x1, bx);
    y1 = std::max(y1, by);
}

TImageBox ApertureReach(const TAperture& aperture, double outline_factor) {
    TImageBox reach;
    const auto centred = [&reach](double width, double height) {
        reach.Add(-width / 2, -height / 2, width / 2, height / 2);
    };
    switch (aperture.kind) {
    case apCircle:
    case apPolygon:
        centred(aperture.size1, aperture.size1);
        break;
    case apRectangle:
    case apOblong:
        centred(aperture.size1, aperture.size2);
        break;
    case apMacro:
        for (const TMacroPolygon<double>& polygon : aperture.polygons)
            for (const TPolygonPoint<double>& p : polygon.points) {
                const double r = std::fabs(p.radius);
                reach.Add((p.x - r) * outline_factor, (p.y - r) * outline_factor,
                          (p.x + r) * outline_factor, (p.y + r) * outline_factor);
            }
        break;
    default:
        break;
    }
    return reach;
}

namespace {

// The box of a figure's own points: a flash's point, a chain's vertices and arc extremes.
TImageBox FigureBox(const TComposite2Prim& figure) {
    TImageBox box;
    if (figure.kind() == TComposite2Prim::kFlash) {
        const geo::dpoint2& p = figure.flash().point;
        box.Add(p.x(), p.y(), p.x(), p.y());
    } else if (figure.kind() == TComposite2Prim::kChain) {
        for (const geo::darc2& arc : figure.chain().arcs) {
            geo::rect2<double> hull;
            if (arc.radius > 0.0)
                geo::rect_hull(arc, hull);
            else
                hull = geo::rect2<double>(arc.point0(), arc.point0());
            box.Add(hull.corner0().x(), hull.corner0().y(), hull.corner1().x(), hull.corner1().y());
        }
    }
    return box;
}

} // namespace

TImageBox FiguresImageBox(const std::vector<TComposite2Triple>& figures, std::size_t from,
                          const std::vector<TAperture>& apertures, double outline_factor) {
    TImageBox image;
    for (std::size_t k = from; k < figures.size(); ++k) {
        const TImageBox own = FigureBox(figures[k].third);
        if (own.empty)
            continue;
        const int pen = figures[k].first;
        TImageBox reach;
        if (pen >= 0 && static_cast<std::size_t>(pen) < apertures.size())
            reach = ApertureReach(apertures[pen], outline_factor);
        if (reach.empty)
            reach.Add(0, 0, 0, 0);
        image.Add(own.x0 + reach.x0, own.y0 + reach.y0, own.x1 + reach.x1, own.y1 + reach.y1);
    }
    return image;
}

} // namespace cutils
