#include "Usrvcl/Usrutils.h"

#include <cmath>
#include <optional>
#include <vector>

#include "Usrvcl/Usrpbxs2.h"

namespace Usrvcl::Usrutils {

namespace {

struct Vec {
    double x, y;
};

std::optional<Vec> unit(const TPoint& from, const TPoint& to) {
    const double dx = to.X - from.X, dy = to.Y - from.Y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0)
        return std::nullopt;
    return Vec{dx / len, dy / len};
}

TPoint pixel(double x, double y) {
    return {RoundToPixel(x), RoundToPixel(y)};
}

void text_at(TCanvas& c, int x, int y, const TPoint& extent, const std::string& text) {
    c.TextRect({x, y, x + extent.X, y + extent.Y}, x, y, text);
}

} // namespace

void DrawArrow_1(TCanvas* canvas, const TPoint& from, const TPoint& to, int length, int width) {
    const auto u = unit(from, to);
    if (!u)
        return;
    const double bx = to.X - u->x * length, by = to.Y - u->y * length;
    const double nx = -u->y * (width * 0.5), ny = u->x * (width * 0.5);
    canvas->Polygon({to, pixel(bx + nx, by + ny), pixel(bx - nx, by - ny)});
}

void DrawArrow_2(TCanvas* canvas, const TPoint& from, const TPoint& to, int width) {
    const double r = width * 0.4;
    double cx = from.X, cy = from.Y;
    if (const auto u = unit(from, to)) {
        cx += u->x * r;
        cy += u->y * r;
    }
    canvas->Ellipse(TRect(pixel(cx - r, cy - r), pixel(cx + r, cy + r)));
}

void DrawArrow(TCanvas* canvas, const TPoint& from, const TPoint& to, int length, int width,
               bool line, bool head, bool tail) {
    if (line) {
        canvas->MoveTo(from.X, from.Y);
        canvas->LineTo(to.X, to.Y);
    }
    if (head)
        DrawArrow_1(canvas, from, to, length, width);
    if (tail)
        DrawArrow_2(canvas, from, to, width);
}

void DrawArrow(TCanvas* canvas, const TPoint* points, int high, int length, int width, bool line,
               bool head, bool tail) {
    if (high < 0)
        return;
    if (line)
        canvas->Polyline(std::vector<TPoint>(points, points + high + 1));
    if (high < 2)
        return;
    if (head)
        DrawArrow_1(canvas, points[high - 1], points[high], length, width);
    if (tail)
        DrawArrow_2(canvas, points[0], points[1], width);
}

void DrawTextA(TCanvas* canvas, const TRect& r, TAlignment align, TTextLayout layout,
               const std::string& text) {
    const TPoint e = canvas->TextExtent(text);
    const int x = align == taRightJustify ? r.Right - e.X
                  : align == taCenter     ? r.Left + (r.Right - r.Left - e.X) / 2
                                          : r.Left;
    const int y = layout == tlCenter   ? r.Top + (r.Bottom - r.Top - e.Y) / 2
                  : layout == tlBottom ? r.Bottom - e.Y
                                       : r.Top;
    if (canvas->Brush().Style() != bsSolid)
        canvas->FillRect(r);
    text_at(*canvas, x, y, e, text);
}

void DrawTextA(TCanvas* canvas, int x, int y, TLabelPosition position, const std::string& text) {
    const TPoint e = canvas->TextExtent(text);
    switch (position) {
    case lpBelow:
        x -= e.X / 2;
        break;
    case lpLeft:
        x -= e.X;
        y -= e.Y / 2;
        break;
    case lpRight:
        y -= e.Y / 2;
        break;
    default:
        x -= e.X / 2;
        y -= e.Y;
        break;
    }
    text_at(*canvas, x, y, e, text);
}

void DrawRubberRect(TCanvas* canvas, const TRect& r) {
    const TPenMode mode = canvas->Pen().Mode();
    canvas->Pen().SetMode(pmNot);
    canvas->Pen().SetWidth(1);
    canvas->Pen().SetStyle(psDot);
    canvas->Brush().SetStyle(bsClear);
    canvas->Rectangle(r.Normalized());
    canvas->Pen().SetMode(mode);
}

} // namespace Usrvcl::Usrutils
