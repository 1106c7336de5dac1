// The main window's manual command: the manual-operation dialog of the machine type, modally
// through the manual entry, or shown without a modal loop with [Study] DoCameraCoop set (the
// main window stays usable beside the camera viewer).

#include "app/file_command_guards.h"
#include "app/machine_busy.h"
#include "app/main_window.h"
#include "app/manual_command.h"
#include "app/manual_dialog_type6.h"
#include "app/manual_operation_entry.h"
#include "machine/machine_operations.h"
#include "mware/program_ini.h"

void ManuOpeClick(TForm1& form) {
    TRunningGuard running(*form.Action("CAMManual"));
    if (!running || !form.Action("CAMManual")->Enabled)
        return;
    int camera_coop = 0;
    mware::GetIniValueInteger("Study", "DoCameraCoop", camera_coop);
    if (camera_coop == 0) {
        TMachineBusyScope busy;
        ManualOperation(0, form.Handle(), form.CamCaptionFileName);
        return;
    }
    if (Mach_Open() != 0) {
        Mach_Close();
        return;
    }
    // Type 14 has no camera view: the default dialog serves it here, as every other type.
    std::unique_ptr<TJqMLManualDlg> dialog =
        machine::MachineState().Proc.Type == 6 ? std::make_unique<TJqMLManualDlg2>(form.Handle(), 1)
                                               : std::make_unique<TJqMLManualDlg>(form.Handle(), 1);
    dialog->CaptionFile = form.CamCaptionFileName;
    TJqMLManualDlg* shown = dialog.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    form.Action("CAMManual")->Enabled = false;
    SetMachineBusy(true);
    QObject::connect(shown, &QDialog::finished, shown, [&form] {
        form.Action("CAMManual")->Enabled = true;
        Mach_Close();
        SetMachineBusy(false);
    });
    shown->show();
}
