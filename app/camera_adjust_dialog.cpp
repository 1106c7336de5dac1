/*
 * Builds the dialog in code and turns its buttons and keys into head moves through the Mach_
 * calls. FormShow records the head position and camera height that the later steps measure from or
 * go back to. A key press clicks the same button the mouse would, so both ways run through one
 * handler. A jog or Z step first reads the boxes and clears the held key at its end. Result tells
 * the destructor whether the dialog was left by a button or the camera height has still to be put
 * back. Steps, heights and positions are kept in millimetres; units_ converts only what the boxes
 * show and take.
 */
#include "app/camera_adjust_dialog.h"

#include "app/camera_client.h"
#include "app/manual_key_jog.h"

#include "Usrvcl/dialog_controls.h"
#include "Utils/public_messages.h"
#include "camera_link/dialogs/ellipse_move_result.h"
#include "camera_link/hole_finding.h"
#include "camera_link/snapshot_client.h"
#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "manual/click_button.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

machine::TPoint TJqCameraAdjustDlg::StartPosition;
double TJqCameraAdjustDlg::SavedCameraHeight = 0;
// In millimetres whatever unit is displayed. ReadAdjustSteps replaces it and FormShow shows it
// again at the next opening, while the XY step lives in the machine state as JogStep.
double TJqCameraAdjustDlg::ZStep = 0.5;

namespace {

using manual::TJogButton;
using Usrvcl::named;
using Usrvcl::utf8;

// Millimetres, the limit itself allowed. The message in ReadAdjustSteps carries its own 1500, so
// the two have to be changed together.
constexpr double kMaxJogStep = 1500.0;

machine::TMachineState& State() {
    return machine::MachineState();
}

QString Fixed(double value) {
    // Four decimals whatever the value: 0.5 becomes "0.5000".
    return QString::asprintf("%#.4lf", value);
}

// The box's number in millimetres; no value after message 40220 (the box focused).
std::optional<double> ReadMillimetres(QLineEdit* box, const manual::TJogContext& units) {
    double value = 0;
    // Spaces around the number are allowed. The finite test keeps an infinity or a NaN that parses
    // as a number from reaching a move target.
    if (!TryStrToFloat(box->text().trimmed().toStdString(), value) || !std::isfinite(value)) {
        if (const mware::TPublicMessages* table = mware::public_messages())
            table->ShowMessage(40220, platform::MB_OK | platform::MB_ICONERROR);
        box->setFocus();
        return std::nullopt;
    }
    return units.ToInner(value);
}

} // namespace

