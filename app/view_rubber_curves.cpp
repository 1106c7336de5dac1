#include "app/view_rubber_curves.h"

#include <cmath>
#include <vector>

#include "Utils/geom_nearest.h"
#include "Utils/utils_math.h"

namespace view {

namespace {

using Usrvcl::point2;

// Pieces of a whole turn in the drawn arcs: smooth at any zoom a rubber band is seen at.
constexpr int kTurnPieces = 128;

void draw_circle(Usrvcl::TAPCadBox* box, TCanvas* canvas, const point2& centre, const point2& on) {
    const TPoint c = box->WindowToViewport(centre.x(), centre.y());
    const TPoint p = box->WindowToViewport(on.x(), on.y());
    const int r = static_cast<int>(std::lround(std::hypot(p.X - c.X, p.Y - c.Y)));
    canvas->Ellipse(TRect(c.X - r, c.Y - r, c.X + r, c.Y + r));
}

// The arc from `start` through `middle` to `end`, as one polyline (so that exclusive-or does
// not cancel its own joints).
void draw_arc(Usrvcl::TAPCadBox* box, TCanvas* canvas, const point2& start, const point2& middle,
              const point2& end) {
    cutils::TGeomDrawBox bounds;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    if (!cutils::geom_get_arc_3points_box(start.x(), start.y(), middle.x(), middle.y(), end.x(),
                                          end.y(), bounds, sx, sy, ex, ey))
        return;
    const double cx = (bounds.left + bounds.right) / 2, cy = (bounds.top + bounds.bottom) / 2;
    const double r = (bounds.right - bounds.left) / 2;
    // Counter-clockwise from the start the box's order gives to its end.
    const double a0 = std::atan2(sy - cy, sx - cx);
    double sweep = std::atan2(ey - cy, ex - cx) - a0;
    if (sweep <= 0)
        sweep += 2 * cutils::kPi;
    DrawArcPolyline(box, canvas, cx, cy, r, a0, sweep);
}

} // namespace

void DrawRubberCurve(Usrvcl::TAPCadBox* box, TCanvas* canvas, int kind, const point2& anchor,
                     const point2& second, const TPoint& pointer) {
    const point2 cursor = box->ViewportToWindow(pointer.X, pointer.Y);
    switch (kind) {
    case 3:
        draw_circle(box, canvas, anchor, cursor);
        break;
    case 6:
        draw_arc(box, canvas, anchor, second, cursor);
        break;
    case 7:
        draw_arc(box, canvas, anchor, cursor, second);
        break;
    case 8: {
        double cx = 0, cy = 0, r = 0;
        if (cutils::geom_get_circle_3points(anchor.x(), anchor.y(), second.x(), second.y(),
                                            cursor.x(), cursor.y(), cx, cy, r))
            draw_circle(box, canvas, point2(cx, cy), anchor);
        break;
    }
    default:
        break;
    }
}

void DrawArcPolyline(Usrvcl::TAPCadBox* box, TCanvas* canvas, double cx, double cy, double r,
                     double a0, double sweep) {
    const int pieces = std::max(2, static_cast<int>(kTurnPieces * sweep / (2 * cutils::kPi)));
    std::vector<TPoint> points;
    points.reserve(pieces + 1);
    for (int i = 0; i <= pieces; ++i) {
        const double a = a0 + sweep * i / pieces;
        points.push_back(box->WindowToViewport(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    canvas->Polyline(points);
}

} // namespace view
