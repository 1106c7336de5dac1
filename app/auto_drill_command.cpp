// The automatic drill command of the main window (action TransTransAutoDrill): the parameters
// and the layers asked in the generic parameter dialog, the chosen layers marked for the
// assignment, the holes of the source layer turned into drill hits (and large holes into
// circles) in one undo step, the converted sources deleted, and the marks taken away on every
// end.

#include "app/command_scopes.h"
#include "app/command_texts.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "mware/auto_drill_params.h"
#include "mware/auto_drills.h"
#include "mware/display_units.h"
#include "mware/story_deletion.h"
#include "mware/undo_transaction.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

#include <cstdio>

namespace {

constexpr int message_replace_drills = 1058;
constexpr int message_no_source = 1060;
constexpr int message_no_tools = 1061;
constexpr int message_caption_file = 1067;

bool offered_board(const mware::Prop_Board& board) {
    return board.board_type >= mware::tbSystem && board.board_type <= mware::tbDrillArtwork;
}

// A length in the display unit with four decimals, bounded to the dialog's 32 characters.
std::string four_decimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// The dialog of the dialog library, deleted on every way out.
class ParamDialog {
public:
    explicit ParamDialog(QWidget* owner) { dialogs::CreateDGeneDefineParamDialog(owner); }
    ~ParamDialog() { Delete(); }
    ParamDialog(const ParamDialog&) = delete;
    ParamDialog& operator=(const ParamDialog&) = delete;
    void Delete() {
        if (alive_)
            dialogs::DeleteDGeneDefineParamDialog();
        alive_ = false;
    }

private:
    bool alive_ = true;
};

} // namespace

void TForm1::TransTransAutoDrillExecute(TObject*) {
    TRunningGuard running(*Action("TransTransAutoDrill"));
    if (!running)
        return;
    Application->ProcessMessages();
    const CommandTexts texts(*this);
    TIniFile settings(SettingsFilePath(DataFolder, IsRectiform));
    mware::TAutoDrillParams params = mware::ReadAutoDrillParams(settings);
    const double factor = 1.0 / mware::display_unit_factor(DisplayUnitIndex());

    MarkedLayersScope marks(CadBasis, PropCad, {mware::tcDrillSource, mware::tcLargeHoleTarget});
    ParamDialog dialog(this->Handle());
    dialogs::SetLocationDGeneDefineParamDialog(DialogLeftPosition, DialogTopPosition);
    if (!dialogs::LoadLabelDGeneDefineParamDialog(CaptionFileName))
        texts.Show(message_caption_file, platform::MB_OK);
    dialogs::SetDGeneDefineParamDialog(four_decimals(params.tolerance_minus * factor),
                                       four_decimals(params.tolerance_plus * factor),
                                       four_decimals(params.max_diameter * factor));
    for (const mware::Prop_Board& board : PropCad.boards) {
        if (!offered_board(board))
            continue;
        dialogs::SetDGeneDefineParamDialogSGrid1_1(board.name);
        for (const mware::Prop_Layer& layer : board.layer_props)
            dialogs::AddDGeneDefineParamDialogSGrid1(layer.name);
    }
    if (dialogs::ShowModalDGeneDefineParamDialog() != 1)
        return;

    std::string values[3];
    dialogs::GetDGeneDefineParamDialog(values[0], values[1], values[2]);
    double* const targets[3] = {&params.tolerance_minus, &params.tolerance_plus,
                                &params.max_diameter};
    double read[3] = {*targets[0], *targets[1], *targets[2]};
    for (int i = 0; i < 3; ++i)
        if (!values[i].empty())
            read[i] = StrToFloat(values[i]) / factor;
    for (int i = 0; i < 3; ++i)
        *targets[i] = read[i];

    bool source_marked = false;
    CadBasis.EditProps([&](mware::TProp_Cad& props) {
        int row = 0;
        for (mware::Prop_Board& board : props.boards) {
            if (!offered_board(board))
                continue;
            ++row; // the board's own row
            for (mware::Prop_Layer& layer : board.layer_props) {
                if (dialogs::GetDGeneDefineParamDialog2(row)) {
                    layer.layer_type = mware::tcDrillSource;
                    source_marked = true;
                } else if (dialogs::GetDGeneDefineParamDialog3(row)) {
                    layer.layer_type = mware::tcLargeHoleTarget;
                }
                ++row;
            }
        }
    });
    mware::WriteAutoDrillParams(settings, params);
    dialog.Delete();
    // The window paints where the dialog was before the assignment keeps it busy, so that the
    // dialog's picture does not stay over the tree and the view during the run.
    Application->ProcessMessages();
    if (!source_marked) {
        texts.Show(message_no_source, platform::MB_OK);
        return;
    }

    // Earlier hits of the drill layers go when the user says so, outside the undo step.
    bool deleted = false;
    const std::vector<mware::Prop_Board> boards = PropCad.boards;
    for (const mware::Prop_Board& board : boards)
        for (const mware::Prop_Layer& layer : board.layer_props)
            if (layer.layer_type == mware::tcDrill &&
                CadBasis.LayerHasPatterns(board.handle, layer.handle) &&
                texts.Show(message_replace_drills, platform::MB_YESNO) == platform::IDYES) {
                mware::DeletePatternsByStory(CadBasis, board.handle, layer.handle, PropCad, 0);
                deleted = true;
            }
    TWaitCursor cursor;
    if (deleted) {
        ForceRedraw();
        DataSaveToBackUp2(2);
    }

    // Sources selected before the command are not the assignment's to delete.
    DrawSelections(4, true);
    CadBasis.ClearSelectedGeoms();
    int result = 0;
    {
        mware::UndoTransaction step(CadBasis);
        result = mware::MakeAutoDrills(CadBasis, params.tolerance_minus, params.tolerance_plus,
                                       params.max_diameter, true, PropCad);
        if (CadBasis.DeleteListedGeoms(false))
            CadBasis.RefreshSnapshot(PropCad);
        CadBasis.ClearSelectedGeoms();
        CadBasis.ClearTargetGeoms();
    }
    ForceRedraw();
    DataSaveToBackUp2(2);
    CadBasis.GetUndoRedoPositions(PropCad.undo_position, PropCad.redo_position);
    cursor.Restore();
    if (result == static_cast<int>(mware::auto_drill_result::no_source))
        texts.Show(message_no_source, platform::MB_OK);
    else if (result == static_cast<int>(mware::auto_drill_result::no_tools))
        texts.Show(message_no_tools, platform::MB_OK);
}
