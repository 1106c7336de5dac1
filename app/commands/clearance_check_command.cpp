#include "app/commands/clearance_check_command.h"

#include "app/command_texts.h"
#include "app/file_command_guards.h"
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

bool ClearanceCheck::CheckContourClearance(const std::vector<std::pair<int, int>>& layers,
                                           double& lower, double& upper) {
    mware::mware_basis& database = context_.database;
    const int board = context_.view.CurrentBoardHandle();
    const int layer = context_.view.CurrentLayerHandle();
    const int style = database.GetDrawStyle();
    const double ratio = DisplayUnitRatio(context_.view);
    std::unique_ptr<TForm42> dialog = display_.MakeNarrowResultDialog();
    NarrowResultDisplay& display = display_;
    dialog->LayerCallback = [&display](int& b, int& l) { display.SelectResultLayer(b, l); };
    if (mware::narrow_debug_level() != 0)
        database.SetDrawStyle(1);

    mware::TClearanceResults found;
    {
        TWaitCursor cursor;
        Application->ProcessMessages();
        mware::CollectClearanceResults(database, layers, lower, upper, 1.0 / ratio, found);
    }
    bool go_on = true;
    if (!found.records.empty()) {
        dialog->MinX = found.extents[0] / ratio;
        dialog->MinY = found.extents[1] / ratio;
        dialog->MaxX = found.extents[2] / ratio;
        dialog->MaxY = found.extents[3] / ratio;
        dialog->Edit1->setText(QtText(FloatToStr(upper / ratio)));
        if (!layers.empty())
            window_.SetCurrentLayer(layers.front().first, layers.front().second);
        display_.AddNarrowResultRows(*dialog, found.records);
        dialog->ListBox1->setCurrentRow(0);
        display_.IsolateCurrentLayerVisibility();
        context_.view.RedrawView();
        editing_.TreeViewRedraw();
        editing_.DataSaveToBackUp2(2);
        database.SetDrawStyle(1);
        dialog->FullResults = &found.records;
        display_.RunNarrowResultDialog(*dialog);
        if (style != 1)
            database.SetDrawStyle(style);
        dialog.reset();
        editing_.TreeViewRedraw();
        editing_.DataSaveToBackUp2(2);
        display_.RestoreLayerVisibility();
        go_on = context_.user.AskTableMessage(message_stop_conversion, platform::MB_YESNO) !=
                platform::IDYES;
        const NarrowWindowServices& window = window_;
        mware::WriteClearanceLog(found.records,
                                 [&window](double v) { return window.FormatedNumber(v); });
    } else if (style != 1) {
        database.SetDrawStyle(style);
    }
    window_.SetCurrentLayer(board, layer);
    editing_.DrawSelections(3, true);
    editing_.DeleteAllCrossPoints();
    context_.view.RedrawView();
    return go_on;
}
