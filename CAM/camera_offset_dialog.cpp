#include "CAM/camera_offset_dialog.h"

#include "machine/machine_messages.h"
#include "machine/machine_operations.h"

#include <QGridLayout>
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

TJqCameraSetDlg::TJqCameraSetDlg(QWidget* owner, int mode) : QDialog(owner) {
    setObjectName("JqCameraSetDlg");
    setWindowTitle(QString::fromUtf8("カメラオフセットの設定"));
    auto* grid = new QGridLayout(this);
    int cell = 0;
    auto place = [&](QWidget* widget) {
        grid->addWidget(widget, cell / 4, cell % 4);
        ++cell;
    };
    IDC_EDIT1 = make_box(this, "IDC_EDIT1", false);
    IDC_EDIT2 = make_box(this, "IDC_EDIT2", false);
    IDC_ED_X = make_box(this, "IDC_ED_X", true);
    IDC_ED_Y = make_box(this, "IDC_ED_Y", true);
    IDC_MESSAGE = make_box(this, "IDC_MESSAGE", true);
    jog_ = MakeTarsisJog(static_cast<manual::TJogContext&>(*this), IDC_EDIT1, IDC_EDIT2, IDC_ED_X,
                         IDC_ED_Y, mode, false);
    press_ = std::make_unique<TCalibrationJog>(*jog_);
    using D = TJogDirection;
    place(AddButton("BtnBack", "奥", [this] { press_->Press(D::Back); }));
    place(AddButton("BtnPrev", "手前", [this] { press_->Press(D::Prev); }));
    place(AddButton("BtnLeft", "左", [this] { press_->Press(D::Left); }));
    place(AddButton("BtnRight", "右", [this] { press_->Press(D::Right); }));
    place(AddButton("ZUp1", "Up", [this] {
        if (jog_->ApplyManualSettings() == 1)
            return;
        if (state().HeadState != 0 && Mach_HeadUp(0, 0) == 0)
            Mach_WaitPend(6);
        jog_->ShowHeadPosition();
    }));
    place(AddButton("ZDown1", "Down", [this] {
        if (jog_->ApplyManualSettings() == 1 || state().HeadState == 2)
            return;
        const int first = state().HeadState == 0 ? Mach_HeadDown(1, 0) : 0;
        if (first == 0 && Mach_HeadDown(2, 0) == 0)
            Mach_WaitPend(6);
        jog_->ShowHeadPosition();
    }));
    place(AddButton("IDC_SET_DRILLPOS", "基準位置", [this] { SetDrillPosClick(); }));
    place(AddButton("IDC_SET_CAMERAPOS", "カメラ位置", [this] { SetCameraPosClick(); }));
    place(AddButton("OKBtn", "OK", [this] { OKBtnClick(); }));
    place(AddButton("CancelBtn", "キャンセル", [this] { CancelBtnClick(); }));
    for (QWidget* widget : {static_cast<QWidget*>(IDC_EDIT1), static_cast<QWidget*>(IDC_EDIT2),
                            static_cast<QWidget*>(IDC_ED_X), static_cast<QWidget*>(IDC_ED_Y),
                            static_cast<QWidget*>(IDC_MESSAGE)})
        place(widget);
}

TJqCameraSetDlg::~TJqCameraSetDlg() = default;

QPushButton* TJqCameraSetDlg::Button(const std::string& name) const {
    return buttons_.Find(name);
}

QPushButton* TJqCameraSetDlg::AddButton(const char* name, const char* caption,
                                        std::function<void()> click) {
    return buttons_.Add(this, name, caption, std::move(click));
}

void TJqCameraSetDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TJqCameraSetDlg::FormShow() {
    Mach_HeadUp(0, 0);
    jog_->DisplayOffset = {};
    state().Proc.CurTB == 1 ? jog_->SelectBottomSide() : jog_->SelectTopSide();
    jog_->FillBoxes();
    jog_->ShowHeadPosition();
}

void TJqCameraSetDlg::SetDrillPosClick() {
    Reference() = state().CurrentPos;
    IDC_MESSAGE->setText(QString::fromStdString(machine::MessageText(35101)));
}

void TJqCameraSetDlg::SetCameraPosClick() {
    state().Proc.CMROFFST = {state().CurrentPos.x - Reference().x,
                             state().CurrentPos.y - Reference().y};
    IDC_MESSAGE->setText(QString::fromStdString(machine::MessageText(35102)));
}

void TJqCameraSetDlg::Close(int result) {
    state().CAMERAON = 0;
    jog_->DisplayOffset = {};
    Mach_HeadUp(0, 0);
    Mach_Spindle(0, 0);
    Mach_ReturnOrigin();
    done(result);
}

void TJqCameraSetDlg::OKBtnClick() {
    if (jog_->ApplyManualSettings() == 1)
        return;
    Close(QDialog::Accepted);
}

void TJqCameraSetDlg::CancelBtnClick() {
    Close(QDialog::Rejected);
}

} // namespace tarsis
