// The condition commands of the main window: the contour, drill and board-outline tool lists
// edited in the tool diameter list, the lands in the land condition dialog, the artwork
// apertures in the aperture editor, and the whole record loaded from or saved as another
// condition file. Changed tool lists go into the aperture tables of the boards that use them.

#include "app/commands/condition_commands.h"

#include <vector>

#include <QPushButton>

#include "Usrvcl/modal_runner.h"
#include "app/aperture_editor.h"
#include "app/commands/save_path.h"
#include "app/dialog_position.h"
#include "app/land_condition_dialog.h"
#include "app/tool_diameter_dialog.h"
#include "mware/condition_file.h"
#include "platform/vcl/control.h"
#include "platform/vcl/file_dialogs.h"

namespace {

constexpr const char* kConditionFilter = "Condition Files *.cnd|*.cnd|All Files *.*|*.*";

// One tool list command: the list it edits, its title key, its setter, the boards it feeds.
struct ToolListCommand {
    const char* action;
    const char* caption;
    const char* title_key;
    std::vector<double> mware::TMWConditions::*values;
    void (mware::TMWConditions::*setter)(const std::vector<double>&);
    mware::TCadBoardType board_type;
    std::vector<cutils::TAperture> mware::TMWConditions::*apertures;
};

const ToolListCommand kToolListCommands[] = {
    {"CondContour", "輪郭条件", "Form5Title2", &mware::TMWConditions::Outlines,
     &mware::TMWConditions::SetOutlines, mware::tbProcsCont,
     &mware::TMWConditions::OutlineApertures},
    {"CondDrill", "ドリル条件", "Form5Title1", &mware::TMWConditions::Holes,
     &mware::TMWConditions::SetHoles, mware::tbDrill, &mware::TMWConditions::HoleApertures},
    {"CondOutline", "外形加工条件", "Form5Title3", &mware::TMWConditions::OutwardForms,
     &mware::TMWConditions::SetOutwardForms, 3, &mware::TMWConditions::OutwardFormApertures},
};

const ToolListCommand* find_tool_list(const std::string& action_name) {
    for (const ToolListCommand& candidate : kToolListCommands)
        if (action_name == candidate.action)
            return &candidate;
    return nullptr;
}

// The table a loaded record gives a board of the kind; null for a kind that keeps its own.
const std::vector<cutils::TAperture>* loaded_table(const mware::TMWConditions& conditions,
                                                   mware::TCadBoardType kind) {
    switch (kind) {
    case mware::tbSystem:
        return &conditions.ArtWorkApertures;
    case mware::tbDrill:
        return &conditions.HoleApertures;
    case mware::tbProcsCont:
        return &conditions.OutlineApertures;
    case 3:
        return &conditions.OutwardFormApertures;
    default:
        return nullptr;
    }
}

// A condition file chosen in the dialog, starting in the data folder with no name proposed.
bool choose_condition_file(TOpenDialog& dialog, const std::string& folder) {
    dialog.Filter = kConditionFilter;
    dialog.InitialDir = folder;
    dialog.FileName.clear();
    return dialog.Execute();
}

} // namespace

void ConditionCommands::EditToolList(const std::string& action_name) {
    const ToolListCommand* command = find_tool_list(action_name);
    if (!command)
        return;
    CommandUser& user = context_.user;
    mware::TMWConditions& conditions = context_.conditions;
    std::vector<double> working = conditions.*command->values;
    TForm5 dialog(true, nullptr, context_.view.DisplayUnitIndex(), 0, &working);
    dialog.setWindowTitle(
        QString::fromStdString(user.CaptionText(command->title_key, command->caption)));
    dialog.SetDiameterHeading(user.CaptionText("Form5SS1", "Diameter"));
    dialog.FErrorText = user.CaptionText("Form5Mess", "The value is not a number.");
    dialog.Button2->setText(QString::fromStdString(user.CaptionText("Done", "完了")));
    dialog.Button1->setText(QString::fromStdString(user.CaptionText("Cancel", "キャンセル")));
    dialog.move(DialogLeftPosition, DialogTopPosition);
    if (Usrvcl::RunModal(dialog) != QDialog::Accepted)
        return;
    (conditions.*command->setter)(working);
    context_.database.EditProps([&](mware::TProp_Cad& props) {
        for (mware::Prop_Board& board : props.boards)
            if (board.board_type == command->board_type) {
                board.apertures = conditions.*command->apertures;
                board.apertures_changed = true;
            }
    });
    context_.files.MarkConditionsChanged();
}

