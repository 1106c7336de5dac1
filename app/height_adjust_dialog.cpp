/*
 * Lets the user step the Z height with the spindle on and then books the difference to the board
 * thickness or to SuteAtu. FormShow saves the Z levels, cut depth and camera flags before changing
 * the machine state; RestoreMachine puts them back from the finished signal or, failing that, from
 * the destructor, and shown_ marks the time between. The Z buttons pass signed steps to
 * Mach_AdjustZ and keep its result in HeightCorrection, which the two apply buttons subtract. XY
 * moves and keys go through jog_.
 */
#include "app/height_adjust_dialog.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Usrvcl/dialog_controls.h"
#include "Usrvcl/dialog_texts.h"
#include "app/manual_key_jog.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "manual/box_reading.h"
#include "manual/click_button.h"

#include <utility>

namespace {

using manual::TJogButton;
using Usrvcl::named;
using Usrvcl::utf8;

// Four decimals at all times, so 1.5 shows as 1.5000.
QString Fixed(double value) {
    return QString::asprintf("%#.4lf", value);
}

// The nominal cut level N(D) = T - (B + U - D), in mm below the top.
double NominalCutLevel(const machine::TProcSection& proc) {
    // With T = 10, B = 1.6, U = 2 and D = 0.1 the level is 10 - 3.5 = 6.5; a thicker board makes
    // it larger in B + U and so lowers the result.
    return proc.ZposInf[0] - (proc.BoardT + proc.SuteAtu - proc.CutDepth);
}

} // namespace

// Static, so the last Z step comes back when the dialog is opened again, even in a new instance.
double TJqZPoslDlg::ZMoveAmount = 0;
double TJqZPoslDlg::HeightCorrection = 0;

