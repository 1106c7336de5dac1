// Commands that change what figures are rather than where they are: the property commands put
// figures onto the current layer with the current aperture, the text command edits a text in
// the text dialog, and the fill commands fill closed figures.

#include "app/command_scopes.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "mware/display_units.h"
#include "mware/program_ini.h"
#include "mware/undo_transaction.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sysutils.h"

namespace {

// The pattern kind of a text.
constexpr int kTextKind = 7;
// Fills close gaps up to this size (mm) when the settings name none.
constexpr double kDefaultFillTolerance = 0.05;

} // namespace

// Properties -----------------------------------------------------------------------------------

void TForm1::ApplyCurrentLayerAndPen() {
    DrawSelections(4, true);
    int board = currentBoardHandle, layer = currentLayerHandle, pen = FigurePenIndex();
    mware::UndoTransaction undo_step(CadBasis);
    CadBasis.MoveSelectedToLayer(board, layer, pen, PropCad);
    undo_step.Commit();
    ForceRedraw();
    UpdateUndoRedoActions();
    TreeViewRedraw();
}

bool TForm1::SelectionStartsWithText() {
    int kind = 0;
    return CadBasis.GetSelectedKind(0, kind) && kind == kTextKind;
}

void TForm1::EditPropExecute(TObject*) {
    DrawSelections(3, true);
    TRunningGuard running(*Action("EditProp"));
    if (!running)
        return;
    for (bool stop = false; !stop;) {
        if (!Interaction().PickObjects(MessageText(2015), 1) || SelectionStartsWithText()) {
            // Texts keep their layer: the pick counts as failed.
            DrawSelections(3, true);
            stop = TakeStopRequest();
            continue;
        }
        ApplyCurrentLayerAndPen();
        DataSaveToBackUp2(2);
    }
    TreeViewRedraw();
}

void TForm1::EditPropsExecute(TObject*) {
    RunGroupCycles(*Action("EditProps"), [this] {
        ApplyCurrentLayerAndPen();
        DrawSelections(3, true);
        return false;
    });
}

// Text ---------------------------------------------------------------------------------------

void TForm1::EditStringExecute(TObject*) {
    DrawSelections(3, true);
    TRunningGuard running(*Action("EditString"));
    if (!running)
        return;
    FlagScope editing(textEditActive);
    for (bool stop = false; !stop;)
        stop = StringCycle();
}

bool TForm1::StringCycle() {
    mware::TTextObject text;
    if (!Interaction().PickObjects(MessageText(2038), 1) || !CadBasis.GetSelectedText(text)) {
        DrawSelections(3, true);
        return TakeStopRequest();
    }
    if (!EditTextInDialog(text)) {
        DrawSelections(3, true);
        return false;
    }
    mware::UndoTransaction undo_step(CadBasis);
    CadBasis.ReplaceSelectedText(text, PropCad);
    undo_step.Commit();
    UpdateUndoRedoActions();
    ForceRedraw();
    TreeViewRedraw();
    DataSaveToBackUp2(2);
    return false;
}

bool TForm1::EditTextInDialog(mware::TTextObject& text) {
    TextDialogScope dialog(Handle());
    dialogs::LoadLabelAddTextDialog(CaptionFileName);
    const TPoint at = PlotBox1->ClientToScreen(Interaction().pointerPixel);
    dialogs::SetLocationAddTextDialog(at.X, at.Y);
    const int metric = DisplayUnitIndex();
    const std::string height = mware::format_display_length(text.height, metric, decimalPlaces);
    const std::string width = mware::format_display_length(text.width, metric, decimalPlaces);
    dialogs::SetAddTextDialogEdit(height, width, FloatToStr(text.angle), text.text);
    dialogs::SetAddTextDialogCheckBox(text.flags != 0);
    if (dialogs::ShowModalAddTextDialog() != 1)
        return false;
    std::string new_height, new_width, new_angle, new_text;
    dialogs::GetAddTextDialogEdit(new_height, new_width, new_angle, new_text);
    // An untouched length keeps its stored value exactly; a text that is no number raises the
    // conversion error, which the command loop reports.
    mware::TTextObject edited = text;
    if (!mware::take_display_length(height, new_height, metric, edited.height))
        StrToFloat(new_height);
    if (!mware::take_display_length(width, new_width, metric, edited.width))
        StrToFloat(new_width);
    edited.angle = StrToFloat(new_angle);
    edited.text = new_text;
    bool option = false;
    dialogs::GetAddTextDialogCheckBox(option);
    edited.flags = option ? 1 : 0;
    text = edited;
    return true;
}

