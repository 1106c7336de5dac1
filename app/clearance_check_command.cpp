// The clearance check of the main window: the gaps between a lower and an upper bound on every
// layer listed, shown together in the result list (a click on a gap of another layer makes
// that layer current, alone on the view), then the question whether to stop, and the log
// "clearance_check.log" of what was found.

#include "app/command_texts.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/narrow_result_dialog.h"
#include "mware/clearance_check.h"
#include "mware/narrow_debug_level.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

constexpr int message_stop_conversion = 1017;

} // namespace

bool TForm1::CheckContourClearance(const std::vector<std::pair<int, int>>& layers, double& lower,
                                   double& upper) {
    const int board = currentBoardHandle, layer = currentLayerHandle;
    const int style = CadBasis.GetDrawStyle();
    const double ratio = DisplayUnitRatio();
    std::unique_ptr<TForm42> dialog = MakeNarrowResultDialog();
    dialog->LayerCallback = [this](int& b, int& l) { SelectResultLayer(b, l); };
    if (mware::narrow_debug_level() != 0)
        CadBasis.SetDrawStyle(1);

    mware::TClearanceResults found;
    {
        TWaitCursor cursor;
        Application->ProcessMessages();
        mware::CollectClearanceResults(CadBasis, layers, lower, upper, 1.0 / ratio, found);
    }
    bool go_on = true;
    if (!found.records.empty()) {
        dialog->MinX = found.extents[0] / ratio;
        dialog->MinY = found.extents[1] / ratio;
        dialog->MaxX = found.extents[2] / ratio;
        dialog->MaxY = found.extents[3] / ratio;
        dialog->Edit1->setText(QtText(FloatToStr(upper / ratio)));
        if (!layers.empty()) {
            currentBoardHandle = layers.front().first;
            currentLayerHandle = layers.front().second;
        }
        AddNarrowResultRows(*dialog, found.records);
        dialog->ListBox1->setCurrentRow(0);
        IsolateCurrentLayerVisibility();
        ForceRedraw();
        TreeViewRedraw();
        DataSaveToBackUp2(2);
        CadBasis.SetDrawStyle(1);
        dialog->FullResults = &found.records;
        RunNarrowResultDialog(*dialog);
        if (style != 1)
            CadBasis.SetDrawStyle(style);
        dialog.reset();
        TreeViewRedraw();
        DataSaveToBackUp2(2);
        RestoreLayerVisibility();
        go_on = CommandTexts(*this).Show(message_stop_conversion, platform::MB_YESNO) !=
                platform::IDYES;
        mware::WriteClearanceLog(found.records, [this](double v) { return FormatedNumber(v); });
    } else if (style != 1) {
        CadBasis.SetDrawStyle(style);
    }
    currentBoardHandle = board;
    currentLayerHandle = layer;
    DrawSelections(3, true);
    DeleteAllCrossPoints();
    ForceRedraw();
    return go_on;
}
