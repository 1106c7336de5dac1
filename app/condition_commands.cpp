// The condition commands of the main window: the contour, drill and board-outline tool lists
// edited in the tool diameter list, the lands in the land condition dialog, and the whole
// record loaded from or saved as another condition file. Changed tool lists go into the
// aperture tables of the boards that use them.

#include <QPushButton>

#include "Usrvcl/modal_runner.h"
#include "app/land_condition_dialog.h"
#include "app/main_window.h"
#include "app/tool_diameter_dialog.h"
#include "mware/condition_file.h"
#include "platform/user_services.h"

#include <filesystem>

namespace {

constexpr const char* kConditionFilter = "Condition Files *.cnd|*.cnd|All Files *.*|*.*";

} // namespace

// One tool list command: the list it edits, its title key, its setter, the boards it feeds.
struct TForm1::ToolListCommand {
    // Compared with the action name given to EditToolList, so it must match that name exactly.
    const char* action;
    // Used as the dialog's title when the caption file has no text under title_key.
    const char* caption;
    const char* title_key;
    // Pointers to members, applied to Conditions when the command runs; this lets one function
    // edit any of the three lists.
    std::vector<double> mware::TMWConditions::*values;
    void (mware::TMWConditions::*setter)(const std::vector<double>&);
    mware::TCadBoardType board_type;
    // The aperture table that belongs to the list, read after the setter has stored the new
    // diameters.
    std::vector<cutils::TAperture> mware::TMWConditions::*apertures;
};

namespace {

using ToolListCommand = TForm1::ToolListCommand;

const ToolListCommand kToolListCommands[] = {
    {"CondContour", "輪郭条件", "Form5Title4", &mware::TMWConditions::Outlines,
     &mware::TMWConditions::SetOutlines, mware::tbProcsCont,
     &mware::TMWConditions::OutlineApertures},
    {"CondDrill", "ドリル条件", "Form5Title1", &mware::TMWConditions::Holes,
     &mware::TMWConditions::SetHoles, mware::tbDrill, &mware::TMWConditions::HoleApertures},
    {"CondOutline", "外形加工条件", "Form5Title3", &mware::TMWConditions::OutwardForms,
     &mware::TMWConditions::SetOutwardForms, 3, &mware::TMWConditions::OutwardFormApertures},
};

} // namespace

// An empty value counts as missing, so a key that is present without text gives the fallback too.
std::string TForm1::CaptionValue(const std::string& key, const std::string& fallback) const {
    const std::string value = VariableList1->GetValue(key);
    return value.empty() ? fallback : value;
}

void TForm1::EditToolList(const std::string& action_name) {
    const ToolListCommand* found = nullptr;
    for (const ToolListCommand& candidate : kToolListCommands)
        if (action_name == candidate.action)
            found = &candidate;
    // A name that is not in the table is ignored without a message.
    if (!found)
        return;
    const ToolListCommand& command = *found;
    // The dialog edits this copy through the pointer it is given. Cancelling therefore leaves the
    // record, the boards and ConditionsChanged as they were.
    std::vector<double> working = Conditions.*command.values;
    TForm5 dialog(true, nullptr, DisplayUnitIndex(), 0, &working);
    dialog.setWindowTitle(QString::fromStdString(CaptionValue(command.title_key, command.caption)));
    dialog.SetDiameterHeading(CaptionValue("Form5SS1", "Diameter"));
    dialog.FErrorText = CaptionValue("Form5Mess", "The value is not a number.");
    dialog.Button2->setText(QString::fromStdString(CaptionValue("Done", "完了")));
    dialog.Button1->setText(QString::fromStdString(CaptionValue("Cancel", "キャンセル")));
    dialog.move(DialogLeftPosition, DialogTopPosition);
    if (Usrvcl::RunModal(dialog) != QDialog::Accepted)
        return;
    (Conditions.*command.setter)(working);
    // This follows the setter, so that the boards take the table belonging to the new values.
    // Every board of the command's type gets its own copy, not just the current one.
    for (mware::Prop_Board& board : PropCad.boards)
        if (board.board_type == command.board_type) {
            board.apertures = Conditions.*command.apertures;
            board.apertures_changed = true;
        }
    // The properties are passed on once, after all boards are updated, and only when the database
    // is running; before that PropCad alone holds the change.
    if (database_started_)
        CadBasis.ApplyProps(PropCad);
    ConditionsChanged = true;
}