// Fill -----------------------------------------------------------------------------------------

double TForm1::FillTolerance() const {
    double tolerance = kDefaultFillTolerance;
    mware::GetIniValueDouble("SystemDefine", "CORRECT_DXF_PARAM_THRESHOLD", tolerance);
    return tolerance;
}

void TForm1::FillSelection(double tolerance) {
    // Machining, routing, drill and support boards take no fills.
    for (const mware::Prop_Board& board : PropCad.boards)
        if (board.board_type == mware::tbProcsCont || board.board_type == 3 ||
            board.board_type == mware::tbDrill || board.board_type == 4)
            CadBasis.UnselectBoardGeoms(board.handle);
    DrawSelections(4, true);
    mware::UndoTransaction undo_step(CadBasis);
    CadBasis.FillAlternateLoops(tolerance, PropCad);
    undo_step.Commit();
    UpdateUndoRedoActions();
    TreeViewRedraw();
    DataSaveToBackUp2(2);
    ForceRedraw();
}

int TForm1::PickClosedLoop(const std::string& prompt) {
    double x = 0, y = 0;
    if (!Interaction().PickPoint(prompt, x, y))
        return 3;
    // The innermost closed figure around the point: the region candidate of the search.
    double tolerance = Interaction().pickTolerance;
    CadBasis.ClearCandidateGeoms();
    CadBasis.PickCandidates(x, y, tolerance, 1, false);
    int found = -1;
    for (std::size_t i = 0; i < CadBasis.candidate_geoms.size(); ++i)
        if (CadBasis.candidate_geoms[i].kind == 12 &&
            CadBasis.candidate_geoms[i].pattern->prop().IsClosed())
            found = static_cast<int>(i);
    if (found >= 0)
        CadBasis.SelectCandidate(static_cast<std::size_t>(found), false);
    CadBasis.ClearCandidateGeoms();
    if (found < 0)
        return 1;
    alreadyFilled = CadBasis.selected_geoms.back().pattern->prop().IsFilled();
    DrawSelections(0, false);
    return 0;
}

void TForm1::EditFillSubExecute(TObject*) {
    TRunningGuard running(*Action("EditFillSub"));
    if (!running)
        return;
    DrawSelections(3, true);
    const double tolerance = FillTolerance();
    for (bool stop = false; !stop;) {
        const int picked = PickClosedLoop(MessageText(2043));
        if (picked == 0)
            FillSelection(tolerance);
        else if (picked == 3)
            stop = true;
        StopRequest = false;
        DrawSelections(3, true);
    }
}

void TForm1::EditFillsSubExecute(TObject*) {
    const double tolerance = FillTolerance();
    RunGroupCycles(*Action("EditFillsSub"), [this, tolerance] {
        if (SelectionHoldsFilled()) {
            ShowTableMessage(1043);
        } else {
            FillSelection(tolerance);
        }
        DrawSelections(3, true);
        return false;
    });
}

bool TForm1::SelectionHoldsFilled() const {
    for (const auto& entry : CadBasis.selected_geoms)
        if (entry.pattern->prop().IsClosed() && entry.pattern->prop().IsFilled())
            return true;
    return false;
}
