#include "app/commands/tool_table_commands.h"

#include "app/soft_limit_dialog.h"
#include "app/tool_condition_forms.h"
#include "app/trip_condition_dialog.h"
#include "machine/machine_settings_files.h"
#include "mware/machine_settings.h"
#include "platform/user_services.h"
#include "platform/vcl/control.h"

#include <QWidget>

namespace {

constexpr const char* kCategory = "加工機条件";
// The machine settings have not been read.
constexpr int kSettingsNotRead = 29000;

// Centres the form on the main window.
void centre_on(QWidget& dialog, TForm& window) {
    const QRect frame = window.Handle()->geometry();
    dialog.move(frame.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

} // namespace

int ToolGridLayoutForMode(const std::string& mode_name) {
    if (mode_name == "ModeCAMSELFRUN" || mode_name == "ModeCAMQY" || mode_name == "ModeCAM602")
        return 2;
    if (mode_name == "ModeCAMMosaic2" || mode_name == "ModeCAM40RS")
        return 1;
    return 3;
}

std::unique_ptr<TToolConditionForm> MakeToolConditionForm(bool drill, int layout) {
    switch (layout) {
    case 1:
        return drill ? std::unique_ptr<TToolConditionForm>(new TDrillCondForm1)
                     : std::unique_ptr<TToolConditionForm>(new TMillingCondForm1);
    case 2:
        return drill ? std::unique_ptr<TToolConditionForm>(new TDrillCondForm2)
                     : std::unique_ptr<TToolConditionForm>(new TMillingCondForm2);
    default:
        return drill ? std::unique_ptr<TToolConditionForm>(new TDrillCondForm3)
                     : std::unique_ptr<TToolConditionForm>(new TMillingCondForm3);
    }
}

void MachineToolTables::EditToolTable(Usrvcl::TToolTableKind kind, const char* caption_key) {
    mware::TMachineSettings& machine = context_.files.MachineSettings();
    const int layout = ToolGridLayoutForMode(context_.files.CurrentMode());
    const std::unique_ptr<TToolConditionForm> dialog =
        MakeToolConditionForm(kind == Usrvcl::TToolTableKind::Drill, layout);
    dialog->LoadTexts(context_.user.CaptionFile());
    dialog->setWindowTitle(QString::fromStdString(dialog->VariableList1.GetValue(caption_key)));
    const int unit = context_.view.DisplayUnitIndex();
    dialog->SetChecks(machine.Tools.Limits, unit);
    Usrvcl::SetToolGrid(kind, layout, *dialog->Grid1, context_.conditions, machine.Tools, unit);
    centre_on(*dialog, context_.user.Window());
    if (dialog->ShowModal() == kToolFormOk)
        Usrvcl::GetToolGrid(kind, layout, *dialog->Grid1, context_.conditions, machine.Tools, unit);
}

void MachineToolTables::CAMDefineContourExecute() {
    EditToolTable(Usrvcl::TToolTableKind::Contour, "T0");
}

void MachineToolTables::CAMDefineDrillExecute() {
    EditToolTable(Usrvcl::TToolTableKind::Drill, "T0");
}

void MachineToolTables::CAMDefineOutlineExecute() {
    EditToolTable(Usrvcl::TToolTableKind::Outline, "T1");
}

void MachineToolTables::CutLenControlExecute() {
    mware::TMachineSettings& machine = context_.files.MachineSettings();
    TIDD_TRIP_CND dialog(machine.PostInfo, mware::PostInfoCount(machine),
                         context_.view.DisplayUnitIndex(), context_.user.Window().Handle());
    dialog.LoadCaptions(context_.user.MachineCaptionFile());
    dialog.ShowModal();
}

void MachineToolTables::CamDefineSoftLimitExecute() {
    mware::TMachineSettings& machine = context_.files.MachineSettings();
    if (machine.Tools.LoadedMarks == 0) {
        context_.user.ShowTableMessage(kSettingsNotRead);
        return;
    }
    TSoftLimitDlg1 dialog(machine.Run.SoftLimits, context_.view.DisplayUnitIndex(),
                          context_.user.Window().Handle());
    dialog.LoadCaptions(context_.user.MachineCaptionFile());
    // Saved as the machine layer saves its settings: the calibration program keeps the soft
    // limits it changes out of the files.
    if (dialog.ShowModal() == 1)
        Mach_SaveSettings();
}
