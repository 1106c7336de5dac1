#include "CAM/calibration_dialog.h"

#include "CAM/atc_number_form.h"
#include "CAM/calibration_table_exchange.h"
#include "CAM/calibration_terminal.h"
#include "CAM/calibration_texts.h"
#include "CAM/jog_controls.h"
#include "CAM/side_paint_box.h"
#include "CAM/text_input_form.h"
#include "app/check_dialogs.h"
#include "app/manual_key_jog.h"
#include "app/soft_limit_dialog.h"
#include "machine/command_layer.h"
#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "machine/machine_types.h"
#include "machine/result_codes.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace tarsis {

namespace {

machine::TMachineState& state() {
    return machine::MachineState();
}

// Half the last place of the Z box ("%#.4lf").
constexpr double kShownZ = 5e-5;

QLineEdit* make_box(QWidget* owner, const char* name, bool read_only = false) {
    auto* box = new QLineEdit(owner);
    box->setObjectName(name);
    box->setReadOnly(read_only);
    return box;
}

QLabel* make_label(QWidget* owner, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), owner);
    label->setObjectName(name);
    return label;
}

} // namespace

TJqCalibrationDlg::TJqCalibrationDlg(QWidget* owner, int mode, const std::string& caption_file)
    : QDialog(owner), FDialogMode(mode), VariableList1(CalibrationTexts()),
      table_(this, VariableList1), caption_file_(caption_file) {
    setObjectName("JqCalibrationDlg");
    setWindowTitle(QString::fromUtf8("キャリブレーション"));
    BuildForm();
    jog_ = MakeTarsisJog(static_cast<manual::TJogContext&>(*this), boxes_, mode, true);
    press_ = std::make_unique<TCalibrationJog>(*jog_);
    press_->AfterMove = [this] { RefreshStepCount(); };
    RunAtcNumberForm = [this] {
        TATCNrForm1 form(this, this);
        form.exec();
    };
    table_.CaptionFile = caption_file;
    table_.Measured.OriginCross = [this](double& cross) {
        cross = FOriginCross;
        return FOriginCrossFound;
    };
    table_.Measured.AtcPockets = [this](TPocketPositions& pockets) {
        if (!FATCChanged || !ComputeAtcPositions())
            return false;
        pockets = FATCPositions;
        return true;
    };
    RunTerminal = [this] {
        TCalibTermForm1 terminal(this);
        terminal.LoadCaptions(caption_file_);
        terminal.exec();
    };
    // The step origin is the machine position when the dialog is made.
    FStepOrigin = {state().StepPos.x, state().StepPos.y};
    if (!caption_file.empty())
        LoadDialogLanguage(*this, "JqCalibrationDlg", caption_file, &VariableList1);
}

TJqCalibrationDlg::~TJqCalibrationDlg() = default;

QPushButton* TJqCalibrationDlg::Button(const std::string& name) const {
    return buttons_.Find(name);
}

QPushButton* TJqCalibrationDlg::AddButton(const char* name, const char* caption,
                                          std::function<void()> click) {
    return buttons_.Add(*this, name, caption, std::move(click));
}