TJqZPoslDlg::TJqZPoslDlg(QWidget* owner, std::string caption_file)
    : QDialog(owner), caption_file_(std::move(caption_file)) {
    setObjectName("JqZPoslDlg");
    setWindowTitle(utf8("高さ調整画面"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    BuildForm();
    // Whatever closed it, the machine is put back at once.
    connect(this, &QDialog::finished, this, [this] {
        if (shown_)
            RestoreMachine();
    });
    manual::TManualBoxes boxes;
    // BuildForm has to run first, because the pointer to IDC_EDIT3 is copied here.
    boxes.JogStep = IDC_EDIT3;
    manual::TJogOptions options;
    options.CameraFollowUp = false;
    manual::TJogContext& context = *this;
    jog_ = std::make_unique<manual::TJogMachinery>(context, boxes, options);
}

// Covers deletion while the dialog is still open, when no finished signal has come. After a normal
// close shown_ is already false.
TJqZPoslDlg::~TJqZPoslDlg() {
    if (shown_)
        RestoreMachine();
}

// The name is also the key by which Button finds the control for a jog key, so renaming a button
// here can cut it off from its key.
QPushButton* TJqZPoslDlg::AddButton(const char* name, const char* caption,
                                    std::function<void()> click) {
    return buttons_.Add(*this, name, caption, std::move(click));
}

QPushButton* TJqZPoslDlg::Button(const std::string& name) const {
    return buttons_.Find(name);
}

void TJqZPoslDlg::BuildForm() {
    Bevel1 = named(new QFrame(this), "Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    // The jog keys jog even while a button or a box of the dialog has the focus.
    new TJogKeyCatcher(*this, *Bevel1);
    auto* cross = new QGridLayout(Bevel1);
    const auto jog = [this](TJogButton d) { return [this, d] { JogXY(d); }; };
    const auto own = [this](void (TJqZPoslDlg::*click)()) {
        return [this, click] { (this->*click)(); };
    };
    cross->addWidget(AddButton("BtnBack", "奥", jog(TJogButton::Back)), 0, 1);
    cross->addWidget(AddButton("BtnLeft", "左", jog(TJogButton::Left)), 1, 0);
    cross->addWidget(AddButton("IDC_ORG", "UP", own(&TJqZPoslDlg::IDC_ORGClick)), 1, 1);
    cross->addWidget(AddButton("BtnRight", "右", jog(TJogButton::Right)), 1, 2);
    cross->addWidget(AddButton("BtnPrev", "手前", jog(TJogButton::Prev)), 2, 1);
    cross->addWidget(AddButton("BtnUp", "Z-", own(&TJqZPoslDlg::BtnUpClick)), 0, 3);
    cross->addWidget(AddButton("BtnDown", "Z+", own(&TJqZPoslDlg::BtnDownClick)), 2, 3);

    auto* values = new QFormLayout;
    // The table holds the addresses of the box members, so the loop creates each line edit and
    // stores it in the dialog in one step.
    const struct {
        QLineEdit** box;
        const char* name;
        const char* label;
        const char* label_name;
        const char* unit_name;
    } fields[] = {{&IDC_EDIT1, "IDC_EDIT1", "Z移動量", "Label2", "Label3"},
                  {&IDC_EDIT2, "IDC_EDIT2", "補正量", "Label4", "Label5"},
                  {&IDC_EDIT3, "IDC_EDIT3", "XY移動量", "Label6", "Label7"}};
    for (const auto& f : fields) {
        *f.box = named(new QLineEdit(this), f.name);
        auto* row = new QHBoxLayout;
        row->addWidget(*f.box);
        row->addWidget(named(new QLabel("mm", this), f.unit_name));
        values->addRow(named(new QLabel(utf8(f.label), this), f.label_name), row);
    }
    IDC_EDIT2->setReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(named(
        new QLabel(utf8("この中にマウスカーソルが入ったらキーボードが使えます"), this), "Label12"));
    auto* top = new QHBoxLayout;
    top->addWidget(Bevel1);
    top->addLayout(values);
    layout->addLayout(top);
    layout->addLayout(Usrvcl::button_row(
        {AddButton("IDC_SET_BTN1", "板厚に反映", own(&TJqZPoslDlg::IDC_SET_BTN1Click)),
         AddButton("IDC_SET_BTN2", "下敷厚に反映", own(&TJqZPoslDlg::IDC_SET_BTN2Click)),
         AddButton("CancelBtn", "キャンセル", own(&TJqZPoslDlg::CancelBtnClick))}));
}

// RestoreMachine clears shown_, so showing the dialog again after a close saves the machine state
// afresh.
void TJqZPoslDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_)
        FormShow();
}

void TJqZPoslDlg::FormShow() {
    LoadDialogLanguage(*this, objectName().toStdString(), caption_file_, nullptr);
    // The cast tells the display units apart: 1.0 kept as 1 picks text 30501, while a fraction
    // such as 0.039 becomes 0 and picks 30500.
    const int unit = static_cast<int>(ToDisplay(1.0)) == 1 ? 30501 : 30500;
    for (const char* name : {"Label3", "Label5", "Label7"})
        findChild<QLabel*>(name)->setText(QString::fromStdString(machine::MessageText(unit)));
    IDC_EDIT1->setText(Fixed(ToDisplay(ZMoveAmount)));
    ShowCorrection();
    machine::TMachineState& s = State();
    // The old values must be taken before the changes below; the depth is zeroed next, and
    // InitHeights then relies on SavedDepth.
    SavedLevel2 = s.ZLevel[2];
    SavedLevel1 = s.ZLevel[1];
    SavedDepth = s.Proc.CutDepth;
    s.Proc.CutDepth = 0;
    SavedCameraOffsetRun = s.CameraRun != 0;
    SavedCameraOn = s.CAMERAON != 0;
    s.CameraRun = 0;
    s.CAMERAON = 0;
    // Set before the first machine command, so a close from here on restores the saved values.
    shown_ = true;
    Mach_Spindle(1, s.Proc.OderRPM);
    InitHeights();
}

void TJqZPoslDlg::InitHeights() {
    machine::TMachineState& s = State();
    Mach_HeadUp(0, 0);
    // Up to the top: level 2 moves by -(T - (B + U - D)) with the depth saved at showing.
    const machine::TProcSection& p = s.Proc;
    // CutDepth is 0 by now, hence SavedDepth. With 10, 1.6, 2 and a saved depth of 0.1 the
    // argument is -6.5. The result replaces a correction left from an earlier opening.
    HeightCorrection = Mach_AdjustZ(-(p.ZposInf[0] - (p.BoardT + p.SuteAtu - SavedDepth)));
    ShowCorrection();
    IDC_EDIT1->setText(Fixed(ToDisplay(ZMoveAmount)));
    IDC_EDIT3->setText(Fixed(ToDisplay(s.Proc.JogStep)));
}

// Returns 0 when the inputs are taken. An unreadable Z box gives 1 and leaves ZMoveAmount alone;
// if the jog settings fail afterwards, the new Z step is already kept.
int TJqZPoslDlg::ApplyInputs() {
    double amount = 0;
    if (!manual::ReadNumberBox(IDC_EDIT1, *this, amount))
        return 1;
    ZMoveAmount = amount;
    return jog_->ApplyManualSettings();
}

void TJqZPoslDlg::ShowCorrection() {
    IDC_EDIT2->setText(Fixed(ToDisplay(HeightCorrection)));
}

void TJqZPoslDlg::BtnDownClick() {
    if (ApplyInputs() != 0)
        return;
    // Down passes the step as it is and BtnUpClick negates it. The result is assigned, not added
    // up here.
    HeightCorrection = Mach_AdjustZ(ZMoveAmount);
    State().HeadState = 1;
    Mach_HeadDown(2, 0);
    ShowCorrection();
    jog_->KeyReleased();
}

void TJqZPoslDlg::BtnUpClick() {
    if (ApplyInputs() != 0)
        return;
    HeightCorrection = Mach_AdjustZ(-ZMoveAmount);
    Mach_HeadDown(2, 2);
    ShowCorrection();
    jog_->KeyReleased();
}

void TJqZPoslDlg::IDC_ORGClick() {
    Mach_HeadUp(0, 0);
    // FormShow set CutDepth to 0, so the depth drops out: with 10, 1.6 and 2 the argument is -6.4.
    HeightCorrection = Mach_AdjustZ(-NominalCutLevel(State().Proc));
    ShowCorrection();
}

// The Z box is read here too, so an unreadable Z step also blocks an XY move. The XY step has its
// own box, IDC_EDIT3, handed to jog_ in the constructor.
void TJqZPoslDlg::JogXY(TJogButton direction) {
    double amount = 0;
    if (!manual::ReadNumberBox(IDC_EDIT1, *this, amount))
        return;
    ZMoveAmount = amount;
    jog_->Jog(direction);
    ShowCorrection();
}

// The correction has to be booked before done, which emits finished and so runs RestoreMachine at
// once. RestoreMachine leaves BoardT and SuteAtu alone, so the change stays. A BoardT of 1.6 with
// a correction of -0.2 becomes 1.8.
void TJqZPoslDlg::IDC_SET_BTN1Click() {
    State().Proc.BoardT -= HeightCorrection;
    done(1);
}

void TJqZPoslDlg::IDC_SET_BTN2Click() {
    State().Proc.SuteAtu -= HeightCorrection;
    done(1);
}

// Result 2 differs from the 1 of the apply buttons; the correction is not booked.
void TJqZPoslDlg::CancelBtnClick() {
    done(2);
}

// The head is sent up before the spindle and the levels change. Mach_SendZLevels follows the
// assignments so that it works from the restored levels, and clearing shown_ keeps the destructor
// from a second run.
void TJqZPoslDlg::RestoreMachine() {
    machine::TMachineState& s = State();
    Mach_HeadUp(0, 0);
    Mach_Spindle(0, s.LastRPM);
    s.ZLevel[2] = SavedLevel2;
    s.ZLevel[1] = SavedLevel1;
    s.Proc.CutDepth = SavedDepth;
    s.CameraRun = SavedCameraOffsetRun ? 1 : 0;
    s.CAMERAON = SavedCameraOn ? 1 : 0;
    Mach_SendZLevels();
    shown_ = false;
}

void TJqZPoslDlg::keyPressEvent(QKeyEvent* event) {
    // No key for the two apply buttons.
    TJogKeyButtons keys = StandardJogKeys();
    keys.erase(TJogButton::Ok);
    PressJogKey(
        *jog_, *event, *Bevel1, [this](const std::string& name) { return Button(name); }, keys);
}

void TJqZPoslDlg::keyReleaseEvent(QKeyEvent* event) {
    ReleaseJogKey(*jog_, *event);
}
