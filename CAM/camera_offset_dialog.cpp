/*
 * Builds the form in code and turns its clicks and keys into machine moves. XY jogs, spindle, Z
 * steps and the retreat position go through press_, which works on top of jog_; the head strokes
 * and the move to P3 call the Mach_ functions here and then refresh the shown position. The two
 * position buttons work on the shared machine state: one copies CurrentPos into a static
 * reference, the other writes the difference to Proc.CMROFFST. OK and Cancel both leave through
 * Close, which raises the head, stops the spindle and returns to the origin.
 */
#include "CAM/camera_offset_dialog.h"

#include "CAM/jog_controls.h"
#include "Usrvcl/dialog_texts.h"
#include "app/manual_key_jog.h"
#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "machine/machine_types.h"
#include "platform/interface_language.h"
#include "platform/user_services.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tarsis {

namespace {

machine::TMachineState& state() {
    return machine::MachineState();
}

QLineEdit* make_box(QWidget* owner, const char* name, bool read_only) {
    auto* box = new QLineEdit(owner);
    box->setObjectName(name);
    box->setReadOnly(read_only);
    return box;
}

} // namespace

machine::TPoint& TJqCameraSetDlg::Reference() {
    static machine::TPoint reference;
    return reference;
}

// The order matters: BuildForm fills boxes_, which MakeTarsisJog takes, and press_ needs a
// finished jog_. The click handlers made in BuildForm capture this and read jog_ and press_ when
// clicked, so they may be made before either exists. Members die in reverse order, so press_ goes
// before the jog_ it refers to.
TJqCameraSetDlg::TJqCameraSetDlg(QWidget* owner, int mode, const std::string& caption_file)
    : QDialog(owner) {
    setObjectName("JqCameraSetDlg");
    setWindowTitle(QString::fromUtf8("カメラオフセットの設定"));
    BuildForm();
    if (!caption_file.empty())
        LoadDialogLanguage(*this, "JqCameraSetDlg", caption_file, nullptr);
    jog_ = MakeTarsisJog(static_cast<manual::TJogContext&>(*this), boxes_, mode, false);
    press_ = std::make_unique<TCalibrationJog>(*jog_);
}

