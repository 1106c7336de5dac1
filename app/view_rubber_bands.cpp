/*
 * The public calls build a Figure from their points and pass it to replace_figure, which draws the
 * stored figure again to remove it, draws the new one and stores that. Drawing and erasing share
 * draw_figure, so the two passes match as long as the view's scale, position and palette stay the
 * same. Whatever changes these while a band is shown must remove the band first, or repaint and
 * then use skip_erase or ForgetRubberBand. The flag rubber_band_erased tells whether the stored
 * figure still has to be removed.
 */
#include "app/view_rubber_bands.h"

#include <algorithm>
#include <cmath>

#include "Utils/geom_nearest.h"
#include "Utils/utils_math.h"
#include "app/view_document_drawing.h"
#include "app/view_move_previews.h"
#include "app/view_rubber_curves.h"
#include "mware/entry_element.h"
#include "usrcl/geometric2/arc_sweep.h"

namespace view {

namespace {

// These numbers go into db.rubber_band.kind as plain ints, so renumbering changes how a stored
// figure is drawn. A number not listed, such as 7, reaches the default branch of draw_figure and
// draws nothing.
enum Kind {
    kNone = 0,
    kLine = 1,
    kDotRect = 2,
    kCircle = 3,
    kRect = 4,
    kArcCenter = 5,
    kArc3Points = 6,
    kCircle3Points = 8,
    kLineToSelected = 11,
    kMovePreview = 12,
    kRotatePreview = 13,
    kPolyline = 14,
};

// One rubber-band figure: its kind, its defining points and, for the arc about a centre, its
// direction.
struct Figure {
    int kind = kNone;
    point2 p[3];
    // Read for kArcCenter alone; the database keeps the opposite sense, as clockwise, so both
    // conversion functions negate it.
    bool counter_clockwise = false;
};

Figure stored_figure(const mware::mware_basis& db) {
    Figure f;
    f.kind = db.rubber_band.kind;
    for (int i = 0; i < 3; ++i)
        f.p[i] = point2(db.rubber_band.x[i], db.rubber_band.y[i]);
    f.counter_clockwise = !db.rubber_band.clockwise;
    return f;
}

void store_figure(mware::mware_basis& db, const Figure& f) {
    db.rubber_band.kind = f.kind;
    for (int i = 0; i < 3; ++i) {
        db.rubber_band.x[i] = f.p[i].x();
        db.rubber_band.y[i] = f.p[i].y();
    }
    // Other kinds leave the stored direction as it was, since their drawing does not read it.
    if (f.kind == kArcCenter)
        db.rubber_band.clockwise = !f.counter_clockwise;
    // From here the figure counts as being on the view. This holds even for one that drew nothing,
    // because erasing it draws nothing either.
    db.rubber_band_erased = false;
}

// Exact comparison is enough: the erasing pass reads back the same doubles that were stored, so it
// comes to the same answer as the drawing pass.
bool same_point(const point2& a, const point2& b) {
    return a.x() == b.x() && a.y() == b.y();
}

// A figure whose first two points coincide started as a point and shows nothing; the two
// joined segments still show their second one.
bool shows_nothing(const Figure& f) {
    // A circle whose centre and cursor are both (5, 5) stops here, before a zero radius is drawn.
    // The previews are let through even when their two points coincide.
    return f.kind == kNone || (f.kind != kPolyline && f.kind != kMovePreview &&
                               f.kind != kRotatePreview && same_point(f.p[0], f.p[1]));
}

// The pen of every rubber band but the dotted rectangle, restored when the guard goes.
class RubberPen {
public:
    // The colour is looked up for each guard. Exclusive-or removes a figure only if both passes
    // use the same colour, so the rubber_band palette entry must not change while a figure is
    // shown.
    RubberPen(TCanvas* canvas, const mware::mware_basis& db)
        : pen_(canvas->Pen()), brush_(canvas->Brush()) {
        canvas->Pen().SetColor(PaletteColour(db, db.system_color_index.rubber_band));
        canvas->Pen().SetMode(pmXor);
        canvas->Pen().SetWidth(0);
        canvas->Pen().SetStyle(psSolid);
        canvas->Brush().SetStyle(bsClear);
    }

private:
    TPenRecall pen_;
    TBrushRecall brush_;
};

void draw_line(Usrvcl::TAPCadBox* box, TCanvas* canvas, const point2& a, const point2& b) {
    const TPoint pa = box->WindowToViewport(a.x(), a.y());
    const TPoint pb = box->WindowToViewport(b.x(), b.y());
    canvas->MoveTo(pa.X, pa.Y);
    canvas->LineTo(pb.X, pb.Y);
}

void draw_rect(Usrvcl::TAPCadBox* box, TCanvas* canvas, const point2& a, const point2& b) {
    const TPoint pa = box->WindowToViewport(a.x(), a.y());
    const TPoint pb = box->WindowToViewport(b.x(), b.y());
    TRect r;
    // The cursor may lie on any side of the first point, so the corners arrive in any order:
    // pixels (200, 50) and (100, 80) stand for left 100, top 50, right 200, bottom 80.
    cutils::geom_normalize_rect(TRect(pa.X, pa.Y, pb.X, pb.Y), r);
    canvas->Rectangle(r);
}

void draw_dotted_rect(Usrvcl::TAPCadBox* box, TCanvas* canvas, const point2& a, const point2& b) {
    // This recall is nested inside RubberPen's and gives the exclusive-or pen back on return.
    // replace_figure needs that when it erases a dotted rectangle and then draws another kind with
    // the same guard. The inverting mode ignores the pen colour, and the clear brush set by
    // RubberPen leaves the interior alone.
    TPenRecall pen(canvas->Pen());
    canvas->Pen().SetMode(pmNot);
    canvas->Pen().SetWidth(1);
    canvas->Pen().SetStyle(psDot);
    draw_rect(box, canvas, a, b);
}

// The arc about p[0] with the radius to p[1], from p[1]'s direction to p[2]'s.
void draw_arc_center(Usrvcl::TAPCadBox* box, TCanvas* canvas, const Figure& f) {
    const point2& c = f.p[0];
    const double radius = std::hypot(f.p[1].x() - c.x(), f.p[1].y() - c.y());
    const double start = std::atan2(f.p[1].y() - c.y(), f.p[1].x() - c.x());
    const double end = std::atan2(f.p[2].y() - c.y(), f.p[2].x() - c.x());
    // The third point gives only a direction; its distance from the centre does not matter. With
    // centre (0, 0), start (5, 0) and cursor (0, 9), the radius is 5 and the angles are 0 and
    // pi/2, so the difference passed on is pi/2 counter-clockwise and -pi/2 clockwise. The
    // clockwise result is negated because DrawRubberArc takes positive sweeps as
    // counter-clockwise.
    const double sweep =
        usrcl::geometric::whole_turn_sweep(f.counter_clockwise ? end - start : start - end);
    DrawRubberArc(box, canvas, c, radius, start, f.counter_clockwise ? sweep : -sweep);
}

// Draws the figure once; the pen is the rubber pen, the dotted rectangle and the previews
// take their own.
void draw_figure(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                 const Figure& f) {
    if (shows_nothing(f))
        return;
    const point2* p = f.p;
    switch (f.kind) {
    case kLine:
    case kLineToSelected:
        draw_line(box, canvas, p[0], p[1]);
        break;
    case kDotRect:
        draw_dotted_rect(box, canvas, p[0], p[1]);
        break;
    case kCircle:
        // The second point lies on the circle: centre (1, 1) and cursor (4, 5) give radius 5.
        DrawRubberCircle(box, canvas, p[0], std::hypot(p[1].x() - p[0].x(), p[1].y() - p[0].y()));
        break;
    case kRect:
        draw_rect(box, canvas, p[0], p[1]);
        break;
    case kArcCenter:
        draw_arc_center(box, canvas, f);
        break;
    case kArc3Points:
        DrawRubberArc3Points(box, canvas, p[0], p[1], p[2]);
        break;
    case kCircle3Points:
        // The result is ignored: points on one line draw nothing now and again nothing when the
        // figure is erased, so the passes stay paired.
        DrawRubberCircle3Points(box, canvas, p[0], p[1], p[2]);
        break;
    case kMovePreview:
    case kRotatePreview:
        // Both preview kinds make the same call; the kind itself is not passed on and p[2] is not
        // used.
        DrawPreviewFigures(box, canvas, db, p[0], p[1]);
        break;
    case kPolyline:
        draw_line(box, canvas, p[0], p[1]);
        draw_line(box, canvas, p[1], p[2]);
        break;
    default:
        break;
    }
}

// Takes the figure drawn last away (unless it is gone already) and draws the new one.
void replace_figure(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                    const Figure& next, bool skip_erase) {
    // One guard covers both drawings. The old figure must be read and drawn before store_figure
    // overwrites it. If a line to (10, 0) is followed by one to (20, 0), the second call draws the
    // first line again, which removes it, then draws and stores the second.
    RubberPen pen(canvas, db);
    if (!skip_erase && !db.rubber_band_erased)
        draw_figure(box, canvas, db, stored_figure(db));
    draw_figure(box, canvas, db, next);
    store_figure(db, next);
}

Figure two_point(int kind, const point2& a, const point2& b) {
    Figure f;
    f.kind = kind;
    f.p[0] = a;
    f.p[1] = b;
    return f;
}

Figure three_point(int kind, const point2& a, const point2& b, const point2& c) {
    Figure f = two_point(kind, a, b);
    f.p[2] = c;
    return f;
}

// The selected line of the line-to-selected rubber band, as its two end points.
bool selected_line(const mware::mware_basis& db, point2& a, point2& b) {
    // On false, a and b are left as they were, so callers must test the result before using them.
    if (db.selected_geoms.empty() || !db.selected_geoms.front().pattern)
        return false;
    const auto* edge = mware::entry_element(db.selected_geoms.front(), false);
    const auto* line = edge ? boost::get<usrcl::geometric::line2<double>>(edge) : nullptr;
    if (!line)
        return false;
    a = line->point0();
    b = line->point1();
    return true;
}

} // namespace

void RubberLine(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                const point2& first, const point2& cursor, bool skip_erase) {
    replace_figure(box, canvas, db, two_point(kLine, first, cursor), skip_erase);
}

void RubberDotRect(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                   const point2& first, const point2& cursor, bool skip_erase) {
    replace_figure(box, canvas, db, two_point(kDotRect, first, cursor), skip_erase);
}

void RubberCircle(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                  const point2& centre, const point2& cursor, bool skip_erase) {
    replace_figure(box, canvas, db, two_point(kCircle, centre, cursor), skip_erase);
}

void RubberRect(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                const point2& first, const point2& cursor, bool skip_erase) {
    replace_figure(box, canvas, db, two_point(kRect, first, cursor), skip_erase);
}

void RubberArcCenter(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                     const point2& centre, const point2& start, const point2& cursor,
                     bool counter_clockwise, bool skip_erase) {
    Figure f = three_point(kArcCenter, centre, start, cursor);
    f.counter_clockwise = counter_clockwise;
    replace_figure(box, canvas, db, f, skip_erase);
}

void RubberArc3Points(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                      const point2& p, const point2& q, const point2& r, bool skip_erase) {
    double cx = 0, cy = 0, radius = 0;
    // The test comes before replace_figure so that a failure leaves both the shown arc and the
    // stored one in place. The computed centre and radius are not used.
    if (!cutils::geom_get_circle_3points(p.x(), p.y(), q.x(), q.y(), r.x(), r.y(), cx, cy, radius))
        return;
    replace_figure(box, canvas, db, three_point(kArc3Points, p, q, r), skip_erase);
}

void RubberCircle3Points(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                         const point2& first, const point2& second, const point2& cursor,
                         bool skip_erase) {
    replace_figure(box, canvas, db, three_point(kCircle3Points, first, second, cursor), skip_erase);
}

void RubberLineToSelected(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                          const point2& first, const point2& cursor, bool skip_erase) {
    point2 a, b;
    double x = 0, y = 0;
    // The second test relies on a and b, which selected_line has filled in by then. The computed
    // point is what gets stored, not the cursor, so erasing the line later does not depend on the
    // selection still being the same.
    if (!selected_line(db, a, b) || !cutils::geom_line_point_at_cursor(
                                        a.x(), a.y(), b.x(), b.y(), cursor.x(), cursor.y(), x, y))
        return;
    replace_figure(box, canvas, db, two_point(kLineToSelected, first, point2(x, y)), skip_erase);
}

void RubberPolyline(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                    const point2& first, const point2& second, const point2& cursor,
                    bool skip_erase) {
    // The cursor goes in the middle slot because draw_figure joins p[0] to p[1] and p[1] to p[2].
    // First (0, 0), second (10, 0) and cursor (5, 5) give (0, 0)-(5, 5) and (5, 5)-(10, 0).
    replace_figure(box, canvas, db, three_point(kPolyline, first, cursor, second), skip_erase);
}

void DrawRubberBand(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db) {
    // The flag keeps a figure that is already gone from being drawn back. Forgetting comes last,
    // since it clears the points this drawing needs.
    if (!db.rubber_band_erased) {
        RubberPen pen(canvas, db);
        draw_figure(box, canvas, db, stored_figure(db));
    }
    ForgetRubberBand(db);
}

void ForgetRubberBand(mware::mware_basis& db) {
    // The third point and the direction keep their values; kind kNone stops them from being drawn.
    db.rubber_band_erased = true;
    db.rubber_band.kind = kNone;
    db.rubber_band.x[0] = db.rubber_band.y[0] = 0;
    db.rubber_band.x[1] = db.rubber_band.y[1] = 0;
}

} // namespace view
