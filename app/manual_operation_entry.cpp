#include "app/manual_operation_entry.h"

#include <QCoreApplication>

#include "Usrvcl/modal_runner.h"
#include "app/manual_dialog_type14.h"
#include "app/manual_dialog_type6.h"
#include "machine/comm_link.h"
#include "machine/machine_operations.h"
#include "machine/machine_types.h"
#include "manual/jog_machinery.h"

namespace {

// The work origin of the origin method, absolute.
machine::TPoint OriginOfMethod(machine::TMachineState& s) {
    switch (s.Proc.Home) {
    case 1:
        return s.Settings().Run.P3;
    case 3:
        return s.Proc.ORGABS;
    default:
        return s.Proc.P1ABS;
    }
}

// The head to the absolute point unless the machine's range refuses it: 0 moved (or
// refused, with the warning shown), otherwise the move's failure.
int MoveUnlessRefused(const machine::TPoint& absolute, bool& refused) {
    machine::TMachineState& s = machine::MachineState();
    refused = manual::TJogMachinery::RefusedByMachineLimit(absolute);
    return refused ? 0 : Mach_MoveToAbs(absolute, s.P1, s.CurrentPos);
}

} // namespace

std::unique_ptr<TJqMLManualDlg> CreateManualDialog(QWidget* owner, int mode, TManualDialogUse use) {
    const machine::TMachineTypeRow& row =
        machine::MachineTypeRow(machine::MachineState().Proc.Type);
    switch (row.ManualDialog) {
    case machine::TManualDialogKind::Compact:
        return std::make_unique<TJqMLManualDlg2>(owner, mode);
    case machine::TManualDialogKind::HighLevel:
        // The high-level dialog has no camera view: beside the main window, where the camera
        // co-operates, the standard dialog serves the type.
        if (use == TManualDialogUse::Modal)
            return std::make_unique<TJqHLMManualDlg>(owner, mode);
        break;
    case machine::TManualDialogKind::Standard:
        break;
    }
    return std::make_unique<TJqMLManualDlg>(owner, mode);
}

int OpenManualDialog(QWidget* owner, const std::string& caption_file) {
    machine::TMachineState& s = machine::MachineState();
    if (Mach_Open() == 0) {
        bool refused = false;
        if (MoveUnlessRefused(OriginOfMethod(s), refused) == 0 && Mach_WaitPend(machine::kWaitAfterMove) == 0) {
            {
                std::unique_ptr<TJqMLManualDlg> dialog = CreateManualDialog(owner, 1);
                dialog->CaptionFile = caption_file;
                Usrvcl::RunModal(*dialog);
                QCoreApplication::processEvents();
            }
            Mach_HeadUp(0, 0);
            if (MoveUnlessRefused(s.Proc.P0ABS, refused) == 0 && !refused)
                Mach_WaitPend(machine::kWaitAfterMove);
        }
    }
    Mach_Close();
    return 1;
}

int ManualOperation(int n, QWidget* owner, const std::string& caption_file) {
    const machine::TManualOperationScope manual;
    if (n != 1)
        OpenManualDialog(owner, caption_file);
    return 1;
}
