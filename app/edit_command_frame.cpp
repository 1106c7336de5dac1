// The window's side of the editing commands: the numeric bar, the Undo and Redo states, the
// repaints after a change, the cross points that mark picked points, the rubber band between a
// command's anchor and the pointer, and the shared steps and chain picks as the commands not yet
// on the command context call them.

#include <algorithm>

#include "Utils/inch_factor.h"
#include "Utils/utils_math.h"
#include "app/commands/editing/chain_picks.h"
#include "app/commands/editing/editing_steps.h"
#include "app/main_window.h"
#include "app/numeric_bar.h"
#include "app/status_panel.h"
#include "app/view_interaction.h"
#include "app/view_move_previews.h"
#include "app/view_overlays.h"
#include "app/view_rubber_bands.h"
#include "mware/snapshot_refill.h"
#include "platform/sysutils.h"
#include "platform/vcl/application.h"

namespace {

// Cross points mark picked points with a red plus of this half size (mm).
constexpr double kCrossPointSize = 0.1;
constexpr mware::TColor kCrossPointColour = 255;
// The label of the numeric bar's arrow steps marked in the view.
constexpr const char* kNumericArrowLabel = "numeric_arrow";

} // namespace

void TForm1::CreateNumericBar() {
    Form14 = std::make_unique<TForm14>();
    Form14->FOnArrowStep = [this](double* x, double* y) {
        AddCrossPoint(kNumericArrowLabel, *x, *y);
    };
}

void TForm1::UpdateUndoRedoActions() {
    int undo = -1, redo = -1;
    CadBasis.GetUndoRedoPositions(undo, redo);
    if (TAction* undo_action = Action("EditUndo"))
        undo_action->Enabled = undo >= 0;
    if (TAction* redo_action = Action("EditRedo"))
        redo_action->Enabled = redo >= 0;
}

void TForm1::TreeViewRedraw() {
    mware::RefillSnapshot(CadBasis);
    if (TreeView1)
        TreeView1->Invalidate();
}

void TForm1::PaintView() {
    if (RedrawPending)
        ForceRedraw();
    else
        RefreshFromBitmap();
}

void TForm1::AddCrossPoint(const std::string& label, double x, double y) {
    for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas})
        view::DrawCrossAndArrowMarks(PlotBox1, canvas, CadBasis);
    CadBasis.cross_marks.push_back(
        view::CrossPointAt(label, x, y, kCrossPointSize, kCrossPointColour));
    for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas})
        view::DrawCrossAndArrowMarks(PlotBox1, canvas, CadBasis);
    OffscreenCanvas.Flush();
    ShowViewChanges();
}

void TForm1::DeleteAllCrossPoints() {
    for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas})
        view::DrawAllCrossPoints(PlotBox1, canvas, CadBasis);
    OffscreenCanvas.Flush();
    CadBasis.cross_marks.clear();
    ShowViewChanges();
}

void TForm1::DeleteCrossPointsByLabel(const std::string& label) {
    for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas})
        view::DrawNamedCrossPoints(PlotBox1, canvas, label, CadBasis);
    OffscreenCanvas.Flush();
    auto& marks = CadBasis.cross_marks;
    marks.erase(std::remove_if(marks.begin(), marks.end(),
                               [&label](const mware::TCrossPoint& p) { return p.label == label; }),
                marks.end());
    ShowViewChanges();
}

// Rubber band ------------------------------------------------------------------------------------

void TForm1::DrawRubberBand() {
    view::DrawRubberBand(PlotBox1, PlotBox1->Canvas(), CadBasis);
    ShowViewChanges();
}

bool TForm1::StartSelectionPreview(const point2& base) {
    DrawRubberBand();
    CadBasis.ClearPreviewGeoms();
    const bool started = view::StartMovePreview(PlotBox1, PlotBox1->Canvas(), CadBasis, base, base);
    ShowViewChanges();
    return started;
}

