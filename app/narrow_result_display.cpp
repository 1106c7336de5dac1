// The main window's side of the narrow-path result list: the list made with its callbacks on
// the view, its rows, how it is shown (modal, or beside the running window in the debug
// tool-bar mode), a result shown in the view (zoomed, its two side patterns selected, the gap's
// ends marked) and the layer visibility that showing one layer alone changes and gives back.

#include "app/commands/view_commands.h"
#include "app/main_window.h"
#include "app/narrow_result_dialog.h"
#include "app/view_interaction.h"
#include "mware/display_units.h"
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

std::unique_ptr<TForm42> TForm1::MakeNarrowResultDialog() {
    auto dialog = std::make_unique<TForm42>(
        nullptr,
        [this](double& x1, double& y1, double& x2, double& y2, int ah, int ai, int bh, int bi,
               double& ax, double& ay, double& bx, double& by) {
            ShowNarrowGap(x1, y1, x2, y2, ah, ai, bh, bi, ax, ay, bx, by);
        },
        [this](int command) { NarrowViewCommand(command); });
    dialog->LoadCaptions(CaptionFileName);
    dialog->NarrowMargin = kNarrowMarginMm / DisplayUnitRatio();
    dialog->move(DialogLeftPosition, DialogTopPosition);
    dialog->NumberFormat = [this](double value) { return FormatedNumber(value); };
    return dialog;
}

void TForm1::AddNarrowResultRows(TForm42& dialog,
                                 const std::vector<cutils::TNarrowInfomation>& rows) {
    const int debug = mware::narrow_debug_level();
    for (const cutils::TNarrowInfomation& record : rows)
        dialog.AddRow(NarrowResultRowText(record, debug, dialog.NumberFormat));
}

void TForm1::RunNarrowResultDialog(TForm42& dialog) {
    if (!Settings.UseDebugToolbar) {
        dialog.Button10->hide();
        dialog.ShowModal();
        return;
    }
    dialog.ListBox1->setCurrentRow(0);
    dialog.show();
    int mask = kCommandMask;
    bool off = false, on = true;
    SetUIPartsEnabled(mask, off);
    StopRequest = false;
    while (!dialog.Closed && !StopRequest)
        Application->HandleMessage();
    SetUIPartsEnabled(mask, on);
    dialog.hide();
}

void TForm1::ShowNarrowGap(double& x1, double& y1, double& x2, double& y2, int a_handle, int,
                           int b_handle, int, double& ax, double& ay, double& bx, double& by) {
    const double f = DisplayUnitRatio();
    ZoomToRect(x1 * f, y1 * f, x2 * f, y2 * f);
    DrawSelections(3, true);
    for (int handle : {a_handle, b_handle})
        if (handle != 0)
            CadBasis.SelectPatternByHandles(currentBoardHandle, currentLayerHandle, handle, true);
    DrawSelections(0, false);
    DeleteAllCrossPoints();
    AddCrossPoint(kNarrowMarkLabel, ax * f, ay * f);
    AddCrossPoint(kNarrowMarkLabel, bx * f, by * f);
}

void TForm1::NarrowViewCommand(int command) {
    switch (command) {
    case 0:
    case 1:
    case 2:
    case 3:
        Views->ScrollViewStep(command, Interaction().scrollStep);
        break;
    case 4:
        Views->ViewZinExecute();
        break;
    case 5:
        Views->ViewZoutExecute();
        break;
    case 6:
        ZoomWhole();
        break;
    default:
        break;
    }
}

void TForm1::IsolateCurrentLayerVisibility() {
    if (SavedLayerVisibility.empty())
        for (const mware::Prop_Board& board : CadBasis.Props().boards)
            for (const mware::Prop_Layer& layer : board.layer_props)
                SavedLayerVisibility.push_back({{board.handle, layer.handle}, layer.visible});
    CadBasis.EditProps([&](mware::TProp_Cad& props) {
        for (mware::Prop_Board& board : props.boards)
            for (mware::Prop_Layer& layer : board.layer_props)
                layer.visible =
                    board.handle == currentBoardHandle && layer.handle == currentLayerHandle;
    });
}

void TForm1::RestoreLayerVisibility() {
    CadBasis.EditProps([&](mware::TProp_Cad& props) {
        for (const auto& [handles, visible] : SavedLayerVisibility)
            for (mware::Prop_Board& board : props.boards)
                for (mware::Prop_Layer& layer : board.layer_props)
                    if (board.handle == handles.first && layer.handle == handles.second)
                        layer.visible = visible;
    });
    SavedLayerVisibility.clear();
}

void TForm1::SelectResultLayer(int& board_handle, int& layer_handle) {
    if (board_handle == currentBoardHandle && layer_handle == currentLayerHandle)
        return;
    currentBoardHandle = board_handle;
    currentLayerHandle = layer_handle;
    IsolateCurrentLayerVisibility();
    ForceRedraw();
}
