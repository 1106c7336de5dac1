#include "Usrvcl/Usrgeoms2.h"

#include "Usrvcl/view_geometry.h"

#include <cmath>
#include <vector>

namespace Usrvcl::Usrgeoms2 {

namespace {

std::vector<TPoint> bold_cross(int X, int Y, int a, int c) {
    return {{X, Y + c}, {X + c, Y + a}, {X + a, Y + c}, {X + c, Y}, {X + a, Y - c}, {X + c, Y - a},
            {X, Y - c}, {X - c, Y - a}, {X - a, Y - c}, {X - c, Y}, {X - a, Y + c}, {X - c, Y + a}};
}

// Closed by repeating the first vertex, as these outlines were always drawn.
std::vector<TPoint> closed(std::vector<TPoint> points) {
    points.push_back(points.front());
    return points;
}

void line(TCanvas& c, int x0, int y0, int x1, int y1) {
    c.MoveTo(x0, y0);
    c.LineTo(x1, y1);
}

void triangle(TCanvas& c, int X, int Y, int a, bool up) {
    const int h = RoundToPixel(a * 0.8660254);
    const int d = (up ? 1 : -1) * RoundToPixel(a * 0.5);
    c.Polygon({{X, Y - 2 * d}, {X + h, Y + d}, {X - h, Y + d}});
}

} // namespace

void DrawPointMark(TCanvas* canvas, const TPoint& p, int a, TPointMarkKind kind) {
    TCanvas& c = *canvas;
    const int X = p.X, Y = p.Y;
    const bool wide = c.Pen().Width() > 1;
    switch (kind) {
    case pmkPlus:
        if (wide) {
            line(c, X - a, Y, X + a, Y);
            line(c, X, Y - a, X, Y + a);
        } else {
            c.Polygon(closed({{X - 1, Y - 1},
                              {X - a, Y - 1},
                              {X - a, Y + 1},
                              {X - 1, Y + 1},
                              {X - 1, Y + a},
                              {X + 1, Y + a},
                              {X + 1, Y + 1},
                              {X + a, Y + 1},
                              {X + a, Y - 1},
                              {X + 1, Y - 1},
                              {X + 1, Y - a},
                              {X - 1, Y - a}}));
        }
        break;
    case pmkCross:
        if (wide) {
            line(c, X - a, Y - a, X + a, Y + a);
            line(c, X + a, Y - a, X - a, Y + a);
        } else {
            c.Polygon(closed(bold_cross(X, Y, a, 1)));
        }
        break;
    case pmkCircle:
        c.Ellipse({X - a, Y - a, X + a, Y + a});
        break;
    case pmkSquare:
        c.Rectangle({X - a, Y - a, X + a, Y + a});
        break;
    case pmkDiamond:
        c.Polygon({{X, Y - a}, {X - a, Y}, {X, Y + a}, {X + a, Y}});
        break;
    case pmkTriangleUp:
    case pmkTriangleDown:
        triangle(c, X, Y, a, kind == pmkTriangleUp);
        break;
    case pmkBoldPlus: {
        const int k = RoundToPixel(a / 3.0);
        c.Polygon(closed({{X + k, Y + a},
                          {X + k, Y + k},
                          {X + a, Y + k},
                          {X + a, Y - k},
                          {X + k, Y - k},
                          {X + k, Y - a},
                          {X - k, Y - a},
                          {X - k, Y - k},
                          {X - a, Y - k},
                          {X - a, Y + k},
                          {X - k, Y + k},
                          {X - k, Y + a}}));
        break;
    }
    case pmkBoldCross:
        c.Polygon(closed(bold_cross(X, Y, a, RoundToPixel(a * 0.5))));
        break;
    }
}

void DrawRgn(TCanvas* canvas, const Usrrgns::TRgn& rgn, bool fill, int fillMode) {
    const TFillMode previous = canvas->PolyFillMode();
    canvas->SetPolyFillMode(fillMode == WINDING ? WINDING : ALTERNATE);
    if (fill)
        canvas->FillRegion(rgn.Region());
    else
        canvas->FrameRegion(rgn.Region(), 1, 1);
    canvas->SetPolyFillMode(previous);
}

} // namespace Usrvcl::Usrgeoms2
