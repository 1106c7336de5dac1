#include "app/commands/conversions/auto_drill_command.h"

#include "app/commands/conversions/marked_layers_scope.h"
#include "app/dialog_position.h"
#include "app/file_command_guards.h"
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

void AutoDrillCommand::Run() {
    mware::mware_basis& db = services_.context.database;
    ConversionWindow& texts = services_.window;
    TIniFile settings(texts.SettingsFilePath());
    mware::TAutoDrillParams params = mware::ReadAutoDrillParams(settings);
    const double factor =
        1.0 / mware::display_unit_factor(services_.context.view.DisplayUnitIndex());

    MarkedLayersScope marks(db, {mware::tcDrillSource, mware::tcLargeHoleTarget});
    ParamDialog dialog(services_.context.user.Window().Handle());
    dialogs::SetLocationDGeneDefineParamDialog(DialogLeftPosition, DialogTopPosition);
    if (!dialogs::LoadLabelDGeneDefineParamDialog(services_.context.user.CaptionFile()))
        texts.ShowMessage(message_caption_file, platform::MB_OK);
    dialogs::SetDGeneDefineParamDialog(four_decimals(params.tolerance_minus * factor),
                                       four_decimals(params.tolerance_plus * factor),
                                       four_decimals(params.max_diameter * factor));
    for (const mware::Prop_Board& board : db.Props().boards) {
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
    db.EditProps([&](mware::TProp_Cad& edited) {
        int row = 0;
        for (mware::Prop_Board& board : edited.boards) {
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
        texts.ShowMessage(message_no_source, platform::MB_OK);
        return;
    }

    // Earlier hits of the drill layers go when the user says so, outside the undo step.
    bool deleted = false;
    const std::vector<mware::Prop_Board> boards = db.Props().boards;
    for (const mware::Prop_Board& board : boards)
        for (const mware::Prop_Layer& layer : board.layer_props)
            if (layer.layer_type == mware::tcDrill &&
                db.LayerHasPatterns(board.handle, layer.handle) &&
                texts.ShowMessage(message_replace_drills, platform::MB_YESNO) == platform::IDYES) {
                mware::DeletePatternsByStory(db, board.handle, layer.handle, 0);
                deleted = true;
            }
    TWaitCursor cursor;
    CommandEditing& editing = services_.editing;
    if (deleted) {
        services_.context.view.RedrawView();
        editing.DataSaveToBackUp2(2);
    }

    // Sources selected before the command are not the assignment's to delete.
    editing.DrawSelections(4, true);
    db.ClearSelectedGeoms();
    int result = 0;
    {
        mware::UndoTransaction step(db);
        result = mware::MakeAutoDrills(db, params.tolerance_minus, params.tolerance_plus,
                                       params.max_diameter, true, step.Props());
        if (db.DeleteListedGeoms(false))
            db.RefreshSnapshot();
        db.ClearSelectedGeoms();
        db.ClearTargetGeoms();
    }
    services_.context.view.RedrawView();
    editing.DataSaveToBackUp2(2);
    cursor.Restore();
    if (result == static_cast<int>(mware::auto_drill_result::no_source))
        texts.ShowMessage(message_no_source, platform::MB_OK);
    else if (result == static_cast<int>(mware::auto_drill_result::no_tools))
        texts.ShowMessage(message_no_tools, platform::MB_OK);
}