void TForm1::CondRandExecute(TObject*) {
    // Unlike the tool lists, the dialog gets the record itself and no copy, so there is no result
    // to write back and the modal answer is not read.
    TForm25 dialog(nullptr, DisplayUnitIndex(), true, &Conditions);
    dialog.move(DialogLeftPosition, DialogTopPosition);
    Usrvcl::RunModal(dialog);
    // The dialog edits the lands in place: they count as changed however it closed.
    Conditions.RandsChanged = true;
    ConditionsChanged = true;
}

void TForm1::CondSaveExecute(TObject*) {
    SaveDialog1->Filter = kConditionFilter;
    SaveDialog1->InitialDir = DataFolder;
    SaveDialog1->FileName.clear();
    if (!SaveDialog1->Execute())
        return;
    std::string path = SaveDialog1->FileName;
    // Only a name without any extension is completed: "press" becomes "press.cnd", while
    // "press.old" is written as typed.
    if (std::filesystem::path(path).extension().empty())
        path += ".cnd";
    int code = 0;
    // A failed write is reported only if the message service exists. The command itself changes
    // neither the record's file name nor ConditionsChanged.
    if (!mware::WriteConditionFile(path, Conditions, code) && Messages)
        Messages->ShowMessage(1063, platform::MB_OK);
}

void TForm1::CondLoadExecute(TObject*) {
    OpenDialog1->Filter = kConditionFilter;
    OpenDialog1->InitialDir = DataFolder;
    OpenDialog1->FileName.clear();
    if (!OpenDialog1->Execute())
        return;
    const std::string path = OpenDialog1->FileName;
    // The loaded conditions are saved into the run's own file at the end.
    const std::string own_file = Conditions.FileName;
    int code = 0;
    try {
        // Reading may replace the record's file name, so the run's own name is put back on success
        // and also on an exception, which is then passed on to the caller.
        mware::ReadConditionFile(path, Conditions, code);
    } catch (...) {
        Conditions.FileName = own_file;
        throw;
    }
    Conditions.FileName = own_file;
    for (mware::Prop_Board& board : PropCad.boards) {
        // The pointer stays null for board types that take no table from the record; the copy
        // below is then skipped.
        const std::vector<cutils::TAperture>* table = nullptr;
        switch (board.board_type) {
        case mware::tbSystem:
            table = &Conditions.ArtWorkApertures;
            break;
        case mware::tbDrill:
            table = &Conditions.HoleApertures;
            break;
        case mware::tbProcsCont:
            table = &Conditions.OutlineApertures;
            break;
        case 3:
            table = &Conditions.OutwardFormApertures;
            break;
        // A board of type 4 gets a single circular aperture with number 0, whatever the loaded
        // file contains.
        case 4: {
            cutils::TAperture aperture;
            aperture.number = 0;
            aperture.kind = cutils::apCircle;
            board.apertures = {aperture};
            break;
        }
        default:
            break;
        }
        if (table) {
            // The table is copied, so later edits of the record reach the board only when a
            // command copies them again.
            board.apertures = *table;
            board.apertures_changed = true;
        }
    }
    if (database_started_)
        CadBasis.ApplyProps(PropCad);
    ConditionsChanged = true;
}

// While the unit box has no entries its index says nothing, so the unit from the settings is used
// instead.
int TForm1::DisplayUnitIndex() const {
    return ComboBox1->Items().Count() > 0 ? ComboBox1->ItemIndex() : Settings.DisplayUnit;
}