void ConditionCommands::EditLands() {
    TForm25 dialog(nullptr, context_.view.DisplayUnitIndex(), true, &context_.conditions);
    dialog.move(DialogLeftPosition, DialogTopPosition);
    Usrvcl::RunModal(dialog);
    // The dialog edits the lands in place: they count as changed however it closed.
    context_.conditions.RandsChanged = true;
    context_.files.MarkConditionsChanged();
}

void ConditionCommands::EditArtwork() {
    CommandUser& user = context_.user;
    std::vector<cutils::TAperture> working = context_.conditions.ArtWorkApertures;
    TForm6 editor(&working, context_.view.DisplayUnitIndex(), true, user.Window().Handle());
    editor.LoadCaptions(user.CaptionFile());
    editor.setWindowTitle(
        QString::fromStdString(user.CaptionText("Form6SPCaption", "アートワーク条件")));
    // The first four artwork entries are the system's.
    editor.FFixedRows = 1;
    editor.FAplFolder = install_folder_;
    editor.FOpenFolder = context_.files.DirectoryOr("GERBER", "");
    editor.FCadNames = &context_.aperture_format_names;
    editor.FCaptionFile = user.CaptionFile();
    if (editor.ShowModal() != 1)
        return;
    // Only the first artwork board takes the table; later ones keep theirs.
    context_.database.EditProps([&](mware::TProp_Cad& props) {
        for (mware::Prop_Board& board : props.boards)
            if (board.board_type == mware::tbSystem) {
                board.apertures = working;
                board.apertures_changed = true;
                break;
            }
    });
    context_.conditions.SetArtWorksFromApertures(working);
    context_.view.RedrawView();
    context_.files.MarkConditionsChanged();
}

void ConditionCommands::Save() {
    TSaveDialog& dialog = context_.user.SaveFileDialog();
    if (!choose_condition_file(dialog, context_.data_folder))
        return;
    const std::string path = WithDefaultEnding(dialog.FileName, ".cnd");
    int code = 0;
    if (!mware::WriteConditionFile(path, context_.conditions, code))
        context_.user.ShowTableMessage(1063);
}

void ConditionCommands::Load() {
    TOpenDialog& dialog = context_.user.OpenFileDialog();
    if (!choose_condition_file(dialog, context_.data_folder))
        return;
    const std::string path = dialog.FileName;
    mware::TMWConditions& conditions = context_.conditions;
    // The loaded conditions are saved into the run's own file at the end.
    const std::string own_file = conditions.FileName;
    int code = 0;
    try {
        mware::ReadConditionFile(path, conditions, code);
    } catch (...) {
        conditions.FileName = own_file;
        throw;
    }
    conditions.FileName = own_file;
    context_.database.EditProps([&](mware::TProp_Cad& props) {
        for (mware::Prop_Board& board : props.boards) {
            if (board.board_type == 4) {
                // The single-circle board keeps its one zero-size circle.
                cutils::TAperture aperture;
                aperture.number = 0;
                aperture.kind = cutils::apCircle;
                board.apertures = {aperture};
            } else if (const auto* table = loaded_table(conditions, board.board_type)) {
                board.apertures = *table;
                board.apertures_changed = true;
            }
        }
    });
    context_.files.MarkConditionsChanged();
}
