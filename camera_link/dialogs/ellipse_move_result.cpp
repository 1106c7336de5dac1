#include "camera_link/dialogs/ellipse_move_result.h"

#include "camera_link/dialogs/camera_dialog_services.h"
#include "camera_link/dialogs/dialog_texts.h"

#include <QPushButton>

#include <cstdio>

namespace camera_link {

namespace {

QString format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return QString(text);
}

} // namespace

TEllipseMoveResult::TEllipseMoveResult(QWidget* owner) : QDialog(owner) {
    setObjectName("EllipseMoveResult");
    setWindowTitle("円検出・移動結果");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(308, 115);
    make_label(this, "Label1", "最小径：", 16, 12);
    minDiam_ = make_label(this, "MIN_DIAM", "MIN_DIAM", 110, 12);
    units_[0] = make_label(this, "Label3", "mm", 200, 12, 40);
    make_label(this, "Label4", "最大径：", 16, 32);
    maxDiam_ = make_label(this, "MAX_DIAM", "Label2", 110, 32);
    units_[1] = make_label(this, "Label6", "mm", 200, 32, 40);
    make_label(this, "Label7", "平均径：", 16, 52);
    avrDiam_ = make_label(this, "AVR_DIAM", "Label2", 110, 52);
    units_[2] = make_label(this, "Label9", "mm", 200, 52, 40);
    make_label(this, "Label10", "画像補正係数：", 16, 72, 94);
    cameraConv_ = make_label(this, "CAMERACONV", "Label2", 110, 72);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    ok->setGeometry(224, 84, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TEllipseMoveResult::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TEllipseMoveResult::FormShow() {
    const CameraDialogServices& services = camera_dialog_services();
    const QString unit = QString::fromStdString(message_text(30500 + services.MillimetreFlag()));
    for (QLabel* label : units_)
        label->setText(unit);
    minDiam_->setText(format("%#.4lf", services.ConvertValueToDisplay(MinDiameter)));
    maxDiam_->setText(format("%#.4lf", services.ConvertValueToDisplay(MaxDiameter)));
    avrDiam_->setText(
        format("%#.4lf", services.ConvertValueToDisplay((MinDiameter + MaxDiameter) * 0.5)));
    cameraConv_->setText(format("%#.2lf", ImageFactor + 0.005));
}

} // namespace camera_link
