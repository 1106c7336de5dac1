// The measuring buttons of the calibration dialog: the step counter, the axis deviations and
// the four reference points of the origin cross, its manual entry, and the ATC reference
// pockets.

#include "CAM/calibration_dialog.h"

#include "CAM/text_input_form.h"
#include "machine/command_layer.h"
#include "machine/machine_geometry.h"
#include "machine/machine_operations.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace tarsis {

namespace {

machine::TMachineState& state() {
    return machine::MachineState();
}

std::string pair_text(long x, long y) {
    return std::to_string(x) + ", " + std::to_string(y);
}

std::string format(const char* pattern, double a, double b) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

int ask(const std::string& text, const std::string& title, unsigned flags) {
    return platform::user_services().message_box(text, title, flags);
}

} // namespace

void TJqCalibrationDlg::RefreshStepCount() {
    StepCount1->setText(QString::fromStdString(
        pair_text(state().StepPos.x - FStepOrigin.x, state().StepPos.y - FStepOrigin.y)));
}

void TJqCalibrationDlg::ResetStepCount1Click() {
    FStepOrigin = {state().StepPos.x, state().StepPos.y};
    RefreshStepCount();
}

void TJqCalibrationDlg::BackToStepOrigin1Click() {
    press_->MoveSteps(static_cast<int>(FStepOrigin.x - state().StepPos.x),
                      static_cast<int>(FStepOrigin.y - state().StepPos.y));
}

void TJqCalibrationDlg::SetDeviation(int axis) {
    const TStepOffset d{state().StepPos.x - FStepOrigin.x, state().StepPos.y - FStepOrigin.y};
    if (d.x == 0 && d.y == 0)
        return;
    (axis == 0 ? FXDeviation : FYDeviation) = d;
    (axis == 0 ? FXDeviationSet : FYDeviationSet) = true;
    FLastAxis = axis;
    (axis == 0 ? XStepCount1 : YStepCount1)->setText(QString::fromStdString(pair_text(d.x, d.y)));
    if (!FXDeviationSet || !FYDeviationSet)
        return;
    const std::optional<double> cross = OriginCrossFromDeviations(FXDeviation, FYDeviation);
    if (!cross)
        return;
    FOriginCross = *cross;
    FOriginCrossFound = true;
    // The travel of the axis measured last, in millimetres.
    const machine::TPoint travel = Mach_StepsToMm(
        {static_cast<std::int32_t>(FXDeviation.x), static_cast<std::int32_t>(FYDeviation.y)});
    const double length = FLastAxis == 0 ? travel.x : travel.y;
    const double off = OffSquare(DeviationAngle(FXDeviation, FYDeviation), length);
    CentralAngle1->setText(QString::fromStdString(
        Text("S38") + format(" %3.1fum / %3.1fmm\r\n   ", -1000 * off, length) +
        FloatToStr(180 - FOriginCross)));
    OriginCross1->setText(QString::fromStdString(FloatToStr(FOriginCross)));
    OriginCrossLabel->setText(
        QString::fromStdString(format("OriginCross %3.1fum / %3.1fmm", 1000 * off, length)));
}

void TJqCalibrationDlg::Reset1Click() {
    FXDeviationSet = FYDeviationSet = FOriginCrossFound = false;
    for (QLabel* label : {XStepCount1, YStepCount1, CentralAngle1, OriginCross1})
        label->setText("?");
    OriginCrossLabel->setText("OriginCross");
}

