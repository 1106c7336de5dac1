// The narrow-path view command of the main window (action ViewNarrowPath): the layer and the
// two gap bounds asked in the dialog library's narrow-path dialog, the search of that layer
// (or a saved result file read instead), and the gaps shown one by one in the result list.
// The document is not changed; the view state (current layer, visibility, draw style,
// selection marks) is given back at the end, the current layer staying the one shown.

#include "Utils/narrow_infomation.h"
#include "app/command_texts.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/narrow_result_dialog.h"
#include "mware/clearance_check.h"
#include "mware/narrow_debug_level.h"
#include "mware/narrow_path_search.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

#include <list>

namespace {

constexpr int message_file_choice = 1084;
constexpr int message_bad_value = 1012;
constexpr int message_unreadable_file = 1010;
constexpr int kSearchAction = 2;

// The parameter dialog of the dialog library, deleted on every way out.
class NarrowParamDialog {
public:
    explicit NarrowParamDialog(QWidget* owner) { dialogs::CreateFindNarrowParamDefineDialog(owner); }
    ~NarrowParamDialog() { dialogs::DeleteFindNarrowParamDefineDialog(); }
    NarrowParamDialog(const NarrowParamDialog&) = delete;
    NarrowParamDialog& operator=(const NarrowParamDialog&) = delete;
};

// What one run chose and found.
struct NarrowRun {
    int board = 0;
    int layer = 0;
    double lower = 0.1;
    double upper = 0.5;
    int action = kSearchAction;
    std::vector<cutils::TNarrowInfomation> results;
    double extents[4] = {0, 0, 0, 0};
};

// The view state the command changes, given back however it ends.
class NarrowViewState {
public:
    explicit NarrowViewState(TForm1& form) : form_(form), style_(form.CadBasis.GetDrawStyle()) {}
    ~NarrowViewState() {
        if (style_ != 1)
            form_.CadBasis.SetDrawStyle(style_);
        form_.TreeViewRedraw();
        form_.DataSaveToBackUp2(2);
        form_.RestoreLayerVisibility();
        form_.DrawSelections(3, true);
        form_.DeleteAllCrossPoints();
        form_.ForceRedraw();
    }
    NarrowViewState(const NarrowViewState&) = delete;
    NarrowViewState& operator=(const NarrowViewState&) = delete;

private:
    TForm1& form_;
    int style_;
};

} // namespace

void TForm1::ViewNarrowPathExecute(TObject*) {
    TRunningGuard running(*Action("ViewNarrowPath"));
    if (!running)
        return;
    DrawSelections(3, true);
    const CommandTexts texts(*this);
    NarrowRun run;
    run.board = currentBoardHandle;
    run.layer = currentLayerHandle;
    mware::LoadNarrowDebugLevel();
    const double ratio = DisplayUnitRatio();

    {
        NarrowParamDialog dialog(this->Handle());
        dialogs::LoadLabelFindNarrowParamDefineDialog(CaptionFileName);
        dialogs::SetLocationFindNarrowParamDefineDialog(DialogLeftPosition, DialogTopPosition);
        dialogs::SetFindNarrowParamDefineDialog(FloatToStr(run.lower / ratio),
                                                FloatToStr(run.upper / ratio));
        dialogs::SetFindNarrowParamDefineDialogCaption1(texts.Text(message_file_choice),
                                                        Settings.UseDebugToolbar ? 1 : 0);
        for (const mware::Prop_Board& board : PropCad.boards) {
            dialogs::AddFindNarrowParamDefineDialog(board.name, 0, 0);
            for (const mware::Prop_Layer& layer : board.layer_props)
                dialogs::AddFindNarrowParamDefineDialog(
                    layer.name, 1, board.handle == run.board && layer.handle == run.layer);
        }
        if (dialogs::ShowModalFindNarrowParamDefineDialog() != 1)
            return;
        run.action = dialogs::GetFindNarrowParamDefineDialogResult();
        if (run.action == kSearchAction) {
            int row = 0;
            for (const mware::Prop_Board& board : PropCad.boards) {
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
        if (!TryStrToFloat(lower, run.lower) || !TryStrToFloat(upper, run.upper) ||
            run.lower < 0 || run.upper < 0) {
            texts.Show(message_bad_value, platform::MB_OK);
            return;
        }
        run.lower *= ratio;
        run.upper *= ratio;
    }

    std::unique_ptr<TForm42> dialog = MakeNarrowResultDialog();
    NarrowViewState view_state(*this);
    if (run.action == kSearchAction) {
        if (run.board == 0 || run.layer == 0)
            return;
        if (mware::narrow_debug_level() != 0)
            CadBasis.SetDrawStyle(1);
        TWaitCursor cursor;
        Application->ProcessMessages();
        if (!CadBasis.GetLayerExtents(run.extents[0], run.extents[1], run.extents[2],
                                      run.extents[3], run.board, run.layer, false))
            return;
        std::list<cutils::TNarrowInfomation> found;
        if (!mware::FindNarrowPathEx_Calc(CadBasis, run.board, run.layer, run.lower, run.upper,
                                          found))
            return;
        run.results.assign(found.begin(), found.end());
        for (cutils::TNarrowInfomation& record : run.results)
            mware::NarrowRecordToDisplay(record, 1.0 / ratio);
    } else {
        const std::string initial_dir = OpenDialog1->InitialDir;
        OpenDialog1->Filter = kNarrowResultFilter;
        const bool chosen = OpenDialog1->Execute() && !OpenDialog1->FileName.empty();
        OpenDialog1->InitialDir = initial_dir;
        if (!chosen)
            return;
        cutils::TNarrowResultFile file;
        if (!cutils::LoadNarrowResultFile(OpenDialog1->FileName, file)) {
            texts.Show(message_unreadable_file, platform::MB_OK);
            return;
        }
        run.board = file.board_handle;
        run.layer = file.layer_handle;
        run.results = std::move(file.records);
        // The file keeps no extents: those of its layer, when the document has it.
        CadBasis.GetLayerExtents(run.extents[0], run.extents[1], run.extents[2], run.extents[3],
                                 run.board, run.layer, false);
    }

    dialog->MinX = run.extents[0] / ratio;
    dialog->MinY = run.extents[1] / ratio;
    dialog->MaxX = run.extents[2] / ratio;
    dialog->MaxY = run.extents[3] / ratio;
    dialog->BoardHandle = run.board;
    dialog->LayerHandle = run.layer;
    if (run.board != 0 && run.layer != 0) {
        currentBoardHandle = run.board;
        currentLayerHandle = run.layer;
    }
    AddNarrowResultRows(*dialog, run.results);
    IsolateCurrentLayerVisibility();
    ForceRedraw();
    TreeViewRedraw();
    CadBasis.SetDrawStyle(1);
    dialog->FullResults = &run.results;
    RunNarrowResultDialog(*dialog);
}