// With no units given, units_ refers to the dialog's own plain_units_; otherwise it refers to the
// caller's object, which must outlive the dialog. plain_units_ is declared before units_ and jog_
// in the class, so it exists when both are set up from it.
TJqCameraAdjustDlg::TJqCameraAdjustDlg(QWidget* owner, const manual::TJogContext* units)
    : QDialog(owner), VariableLoader1({}), units_(units ? *units : plain_units_),
      jog_(plain_units_, manual::TManualBoxes{}) {
    setObjectName("JqCameraAdjustDlg");
    LoadSnapshotWaits();
    setWindowTitle(utf8("カメラ調整画面"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    // The keyboard frame: the jog cross and, on its right, the camera height.
    Bevel1 = named(new QFrame(this), "Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    // The jog keys jog even while a button or a box of the dialog has the focus.
    new TJogKeyCatcher(*this, *Bevel1);
    auto* cross = new QGridLayout(Bevel1);
    cross->addWidget(AddButton("BtnBack", "奥", &TJqCameraAdjustDlg::BtnBackClick), 0, 1);
    cross->addWidget(AddButton("BtnLeft", "左", &TJqCameraAdjustDlg::BtnLeftClick), 1, 0);
    cross->addWidget(AddButton("BtnRight", "右", &TJqCameraAdjustDlg::BtnRightClick), 1, 2);
    cross->addWidget(AddButton("BtnPrev", "手前", &TJqCameraAdjustDlg::BtnPrevClick), 2, 1);
    cross->addWidget(AddButton("IDC_ORG", "UP", &TJqCameraAdjustDlg::IDC_ORGClick), 0, 3);
    cross->addWidget(AddButton("BtnUp", "Z-", &TJqCameraAdjustDlg::BtnUpClick), 1, 3);
    cross->addWidget(AddButton("BtnDown", "Z+", &TJqCameraAdjustDlg::BtnDownClick), 2, 3);
    auto* hint = named(
        new QLabel(utf8("この中にマウスカーソルが入ったらキーボードが使えます"), this), "Label12");
    hint->setWordWrap(true);
    // The buttons were made as children of the dialog, but adding them to the layout of Bevel1
    // moved them under the frame. That is why the search finds the jog and Z buttons and leaves
    // out those made further down.
    for (QPushButton* button : Bevel1->findChildren<QPushButton*>())
        button->setFixedWidth(56);
    // Taken after the buttons have their fixed width, since the frame's size hint follows from
    // them. The hint text then wraps within the frame instead of widening the left column.
    hint->setMaximumWidth(Bevel1->sizeHint().width());
    auto* left = new QVBoxLayout;
    left->addWidget(Bevel1);
    left->addWidget(hint);

    // The steps, the circle finder and the closing buttons.
    auto* steps = new QGridLayout;
    IDC_EDIT1 = named(new QLineEdit(this), "IDC_EDIT1");
    IDC_EDIT2 = named(new QLineEdit(this), "IDC_EDIT2");
    // The texts of both unit labels are placeholders until FormShow sets the unit.
    Label3 = named(new QLabel("Label3", this), "Label3");
    Label5 = named(new QLabel("Label3", this), "Label5");
    for (QLineEdit* box : {IDC_EDIT1, IDC_EDIT2})
        box->setMinimumWidth(80);
    steps->addWidget(named(new QLabel(utf8("XY移動量"), this), "Label1"), 0, 0);
    steps->addWidget(IDC_EDIT1, 0, 1);
    steps->addWidget(Label3, 0, 2);
    steps->addWidget(named(new QLabel(utf8("Z 移動量"), this), "Label2"), 1, 0);
    steps->addWidget(IDC_EDIT2, 1, 1);
    steps->addWidget(Label5, 1, 2);
    auto* right = new QVBoxLayout;
    right->addLayout(steps);
    right->addStretch();
    right->addWidget(
        AddButton("FindEllipse1", "円検出・移動", &TJqCameraAdjustDlg::FindEllipse1Click));
    right->addLayout(Usrvcl::button_row(
        {AddButton("IDC_SET_BTN1", "更新", &TJqCameraAdjustDlg::IDC_SET_BTN1Click),
         AddButton("CancelBtn", "キャンセル", &TJqCameraAdjustDlg::CancelBtnClick)}));

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    resize(445, 203);
}

TJqCameraAdjustDlg::~TJqCameraAdjustDlg() {
    // Closed by its close box: the camera height as it was, without a wait.
    if (Result == 0)
        RestoreCameraHeight(false);
}

// The jog directions as click handlers of the buttons.
void TJqCameraAdjustDlg::BtnBackClick() {
    Jog(TJogButton::Back);
}
void TJqCameraAdjustDlg::BtnLeftClick() {
    Jog(TJogButton::Left);
}
void TJqCameraAdjustDlg::BtnRightClick() {
    Jog(TJogButton::Right);
}
void TJqCameraAdjustDlg::BtnPrevClick() {
    Jog(TJogButton::Prev);
}

QPushButton* TJqCameraAdjustDlg::AddButton(const char* name, const char* caption,
                                           void (TJqCameraAdjustDlg::*click)()) {
    auto* button = named(new QPushButton(utf8(caption), this), name);
    // A push button in a QDialog is an auto-default one unless told otherwise, and Return in a
    // step box could then click a button that moves the head.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
    // The name is the key by which FormShow and keyPressEvent find the button again, so it must
    // match the names written there.
    buttons_[name] = button;
    return button;
}

QPushButton* TJqCameraAdjustDlg::Button(const std::string& name) const {
    const auto found = buttons_.find(name);
    return found == buttons_.end() ? nullptr : found->second;
}

void TJqCameraAdjustDlg::showEvent(QShowEvent* event) {
    // Filled in before the base class handles the event, so the start position is recorded before
    // the first jog.
    FormShow();
    QDialog::showEvent(event);
}

void TJqCameraAdjustDlg::FormShow() {
    Result = 0;
    // One millimetre in the display unit, cut to a whole number, tells the units apart: 1.0 gives
    // 1 and text 30501, while about 0.039 for inches gives 0 and text 30500.
    const int unit = static_cast<int>(units_.ToDisplay(1.0)) == 1 ? 1 : 0;
    const QString unit_text = QString::fromStdString(machine::MessageText(30500 + unit));
    Label3->setText(unit_text);
    Label5->setText(unit_text);
    // Without a camera level the whole Z row and the Z buttons are hidden. IDC_EDIT2 is still
    // filled below, because ReadAdjustSteps reads it even when it is hidden.
    const bool z_level = machine::HasCameraLevel(State().Proc.Type);
    for (QWidget* w :
         {static_cast<QWidget*>(findChild<QLabel*>("Label2")), static_cast<QWidget*>(IDC_EDIT2),
          static_cast<QWidget*>(Label5), static_cast<QWidget*>(Button("IDC_ORG")),
          static_cast<QWidget*>(Button("BtnUp")), static_cast<QWidget*>(Button("BtnDown"))})
        w->setVisible(z_level);
    IDC_EDIT1->setText(Fixed(units_.ToDisplay(State().Proc.JogStep)));
    IDC_EDIT2->setText(Fixed(units_.ToDisplay(ZStep)));
    // The zero point for IDC_SET_BTN1Click, which adds only the distance travelled from here.
    StartPosition = State().CurrentPos;
    SavedCameraHeight = State().Proc.CMRHEIGHT;
}

int TJqCameraAdjustDlg::ReadAdjustSteps() {
    // The XY step is checked and stored before the Z box is read, so it stays taken when the Z box
    // is then refused. The callers move nothing unless 0 comes back.
    const std::optional<double> step = ReadMillimetres(IDC_EDIT1, units_);
    if (!step)
        return 1;
    // Zero and negative steps are refused, 1500 is accepted. The comparison is made after the
    // conversion to millimetres, not on the number as typed.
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
    manual::TJogDirection along = manual::TJogDirection::Back;
    manual::JogDirectionOf(direction, along);
    // The target counts from the work origin, but the limit test wants machine coordinates, so
    // P1ABS is added for the test alone: with an origin at x 100 and a target of x 25, 125 is
    // tested and 25 is sent.
    const machine::TPoint target = manual::JogStepTarget(s.CurrentPos, along, s.Proc.JogStep);
    if (!jog_.RefusedByMachineLimit({s.Proc.P1ABS.x + target.x, s.Proc.P1ABS.y + target.y}))
        Mach_Jog(target, s.CurrentPos);
    // Runs after a refused move too, so that the key does not stay remembered as held.
    jog_.KeyReleased();
}

void TJqCameraAdjustDlg::BtnUpClick() {
    StepCameraHeight(true);
}
void TJqCameraAdjustDlg::BtnDownClick() {
    StepCameraHeight(false);
}

// "Z-" lowers the camera (a greater height below the top), "Z+" raises it. The head state is
// set first so that the level command really goes out; a machine without a camera level keeps
// the height.
void TJqCameraAdjustDlg::StepCameraHeight(bool lower) {
    if (ReadAdjustSteps() != 0)
        return;
    machine::TMachineState& s = State();
    // Kept for the failure branch: with a height of 10 and a step of 0.5, "Z-" sets 10.5 and "Z+"
    // 9.5, and a failed level command brings back the 10.
    const double before = s.Proc.CMRHEIGHT;
    s.HeadState = lower ? 2 : 0;
    s.Proc.CMRHEIGHT += lower ? ZStep : -ZStep;
    if (Mach_SetCameraLevel(1) == 0) {
        if (lower)
            Mach_HeadUp(1, 0);
        else
            Mach_HeadDown(1, 0);
        Mach_WaitPend(machine::kWaitAfterMove);
    } else {
        s.HeadState = 1;
        s.Proc.CMRHEIGHT = before;
    }
    jog_.KeyReleased();
}

void TJqCameraAdjustDlg::IDC_ORGClick() {
    // Goes straight to the height at opening. The step boxes are not read, so a wrong entry there
    // does not block the button.
    machine::TMachineState& s = State();
    s.HeadState = 0;
    s.Proc.CMRHEIGHT = SavedCameraHeight;
    if (Mach_SetCameraLevel(1) == 0) {
        Mach_HeadDown(1, 0);
        Mach_WaitPend(machine::kWaitAfterMove);
    } else {
        s.HeadState = 1;
    }
}

void TJqCameraAdjustDlg::RestoreCameraHeight(bool wait) {
    // Shared by the cancel button, which waits for the move, and the destructor, which does not.
    machine::TMachineState& s = State();
    s.HeadState = 0;
    s.Proc.CMRHEIGHT = SavedCameraHeight;
    if (Mach_SetCameraLevel(1) == 0)
        Mach_HeadDown(1, 0);
    if (wait)
        Mach_WaitPend(machine::kWaitAfterMove);
}

// The circle finder: no boxes read, no message without a viewer, no range test and no
// position shown; only the end request afterwards.
void TJqCameraAdjustDlg::FindEllipse1Click() {
    // Tested first so that no snapshot is requested or ended without a viewer.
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
    // The hook captures this and the result box is a child of the dialog, so the dialog has to
    // stay alive until the search returns.
    camera_link::FindHole(options, hooks);
    camera_link::EndSnapshot();
    jog_.KeyReleased();
}

void TJqCameraAdjustDlg::IDC_SET_BTN1Click() {
    machine::TMachineState& s = State();
    // The offset grows by the travel since opening: from x 120 to 123.5, an offset of 40 becomes
    // 43.5. The camera height needs no step here, as the Z buttons have already written it to
    // CMRHEIGHT.
    s.Proc.CMROFFST.x += s.CurrentPos.x - StartPosition.x;
    s.Proc.CMROFFST.y += s.CurrentPos.y - StartPosition.y;
    Result = 1;
    accept();
}

void TJqCameraAdjustDlg::CancelBtnClick() {
    RestoreCameraHeight(true);
    // Any value but 0 keeps the destructor from sending the height a second time.
    Result = 2;
    reject();
}

void TJqCameraAdjustDlg::keyPressEvent(QKeyEvent* event) {
    // Every name here must be one given to AddButton, because the button found is dereferenced
    // below without a null test.
    const std::map<TJogButton, const char*> names = {
        {TJogButton::Up, "BtnUp"},        {TJogButton::Down, "BtnDown"},
        {TJogButton::Left, "BtnLeft"},    {TJogButton::Right, "BtnRight"},
        {TJogButton::Back, "BtnBack"},    {TJogButton::Prev, "BtnPrev"},
        {TJogButton::Cancel, "CancelBtn"}};
    // Return has no button here: it is not taken as a key of the table. Page Up and Page Down
    // press the hidden Z buttons only where they are shown: on a machine without a camera
    // level they would move nothing and only mark the head as at level 1.
    const bool z_key = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    const bool jog_key = event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter &&
                         (!z_key || machine::HasCameraLevel(State().Proc.Type));
    // A key ruled out above never reaches KeyPressed, so it is not remembered as held. None has no
    // entry in the table, which sends the key on to QDialog.
    const auto found = names.find(jog_key ? jog_.KeyPressed(event->key(), CursorInFrame(*Bevel1))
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
    // A held key can send release events between its repeats; only the real release clears it.
    if (!event->isAutoRepeat())
        jog_.KeyReleased();
    QDialog::keyReleaseEvent(event);
}

bool TJqCameraAdjustDlg::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "JqCameraAdjustDlg", caption_file, &VariableLoader1);
}