void TJqCalibrationDlg::SetHorzPoint(int index) {
    const char* questions[] = {"S25", "S27", "S28", "S29"};
    const char* buttons[] = {"SetHorzP11", "SetHorzP21", "SetHorzP31", "SetHorzP41"};
    const TCrossArms arms = CrossArms(LargeArms);
    const int answer =
        ask(Text(questions[index]), Title(), platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    if (answer == platform::IDYES) {
        const TCrossPoint p{StrToFloatDef(IDC_ED_X->text().toStdString(), 0),
                            StrToFloatDef(IDC_ED_Y->text().toStdString(), 0)};
        FPoint[index] = p;
        FPointSet[index] = true;
        FCrossCentre = CentreFromPoint(index, p, arms);
        Button("CalcOriginCrossHorzP1")
            ->setEnabled(FPointSet[0] && FPointSet[1] && FPointSet[2] && FPointSet[3]);
        const std::string hint = FloatToStr(p.x) + " " + FloatToStr(p.y);
        Button(buttons[index])->setToolTip(QString::fromStdString(hint));
        IDC_MESSAGE->setText(QString::fromStdString("P" + std::to_string(index + 1) + "=" + hint));
    } else if (answer == platform::IDNO) {
        if (!(FPointSet[0] || FPointSet[1] || FPointSet[2] || FPointSet[3])) {
            ask(Text("S26"), Title(), platform::MB_OK | platform::MB_ICONERROR);
            return;
        }
        const TCrossPoint p = PointFromCentre(index, FCrossCentre, arms);
        MoveToTarget(jog_->AddDisplayOffset({p.x, p.y}));
    }
}

void TJqCalibrationDlg::CalcOriginCrossHorzP1Click() {
    const TFourPointCross cross = OriginCrossFromFourPoints(FPoint);
    FOriginCross = cross.OriginCross;
    FOriginCrossFound = true;
    Button("CalcOriginCrossHorzP1")->setToolTip(QString::fromStdString(FloatToStr(FOriginCross)));
    IDC_MESSAGE->setText(QString::fromStdString("OriginCross=" + FloatToStr(FOriginCross) +
                                                "  t1=" + FloatToStr(cross.Target)));
}

void TJqCalibrationDlg::MoveToRegularPoint(double x, double y) {
    char question[256];
    std::snprintf(question, sizeof question, Text("S24").c_str(), x, y);
    if (ask(question, Title(), platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    const machine::TPoint& origin = state().Proc.P1ABS;
    MoveToTarget(jog_->AddDisplayOffset({x - origin.x, -y - origin.y}));
}

void TJqCalibrationDlg::Drill() {
    Button("IDC_SPDL_ON")->click();
    ZDown1Click();
    ZUp1Click();
    Button("IDC_SPDL_OFF")->click();
}

void TJqCalibrationDlg::Punch4Points1Click() {
    if (ask(Text("S51"), Title(), platform::MB_OKCANCEL | platform::MB_ICONQUESTION) !=
        platform::IDOK)
        return;
    const TJogUnit unit = press_->Unit;
    const QString step = IDC_EDIT1->text();
    for (const TPunchStep& s : FourPointPunchSequence(CrossArms(LargeArms))) {
        if (s.What == TPunchStep::Drill) {
            Drill();
            continue;
        }
        // Each press goes through the jog step box in millimetres, which is put back after.
        press_->Unit = TJogUnit::Millimetre;
        IDC_EDIT1->setText(QString::number(s.Distance, 'f', 4));
        const TJogDirection direction = s.What == TPunchStep::Back    ? TJogDirection::Back
                                        : s.What == TPunchStep::Front ? TJogDirection::Prev
                                        : s.What == TPunchStep::Left  ? TJogDirection::Left
                                                                      : TJogDirection::Right;
        JogPress(direction);
        IDC_EDIT1->setText(step);
        press_->Unit = unit;
    }
}

void TJqCalibrationDlg::SetOriginCross1Click() {
    double& setting = state().Proc.OriginCross;
    std::string text = FloatToStr(setting);
    if (!InputATextQuery(Text("S30"), "OriginCross", text))
        return;
    double value = 0;
    if (!TryStrToFloat(text, value)) {
        ask(Text("S15"), Text("S30"), platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    if (!FOriginCrossEdited && setting != 90) {
        FOriginCrossEdited = true;
        FOldOriginCross = setting;
    }
    setting = value;
    ask(Text("S31") + FloatToStr(value) + Text("S32"), Text("S30"),
        platform::MB_OK | platform::MB_ICONINFORMATION);
    FOriginCross = value;
    OriginCross1->setText(QString::fromStdString(FloatToStr(value)));
    setWindowTitle(QString::fromStdString(Text("S33") + FloatToStr(setting)));
}

bool TJqCalibrationDlg::FormCloseQuery() {
    if (!FOriginCrossEdited)
        return true;
    const int answer = ask(Text("S34") + FloatToStr(FOldOriginCross) + Text("S35"), Title(),
                           platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    if (answer == platform::IDCANCEL)
        return false;
    if (answer == platform::IDYES) {
        state().Proc.OriginCross = FOldOriginCross;
        ask(Text("S36") + FloatToStr(FOldOriginCross) + Text("S37"), Title(),
            platform::MB_OK | platform::MB_ICONINFORMATION);
    }
    FOriginCrossEdited = false;
    return true;
}

void TJqCalibrationDlg::TakeAtcReference(bool left) {
    machine::TStepPos position;
    if (Cmd_RPRecord(position) != 0)
        return;
    (left ? FATC.LeftX : FATC.RightX) = position.x;
    (left ? FATC.LeftY : FATC.RightY) = position.y;
    (left ? FATCLeftSet : FATCRightSet) = true;
    ask(Text(left ? "S16" : "S18") + pair_text(position.x, position.y) + Text(left ? "S17" : "S19"),
        Title(), platform::MB_OK | platform::MB_ICONINFORMATION);
    Button(left ? "BackToATCPos1" : "BackToATCPos2")->setEnabled(true);
    Button("ATCNrN1")->setEnabled(FATCLeftSet && FATCRightSet);
}

void TJqCalibrationDlg::BackToAtcReference(bool left) {
    if (!(left ? FATCLeftSet : FATCRightSet))
        return;
    RaiseHeadForMove();
    if (Cmd_MAReadBack(static_cast<int>(left ? FATC.LeftX : FATC.RightX),
                       static_cast<int>(left ? FATC.LeftY : FATC.RightY)) == 0)
        jog_->ShowHeadPosition();
}

bool TJqCalibrationDlg::ComputeAtcPositions() {
    return ComputeAtcPockets(FATC, FATCPositions);
}

void TJqCalibrationDlg::GoToATCPos1Click() {
    if (!FATCChanged || !ComputeAtcPositions())
        return;
    int n = 0;
    std::string text;
    if (!InputATextQuery(Text("S20"), Text("S21"), text))
        return;
    if (!TryStrToInt(text, n) || n < 1 || n > static_cast<int>(FATCPositions.size())) {
        ask(Text("S22"), Text("S20"), platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    RaiseHeadForMove();
    const auto& pocket = FATCPositions[static_cast<std::size_t>(n - 1)];
    const machine::TPoint mm = Mach_ToCadAxes(Mach_StepsToMm({pocket.first, pocket.second}));
    const double skew = 90 - state().Proc.OriginCross;
    const machine::TPoint target{mm.x + mm.y * SinDeg(skew) - state().Proc.P1ABS.x,
                                 mm.y * CosDeg(skew) - state().Proc.P1ABS.y};
    Mach_MoveTo(target, state().CurrentPos);
    Mach_WaitPend(machine::kWaitAfterMove);
    jog_->ShowHeadPosition();
}

void TJqCalibrationDlg::GoToATCPos2Click() {
    int n = 0;
    std::string text;
    if (!InputATextQuery(Text("S23"), Text("S21"), text))
        return;
    const auto& limits = state().ToolLimits();
    if (!TryStrToInt(text, n) || n < limits.AtcLower || n > limits.AtcUpper || n < 0 ||
        n >= machine::kAtcPockets) {
        ask(Text("S22"), Text("S23"), platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    RaiseHeadForMove();
    const machine::TStepPoint& pocket = state().Proc.ATCPOSINF[static_cast<std::size_t>(n)];
    if (Cmd_MAReadBack(pocket.x, pocket.y) == 0)
        jog_->ShowHeadPosition();
}

} // namespace tarsis