void TForm1::TrackRubberBand(const TPoint& pixel) {
    ViewInteraction& band = Interaction();
    const point2 c = PlotBox1->ViewportToWindow(pixel.X, pixel.Y);
    TCanvas* canvas = PlotBox1->Canvas();
    const bool skip = band.rubberSkipErase != 0;
    switch (band.rubberKind) {
    case 1:
        view::RubberLine(PlotBox1, canvas, CadBasis, band.rubberFirst, c, skip);
        break;
    case 2:
        view::RubberDotRect(PlotBox1, canvas, CadBasis, band.rubberFirst, c, skip);
        break;
    case 3:
        view::RubberCircle(PlotBox1, canvas, CadBasis, band.rubberFirst, c, skip);
        break;
    case 4:
        view::RubberRect(PlotBox1, canvas, CadBasis, band.rubberFirst, c, skip);
        break;
    case 5:
        view::RubberArcCenter(PlotBox1, canvas, CadBasis, band.rubberFirst, band.rubberSecond, c,
                              band.arcDirection, skip);
        break;
    case 6:
        view::RubberArc3Points(PlotBox1, canvas, CadBasis, band.rubberFirst, band.rubberSecond, c,
                               skip);
        break;
    case 7:
        // The pointer is the middle point of the arc.
        view::RubberArc3Points(PlotBox1, canvas, CadBasis, band.rubberFirst, c, band.rubberSecond,
                               skip);
        break;
    case 8:
        view::RubberCircle3Points(PlotBox1, canvas, CadBasis, band.rubberFirst, band.rubberSecond,
                                  c, skip);
        break;
    case 11:
        view::RubberLineToSelected(PlotBox1, canvas, CadBasis, band.rubberFirst, c, skip);
        break;
    case 12:
        view::RubberMovePreview(PlotBox1, canvas, CadBasis, band.rubberFirst, c, skip);
        break;
    case 13:
        view::RubberRotatePreview(PlotBox1, canvas, CadBasis, band.rubberFirst, band.rubberSecond,
                                  c, skip);
        ShowRotationAngle(c);
        break;
    case 14:
        view::RubberPolyline(PlotBox1, canvas, CadBasis, band.rubberFirst, band.rubberSecond, c,
                             skip);
        break;
    default:
        return;
    }
    // What was drawn is on the view now: the next call takes it away.
    band.rubberSkipErase = 0;
}

void TForm1::ShowRotationAngle(const point2& target) {
    const ViewInteraction& band = Interaction();
    double angle = 0;
    cutils::calc_vector_angle(band.rubberFirst.x(), band.rubberFirst.y(), band.rubberSecond.x(),
                              band.rubberSecond.y(), target.x(), target.y(), angle);
    Status->SetText(3, FloatToStr(cutils::calc_degree360(angle)));
}

// Shared steps and chain picks -------------------------------------------------------------------

bool TForm1::AskNumericValue(const std::string& caption_key, const std::string& entry,
                             int unit_index, double& value) {
    return Registry->Family<EditingSteps>().AskNumericValue(caption_key, entry, unit_index, value);
}

std::string TForm1::LengthText(double millimetres) const {
    return Registry->Family<EditingSteps>().LengthText(millimetres);
}

bool TForm1::PickPointByMessage(int message, const std::string& label, bool mark, double& x,
                                double& y) {
    return Registry->Family<EditingSteps>().PickPointByMessage(message, label, mark, x, y);
}

bool TForm1::TakeStopRequest() {
    const bool stop = Loop->StopRequest;
    Loop->StopRequest = false;
    return stop;
}

void TForm1::ShowChange() {
    Registry->Family<EditingSteps>().ShowChange();
    // The commands still on the window repaint the layer tree themselves after a change.
    TreeViewRedraw();
}

int TForm1::PickSeriesTargets(const std::string& prompt) {
    return Registry->Family<ChainPicks>().PickSeriesTargets(prompt);
}

int TForm1::PickOffsetSeries(const std::string& prompt) {
    return Registry->Family<ChainPicks>().PickOffsetSeries(prompt);
}

int TForm1::PickHatchAreaSeries(const std::string& prompt) {
    return Registry->Family<ChainPicks>().PickHatchAreaSeries(prompt);
}
