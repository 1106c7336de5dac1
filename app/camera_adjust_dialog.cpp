#include "app/camera_adjust_dialog.h"

#include "app/camera_client.h"

#include "camera_link/dialogs/ellipse_move_result.h"
#include "camera_link/hole_finding.h"
#include "camera_link/snapshot_client.h"
#include "Usrvcl/dialog_controls.h"
#include "Utils/public_messages.h"
#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "manual/click_button.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

machine::TPoint TJqCameraAdjustDlg::StartPosition;
double TJqCameraAdjustDlg::SavedCameraHeight = 0;
double TJqCameraAdjustDlg::ZStep = 0.5;

namespace {

using Usrvcl::named;
using Usrvcl::utf8;
using manual::TJogButton;

constexpr double kMaxJogStep = 1500.0;

machine::TMachineState& State() { return machine::MachineState(); }

QLabel* AddLabel(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* label = named(new QLabel(utf8(text), parent), name);
    label->move(x, y);
    return label;
}

QString Fixed(double value) { return QString::asprintf("%#.4lf", value); }

// The box's number in millimetres; no value after message 40220 (the box focused).
std::optional<double> ReadMillimetres(QLineEdit* box, const manual::TJogContext& units) {
    double value = 0;
    if (!TryStrToFloat(box->text().trimmed().toStdString(), value) || !std::isfinite(value)) {
        if (const mware::TPublicMessages* table = mware::public_messages())
            table->ShowMessage(40220, platform::MB_OK | platform::MB_ICONERROR);
        box->setFocus();
        return std::nullopt;
    }
    return units.ToInner(value);
}

} // namespace

