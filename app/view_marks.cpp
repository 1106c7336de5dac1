// The marks of the running command on the CAD view: the cross points that mark picked points
// (on the view and the bitmap alike), the rubber band between a command's anchor and the
// pointer and the selection's move preview (on the view only), and the angle of a rotation.

#include <algorithm>

#include "Utils/utils_math.h"
#include "app/cad_view_panel.h"
#include "app/view_interaction.h"
#include "app/view_move_previews.h"
#include "app/view_overlays.h"
#include "app/view_rubber_bands.h"
#include "platform/sysutils.h"

namespace {

// Cross points mark picked points with a red plus of this half size (mm).
constexpr double kCrossPointSize = 0.1;
constexpr mware::TColor kCrossPointColour = 255;

} // namespace

// Draws the marks with the old list, adds the new one and draws them with the longer list. The
// push must stay between the two passes. Each pass covers the view and the bitmap, so a later
// refresh from the bitmap shows the same marks.
void CadViewPanel::AddCrossPoint(const std::string& label, double x, double y) {
    for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas})
        view::DrawCrossAndArrowMarks(PlotBox1, canvas, database_);
    database_.cross_marks.push_back(
        view::CrossPointAt(label, x, y, kCrossPointSize, kCrossPointColour));
    for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas})
        view::DrawCrossAndArrowMarks(PlotBox1, canvas, database_);
    OffscreenCanvas.Flush();
    ShowViewChanges();
}

// The marks are taken off by drawing them again, which needs them still in cross_marks, so the
// list is emptied only after both canvases are done.
void CadViewPanel::DeleteAllCrossPoints() {
    for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas})
        view::DrawAllCrossPoints(PlotBox1, canvas, database_);
    OffscreenCanvas.Flush();
    database_.cross_marks.clear();
    ShowViewChanges();
}

// Removes every mark whose label matches exactly, duplicates included. As with all marks, the
// drawing comes before the erase; without a match the list stays unchanged.
void CadViewPanel::DeleteCrossPointsByLabel(const std::string& label) {
    for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas})
        view::DrawNamedCrossPoints(PlotBox1, canvas, label, database_);
    OffscreenCanvas.Flush();
    auto& marks = database_.cross_marks;
    marks.erase(std::remove_if(marks.begin(), marks.end(),
                               [&label](const mware::TCrossPoint& p) { return p.label == label; }),
                marks.end());
    ShowViewChanges();
}

// Rubber band ------------------------------------------------------------------------------------

void CadViewPanel::DrawRubberBand() {
    view::DrawRubberBand(PlotBox1, PlotBox1->Canvas(), database_);
    ShowViewChanges();
}

// Starts the preview of a dragged selection with no displacement, as base is passed as both
// points. False means the selection was empty; the old preview lists have been cleared by then all
// the same.
bool CadViewPanel::StartSelectionPreview(const point2& base) {
    // Has to come before ClearPreviewGeoms: a move or rotate preview on the view can only be
    // removed with the figures still in the displayed list. The clearing is needed in turn because
    // StartMovePreview appends to both lists.
    DrawRubberBand();
    database_.ClearPreviewGeoms();
    const bool started = view::StartMovePreview(PlotBox1, PlotBox1->Canvas(), database_, base, base);
    ShowViewChanges();
    return started;
}

// Redraws the running command's band for a new pointer position. rubberKind chooses the shape, and
// the fixed points come from the interaction, where the command's earlier picks left them.
void CadViewPanel::TrackRubberBand(const TPoint& pixel) {
    ViewInteraction& band = Interaction();
    const point2 c = PlotBox1->ViewportToWindow(pixel.X, pixel.Y);
    TCanvas* canvas = PlotBox1->Canvas();
    // Set while there is no earlier band to take away; erasing then would draw a stray shape
    // instead of removing one.
    const bool skip = band.rubberSkipErase != 0;
    switch (band.rubberKind) {
    case 1:
        view::RubberLine(PlotBox1, canvas, database_, band.rubberFirst, c, skip);
        break;
    case 2:
        view::RubberDotRect(PlotBox1, canvas, database_, band.rubberFirst, c, skip);
        break;
    case 3:
        view::RubberCircle(PlotBox1, canvas, database_, band.rubberFirst, c, skip);
        break;
    case 4:
        view::RubberRect(PlotBox1, canvas, database_, band.rubberFirst, c, skip);
        break;
    case 5:
        view::RubberArcCenter(PlotBox1, canvas, database_, band.rubberFirst, band.rubberSecond, c,
                              band.arcDirection, skip);
        break;
    case 6:
        // Kinds 6 and 7 share this function and differ only in the order of points: here the
        // pointer is the last point, in kind 7 it stands between the two fixed ones.
        view::RubberArc3Points(PlotBox1, canvas, database_, band.rubberFirst, band.rubberSecond, c,
                               skip);
        break;
    case 7:
        // The pointer is the middle point of the arc.
        view::RubberArc3Points(PlotBox1, canvas, database_, band.rubberFirst, c, band.rubberSecond,
                               skip);
        break;
    case 8:
        view::RubberCircle3Points(PlotBox1, canvas, database_, band.rubberFirst, band.rubberSecond,
                                  c, skip);
        break;
    case 11:
        view::RubberLineToSelected(PlotBox1, canvas, database_, band.rubberFirst, c, skip);
        break;
    case 12:
        view::RubberMovePreview(PlotBox1, canvas, database_, band.rubberFirst, c, skip);
        break;
    case 13:
        // rubberFirst is the centre and rubberSecond gives the reference direction from which the
        // turn is measured.
        view::RubberRotatePreview(PlotBox1, canvas, database_, band.rubberFirst, band.rubberSecond,
                                  c, skip);
        ShowRotationAngle(c);
        break;
    case 14:
        view::RubberPolyline(PlotBox1, canvas, database_, band.rubberFirst, band.rubberSecond, c,
                             skip);
        break;
    default:
        // A kind without a shape, such as 9 or 10, leaves before the flag below is cleared, since
        // nothing was drawn.
        return;
    }
    // What was drawn is on the view now: the next call takes it away.
    band.rubberSkipErase = 0;
}

// Shows the angle at the centre between the reference point and the target, in degrees. It uses
// panel 3, which ShowCoordinates fills earlier in the same mouse movement, so during a rotation
// the angle replaces the coordinates.
void CadViewPanel::ShowRotationAngle(const point2& target) {
    const ViewInteraction& band = Interaction();
    double angle = 0;
    cutils::calc_vector_angle(band.rubberFirst.x(), band.rubberFirst.y(), band.rubberSecond.x(),
                              band.rubberSecond.y(), target.x(), target.y(), angle);
    host_->SetStatusPanel(3, FloatToStr(cutils::calc_degree360(angle)));
}
