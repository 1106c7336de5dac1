/*
 * Document points are converted to pixels and each curve goes to the canvas in a single call. The
 * three-point functions first work out a centre and radius, return false if there is none, and
 * otherwise hand over to the centre-based ones. Pen and brush are the caller's and are not changed
 * here.
 */
#include "app/view_rubber_curves.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Utils/geom_nearest.h"
#include "Utils/utils_math.h"
#include "usrcl/geometric2/arc_sweep.h"

namespace view {

using Usrvcl::point2;

namespace {

// Pieces of a whole turn in the drawn arcs: smooth at any zoom a rubber band is seen at.
constexpr int kTurnPieces = 128;

} // namespace

void DrawRubberCircle(Usrvcl::TAPCadBox* box, TCanvas* canvas, const point2& centre,
                      double radius) {
    const TPoint a = box->WindowToViewport(centre.x() - radius, centre.y() - radius);
    const TPoint b = box->WindowToViewport(centre.x() + radius, centre.y() + radius);
    // The viewport's y may run against the document's, so the pixel corners are sorted before they
    // form a rectangle.
    canvas->Ellipse(
        TRect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)));
}

void DrawRubberArc(Usrvcl::TAPCadBox* box, TCanvas* canvas, const point2& centre, double radius,
                   double start_angle, double sweep) {
    // The piece count follows the sweep: a quarter turn gets 128 / 4 = 32 pieces. One degree would
    // give 0, so at least 2 are used.
    const int pieces =
        std::max(2, static_cast<int>(kTurnPieces * std::fabs(sweep) / (2 * cutils::kPi)));
    std::vector<TPoint> points;
    points.reserve(static_cast<std::size_t>(pieces) + 1);
    usrcl::geometric::for_each_chord_end(
        centre.x(), centre.y(), radius, start_angle, sweep, pieces, 0, pieces,
        [&](int, double x, double y) { points.push_back(box->WindowToViewport(x, y)); });
    canvas->Polyline(points);
}

bool DrawRubberArc3Points(Usrvcl::TAPCadBox* box, TCanvas* canvas, const point2& p, const point2& q,
                          const point2& r) {
    cutils::TGeomDrawBox bounds;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    if (!cutils::geom_get_arc_3points_box(p.x(), p.y(), q.x(), q.y(), r.x(), r.y(), bounds, sx, sy,
                                          ex, ey))
        return false;
    // The bounds are used as those of the full circle, not of the arc alone: left 2 and right 10
    // give centre x 6 and radius 4.
    const point2 centre((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    const double radius = std::fabs(bounds.right - bounds.left) / 2;
    // Counter-clockwise from the start the box's order gives to its end.
    const double a0 = std::atan2(sy - centre.y(), sx - centre.x());
    const double sweep =
        usrcl::geometric::whole_turn_sweep(std::atan2(ey - centre.y(), ex - centre.x()) - a0);
    DrawRubberArc(box, canvas, centre, radius, a0, sweep);
    return true;
}

bool DrawRubberCircle3Points(Usrvcl::TAPCadBox* box, TCanvas* canvas, const point2& p,
                             const point2& q, const point2& r) {
    double cx = 0, cy = 0, radius = 0;
    if (!cutils::geom_get_circle_3points(p.x(), p.y(), q.x(), q.y(), r.x(), r.y(), cx, cy, radius))
        return false;
    DrawRubberCircle(box, canvas, point2(cx, cy), radius);
    return true;
}

} // namespace view