TJqCameraAdjustDlg::TJqCameraAdjustDlg(QWidget* owner, const manual::TJogContext* units)
    : QDialog(owner), VariableLoader1({}), units_(units ? *units : plain_units_),
      jog_(plain_units_, manual::TManualBoxes{}) {
    setObjectName("JqCameraAdjustDlg");
    LoadSnapshotWaits();
    setWindowTitle(utf8("カメラ調整画面"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(445, 203);
    Bevel1 = named(new QFrame(this), "Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setGeometry(8, 8, 200, 150);
    AddLabel(this, "Label12", "この中にマウスカーソルが入ったらキーボードが使えます", 8, 162);
    AddButton("BtnBack", "奥", 58, 16, 50, &TJqCameraAdjustDlg::BtnBackClick);
    AddButton("BtnLeft", "左", 8 + 4, 56, 50, &TJqCameraAdjustDlg::BtnLeftClick);
    AddButton("BtnRight", "右", 108, 56, 50, &TJqCameraAdjustDlg::BtnRightClick);
    AddButton("BtnPrev", "手前", 58, 96, 50, &TJqCameraAdjustDlg::BtnPrevClick);
    AddButton("IDC_ORG", "UP", 160, 16, 44, &TJqCameraAdjustDlg::IDC_ORGClick);
    AddButton("BtnUp", "Z-", 160, 56, 44, &TJqCameraAdjustDlg::BtnUpClick);
    AddButton("BtnDown", "Z+", 160, 96, 44, &TJqCameraAdjustDlg::BtnDownClick);
    AddButton("FindEllipse1", "円検出・移動", 220, 110, 100, &TJqCameraAdjustDlg::FindEllipse1Click);
    AddButton("IDC_SET_BTN1", "更新", 220, 150, 100, &TJqCameraAdjustDlg::IDC_SET_BTN1Click);
    AddButton("CancelBtn", "キャンセル", 330, 150, 100, &TJqCameraAdjustDlg::CancelBtnClick);
    AddLabel(this, "Label1", "XY移動量", 220, 16);
    IDC_EDIT1 = named(new QLineEdit(this), "IDC_EDIT1");
    IDC_EDIT1->setGeometry(290, 12, 90, 22);
    Label3 = AddLabel(this, "Label3", "Label3", 386, 16);
    AddLabel(this, "Label2", "Z 移動量", 220, 50);
    IDC_EDIT2 = named(new QLineEdit(this), "IDC_EDIT2");
    IDC_EDIT2->setGeometry(290, 46, 90, 22);
    Label5 = AddLabel(this, "Label5", "Label3", 386, 50);
}

TJqCameraAdjustDlg::~TJqCameraAdjustDlg() {
    // Closed by its close box: the camera height as it was, without a wait.
    if (Result == 0)
        RestoreCameraHeight(false);
}

// The jog directions as click handlers of the buttons.
void TJqCameraAdjustDlg::BtnBackClick() { Jog(TJogButton::Back); }
void TJqCameraAdjustDlg::BtnLeftClick() { Jog(TJogButton::Left); }
void TJqCameraAdjustDlg::BtnRightClick() { Jog(TJogButton::Right); }
void TJqCameraAdjustDlg::BtnPrevClick() { Jog(TJogButton::Prev); }

QPushButton* TJqCameraAdjustDlg::AddButton(const char* name, const char* caption, int x, int y,
                                           int width, void (TJqCameraAdjustDlg::*click)()) {
    auto* button = named(new QPushButton(utf8(caption), this), name);
    button->setGeometry(x, y, width, 34);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
    buttons_[name] = button;
    return button;
}

QPushButton* TJqCameraAdjustDlg::Button(const std::string& name) const {
    const auto found = buttons_.find(name);
    return found == buttons_.end() ? nullptr : found->second;
}

void TJqCameraAdjustDlg::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TJqCameraAdjustDlg::FormShow() {
    Result = 0;
    const int unit = static_cast<int>(units_.ToDisplay(1.0)) == 1 ? 1 : 0;
    const QString unit_text = QString::fromStdString(machine::MessageText(30500 + unit));
    Label3->setText(unit_text);
    Label5->setText(unit_text);
    const bool z_level = machine::HasCameraLevel(State().Proc.Type);
    for (QWidget* w : {static_cast<QWidget*>(findChild<QLabel*>("Label2")),
                       static_cast<QWidget*>(IDC_EDIT2), static_cast<QWidget*>(Label5),
                       static_cast<QWidget*>(Button("IDC_ORG")),
                       static_cast<QWidget*>(Button("BtnUp")),
                       static_cast<QWidget*>(Button("BtnDown"))})
        w->setVisible(z_level);
    IDC_EDIT1->setText(Fixed(units_.ToDisplay(State().Proc.JogStep)));
    IDC_EDIT2->setText(Fixed(units_.ToDisplay(ZStep)));
    StartPosition = State().CurrentPos;
    SavedCameraHeight = State().Proc.CMRHEIGHT;
}

int TJqCameraAdjustDlg::ReadAdjustSteps() {
    const std::optional<double> step = ReadMillimetres(IDC_EDIT1, units_);
    if (!step)
        return 1;
    if (!(*step > 0 && *step <= kMaxJogStep)) {
        machine::ShowNumbered(40212, {IDC_EDIT1->text().trimmed().toStdString(), 0LL, 1500LL},
                              "Error", platform::MB_OK | platform::MB_ICONERROR);
        IDC_EDIT1->setFocus();
        return 1;
    }
    State().Proc.JogStep = *step;
    const std::optional<double> z_step = ReadMillimetres(IDC_EDIT2, units_);
    if (!z_step)
        return 1;
    ZStep = *z_step;
    return 0;
}

void TJqCameraAdjustDlg::Jog(TJogButton direction) {
    if (ReadAdjustSteps() != 0)
        return;
    machine::TMachineState& s = State();
    const double step = s.Proc.JogStep;
    machine::TPoint target = s.CurrentPos;
    if (direction == TJogButton::Left)
        target.x -= step;
    else if (direction == TJogButton::Right)
        target.x += step;
    else if (direction == TJogButton::Prev)
        target.y -= step;
    else
        target.y += step;
    if (!jog_.RefusedByMachineLimit({s.Proc.P1ABS.x + target.x, s.Proc.P1ABS.y + target.y}) &&
        Mach_MoveTo(target, s.CurrentPos) == 0)
        Mach_WaitPend(6);
    jog_.KeyReleased();
}

void TJqCameraAdjustDlg::BtnUpClick() { StepCameraHeight(true); }
void TJqCameraAdjustDlg::BtnDownClick() { StepCameraHeight(false); }

// "Z-" lowers the camera (a greater height below the top), "Z+" raises it. The head state is
// set first so that the level command really goes out; a machine without a camera level keeps
// the height.
void TJqCameraAdjustDlg::StepCameraHeight(bool lower) {
    if (ReadAdjustSteps() != 0)
        return;
    machine::TMachineState& s = State();
    const double before = s.Proc.CMRHEIGHT;
    s.HeadState = lower ? 2 : 0;
    s.Proc.CMRHEIGHT += lower ? ZStep : -ZStep;
    if (Mach_SetCameraLevel(1) == 0) {
        if (lower)
            Mach_HeadUp(1, 0);
        else
            Mach_HeadDown(1, 0);
        Mach_WaitPend(6);
    } else {
        s.HeadState = 1;
        s.Proc.CMRHEIGHT = before;
    }
    jog_.KeyReleased();
}

void TJqCameraAdjustDlg::IDC_ORGClick() {
    machine::TMachineState& s = State();
    s.HeadState = 0;
    s.Proc.CMRHEIGHT = SavedCameraHeight;
    if (Mach_SetCameraLevel(1) == 0) {
        Mach_HeadDown(1, 0);
        Mach_WaitPend(6);
    } else {
        s.HeadState = 1;
    }
}

void TJqCameraAdjustDlg::RestoreCameraHeight(bool wait) {
    machine::TMachineState& s = State();
    s.HeadState = 0;
    s.Proc.CMRHEIGHT = SavedCameraHeight;
    if (Mach_SetCameraLevel(1) == 0)
        Mach_HeadDown(1, 0);
    if (wait)
        Mach_WaitPend(6);
}

// The circle finder: no boxes read, no message without a viewer, no range test and no
// position shown; only the end request afterwards.
void TJqCameraAdjustDlg::FindEllipse1Click() {
    if (!camera_link::FindCameraViewer())
        return;
    camera_link::HoleFindingOptions options;
    options.KeepTargetDiameter = false;
    options.TestLimits = false;
    camera_link::HoleFindingHooks hooks;
    hooks.Centred = [this](double min_diameter, double max_diameter, double factor) {
        camera_link::TEllipseMoveResult result(this);
        result.MinDiameter = min_diameter;
        result.MaxDiameter = max_diameter;
        result.ImageFactor = factor;
        result.exec();
    };
    camera_link::FindHole(options, hooks);
    camera_link::EndSnapshot();
    jog_.KeyReleased();
}

void TJqCameraAdjustDlg::IDC_SET_BTN1Click() {
    machine::TMachineState& s = State();
    s.Proc.CMROFFST.x += s.CurrentPos.x - StartPosition.x;
    s.Proc.CMROFFST.y += s.CurrentPos.y - StartPosition.y;
    Result = 1;
    accept();
}

void TJqCameraAdjustDlg::CancelBtnClick() {
    RestoreCameraHeight(true);
    Result = 2;
    reject();
}

bool TJqCameraAdjustDlg::CursorInBevel() const {
    return Bevel1->rect().contains(Bevel1->mapFromGlobal(QCursor::pos()));
}

void TJqCameraAdjustDlg::keyPressEvent(QKeyEvent* event) {
    const std::map<TJogButton, const char*> names = {
        {TJogButton::Up, "BtnUp"},     {TJogButton::Down, "BtnDown"},
        {TJogButton::Left, "BtnLeft"}, {TJogButton::Right, "BtnRight"},
        {TJogButton::Back, "BtnBack"}, {TJogButton::Prev, "BtnPrev"},
        {TJogButton::Cancel, "CancelBtn"}};
    // Return has no button here: it is not taken as a key of the table. Page Up and Page Down
    // press the hidden Z buttons only where they are shown: on a machine without a camera
    // level they would move nothing and only mark the head as at level 1.
    const bool z_key = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    const bool jog_key = event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter &&
                         (!z_key || machine::HasCameraLevel(State().Proc.Type));
    const auto found = names.find(jog_key ? jog_.KeyPressed(event->key(), CursorInBevel())
                                          : TJogButton::None);
    if (found == names.end()) {
        QDialog::keyPressEvent(event);
        return;
    }
    // The jog clears the held key when it has run, so a key held down would jog again with
    // every repeat the keyboard sends: the repeats are taken and do nothing.
    if (!event->isAutoRepeat())
        manual::ClickButton(*Button(found->second));
    event->accept();
}

void TJqCameraAdjustDlg::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat())
        jog_.KeyReleased();
    QDialog::keyReleaseEvent(event);
}

bool TJqCameraAdjustDlg::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "JqCameraAdjustDlg", caption_file, &VariableLoader1);
}