void TJqCalibrationDlg::BuildForm() {
    auto* grid = new QGridLayout(this);
    using D = TJogDirection;
    Bevel1 = AddJogCross(
        *this, buttons_, *grid, 0, [this](D direction) { JogPress(direction); },
        [this] { ZUp1Click(); }, [this] { ZDown1Click(); });
    int row = 2, column = 0;
    auto place = [&](QWidget* widget) {
        grid->addWidget(widget, row, column);
        if (++column == 6) {
            column = 0;
            ++row;
        }
    };
    place(AddButton("ZUp1", "Up", [this] { ZUp1Click(); }));
    place(AddButton("ZDown1", "Down", [this] { ZDown1Click(); }));
    place(AddButton("ZMinus1", "Z-", [this] { RelativeZ(true); }));
    place(AddButton("ZPlus1", "Z+", [this] { RelativeZ(false); }));
    place(AddButton("ZAbs1", "Zabs", [this] { ZAbs1Click(); }));
    place(AddButton("DownToChuck1", "交換高さDown", [this] { DownToChuck1Click(); }));
    place(AddButton("IDC_SPDL_ON", "ON", [this] { press_->Spindle(true); }));
    place(AddButton("IDC_SPDL_OFF", "OFF", [this] { press_->Spindle(false); }));
    place(AddButton("IDC_ORG", "原点", [this] {
        LeaveCameraView();
        press_->ReturnToOrigin();
    }));
    const char* axes[] = {"XOrigin1", "YOrigin1", "ZOrigin1"};
    const char* axis_captions[] = {"Xだけ原点", "Yだけ原点", "Zだけ原点"};
    for (int axis = 1; axis <= 3; ++axis)
        place(AddButton(axes[axis - 1], axis_captions[axis - 1], [this, axis] {
            RaiseHeadForMove();
            Mach_ReturnAxisOrigin(axis);
            Mach_WaitPend(machine::kWaitQueued);
            jog_->ShowHeadPosition();
        }));
    StepSelect1 = AddJogStepControls(
        *this, buttons_, place, [this](TJogUnit unit) { press_->Unit = unit; },
        [this](int index) { StepSelect1Change(index); });
    place(AddButton("IDC_SET_ORG0", "退避位置設定", [this] { SetRetreatPositionClick(); }));
    place(AddButton("IDC_HOME3", "P3", [this] { MoveToP3Click(); }));
    place(AddButton("IDC_TEACH_ORG", "教示原点", [this] { MoveToTaughtOriginClick(); }));
    // P4 has no move of its own here; the button only marks the origin method that has one.
    place(AddButton("Home4", "P4", [] {}));
    place(AddButton("CopyXYZ1", "座標をコピー", [this] { CopyXYZ1Click(); }));
    place(AddButton("IDC_SET_ORG3", "P3位置設定", [this] {
        if (platform::user_services().message_box(Text("S0"), Title(),
                                                  platform::MB_YESNO | platform::MB_ICONQUESTION) ==
            platform::IDYES)
            jog_->SetP3AtHead();
    }));
    const auto switch_side = [this] {
        state().Proc.CurTB == 1 ? jog_->SelectTopSide() : jog_->SelectBottomSide();
    };
    place(AddButton("IDC_TOPBOTOM", "表", switch_side));
    PaintBox1 = new TSidePaintBox(this);
    PaintBox1->OnClick = switch_side;
    place(PaintBox1);
    place(AddButton("IDC_TOOL", "工具交換", [this] { jog_->ChangeAtcNumber(); }));
    place(AddButton("IDC_CHECK_CAMERA", "CAMERA", [this] { jog_->ToggleCameraView(); }));
    // Down while the camera view is on.
    Button("IDC_CHECK_CAMERA")->setCheckable(true);
    place(AddButton("IDC_TOOL_CHECK", "刃先測定",
                    [this] { RunToolCheck(*this, *jog_, caption_file_); }));
    place(AddButton("IDC_SURFACE_CHECK", "基板面検出",
                    [this] { RunSurfaceCheck(*this, *jog_, caption_file_); }));
    place(AddButton("IDC_ZPOS_SET", "高さ調整", [this] { HeightAdjustClick(); }));
    place(AddButton("EditSoftLimit1", "ソフトリミット一時設定", [this] {
        TSoftLimitDlg1 dialog(state().SoftLimits(), 1, this);
        dialog.exec();
    }));
    place(AddButton("Chuck1", "チャック", [] { SendCommandLine("TB\r"); }));
    place(AddButton("Rechuck1", "リチャック", [] { SendCommandLine("TA\r"); }));
    place(AddButton("Terminal1", "ターミナル", [this] { RunTerminal(); }));
    place(AddButton("TBRead1", "固有情報 読み出し", [this] { table_.TBRead1Click(); }));
    place(AddButton("WriteOriginCross1", "書き込み",
                    [this] { table_.WriteOriginCross1Click(false); }));
    place(
        AddButton("TBInit2", "固有情報 強制書込", [this] { table_.WriteOriginCross1Click(true); }));
    place(AddButton("TBInit1", "固有情報 初期化", [this] { table_.TBInit1Click(); }));
    place(AddButton("ATCPos1", "ATC左端", [this] { TakeAtcReference(true); }));
    place(AddButton("ATCPos2", "ATC右・中", [this] { TakeAtcReference(false); }));
    place(AddButton("BackToATCPos1", "戻る", [this] { BackToAtcReference(true); }));
    place(AddButton("BackToATCPos2", "戻る", [this] { BackToAtcReference(false); }));
    place(AddButton("ATCNrN1", "ATC個数", [this] {
        if (RunAtcNumberForm)
            RunAtcNumberForm();
    }));
    place(AddButton("GoToATCPos1", "移動", [this] { GoToATCPos1Click(); }));
    place(AddButton("GoToATCPos2", "移動", [this] { GoToATCPos2Click(); }));
    Button("BackToATCPos1")->setEnabled(false);
    Button("BackToATCPos2")->setEnabled(false);
    Button("ATCNrN1")->setEnabled(false);
    Button("GoToATCPos1")->hide();
    place(AddButton("ResetStepCount1", "ステップ原点設定", [this] { ResetStepCount1Click(); }));
    place(
        AddButton("BackToStepOrigin1", "ステップ原点に戻る", [this] { BackToStepOrigin1Click(); }));
    place(AddButton("BtnRight2", "戻ってX+210mm", [this] {
        BackToStepOrigin1Click();
        JogPressFixed(D::Right, 210);
    }));
    place(AddButton("BtnPrev2", "戻ってY+310mm", [this] {
        BackToStepOrigin1Click();
        JogPressFixed(D::Prev, 310);
    }));
    place(AddButton("SetXDeviation1", "X軸偏差設定", [this] { SetDeviation(0); }));
    place(AddButton("SetYDeviation1", "Y軸偏差設定", [this] { SetDeviation(1); }));
    place(AddButton("Reset1", "リセット", [this] { Reset1Click(); }));
    const char* points[] = {"SetHorzP11", "SetHorzP21", "SetHorzP31", "SetHorzP41"};
    const char* point_captions[] = {"裏　上", "裏　下", "裏　左", "裏　右"};
    for (int i = 0; i < 4; ++i)
        place(AddButton(points[i], point_captions[i], [this, i] { SetHorzPoint(i); }));
    place(AddButton("CalcOriginCrossHorzP1", "４基準点から算出",
                    [this] { CalcOriginCrossHorzP1Click(); }));
    Button("CalcOriginCrossHorzP1")->setEnabled(false);
    place(AddButton("MoveToRegularP11", "110,70mm", [this] { MoveToRegularPoint(110, 70); }));
    place(AddButton("MoveToRegularP11_2", "110,20mm", [this] { MoveToRegularPoint(110, 20); }));
    place(AddButton("MoveToRegularP11_3", "200,20mm", [this] { MoveToRegularPoint(200, 20); }));
    place(AddButton("Punch4Points1", "四点連続", [this] { Punch4Points1Click(); }));
    QPushButton* arms = AddButton("Punch4ArmLen1", "大判用腕",
                                  [this] { LargeArms = Button("Punch4ArmLen1")->isChecked(); });
    arms->setCheckable(true);
    place(arms);
    place(AddButton("SetOriginCross1", "手入力", [this] { SetOriginCross1Click(); }));
    place(AddButton("OKBtn", "OK", [this] { OKBtnClick(); }));
    place(AddButton("CancelBtn", "キャンセル", [this] { CancelBtnClick(); }));
    IDC_ED_X = make_box(this, "IDC_ED_X", true);
    IDC_ED_Y = make_box(this, "IDC_ED_Y", true);
    IDC_ED_Z = make_box(this, "IDC_ED_Z", true);
    IDC_MESSAGE = make_box(this, "IDC_MESSAGE", true);
    StepCount1 = make_label(this, "StepCount1", "0, 0");
    XStepCount1 = make_label(this, "XStepCount1", "?");
    YStepCount1 = make_label(this, "YStepCount1", "?");
    CentralAngle1 = make_label(this, "CentralAngle1", "直交度 ?");
    OriginCross1 = make_label(this, "OriginCross1", "?");
    OriginCrossLabel = make_label(this, "OriginCrossLabel", "OriginCross");
    for (QWidget* widget : std::initializer_list<QWidget*>{
             IDC_ED_X, IDC_ED_Y, IDC_ED_Z, IDC_MESSAGE, StepCount1, XStepCount1, YStepCount1,
             CentralAngle1, OriginCrossLabel, OriginCross1})
        place(widget);
    BuildValueBoxes(*grid, row + 1);
}

