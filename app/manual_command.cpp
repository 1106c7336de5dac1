// The main window's manual command: the manual-operation dialog of the machine type, modally
// through the manual entry, or shown without a modal loop with [Study] DoCameraCoop set (the
// main window stays usable beside the camera viewer).

#include "app/manual_command.h"
#include "app/file_command_guards.h"
#include "app/machine_busy.h"
#include "app/manual_operation_dialog.h"
#include "app/manual_operation_entry.h"
#include "machine/machine_operations.h"
#include "mware/program_ini.h"

void ManuOpeClick(TAction& manual, QWidget* owner, const std::string& caption_file) {
    TRunningGuard running(manual);
    if (!running || !manual.Enabled)
        return;
    int camera_coop = 0;
    mware::GetIniValueInteger("Study", "DoCameraCoop", camera_coop);
    if (camera_coop == 0) {
        TMachineBusyScope busy;
        ManualOperation(0, owner, caption_file);
        return;
    }
    if (Mach_Open() != 0) {
        Mach_Close();
        return;
    }
    std::unique_ptr<TJqMLManualDlg> dialog =
        CreateManualDialog(owner, 1, TManualDialogUse::BesideMainWindow);
    dialog->CaptionFile = caption_file;
    TJqMLManualDlg* shown = dialog.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    manual.Enabled = false;
    SetMachineBusy(true);
    QObject::connect(shown, &QDialog::finished, shown, [&manual] {
        manual.Enabled = true;
        Mach_Close();
        SetMachineBusy(false);
    });
    shown->show();
}
