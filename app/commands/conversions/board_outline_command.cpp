#include "app/commands/conversions/board_outline_command.h"

#include "Usrvcl/modal_runner.h"
#include "app/command_scopes.h"
#include "app/contour_param_dialog.h"
#include "app/file_command_guards.h"
#include "mware/contora_run_folder.h"
#include "mware/display_units.h"
#include "mware/result_gerber_loading.h"
#include "mware/snapshot_refill.h"
#include "mware/story_deletion.h"
#include "mware/undo_transaction.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

constexpr int message_range = 1023;
constexpr int message_routing_content = 1050;
constexpr int message_progress_caption = 1051;
constexpr int message_no_outline = 1073;

std::string text_of(const QLineEdit* edit) {
    return edit->text().trimmed().toStdString();
}

// The last layer of the routing kind, board by board and layer by layer.
bool find_routing_layer(const mware::TProp_Cad& props, int& board, int& layer) {
    bool found = false;
    for (const mware::Prop_Board& b : props.boards)
        for (const mware::Prop_Layer& l : b.layer_props)
            if (l.layer_type == mware::tcRouting) {
                board = b.handle;
                layer = l.handle;
                found = true;
            }
    return found;
}

} // namespace

BoardOutlineCommand::BoardOutlineCommand(const ConversionContext& services)
    : ConversionCommandFrame(services, mware::ContoraOutlineLogPath(), kRoutingTools) {}

void BoardOutlineCommand::Run() {
    services_.editing.DrawSelections(3, true);
    // Marks an earlier run left behind when it ended abnormally.
    mware::RestoreCorrectionMarks(db_);
    conditions_ = mware::ReadOutlineSettings(*settings_);
    tool_numbers_.assign(conditions_.tool_indexes.begin(), conditions_.tool_indexes.end());
    // The dialog's rows edit a copy of the snapshot: an early end leaves the document's kinds.
    if (!ShowDialog() || !ReadDialogResults())
        return;
    AskRoutingContent();
    TWaitCursor hourglass;
    if (!PrepareSources() || !RunEntries())
        return;
    if (make_gaps_ && !CutGaps())
        return;
    Complete();
}

// The contour dialog in its outline mode, filled from the settings and shown modally.
bool BoardOutlineCommand::ShowDialog() {
    TForm9& dialog = MakeDialog(tool_numbers_, "Form5Title3");
    dialog.FRangeMessage = Text(message_range);
    dialog.FNoLayerMessage = Text(message_no_outline);
    dialog.FContoure = &bridge_;
    dialog.ShowOutlineControls(conditions_.gap_width);
    dialog.CheckBox(1)->setChecked(reverse_clear_);
    return Usrvcl::RunModal(dialog) == QDialog::Accepted;
}

// The tools' radii, the gap and the flags. The tool numbers are checked before the dialog's
// layer kinds go into the document, so a refused number leaves the document as it was.
bool BoardOutlineCommand::ReadDialogResults() {
    TForm9& dialog = *dialog_;
    const int tools[2] = {StrToIntDef(text_of(dialog.Edit(3)), 0),
                          StrToIntDef(text_of(dialog.Edit(4)), 0)};
    if (!ToolUsable(tools[0]) || !ToolUsable(tools[1]))
        return false;
    double gap = conditions_.gap_width;
    const int unit = services_.context.view.DisplayUnitIndex();
    if (!mware::take_display_length(mware::format_display_length(gap, unit),
                                    text_of(dialog.Edit(9)), unit, gap))
        return false;

    TakeDialogLayerKinds();
    conditions_.gap_width = gap;
    make_gaps_ = dialog.CheckBox(4)->isChecked();
    tool_numbers_.clear();
    if (StrToIntDef(text_of(dialog.Edit(1)), 0) <= 0)
        return false;
    const double adjust = mware::ReadOutlineToolAdjust(*settings_);
    for (int row = 0; row < 2; ++row)
        pass_radius_[row] =
            mware::OutlinePassRadius(ToolDiameters()[static_cast<std::size_t>(tools[row])], adjust);
    if (services_.context.settings.ContourDebugDetailDiagnosis != 0)
        reverse_clear_ = dialog.CheckBox(1)->isChecked();
    return true;
}