void TJqCalibrationDlg::BuildValueBoxes(QGridLayout& grid, int row) {
    boxes_ = tarsis::AddValueBoxes(*this, grid, row, true);
    boxes_.PositionX = IDC_ED_X, boxes_.PositionY = IDC_ED_Y, boxes_.PositionZ = IDC_ED_Z;
    IDC_EDIT1 = boxes_.JogStep;
    IDC_EDIT2 = boxes_.RapidSpeed;
}

void TJqCalibrationDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TJqCalibrationDlg::FormShow() {
    if (!limits_saved_) {
        saved_limits_ = state().SoftLimits();
        limits_saved_ = true;
    }
    tarsis::ShowUnitLabels(*this, static_cast<int>(ToDisplay(1.0)) == 1);
    jog_->CameraShiftPending = false;
    jog_->DisplayOffset = {};
    state().Proc.CurTB == 1 ? jog_->SelectBottomSide() : jog_->SelectTopSide();
    ShowControlsOfTheMachine();
    jog_->FillBoxes();
    jog_->ShowHeadPosition();
    setWindowTitle(QString::fromStdString(Text("S33") + FloatToStr(state().Proc.OriginCross)));
}

// What the machine line has: a tool changer, a camera; the positions of its origin method (P3
// set for methods 2 and 3, the taught origin for 3, P4 for 1).
void TJqCalibrationDlg::ShowControlsOfTheMachine() {
    const machine::TProcSection& proc = state().Proc;
    const bool atc = machine::MachineTypeRow(proc.Type).CalibrationPocket;
    Button("IDC_TOOL")->setVisible(atc);
    boxes_.Atc->setVisible(atc);
    findChild<QLabel*>("IDC_STATIC_ATCNO")->setVisible(atc);
    Button("IDC_CHECK_CAMERA")->setVisible(proc.CAMERAEXIST == 1);
    Button("IDC_SET_ORG3")->setVisible(proc.Home == 2 || proc.Home == 3);
    Button("IDC_TEACH_ORG")->setVisible(proc.Home == 3);
    Button("Home4")->setVisible(proc.Home == 1);
    // The measuring jigs the machine line has: a tool-tip sensor, a surface sensor (without
    // one the height is adjusted by hand).
    Button("IDC_TOOL_CHECK")->setVisible(state().Proc.HASAKIOption != 0);
    Button("IDC_SURFACE_CHECK")->setVisible(state().Proc.SurfaceOption == 1);
    Button("IDC_ZPOS_SET")->setVisible(state().Proc.SurfaceOption != 1);
}

