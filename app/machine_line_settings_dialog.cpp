/*
 * Shows a line's link for editing and lets OK close the dialog only with a choice that passes the
 * checks. The constructor fills the boxes from the given link; Confirm reads them back through
 * Link, has CheckLineLink judge them and, on a GRBL line, goes on to TakeCameraHeight. A refusal
 * is worded from VariableList1, whose entries are found by the name before the "=". Nothing is
 * written to the line's file here: the caller takes Link and CameraHeight after acceptance.
 */
#include "app/machine_line_settings_dialog.h"

#include "Usrvcl/dialog_controls.h"
#include "Utils/message_format.h"
#include "platform/user_services.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Usrvcl::named;
using Usrvcl::utf8;

QLabel* label(QWidget* owner, const char* name, const char* text) {
    return named(new QLabel(utf8(text), owner), name);
}

// The camera height's range, mm (the calibration's range of the seeds' camera height).
constexpr double kMaxCameraHeightMm = 50;
constexpr int kCameraHeightDecimals = 3;

} // namespace

TMachineLineSettingsDialog::TMachineLineSettingsDialog(machine::TMachineKind kind,
                                                       const TLineLink& link,
                                                       const std::vector<std::string>& ports,
                                                       QWidget* owner)
    : QDialog(owner),
      VariableList1(
          {"NoPort=加工機がつながっているポートを選ぶか入力してください。",
           "PortMissing=ポート %s が見つかりません。加工機の接続と電源を確かめてください。",
           "BadPort=ポート名に制御文字が含まれています。",
           "BadRate=通信速度を一覧から選んでください。",
           "BadCameraHeight=カメラの高さは 0 から 50 mm の数値で入力してください (0: 高さなし)。",
           "NotWritten=加工機ラインの設定を保存できませんでした: %s"}),
      kind_(kind) {
    setObjectName("MachineLineSettings");
    setWindowTitle(utf8("加工機ラインの設定"));
    PortBox = named(new QComboBox(this), "PortBox");
    // Typed paths are taken as they are: a port not listed (a pseudo-terminal) is valid.
    PortBox->setEditable(true);
    PortBox->setInsertPolicy(QComboBox::NoInsert);
    // "USB" is not a serial port of the computer, so the seeds' lines get it as an entry of their
    // own, ahead of the list.
    if (kind == machine::TMachineKind::Seeds)
        PortBox->addItem(QString::fromStdString(DefaultLineLink(kind).Port));
    for (const std::string& port : ports)
        PortBox->addItem(QString::fromStdString(port));
    // Set as text and not by index, so a saved port that is unplugged or unlisted still shows.
    PortBox->setCurrentText(QString::fromStdString(link.Port));
    PortBox->setMinimumContentsLength(36);
    BaudBox = named(new QComboBox(this), "BaudBox");
    // The rate travels as item data, which Link reads back. A link rate outside the list matches
    // nothing and leaves the first entry selected: 14400 shows as 9600.
    for (const int rate : kLineBaudRates) {
        BaudBox->addItem(QString::number(rate), rate);
        if (rate == link.BaudRate)
            BaudBox->setCurrentIndex(BaudBox->count() - 1);
    }
    CameraHeightBox = named(new QLineEdit(this), "CameraHeightBox");
    Button1 = named(new QPushButton("OK", this), "Button1");
    Button2 = named(new QPushButton(utf8("キャンセル"), this), "Button2");
    Button1->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(label(this, "Label1", "ポート"), PortBox);
    form->addRow(label(this, "Label2", "通信速度 (bps)"), BaudBox);
    form->addRow(label(this, "Label3", "カメラの高さ (mm)"), CameraHeightBox);
    // The box exists for both kinds, so SetCameraHeight works on either; only its row is hidden.
    form->setRowVisible(CameraHeightBox, kind == machine::TMachineKind::Grbl);
    SetCameraHeight(0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(Usrvcl::button_row({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
}

bool TMachineLineSettingsDialog::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "MachineLineSettings", caption_file, &VariableList1);
}

// Spaces around a typed port are dropped, so a port of blanks alone comes out empty and is refused
// as NoPort.
TLineLink TMachineLineSettingsDialog::Link() const {
    return {PortBox->currentText().trimmed().toStdString(), BaudBox->currentData().toInt()};
}

// The field keeps the full value while the box shows three decimals: 12.3456 shows as 12.346, and
// OK then takes the rounded number from the box.
void TMachineLineSettingsDialog::SetCameraHeight(double mm) {
    camera_height_ = mm;
    CameraHeightBox->setText(QString::number(mm, 'f', kCameraHeightDecimals));
}

bool TMachineLineSettingsDialog::TakeCameraHeight() {
    bool number = false;
    const double mm = CameraHeightBox->text().trimmed().toDouble(&number);
    // Both ends count: 0 and 50 pass, 50.001 does not. Empty text is no number and is refused too,
    // so "no height" has to be typed as 0. A refusal leaves camera_height_ as it was.
    if (number && mm >= 0 && mm <= kMaxCameraHeightMm) {
        camera_height_ = mm;
        return true;
    }
    platform::user_services().show_message(VariableList1.Text("BadCameraHeight"),
                                           windowTitle().toStdString(),
                                           platform::MessageStyle::Warning);
    CameraHeightBox->setFocus();
    return false;
}

std::string TMachineLineSettingsDialog::FaultText(TLineLinkFault fault,
                                                  const TLineLink& link) const {
    switch (fault) {
    case TLineLinkFault::NoPort:
        return VariableList1.Text("NoPort");
    case TLineLinkFault::PortMissing:
        return mware::FormatMessageText(VariableList1.Text("PortMissing"), {link.Port});
    case TLineLinkFault::BadPort:
        return VariableList1.Text("BadPort");
    case TLineLinkFault::BadRate:
        return VariableList1.Text("BadRate");
    case TLineLinkFault::None:
        break;
    }
    return {};
}

void TMachineLineSettingsDialog::Confirm() {
    const TLineLink link = Link();
    // DeviceExists is the dialog's own member here, which hides the global function, so a
    // replacement set on the dialog takes effect.
    const TLineLinkFault fault = CheckLineLink(link, kind_, DeviceExists);
    if (fault == TLineLinkFault::None) {
        // The height is tested only after the link has passed, so one press of OK reports one
        // problem at most.
        if (kind_ != machine::TMachineKind::Grbl || TakeCameraHeight())
            accept();
        return;
    }
    platform::user_services().show_message(FaultText(fault, link), windowTitle().toStdString(),
                                           platform::MessageStyle::Warning);
    PortBox->setFocus();
}
