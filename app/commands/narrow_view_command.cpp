#include "app/commands/narrow_view_command.h"

#include <list>

#include "Utils/narrow_infomation.h"
#include "app/dialog_position.h"
#include "app/file_command_guards.h"
#include "app/narrow_result_dialog.h"
#include "mware/clearance_check.h"
#include "mware/narrow_debug_level.h"
#include "mware/narrow_path_search.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"
#include "platform/vcl/file_dialogs.h"

namespace {

constexpr int message_file_choice = 1084;
constexpr int message_bad_value = 1012;
constexpr int message_unreadable_file = 1010;
constexpr int kSearchAction = 2;

// The parameter dialog of the dialog library, deleted on every way out.
class NarrowParamDialog {
public:
    explicit NarrowParamDialog(QWidget* owner) {
        dialogs::CreateFindNarrowParamDefineDialog(owner);
    }
    ~NarrowParamDialog() { dialogs::DeleteFindNarrowParamDefineDialog(); }
    NarrowParamDialog(const NarrowParamDialog&) = delete;
    NarrowParamDialog& operator=(const NarrowParamDialog&) = delete;
};

// The view state the command changes, given back however it ends.
class NarrowViewState {
public:
    NarrowViewState(const CommandContext& context, NarrowResultDisplay& display,
                    CommandEditing& editing)
        : context_(context), display_(display), editing_(editing),
          style_(context.database.GetDrawStyle()) {}
    ~NarrowViewState() {
        if (style_ != 1)
            context_.database.SetDrawStyle(style_);
        editing_.TreeViewRedraw();
        editing_.DataSaveToBackUp2(2);
        display_.RestoreLayerVisibility();
        editing_.DrawSelections(3, true);
        editing_.DeleteAllCrossPoints();
        context_.view.RedrawView();
    }
    NarrowViewState(const NarrowViewState&) = delete;
    NarrowViewState& operator=(const NarrowViewState&) = delete;

private:
    const CommandContext& context_;
    NarrowResultDisplay& display_;
    CommandEditing& editing_;
    int style_;
};

} // namespace

// What one run chose and found.
struct NarrowPathView::Run {
    int board = 0;
    int layer = 0;
    double lower = 0.1;
    double upper = 0.5;
    int action = kSearchAction;
    std::vector<cutils::TNarrowInfomation> results;
    double extents[4] = {0, 0, 0, 0};
};

void NarrowPathView::ViewNarrowPathExecute() {
    TRunningGuard running(actions_.Get("ViewNarrowPath"));
    if (!running)
        return;
    editing_.DrawSelections(3, true);
    Run run;
    run.board = context_.view.CurrentBoardHandle();
    run.layer = context_.view.CurrentLayerHandle();
    mware::LoadNarrowDebugLevel();
    if (!AskRun(run))
        return;

    std::unique_ptr<TForm42> dialog = display_.MakeNarrowResultDialog();
    NarrowViewState view_state(context_, display_, editing_);
    if (run.action == kSearchAction ? !SearchLayer(run) : !ReadResultFile(run))
        return;
    const double ratio = DisplayUnitRatio(context_.view);
    dialog->MinX = run.extents[0] / ratio;
    dialog->MinY = run.extents[1] / ratio;
    dialog->MaxX = run.extents[2] / ratio;
    dialog->MaxY = run.extents[3] / ratio;
    dialog->BoardHandle = run.board;
    dialog->LayerHandle = run.layer;
    if (run.board != 0 && run.layer != 0)
        window_.SetCurrentLayer(run.board, run.layer);
    display_.AddNarrowResultRows(*dialog, run.results);
    display_.IsolateCurrentLayerVisibility();
    context_.view.RedrawView();
    editing_.TreeViewRedraw();
    context_.database.SetDrawStyle(1);
    dialog->FullResults = &run.results;
    display_.RunNarrowResultDialog(*dialog);
}