void TJqCalibrationDlg::HeightAdjustClick() {
    if (!RunHeightAdjust(*this, *jog_, caption_file_))
        return;
    // The thicknesses the adjustment may have corrected.
    jog_->FillBoxes();
    jog_->ShowHeadPosition();
}

void TJqCalibrationDlg::SideChanged(int side) {
    PaintBox1->Side = side;
    PaintBox1->update();
}

void TJqCalibrationDlg::CameraViewChanged(bool on) {
    Button("IDC_CHECK_CAMERA")->setChecked(on);
}

void TJqCalibrationDlg::LeaveCameraView() {
    if (state().CAMERAON != 1)
        return;
    Button("IDC_CHECK_CAMERA")->setChecked(false);
    state().CAMERAON = 0;
    jog_->CameraShiftPending = false;
    jog_->DisplayOffset = {};
}

bool TJqCalibrationDlg::ShiftCameraToTool() {
    if (jog_->CameraShiftPending || state().CAMERAON != 1)
        return true;
    return jog_->ShiftCameraToTool();
}

void TJqCalibrationDlg::JogPress(TJogDirection direction) {
    press_->Press(direction);
}

void TJqCalibrationDlg::JogPressFixed(TJogDirection direction, double mm) {
    press_->PressFixed(direction, mm);
}

void TJqCalibrationDlg::MoveToTarget(const machine::TPoint& target) {
    press_->MoveTo(target);
}

void TJqCalibrationDlg::ZUp1Click() {
    jog_->ApplyManualSettings();
    const int level = state().CAMERAON && state().Proc.CMRHEIGHT > 0 ? 1 : 0;
    const bool raised = state().HeadState != level && Mach_HeadUp(level, 0) == 0;
    if (raised)
        Mach_WaitPend(machine::kWaitAfterMove);
    if (raised && jog_->CameraShiftPending && state().CAMERAON == 1)
        jog_->ShiftCameraBack(true);
    jog_->ShowHeadPosition();
}

void TJqCalibrationDlg::ZDown1Click() {
    if (jog_->ApplyManualSettings() == 1 || !ShiftCameraToTool())
        return;
    int result = 0;
    if (state().HeadState == 0)
        result = Mach_HeadDown(1, 0);
    if (result == 0 && Mach_HeadDown(2, 0) == 0)
        Mach_WaitPend(machine::kWaitAfterMove);
    jog_->ShowHeadPosition();
}

void TJqCalibrationDlg::RelativeZ(bool up) {
    press_->RelativeZ(up, [this] {
        return platform::user_services().message_box(
                   Text("S12"), Title(), platform::MB_YESNO | platform::MB_ICONQUESTION) ==
               platform::IDYES;
    });
}

