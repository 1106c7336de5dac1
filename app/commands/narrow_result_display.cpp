#include "app/commands/narrow_result_display.h"

#include "Utils/inch_factor.h"
#include "app/commands/view_commands.h"
#include "app/dialog_position.h"
#include "app/narrow_result_dialog.h"
#include "app/view_interaction.h"
#include "mware/narrow_debug_level.h"
#include "platform/vcl/application.h"

#include <QListWidget>
#include <QPushButton>

namespace {

const char* const kNarrowMarkLabel = "N";
// All menus and the tool-bar commands tagged 1, 2 and 3.
constexpr int kCommandMask = 113;
constexpr double kNarrowMarginMm = 0.5;

} // namespace

double DisplayUnitRatio(const CommandView& view) {
    return cutils::MillimetreFactor(view.DisplayUnitIndex() == 0);
}

std::unique_ptr<TForm42> NarrowResultDisplay::MakeNarrowResultDialog() {
    auto dialog = std::make_unique<TForm42>(
        nullptr,
        [this](double& x1, double& y1, double& x2, double& y2, int ah, int ai, int bh, int bi,
               double& ax, double& ay, double& bx,
               double& by) { ShowNarrowGap(x1, y1, x2, y2, ah, ai, bh, bi, ax, ay, bx, by); },
        [this](int command) { NarrowViewCommand(command); });
    dialog->LoadCaptions(context_.user.CaptionFile());
    dialog->NarrowMargin = kNarrowMarginMm / DisplayUnitRatio(context_.view);
    dialog->move(DialogLeftPosition, DialogTopPosition);
    NarrowWindowServices& window = window_;
    dialog->NumberFormat = [&window](double value) { return window.FormatedNumber(value); };
    return dialog;
}

void NarrowResultDisplay::AddNarrowResultRows(TForm42& dialog,
                                              const std::vector<cutils::TNarrowInfomation>& rows) {
    const int debug = mware::narrow_debug_level();
    for (const cutils::TNarrowInfomation& record : rows)
        dialog.AddRow(NarrowResultRowText(record, debug, dialog.NumberFormat));
}

void NarrowResultDisplay::RunNarrowResultDialog(TForm42& dialog) {
    if (!context_.settings.UseDebugToolbar) {
        dialog.Button10->hide();
        dialog.ShowModal();
        return;
    }
    dialog.ListBox1->setCurrentRow(0);
    dialog.show();
    window_.SetCommandsEnabled(kCommandMask, false);
    window_.ClearStopRequest();
    while (!dialog.Closed && !window_.StopRequested())
        Application->HandleMessage();
    window_.SetCommandsEnabled(kCommandMask, true);
    dialog.hide();
}

void NarrowResultDisplay::ShowNarrowGap(double& x1, double& y1, double& x2, double& y2,
                                        int a_handle, int, int b_handle, int, double& ax,
                                        double& ay, double& bx, double& by) {
    const double f = DisplayUnitRatio(context_.view);
    views_.ZoomToRect(x1 * f, y1 * f, x2 * f, y2 * f);
    editing_.DrawSelections(3, true);
    const int board = context_.view.CurrentBoardHandle();
    const int layer = context_.view.CurrentLayerHandle();
    for (int handle : {a_handle, b_handle})
        if (handle != 0)
            context_.database.SelectPatternByHandles(board, layer, handle, true);
    editing_.DrawSelections(0, false);
    editing_.DeleteAllCrossPoints();
    window_.AddCrossPoint(kNarrowMarkLabel, ax * f, ay * f);
    window_.AddCrossPoint(kNarrowMarkLabel, bx * f, by * f);
}

void NarrowResultDisplay::NarrowViewCommand(int command) {
    switch (command) {
    case 0:
    case 1:
    case 2:
    case 3:
        views_.ScrollViewStep(command, interaction_.scrollStep);
        break;
    case 4:
        views_.ViewZinExecute();
        break;
    case 5:
        views_.ViewZoutExecute();
        break;
    case 6:
        views_.ZoomWhole();
        break;
    default:
        break;
    }
}

void NarrowResultDisplay::IsolateCurrentLayerVisibility() {
    const mware::TProp_Cad& props = context_.database.Props();
    if (saved_visibility_.empty())
        for (const mware::Prop_Board& board : props.boards)
            for (const mware::Prop_Layer& layer : board.layer_props)
                saved_visibility_.emplace(std::make_pair(board.handle, layer.handle),
                                          layer.visible);
    const int current_board = context_.view.CurrentBoardHandle();
    const int current_layer = context_.view.CurrentLayerHandle();
    context_.database.EditProps([&](mware::TProp_Cad& edited) {
        for (mware::Prop_Board& board : edited.boards)
            for (mware::Prop_Layer& layer : board.layer_props)
                layer.visible = board.handle == current_board && layer.handle == current_layer;
    });
}

void NarrowResultDisplay::RestoreLayerVisibility() {
    context_.database.EditProps([&](mware::TProp_Cad& edited) {
        for (mware::Prop_Board& board : edited.boards)
            for (mware::Prop_Layer& layer : board.layer_props) {
                const auto saved = saved_visibility_.find({board.handle, layer.handle});
                if (saved != saved_visibility_.end())
                    layer.visible = saved->second;
            }
    });
    saved_visibility_.clear();
}

void NarrowResultDisplay::SelectResultLayer(int& board_handle, int& layer_handle) {
    if (board_handle == context_.view.CurrentBoardHandle() &&
        layer_handle == context_.view.CurrentLayerHandle())
        return;
    window_.SetCurrentLayer(board_handle, layer_handle);
    IsolateCurrentLayerVisibility();
    context_.view.RedrawView();
}