void TJqCameraSetDlg::BuildForm() {
    auto* grid = new QGridLayout(this);
    // Cells run four to a row, so 8 is row 2, column 0; the cross takes row 0 for its label and
    // row 1 for its frame.
    int cell = 8; // below the jog frame
    auto place = [&](QWidget* widget) {
        grid->addWidget(widget, cell / 4, cell % 4);
        ++cell;
    };
    using D = TJogDirection;
    // Page Up and Page Down press the hidden head buttons, which only end the key.
    auto key_released = [this] { jog_->KeyReleased(); };
    Bevel1 = AddJogCross(
        *this, buttons_, *grid, 0, [this](D direction) { press_->Press(direction); }, key_released,
        key_released);
    place(AddButton("ZUp1", "Up", [this] { ZUp1Click(); }));
    place(AddButton("ZDown1", "Down", [this] { ZDown1Click(); }));
    place(AddButton("ZMinus1", "Z-", [this] { RelativeZ(true); }));
    place(AddButton("ZPlus1", "Z+", [this] { RelativeZ(false); }));
    place(AddButton("IDC_SPDL_ON", "ON", [this] { press_->Spindle(true); }));
    place(AddButton("IDC_SPDL_OFF", "OFF", [this] { press_->Spindle(false); }));
    place(AddButton("IDC_ORG", "原点", [this] { press_->ReturnToOrigin(); }));
    place(AddButton("IDC_SET_ORG0", "退避位置設定", [this] { press_->SetRetreatAtHead(); }));
    place(AddButton("IDC_HOME3", "P3", [this] { MoveToP3Click(); }));
    // Switches to the other side: CurTB 1 is the bottom side, as FormShow selects it.
    place(AddButton("IDC_TOPBOTOM", "表", [this] {
        state().Proc.CurTB == 1 ? jog_->SelectTopSide() : jog_->SelectBottomSide();
    }));
    // The tool is not changed here: the box shows the pocket in the spindle again.
    place(AddButton("IDC_TOOL", "工具交換",
                    [this] { boxes_.Atc->setText(QString::number(state().Proc.CurATC)); }));
    // IDC_EDIT1 is set further down; the handler reads it through this at the time of the choice,
    // so the order does no harm.
    AddJogStepControls(
        *this, buttons_, place, [this](TJogUnit unit) { press_->Unit = unit; },
        [this](int index) { SelectJogStep(index, *IDC_EDIT1, buttons_, *press_); });
    place(AddButton("IDC_SET_DRILLPOS", "基準位置", [this] { SetDrillPosClick(); }));
    place(AddButton("IDC_SET_CAMERAPOS", "カメラ位置", [this] { SetCameraPosClick(); }));
    place(AddButton("OKBtn", "OK", [this] { OKBtnClick(); }));
    place(AddButton("CancelBtn", "キャンセル", [this] { CancelBtnClick(); }));
    IDC_ED_X = make_box(this, "IDC_ED_X", true);
    IDC_ED_Y = make_box(this, "IDC_ED_Y", true);
    IDC_ED_Z = make_box(this, "IDC_ED_Z", true);
    IDC_MESSAGE = make_box(this, "IDC_MESSAGE", true);
    for (QWidget* widget : {IDC_ED_X, IDC_ED_Y, IDC_ED_Z, IDC_MESSAGE})
        place(widget);
    // 26 widgets have been placed by now, so cell is 34 and the values start in row 34 / 4 + 1 =
    // 9, below the last cell used in row 8. A widget added above moves them down by itself.
    boxes_ = AddValueBoxes(*this, *grid, cell / 4 + 1, false);
    // The assignment above replaces the whole set, so the position boxes have to be put in after
    // it.
    boxes_.PositionX = IDC_ED_X, boxes_.PositionY = IDC_ED_Y, boxes_.PositionZ = IDC_ED_Z;
    IDC_EDIT1 = boxes_.JogStep;
    IDC_EDIT2 = boxes_.RapidSpeed;
}

TJqCameraSetDlg::~TJqCameraSetDlg() = default;

QPushButton* TJqCameraSetDlg::Button(const std::string& name) const {
    return buttons_.Find(name);
}

QPushButton* TJqCameraSetDlg::AddButton(const char* name, const char* caption,
                                        std::function<void()> click) {
    return buttons_.Add(*this, name, caption, std::move(click));
}

// QDialog's own key handler is not called: its Esc would reject the dialog without going through
// Close.
void TJqCameraSetDlg::keyPressEvent(QKeyEvent* event) {
    PressJogKey(*jog_, *event, *Bevel1, buttons_);
}

void TJqCameraSetDlg::keyReleaseEvent(QKeyEvent* event) {
    ReleaseJogKey(*jog_, *event);
}