void TJqCalibrationDlg::ZAbs1Click() {
    std::string text = IDC_ED_Z->text().toStdString();
    const std::string shown = text;
    if (!InputATextQuery(Text("S13"), Text("S14"), text))
        return;
    double height = 0;
    if (!TryStrToFloat(text, height)) {
        platform::user_services().message_box(Text("S15"), Title(),
                                              platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    // The height shown, in whatever form it is typed again, moves nothing.
    double shown_height = 0;
    if (text == shown ||
        (TryStrToFloat(shown, shown_height) && std::fabs(height - shown_height) < kShownZ)) {
        jog_->ShowHeadPosition();
        return;
    }
    const machine::TProcSection& p = state().Proc;
    const double cut_level = p.ZposInf[0] - (p.BoardT + p.SuteAtu - p.CutDepth);
    int result = 0;
    Mach_SetZLevelsSteps(Mach_ZMmToSteps(height + cut_level), &result);
    if (result == 0) {
        state().HeadState = 1;
        Mach_HeadDown(2, 0);
    }
    jog_->ShowHeadPosition();
}

void TJqCalibrationDlg::DownToChuck1Click() {
    if (state().HeadState == 3 || !ShiftCameraToTool())
        return;
    if (state().HeadState == 0 && Mach_HeadDown(3, 0) == 0)
        Mach_WaitPend(machine::kWaitAfterMove);
    jog_->ShowHeadPosition();
}

void TJqCalibrationDlg::RaiseHeadForMove() {
    if (jog_->ApplyManualSettings() == 1)
        return;
    if (state().HeadState != 0 && Mach_HeadUp(0, 0) == 0 && jog_->CameraShiftPending &&
        state().CAMERAON == 1)
        jog_->ShiftCameraBack(false);
}

void TJqCalibrationDlg::OKBtnClick() {
    state().CAMERAON = 0;
    jog_->DisplayOffset = {};
    if (jog_->ApplyManualSettings() == 1)
        return;
    Mach_HeadUp(0, 0);
    Mach_Spindle(0, 0);
    Mach_ReturnOrigin();
    if (FormCloseQuery())
        done(QDialog::Accepted);
}

void TJqCalibrationDlg::CancelBtnClick() {
    state().CAMERAON = 0;
    jog_->DisplayOffset = {};
    Mach_HeadUp(0, 0);
    Mach_Spindle(0, 0);
    Mach_ReturnOrigin();
    if (FormCloseQuery())
        done(QDialog::Rejected);
}

void TJqCalibrationDlg::keyPressEvent(QKeyEvent* event) {
    PressJogKey(*jog_, *event, *Bevel1, buttons_);
}

void TJqCalibrationDlg::keyReleaseEvent(QKeyEvent* event) {
    ReleaseJogKey(*jog_, *event);
}

void TJqCalibrationDlg::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TJqCalibrationDlg::done(int result) {
    // The soft limits changed while the dialog was open last only as long as it.
    if (limits_saved_)
        state().SoftLimits() = saved_limits_;
    QDialog::done(result);
}

void TJqCalibrationDlg::SetRetreatPositionClick() {
    press_->SetRetreatAtHead();
}

void TJqCalibrationDlg::MoveToP3Click() {
    if (jog_->ApplyManualSettings() == 1)
        return;
    const machine::TPoint target = jog_->AddDisplayOffset(state().Settings().Run.P3);
    if (Mach_MoveToAbs(target, {0, 0}, state().CurrentPos) == 0)
        Mach_WaitPend(machine::kWaitAfterMove);
    jog_->ShowHeadPosition();
}

void TJqCalibrationDlg::MoveToTaughtOriginClick() {
    if (jog_->ApplyManualSettings() == 1)
        return;
    machine::TMachineState& s = state();
    const machine::TPoint target = jog_->AddDisplayOffset(s.Proc.ORGABS);
    if (Mach_MoveToAbs(target, s.P1, s.CurrentPos) == 0)
        Mach_WaitPend(machine::kWaitAfterMove);
    jog_->ShowHeadPosition();
}

void TJqCalibrationDlg::CopyXYZ1Click() {
    const QString position = IDC_ED_X->text() + " " + IDC_ED_Y->text() + " " + IDC_ED_Z->text();
    QGuiApplication::clipboard()->setText(position);
    Button("CopyXYZ1")->setToolTip(position);
}

void TJqCalibrationDlg::StepSelect1Change(int index) {
    SelectJogStep(index, *IDC_EDIT1, buttons_, *press_);
}

} // namespace tarsis
