#include "app/manual_dialog_type6.h"

#include "machine/machine_state.h"
#include "machine/machine_types.h"

#include <QPushButton>

namespace {

// The compact dialog's options: type 6's, or on a GRBL line with the camera's height.
manual::TJogOptions CompactOptions() {
    const int type = machine::MachineState().Proc.Type;
    return machine::MachineTypeRow(type).Kind == machine::TMachineKind::Grbl
               ? manual::TJogOptions::GrblCompact()
               : manual::TJogOptions::TypeSix();
}

} // namespace

TJqMLManualDlg2::TJqMLManualDlg2(QWidget* owner, int mode)
    : TJqMLManualDlg(owner, mode, "JqMLManualDlg2", CompactOptions(),
                     {"Label3", "IDC_EDIT6", "Label9", "IDC_EDIT12", "Label4", "IDC_EDIT7",
                      "Label5", "IDC_EDIT8", "Label11", "IDC_EDIT9", "IDC_STATIC_ATCNO",
                      "IDC_EDIT10", "IDC_TOOL", "BtnMiddle"}) {
    // The height adjustment stays on the form, hidden and without its click.
    Button("IDC_ZPOS_SET")->disconnect(this);
    CameraViewDisablesHeightChecks = false;
}

void TJqMLManualDlg2::FormShow() {
    LoadShownCaptions();
    ShowUnitLabels({{"Label1", 30505}, {"Label2", 30510}, {"Label8", 30515}});
    Jog().CameraShiftPending = false;
    InitManualDialog();
}

void TJqMLManualDlg2::InitManualDialog() {
    TJqMLManualDlg::InitManualDialog();
    // No height adjustment here; nothing is disabled when the dialog opens.
    SetShown("IDC_ZPOS_SET", false);
    for (const char* check : {"IDC_TOOL_CHECK", "IDC_SURFACE_CHECK"})
        Button(check)->setEnabled(true);
}

void TJqMLManualDlg2::OKBtnClick() {
    State().CAMERAON = 0;
    Jog().DisplayOffset = {};
    ClearMainViewOfCamera();
    if (Jog().ApplyManualSettings() != 0)
        return;
    RaiseAndStop(false);
    done(1);
}

// Unlike the default dialog the origin procedure keeps its step; the next dialog starts anew.
void TJqMLManualDlg2::CancelBtnClick() {
    State().CAMERAON = 0;
    Jog().DisplayOffset = {};
    ClearMainViewOfCamera();
    RaiseAndStop(false);
    done(2);
}