// Old routing lines: deleted on Yes, else the new lines join them.
void BoardOutlineCommand::AskRoutingContent() {
    int board = 0, layer = 0;
    if (!find_routing_layer(db_.Props(), board, layer) || !db_.LayerHasPatterns(board, layer) ||
        Show(message_routing_content, platform::MB_YESNO) != platform::IDYES)
        return;
    // One undo step of its own: a deletion outside any step would come back with the undo of
    // the repair's step that follows.
    mware::UndoTransaction undo_step(db_);
    mware::DeletePatternsByStory(db_, board, layer, mware::clear_all);
    undo_step.Commit();
    services_.context.view.RedrawView();
    services_.editing.DataSaveToBackUp2(2);
}

bool BoardOutlineCommand::PrepareSources() {
    Application->ProcessMessages();
    int routing_board = 0, routing_layer = 0;
    if (mware::FindResultTargetLayer(db_.Props(), mware::result_routing, routing_board,
                                     routing_layer))
        ProvideToolPens({routing_board});
    const int tool1 = StrToIntDef(text_of(dialog_->Edit(3)), 0);
    const int tool2 = StrToIntDef(text_of(dialog_->Edit(4)), 0);
    return mware::RunOnWorkingSnapshot(db_, [&](mware::TProp_Cad& props) {
               return mware::PrepareOutlineSources(db_, props, mware::RepairOutlineLoops,
                                                   services_.context.trans_condition.Artwork(),
                                                   tool1, tool2, sources_);
           }) == mware::OutlineStatus::Done;
}

// Every entry through the engine into the routing layer, with the window disabled and the
// batch flag set; a cancel or a failed engine step takes this run's lines back.
bool BoardOutlineCommand::RunEntries() {
    mware::ContoraRunFolder folder;
    if (!folder.Valid()) {
        platform::user_services().show_message(folder.Error(), "Error",
                                               platform::MessageStyle::Error);
        return false;
    }
    mware::TOutlineJob job;
    job.pass_radius[0] = pass_radius_[0];
    job.pass_radius[1] = pass_radius_[1];
    job.reverse_clear = reverse_clear_;
    job.gerber_in_1 = folder.GerberIn(1);
    job.gerber_out_1 = folder.GerberOut(1);
    job.gerber_in_2 = folder.GerberIn(2);
    job.gerber_out_2 = folder.GerberOut(2);
    job.caption = Text(message_progress_caption);

    TDisabledWindow disabled(services_.context.user.Window());
    FlagScope batch(services_.window.ConversionRunning());
    const mware::OutlineStatus status =
        mware::RunOnWorkingSnapshot(db_, [&](mware::TProp_Cad& props) {
            return mware::RunOutlineEntries(db_, props, bridge_, log_, sources_, job);
        });
    mware::RestoreCorrectionMarks(db_);
    return status == mware::OutlineStatus::Done;
}

// The holding gaps; the gap width kept when it is not the default.
bool BoardOutlineCommand::CutGaps() {
    const mware::OutlineStatus status =
        mware::RunOnWorkingSnapshot(db_, [&](mware::TProp_Cad& props) {
            return mware::CutRoutingGaps(db_, props, conditions_.gap_length, conditions_.gap_width);
        });
    if (status != mware::OutlineStatus::Done)
        return false;
    mware::WriteOutlineGapWidth(*settings_, conditions_.gap_width);
    return true;
}

// The window refreshed, the document marked changed and the tool numbers kept.
void BoardOutlineCommand::Complete() {
    RefreshWindow();
    Application->ProcessMessages();
    log_.close();
    settings_->Batch([&] { mware::WriteOutlineToolIndexes(*settings_, sources_.tools); });
}
