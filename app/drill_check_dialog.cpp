#include "app/drill_check_dialog.h"

#include "app/camera_client.h"
#include "camera_link/snapshot_client.h"
#include "Usrvcl/dialog_controls.h"
#include "machine/machine_operations.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

int TCheckDrill::DrillCheckState = 0;
bool TCheckDrill::CameraShiftPending = false;

namespace {

using Usrvcl::named;
using Usrvcl::utf8;

machine::TMachineState& State() { return machine::MachineState(); }

machine::TPoint Offset(const machine::TPoint& p, double dx, double dy) {
    return {p.x + dx, p.y + dy};
}

} // namespace

TCheckDrill::TCheckDrill(QWidget* owner)
    : QDialog(owner), VariableLoader1({}), jog_(plain_units_, manual::TManualBoxes{}) {
    setObjectName("CheckDrill");
    setWindowTitle(utf8("ドリル調整"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    DrillCheckState = 0;
    LoadSnapshotWaits();
    setFixedSize(300, 150);
    auto* group = named(new QGroupBox(utf8("ドリル幅チェック"), this), "GroupBox1");
    group->setGeometry(8, 8, 284, 70);
    CHECK_BTN = named(new QPushButton(utf8("ドリル幅チェック"), group), "CHECK_BTN");
    CHECK_BTN->setGeometry(8, 24, 130, 34);
    EDIT_WIDE = named(new QLineEdit(group), "EDIT_WIDE");
    EDIT_WIDE->setGeometry(146, 30, 130, 22);
    CUT_BTN = named(new QPushButton(utf8("テストカット"), this), "CUT_BTN");
    CUT_BTN->setGeometry(8, 100, 130, 34);
    OKBtn = named(new QPushButton("OK", this), "OKBtn");
    OKBtn->setGeometry(180, 100, 100, 34);
    OKBtn->setDefault(true);
    for (QPushButton* b : {CHECK_BTN, CUT_BTN})
        b->setAutoDefault(false);
    connect(CHECK_BTN, &QPushButton::clicked, this, [this] { CHECK_BTNClick(); });
    connect(CUT_BTN, &QPushButton::clicked, this, [this] { CUT_BTNClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
}

bool TCheckDrill::Move(const machine::TPoint& target) {
    machine::TMachineState& s = State();
    if (jog_.RefusedByMachineLimit(Offset(s.Proc.P1ABS, target.x, target.y)))
        return false;
    last_result_ = Mach_MoveTo(target, s.CurrentPos);
    if (last_result_ == 0)
        Mach_WaitPend(machine::kWaitAfterMove);
    return true;
}

bool TCheckDrill::ToCutLevel() {
    machine::TMachineState& s = State();
    const machine::TPoint here = s.CurrentPos;
    if (DrillCheckState == 1 && !Move(Offset(here, 0, DrillCheckPitch)))
        return false;
    if (DrillCheckState == 2 && !Move(Offset(here, 0, TestCutLength / 2 + DrillCheckPitch)))
        return false;
    if (s.HeadState == 2 || s.CAMERAON != 1)
        return false;
    if (!CameraShiftPending) {
        const machine::TPoint& camera = s.Proc.CMROFFST;
        if (!Move(Offset(s.CurrentPos, -camera.x, -camera.y)))
            return false;
        CameraShiftPending = true;
    }
    if (s.HeadState == 0)
        last_result_ = Mach_HeadDown(1, 0);
    if (last_result_ == 0) {
        Mach_HeadDown(2, 0);
        Mach_WaitPend(machine::kWaitAfterMove);
    }
    return true;
}

bool TCheckDrill::RaiseToCameraLevel() {
    const int level = State().Proc.CMRHEIGHT > 0 ? 1 : 0;
    if (State().HeadState == level)
        return false;
    Mach_HeadUp(level, 0);
    Mach_WaitPend(machine::kWaitAfterMove);
    return true;
}

bool TCheckDrill::CameraBack(bool raised) {
    if (!raised || !CameraShiftPending)
        return true;
    const machine::TPoint& camera = State().Proc.CMROFFST;
    if (!Move(Offset(State().CurrentPos, camera.x, camera.y)))
        return false;
    CameraShiftPending = false;
    return true;
}

bool TCheckDrill::Spindle(bool on) {
    if (Mach_Spindle(on ? 1 : 0, State().Proc.OderRPM) != 0)
        return false;
    Mach_WaitPend(machine::kWaitAfterMove);
    return true;
}

void TCheckDrill::CHECK_BTNClick() {
    last_result_ = 0;
    if (!Spindle(true) || !ToCutLevel())
        return;
    const bool raised = RaiseToCameraLevel();
    if (!Spindle(false) || !CameraBack(raised) || !camera_link::FindCameraViewer())
        return;
    MeasureWidth();
    DrillCheckState = 1;
}

void TCheckDrill::MeasureWidth() {
    const camera_link::SnapshotSettings& settings = camera_link::snapshot_settings();
    if (settings.AUTO_SNAP_SHOT_WAIT_MS > 0)
        camera_link::snapshot_pause(settings.AUTO_SNAP_SHOT_WAIT_MS);
    camera_link::RequestSnapshot();
    camera_link::snapshot_pause(settings.SNAP_SHOT_PROCESS_WAIT);
    camera_link::SnapshotResult answer;
    if (!camera_link::ReadSnapshotResult(answer)) // it has shown 35302
        return;
    const double scale = answer.Scale();
    const std::optional<camera_link::ellipse1_t> hole =
        camera_link::PickEllipse(false, answer.ellipses, 0, scale);
    if (!hole)
        return;
    const double k = camera_link::CameraMoveFactor;
    const double width = (hole->maxDiameter * scale * k + hole->minDiameter * scale * k) / 2;
    EDIT_WIDE->setText(QString::asprintf("%f", width));
}

void TCheckDrill::CUT_BTNClick() {
    machine::TMachineState& s = State();
    if (!camera_link::FindCameraViewer())
        return;
    camera_link::EndSnapshot(); // the live picture again
    last_result_ = 0;
    if (!Spindle(true) || !ToCutLevel())
        return;
    const machine::TPoint start = s.CurrentPos;
    if (!Move(Offset(start, 0, TestCutLength)))
        return;
    const bool raised = RaiseToCameraLevel();
    if (!Spindle(false) || !CameraBack(raised))
        return;
    if (!Move(Offset(s.CurrentPos, 0, -TestCutLength / 2)))
        return;
    DrillCheckState = 2;
}

void TCheckDrill::OKBtnClick() {
    if (camera_link::FindCameraViewer())
        camera_link::EndSnapshot();
    accept();
}

bool TCheckDrill::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "CheckDrill", caption_file, &VariableLoader1);
}