// Showing the dialog is a machine action: FormShow raises the head and moves Z.
void TJqCameraSetDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The head up and both Z levels at the top (the cut level's height less, held at 0), so that
// Down cannot reach the board before the camera's point is found.
void TJqCameraSetDlg::FormShow() {
    // 1 mm shown as 1 means millimetres; in inches it is about 0.04, which the cast cuts to 0.
    ShowUnitLabels(*this, static_cast<int>(ToDisplay(1.0)) == 1);
    Mach_HeadUp(0, 0);
    const machine::TProcSection& p = state().Proc;
    // With ZposInf[0] 20, BoardT 1.6, SuteAtu 2 and CutDepth 0.2 the cut level is 3.4 and the
    // adjustment -(20 - 3.4) = -16.6.
    Mach_AdjustZ(-(p.ZposInf[0] - (p.BoardT + p.SuteAtu - p.CutDepth)));
    jog_->DisplayOffset = {};
    // Selects the side that is already current, so that the jog agrees with the state; the side
    // does not change here.
    p.CurTB == 1 ? jog_->SelectBottomSide() : jog_->SelectTopSide();
    const bool atc = machine::MachineTypeRow(p.Type).PocketShown;
    Button("IDC_TOOL")->setVisible(atc);
    boxes_.Atc->setVisible(atc);
    findChild<QWidget*>("IDC_STATIC_ATCNO")->setVisible(atc);
    jog_->ShowHeadPosition();
    jog_->FillBoxes();
}

// A result of 1 from ApplyManualSettings stops the click before any move. A head already up is not
// moved, but the position is still refreshed.
void TJqCameraSetDlg::ZUp1Click() {
    if (jog_->ApplyManualSettings() == 1)
        return;
    if (state().HeadState != 0 && Mach_HeadUp(0, 0) == 0)
        Mach_WaitPend(machine::kWaitAfterMove);
    jog_->ShowHeadPosition();
}

// No camera shift here: the tool goes down where it stands.
void TJqCameraSetDlg::ZDown1Click() {
    if (jog_->ApplyManualSettings() == 1 || state().HeadState == 2)
        return;
    // The head goes down in two stages: from state 0 through stage 1 to stage 2, from state 1
    // straight to stage 2. A failed first stage leaves out the second and the wait.
    const int first = state().HeadState == 0 ? Mach_HeadDown(1, 0) : 0;
    if (first == 0 && Mach_HeadDown(2, 0) == 0)
        Mach_WaitPend(machine::kWaitAfterMove);
    jog_->ShowHeadPosition();
}

// The question is handed over as a callback, so press_ decides whether it has to be asked; Yes
// gives true.
void TJqCameraSetDlg::RelativeZ(bool up) {
    press_->RelativeZ(up, [this] {
        return platform::user_services().message_box(
                   platform::in_user_language("The head is away from the machining height.\r\n"
                                              "Move relative to the present height?",
                                              "加工高さから移動しています。\r\n"
                                              "現在の高さから相対移動しますか？"),
                   windowTitle().toStdString(),
                   platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
    });
}

// P3 with the display offset, refused outside the machine's travel.
void TJqCameraSetDlg::MoveToP3Click() {
    if (jog_->ApplyManualSettings() == 1)
        return;
    machine::TMachineState& s = state();
    const machine::TPoint target = jog_->AddDisplayOffset(s.Settings().Run.P3);
    // The check is made on the target with the display offset added, the point the head would
    // really go to, and is left out when SLimitFlag is off.
    if (s.SoftLimits().SLimitFlag && Mach_CheckMachineLimit(target) != 0) {
        machine::ShowNumbered(32030, {std::string("Manual")}, "Warning", platform::MB_OK);
        return;
    }
    if (Mach_MoveToAbs(target, {0, 0}, s.CurrentPos) == 0)
        Mach_WaitPend(machine::kWaitAfterMove);
    jog_->ShowHeadPosition();
}

void TJqCameraSetDlg::SetDrillPosClick() {
    Reference() = state().CurrentPos;
    IDC_MESSAGE->setText(QString::fromStdString(machine::MessageText(35101)));
}

void TJqCameraSetDlg::SetCameraPosClick() {
    // With the reference at (10, 20) and the head now at (45, 18) the offset becomes (35, -2). It
    // goes into the state at this press, not at OK.
    state().Proc.CMROFFST = {state().CurrentPos.x - Reference().x,
                             state().CurrentPos.y - Reference().y};
    IDC_MESSAGE->setText(QString::fromStdString(machine::MessageText(35102)));
}

// The head goes up before the spindle stops and before the travel to the origin, so the tool is
// not dragged through the board.
void TJqCameraSetDlg::Close(int result) {
    state().CAMERAON = 0;
    jog_->DisplayOffset = {};
    Mach_HeadUp(0, 0);
    Mach_Spindle(0, 0);
    Mach_ReturnOrigin();
    done(result);
}

// A result of 1 keeps the dialog open with nothing shut down. Cancel skips this step, so it closes
// whatever the boxes hold.
void TJqCameraSetDlg::OKBtnClick() {
    if (jog_->ApplyManualSettings() == 1)
        return;
    Close(QDialog::Accepted);
}

void TJqCameraSetDlg::CancelBtnClick() {
    Close(QDialog::Rejected);
}

} // namespace tarsis
