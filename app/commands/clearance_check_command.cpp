/*
 * Searches contour layers for gaps between two bounds and shows them in a result dialog, either
 * before a stop-or-continue question or on request after a count. Both entry points run the same
 * bracket: Collect stores the current board, layer and draw style in view_state_ and searches,
 * ShowGaps may then change all three, and EndCheck puts them back. Each Collect therefore needs
 * its EndCheck before the next Collect, which would overwrite the stored state.
 */
#include "app/commands/clearance_check_command.h"

#include "Utils/message_format.h"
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
// "The isolation tool (%s mm) could not enter %d gaps of the copper ... Show them?"
constexpr int message_unentered_gaps = 1150;

} // namespace

bool ClearanceCheck::CheckContourClearance(const std::vector<std::pair<int, int>>& layers,
                                           double& lower, double& upper,
                                           mware::TClearanceSearchAhead* ahead) {
    const mware::TClearanceResults found = Collect(layers, lower, upper, ahead);
    bool go_on = true;
    if (!found.records.empty()) {
        ShowGaps(layers, upper, found);
        // Only Yes stops: No, or the IDCANCEL returned before the message table is loaded, lets
        // the conversion go on.
        go_on = context_.user.AskTableMessage(message_stop_conversion, platform::MB_YESNO) !=
                platform::IDYES;
        const NarrowWindowServices& window = window_;
        // Written after the answer, so the log exists whether the user stops or goes on.
        mware::WriteClearanceLog(found.records,
                                 [&window](double v) { return window.FormatedNumber(v); });
    }
    EndCheck();
    return go_on;
}

int ClearanceCheck::ReportUnenteredGaps(const std::vector<std::pair<int, int>>& layers,
                                        double lower, double tool_diameter,
                                        mware::TClearanceSearchAhead* ahead) {
    const mware::TClearanceResults found = Collect(layers, lower, tool_diameter, ahead);
    // The full count is returned even when the user declines to see the list.
    const int count = static_cast<int>(found.records.size());
    if (count > 0) {
        const std::string text =
            mware::FormatMessageText(context_.user.MessageOf(message_unentered_gaps),
                                     {FloatToStr(tool_diameter), static_cast<long long>(count)});
        if (platform::user_services().message_box(
                text, "QX Path", platform::MB_YESNO | platform::MB_ICONWARNING) == platform::IDYES)
            ShowGaps(layers, tool_diameter, found);
    }
    EndCheck();
    return count;
}

mware::TClearanceResults ClearanceCheck::Collect(const std::vector<std::pair<int, int>>& layers,
                                                 double lower, double upper,
                                                 mware::TClearanceSearchAhead* ahead) {
    // Must come before the draw style change below, or EndCheck would restore style 1 instead of
    // the user's.
    view_state_ = {context_.view.CurrentBoardHandle(), context_.view.CurrentLayerHandle(),
                   context_.database.GetDrawStyle()};
    if (mware::narrow_debug_level() != 0)
        context_.database.SetDrawStyle(1);
    TWaitCursor cursor;
    Application->ProcessMessages();
    const double display_ratio = 1.0 / DisplayUnitRatio(context_.view);
    // A search begun for other layers or bounds is not used; the code falls through to a fresh
    // one.
    if (ahead != nullptr && ahead->Searches(layers, lower, upper))
        return ahead->Finish(display_ratio);
    mware::TClearanceResults found;
    mware::CollectClearanceResults(context_.database, layers, lower, upper, display_ratio, found);
    return found;
}

// The gaps in the result list, their first layer current and alone on the view while it is
// open; the layers' visibility and the draw style given back when it closes.
void ClearanceCheck::ShowGaps(const std::vector<std::pair<int, int>>& layers, double upper,
                              const mware::TClearanceResults& found) {
    mware::mware_basis& database = context_.database;
    const double ratio = DisplayUnitRatio(context_.view);
    std::unique_ptr<TForm42> dialog = display_.MakeNarrowResultDialog();
    NarrowResultDisplay& display = display_;
    dialog->LayerCallback = [&display](int& b, int& l) { display.SelectResultLayer(b, l); };
    dialog->MinX = found.extents[0] / ratio;
    dialog->MinY = found.extents[1] / ratio;
    dialog->MaxX = found.extents[2] / ratio;
    dialog->MaxY = found.extents[3] / ratio;
    // Lengths are divided by the ratio for display: with a ratio of 25.4, an upper bound of 0.254
    // is shown as 0.01.
    dialog->Edit1->setText(QtText(FloatToStr(upper / ratio)));
    // Has to precede IsolateCurrentLayerVisibility, which works on whichever layer is current
    // then.
    if (!layers.empty())
        window_.SetCurrentLayer(layers.front().first, layers.front().second);
    display_.AddNarrowResultRows(*dialog, found.records);
    // Row 0 exists because both callers come here only with at least one record.
    dialog->ListBox1->setCurrentRow(0);
    display_.IsolateCurrentLayerVisibility();
    context_.view.RedrawView();
    editing_.TreeViewRedraw();
    editing_.DataSaveToBackUp2(2);
    database.SetDrawStyle(1);
    // The dialog takes a pointer to a modifiable list while `found` is const, hence the copy.
    std::vector<cutils::TNarrowInfomation> records = found.records;
    dialog->FullResults = &records;
    display_.RunNarrowResultDialog(*dialog);
    // `records` was declared after the dialog and would be destroyed first at scope end; the reset
    // ends the dialog while its FullResults pointer is still valid.
    dialog.reset();
    editing_.TreeViewRedraw();
    editing_.DataSaveToBackUp2(2);
    display_.RestoreLayerVisibility();
}

// The current layer and the draw style the check found, given back, and the view redrawn.
void ClearanceCheck::EndCheck() {
    // Needed even when no gap was found, since Collect may already have switched the style for
    // debugging.
    context_.database.SetDrawStyle(view_state_.style);
    window_.SetCurrentLayer(view_state_.board, view_state_.layer);
    editing_.DrawSelections(3, true);
    editing_.DeleteAllCrossPoints();
    context_.view.RedrawView();
}
