/*
 * Each mark is drawn under an XorPen guard: the guard saves the canvas's pen and brush, switches
 * the pen to exclusive-or, and the drawing function then sets the colour and converts document
 * points to pixels. Both cross-point functions go through draw_cross_points and differ only in the
 * test they pass. For a second call to remove a mark, the database, the palette and the view's
 * scale and position must be the same as at the first.
 */
#include "app/view_overlays.h"

#include "Usrvcl/Usrutils.h"
#include "Utils/utils_math.h"
#include "app/view_document_drawing.h"
#include "app/view_rubber_curves.h"
#include "mware/narrow_debug_level.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace view {

namespace {

// Pen and brush of every exclusive-or mark, restored when the guard goes.
class XorPen {
public:
    // The recalls are built before the constructor body runs, so they hold the caller's pen and
    // brush, not the exclusive-or ones. The guard has to be a named local, since an unnamed one
    // would restore at once. With clMaroon, 000080 in RGB order reversed, a white pixel FFFFFF
    // becomes FFFF7F, and the second pass gives FFFFFF back.
    explicit XorPen(TCanvas* canvas)
        : canvas_(canvas), pen_(canvas->Pen()), brush_(canvas->Brush()) {
        canvas->Pen().SetStyle(psSolid);
        canvas->Pen().SetMode(pmXor);
        canvas->Pen().SetWidth(0);
    }

private:
    TCanvas* canvas_;
    TPenRecall pen_;
    TBrushRecall brush_;
};

template <class Chosen>
void draw_cross_points(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                       Chosen chosen) {
    XorPen xor_pen(canvas);
    canvas->Brush().SetStyle(bsSolid);
    for (const mware::TCrossPoint& point : db.cross_marks) {
        if (!chosen(point))
            continue;
        canvas->Pen().SetColor(point.color);
        DrawPlusMark(box, canvas, point.x, point.y);
    }
}

} // namespace

void DrawCrossHair(TCanvas* canvas, const int& x, const int& y, const int& width,
                   const int& height) {
    XorPen xor_pen(canvas);
    canvas->Pen().SetColor(clMaroon);
    canvas->Brush().SetStyle(bsClear);
    // Coordinates here are pixels already, so no box is needed. The pixel where the lines meet is
    // inverted twice and so keeps its background colour.
    canvas->MoveTo(0, y);
    canvas->LineTo(width, y);
    canvas->MoveTo(x, 0);
    canvas->LineTo(x, height);
}

void DrawCrossAndArrowMarks(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db) {
    DrawAllCrossPoints(box, canvas, db);
    XorPen xor_pen(canvas);
    canvas->Pen().SetColor(PaletteColour(db, db.system_color_index.marks));
    canvas->Brush().SetStyle(bsSolid);
    for (const mware::TArrowPoint& arrow : db.arrow_marks) {
        for (const auto& [x, y] : arrow.points) {
            // The 20-pixel offset is added after the conversion, so arrows keep their size at any
            // zoom. A document point at pixel (100, 100) gets an arrow from (80, 120) to (100,
            // 100).
            const TPoint p = box->WindowToViewport(x, y);
            canvas->Pen().SetColor(arrow.color);
            Usrvcl::Usrutils::DrawArrow(canvas, TPoint(p.X - 20, p.Y + 20), p, 10, 10, true, true,
                                        false);
        }
    }
    // The flag and both end points are read anew on each call, so the line has to be removed
    // before any of them changes.
    if (db.point_line_shown) {
        const TPoint a =
            box->WindowToViewport(db.point_line.points[0].x, db.point_line.points[0].y);
        const TPoint b =
            box->WindowToViewport(db.point_line.points[1].x, db.point_line.points[1].y);
        canvas->Pen().SetColor(PaletteColour(db, db.system_color_index.rubber_band));
        canvas->MoveTo(a.X, a.Y);
        canvas->LineTo(b.X, b.Y);
    }
}

mware::TCrossPoint CrossPointAt(const std::string& label, double x, double y, double half_size,
                                mware::TColor colour) {
    mware::TCrossPoint point;
    point.label = label;
    point.x = x;
    point.y = y;
    // Document y grows upward, so the top is the larger value: (10, 20) with half_size 2 gives
    // left 8, top 22, right 12, bottom 18.
    point.box_left = x - half_size;
    point.box_top = y + half_size;
    point.box_right = x + half_size;
    point.box_bottom = y - half_size;
    point.color = colour;
    return point;
}

void DrawNamedCrossPoints(Usrvcl::TAPCadBox* box, TCanvas* canvas, const std::string& name,
                          const mware::mware_basis& db) {
    draw_cross_points(box, canvas, db,
                      [&name](const mware::TCrossPoint& p) { return p.label == name; });
}

void DrawAllCrossPoints(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db) {
    draw_cross_points(box, canvas, db, [](const mware::TCrossPoint&) { return true; });
}

void DrawNarrowXorLine(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                       const double& x1, const double& y1, const double& x2, const double& y2) {
    // The level is tested at the erasing call too; if it changed after the line was drawn, this
    // return would leave the line on the view.
    if (mware::narrow_debug_level() != mware::kNarrowTraceLevel)
        return;
    XorPen xor_pen(canvas);
    canvas->Pen().SetColor(PaletteColour(db, db.system_color_index.rubber_band));
    canvas->Brush().SetStyle(bsSolid);
    const TPoint a = box->WindowToViewport(x1, y1);
    const TPoint b = box->WindowToViewport(x2, y2);
    canvas->MoveTo(a.X, a.Y);
    canvas->LineTo(b.X, b.Y);
}

void DrawNarrowXorArc(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                      const double& cx, const double& cy, const double& radius,
                      const double& start_angle, const double& end_angle) {
    XorPen xor_pen(canvas);
    canvas->Pen().SetColor(PaletteColour(db, db.system_color_index.rubber_band));
    canvas->Brush().SetStyle(bsSolid);
    // Counter-clockwise over the sweep; equal angles draw the whole circle.
    const double sweep =
        start_angle == end_angle ? 2 * cutils::kPi : std::fabs(end_angle - start_angle);
    DrawRubberArc(box, canvas, Usrvcl::point2(cx, cy), radius, std::min(start_angle, end_angle),
                  sweep);
}

} // namespace view
