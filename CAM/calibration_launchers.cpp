#include "CAM/calibration_launchers.h"

#include "app/commands/command_registry.h"
#include "app/main_window.h"
#include "app/marquee.h"
#include "machine/comm_link.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "machine/machine_settings_files.h"
#include "machine/machine_types.h"
#include "machine/result_codes.h"
#include "platform/interface_language.h"
#include "platform/user_services.h"

#include <QCoreApplication>

namespace tarsis {

namespace {

void process_pending_messages() {
    QCoreApplication::processEvents();
}

// Tarsis's calibration stands on the machine's own calibration table and its Z levels (the
// table read and written in the machine's commands, the origin cross, the ATC positions, the
// camera offset measured with both Z levels at the top). A GRBL controller has none of it: it
// keeps its settings itself ("$$"), and its work origin and camera offset are set through the
// machine interface in Lumora's manual operation. Offered there, told here before anything is
// sent, so that a calibration step meant for a table never reaches the controller's work
// offset.
bool RefusedOnGrbl() {
    const int type = machine::MachineState().Proc.Type;
    if (machine::MachineTypeRow(type).Kind != machine::TMachineKind::Grbl)
        return false;
    platform::user_services().message_box(
        platform::in_user_language(
            "Tarsis calibrates the machines that keep a calibration table of their own.\r\n"
            "A GRBL controller keeps its settings itself ($$): set its work origin and the "
            "camera offset in Lumora, Machining > Manual operation (Camera adjustment).",
            "Tarsisは校正テーブルを持つ加工機を校正します。\r\n"
            "GRBLコントローラは設定を自身で持ちます($$)。ワーク原点とカメラオフセットは"
            "Lumoraの「加工」>「手操作」(カメラ調整)で設定してください。"),
        "Tarsis", platform::MB_OK | platform::MB_ICONINFORMATION);
    return true;
}

// What a dialog measured (the camera offset, the origin cross, the ATC positions, the
// origins) goes into the line's files as soon as the dialog is done, not only when the mode
// is left or the program ends.
void SaveMeasurements() {
    Mach_SaveSettings();
}

} // namespace

int CalibrationOperation(int n, const TCalibrationDialogs& dialogs) {
    if (RefusedOnGrbl())
        return 1;
    // The calibration dialogs drive the machine by hand for the time of a launcher.
    const machine::TManualOperationScope manual;
    if (n == 1) {
        if (machine::MachineState().Proc.CAMERAEXIST == 1)
            OpenCameraOffsetDialog(dialogs);
        else
            machine::ShowNumbered(35103, {}, "", platform::MB_OK | platform::MB_ICONINFORMATION);
    } else
        OpenCalibrationDialog(dialogs);
    return 1;
}

void OpenCalibrationDialog(const TCalibrationDialogs& dialogs) {
    const int opened = Mach_Open();
    if (opened != machine::kOk && opened != machine::kMemoryNotReady) {
        Mach_Close();
        return;
    }
    if (opened == machine::kOk && Mach_ReturnAxisOrigin(3) == machine::kOk)
        Mach_WaitPend(machine::kWaitAfterMove);
    if (dialogs.Calibration)
        dialogs.Calibration();
    process_pending_messages();
    SaveMeasurements();
    Mach_HeadUp(0, 0);
    Mach_Close();
}

void OpenCameraOffsetDialog(const TCalibrationDialogs& dialogs) {
    if (Mach_Open() != machine::kOk) {
        Mach_Close();
        return;
    }
    Mach_WaitPend(machine::kWaitAfterMove);
    const int type = machine::MachineState().Proc.Type;
    if (machine::MachineTypeRow(type).CameraView && dialogs.CameraOffset) {
        dialogs.CameraOffset();
        process_pending_messages();
        SaveMeasurements();
    }
    Mach_HeadUp(0, 0);
    Mach_Close();
}

void AddCalibrationActions(TForm1& window, TCalibrationDialogs dialogs) {
    auto run = [dialogs](TAction* action, int n, bool needs_settings) {
        if (action->Checked)
            return;
        action->Checked = true;
        if (!needs_settings || machine::MachineState().SettingsLoaded != 0)
            CalibrationOperation(n, dialogs);
        else
            machine::ShowNumbered(29000, {}, "", platform::MB_OK);
        action->Checked = false;
        MarqueeReset();
    };
    // The main window's manual command opens the calibration dialog here instead of the
    // manual-operation dialog, so that one action of that name serves the menu files.
    TAction* manual = window.Action("CAMManual");
    manual->OnExecute = [manual, run](TObject*) { run(manual, 0, true); };
    TAction* camera = window.Registry->Add(
        {"CAMCAM01", platform::in_user_language("Camera offset", "カメラオフセット"), "", "CAM", 0,
         -1, [&window, run](TObject*) { run(window.Action("CAMCAM01"), 1, false); }});
    // Reached in the CAM modes from the machine menu.
    for (TAction* action : {manual, camera}) {
        auto* item = new TMenuItem(&window);
        item->SetName(action->Name() + "Item");
        window.MenuDefineMachine->Add(item);
        item->SetAction(action);
    }
}

} // namespace tarsis
