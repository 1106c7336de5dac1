#include "app/manual_dialog_type14.h"

#include <QPushButton>

#include "machine/machine_operations.h"

namespace {

constexpr int kPollMs = 400;

} // namespace

TJqHLMManualDlg::TJqHLMManualDlg(QWidget* owner, int mode)
    : TJqMLManualDlg(owner, mode, "JqHLMManualDlg", manual::TJogOptions::TypeFourteen(),
                     {"SnapShot1", "IDC_CAMERA_ADJ", "FindEllipse1", "IDC_WIDE_CHECK",
                      "CHK_OVERLAY", "MoveToMainView1", "BtnMiddle", "BtnL_U",
                      "BtnL_D", "BtnR_U", "BtnR_D"}) {
    Timer1.setObjectName("Timer1");
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // The camera switch needs no viewer here, and no typed value is taken first.
    QPushButton* camera = Button("IDC_CHECK_CAMERA");
    camera->disconnect(this);
    connect(camera, &QPushButton::clicked, this, [this] { Jog().ToggleCameraView(); });
    QPushButton* origin = Button("IDC_ORG");
    origin->disconnect(this);
    connect(origin, &QPushButton::clicked, this, [this] {
        CameraOffWithoutMove();
        ReturnToOrigin();
    });
    AddButton("IDC_HANDA_ON", "ﾊﾝﾀﾞ", [this] {
        if (Jog().ApplyManualSettings() == 0)
            Mach_FeedSolder(State().Proc.DspBefore, State().Proc.Dspafter, Jog().ShotCount);
    })->hide();
    ShowsPositionAfterHeightAdjust = false;
    StandardHolesGuarded = false;
    connect(this, &QDialog::finished, this, [this] {
        Timer1.stop();
        Mach_SendPM(1);
    });
}

void TJqHLMManualDlg::FormShow() {
    TJqMLManualDlg::FormShow();
    Mach_SendPM(0);
    Timer1.setInterval(kPollMs);
    Timer1.start();
}

void TJqHLMManualDlg::InitManualDialog() {
    TJqMLManualDlg::InitManualDialog();
    Button("IDC_TOOL_CHECK")->setEnabled(true);
}

// The timer is off while its own read runs, and stays off after a failed one.
void TJqHLMManualDlg::Timer1Timer() {
    Timer1.stop();
    if (Mach_ReadPosition() != 0)
        return;
    Jog().ShowHeadPosition();
    Timer1.start();
}

void TJqHLMManualDlg::CameraOffWithoutMove() {
    if (State().CAMERAON != 1)
        return;
    State().CAMERAON = 0;
    Jog().CameraShiftPending = false;
    Jog().DisplayOffset = {};
    CameraViewChanged(false);
}

void TJqHLMManualDlg::Leave(bool read_boxes) {
    State().CAMERAON = 0;
    Jog().DisplayOffset = {};
    if (read_boxes && Jog().ApplyManualSettings() != 0)
        return;
    RaiseAndStop(false);
    if (!ReturnTool())
        return;
    done(read_boxes ? 1 : 2);
}

void TJqHLMManualDlg::OKBtnClick() {
    Leave(true);
}

void TJqHLMManualDlg::CancelBtnClick() {
    Leave(false);
}