bool NarrowPathView::AskRun(Run& run) {
    const double ratio = DisplayUnitRatio(context_.view);
    const mware::TProp_Cad& props = context_.database.Props();
    NarrowParamDialog dialog(context_.user.Window().Handle());
    dialogs::LoadLabelFindNarrowParamDefineDialog(context_.user.CaptionFile());
    dialogs::SetLocationFindNarrowParamDefineDialog(DialogLeftPosition, DialogTopPosition);
    dialogs::SetFindNarrowParamDefineDialog(FloatToStr(run.lower / ratio),
                                            FloatToStr(run.upper / ratio));
    const std::string choice = context_.user.MessageOf(message_file_choice);
    dialogs::SetFindNarrowParamDefineDialogCaption1(
        choice.empty() ? std::to_string(message_file_choice) : choice,
        context_.settings.UseDebugToolbar ? 1 : 0);
    for (const mware::Prop_Board& board : props.boards) {
        dialogs::AddFindNarrowParamDefineDialog(board.name, 0, 0);
        for (const mware::Prop_Layer& layer : board.layer_props)
            dialogs::AddFindNarrowParamDefineDialog(
                layer.name, 1, board.handle == run.board && layer.handle == run.layer);
    }
    if (dialogs::ShowModalFindNarrowParamDefineDialog() != 1)
        return false;
    run.action = dialogs::GetFindNarrowParamDefineDialogResult();
    if (run.action == kSearchAction) {
        int row = 0;
        for (const mware::Prop_Board& board : props.boards) {
            ++row; // the board's own row
            for (const mware::Prop_Layer& layer : board.layer_props)
                if (dialogs::GetFindNarrowParamDefineDialogBool(row++)) {
                    run.board = board.handle;
                    run.layer = layer.handle;
                }
        }
    }
    std::string lower, upper;
    dialogs::GetFindNarrowParamDefineDialog(lower, upper);
    // A bound that is no number is said so; the command ends with nothing changed.
    if (!TryStrToFloat(lower, run.lower) || !TryStrToFloat(upper, run.upper) || run.lower < 0 ||
        run.upper < 0) {
        context_.user.AskTableMessage(message_bad_value, platform::MB_OK);
        return false;
    }
    run.lower *= ratio;
    run.upper *= ratio;
    return true;
}

bool NarrowPathView::SearchLayer(Run& run) {
    if (run.board == 0 || run.layer == 0)
        return false;
    mware::mware_basis& database = context_.database;
    if (mware::narrow_debug_level() != 0)
        database.SetDrawStyle(1);
    TWaitCursor cursor;
    Application->ProcessMessages();
    if (!database.GetLayerExtents(run.extents[0], run.extents[1], run.extents[2], run.extents[3],
                                  run.board, run.layer, false))
        return false;
    std::list<cutils::TNarrowInfomation> found;
    if (!mware::FindNarrowPathEx_Calc(database, run.board, run.layer, run.lower, run.upper, found))
        return false;
    run.results.assign(found.begin(), found.end());
    const double ratio = DisplayUnitRatio(context_.view);
    for (cutils::TNarrowInfomation& record : run.results)
        mware::NarrowRecordToDisplay(record, 1.0 / ratio);
    return true;
}

bool NarrowPathView::ReadResultFile(Run& run) {
    TOpenDialog& open = context_.user.OpenFileDialog();
    const std::string initial_dir = open.InitialDir;
    open.Filter = kNarrowResultFilter;
    const bool chosen = open.Execute() && !open.FileName.empty();
    open.InitialDir = initial_dir;
    if (!chosen)
        return false;
    cutils::TNarrowResultFile file;
    if (!cutils::LoadNarrowResultFile(open.FileName, file)) {
        context_.user.AskTableMessage(message_unreadable_file, platform::MB_OK);
        return false;
    }
    run.board = file.board_handle;
    run.layer = file.layer_handle;
    run.results = std::move(file.records);
    // The file keeps no extents: those of its layer, when the document has it.
    context_.database.GetLayerExtents(run.extents[0], run.extents[1], run.extents[2],
                                      run.extents[3], run.board, run.layer, false);
    return true;
}
