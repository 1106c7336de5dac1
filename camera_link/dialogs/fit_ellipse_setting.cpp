#include "camera_link/dialogs/fit_ellipse_setting.h"

#include "camera_link/dialogs/camera_dialog_services.h"
#include "camera_link/dialogs/dialog_texts.h"
#include "camera_link/snapshot_client.h"

#include "Utils/public_messages.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/ui_string.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <cmath>

namespace camera_link {

namespace {

constexpr int kLongestWaitMs = 2000;
constexpr int kNotANumber = 40220;

QSlider* track_bar(QWidget* parent, const char* name, int minimum, int maximum, int position,
                   int y) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    bar->setValue(position);
    bar->setGeometry(110, y, 140, 24);
    return bar;
}

QLineEdit* edit(QWidget* parent, const char* name, int y) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(110, y, 80, 22);
    return e;
}

// Takes the wait of the edit when it is an integer of 0 to 2000, writing it to the settings.
void take_wait(const QLineEdit& edit, const char* key, int& wait) {
    int value = 0;
    if (!TryStrToInt(edit.text().toStdString(), value) || value < 0 || value > kLongestWaitMs) {
        if (const mware::TPublicMessages* messages = mware::public_messages())
            messages->ShowMessage(kNotANumber, platform::MB_OK);
        return;
    }
    wait = value;
    camera_dialog_services().WriteIniValue("SystemDefine", key, std::to_string(value));
}

} // namespace

TFitEllipseSetting1::TFitEllipseSetting1(QWidget* owner) : QDialog(owner) {
    setObjectName("FitEllipseSetting1");
    setWindowTitle("FitEllipseSetting1");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(316, 200);
    make_label(this, "Label1", "Max dialmeter", 12, 16, 96);
    maxDiameter1_ = track_bar(this, "MaxDiameter1", 3, 41, 14, 12);
    maxDiameter2_ = make_label(this, "MaxDiameter2", "MaxDiameter2", 256, 16, 50);
    make_label(this, "Label2", "Min dialmeter", 12, 50, 96);
    minDiameter1_ = track_bar(this, "MinDiameter1", 1, 40, 7, 46);
    minDiameter2_ = make_label(this, "MinDiameter2", "MinDiameter2", 256, 50, 50);
    make_label(this, "Label3", "安定待ち時間", 12, 88, 96);
    editWaitTime_ = edit(this, "EditWaitTime", 84);
    make_label(this, "Label4", "ms", 196, 88, 30);
    make_label(this, "Label5", "検出待ち時間", 12, 118, 96);
    editProcessWait_ = edit(this, "EditProcessWait", 114);
    make_label(this, "Label6", "ms", 196, 118, 30);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK1");
    ok->setGeometry(150, 164, 75, 25);
    auto* cancel = new QPushButton(platform::UiString("Cancel", "キャンセル"), this);
    cancel->setObjectName("Cancel1");
    cancel->setGeometry(232, 164, 75, 25);
    auto show_value = [](QLabel* label) {
        return [label](int position) {
            label->setText(QString::fromStdString(FloatToStr(position * 0.1)));
        };
    };
    connect(maxDiameter1_, &QSlider::valueChanged, this, show_value(maxDiameter2_));
    connect(minDiameter1_, &QSlider::valueChanged, this, show_value(minDiameter2_));
    connect(ok, &QPushButton::clicked, this, [this] {
        OK1Click();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFitEllipseSetting1::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TFitEllipseSetting1::FormShow() {
    const SnapshotSettings& s = snapshot_settings();
    editWaitTime_->setText(QString::number(s.AUTO_SNAP_SHOT_WAIT_MS));
    editProcessWait_->setText(QString::number(s.SNAP_SHOT_PROCESS_WAIT));
    // Tenths of a millimetre, as the diameters travel in a request.
    maxDiameter1_->setValue(static_cast<int>(std::trunc(s.MaxDiameter * 10 + 1e-9)));
    minDiameter1_->setValue(static_cast<int>(std::trunc(s.MinDiameter * 10 + 1e-9)));
    maxDiameter2_->setText(QString::fromStdString(FloatToStr(maxDiameter1_->value() * 0.1)));
    minDiameter2_->setText(QString::fromStdString(FloatToStr(minDiameter1_->value() * 0.1)));
}

void TFitEllipseSetting1::OK1Click() {
    SnapshotSettings& s = snapshot_settings();
    take_wait(*editWaitTime_, "AUTO_SNAP_SHOT_WAIT_MS", s.AUTO_SNAP_SHOT_WAIT_MS);
    take_wait(*editProcessWait_, "SNAP_SHOT_PROCESS_WAIT", s.SNAP_SHOT_PROCESS_WAIT);
    s.MaxDiameter = maxDiameter1_->value() * 0.1;
    s.MinDiameter = minDiameter1_->value() * 0.1;
}

} // namespace camera_link
