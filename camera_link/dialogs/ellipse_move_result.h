#pragma once

// The result of a hole centring: the smallest, largest and mean diameter of the hole the head
// ended on, and the image correction factor in use.

#include <QDialog>

class QLabel;

namespace camera_link {

class TEllipseMoveResult : public QDialog {
public:
    explicit TEllipseMoveResult(QWidget* owner = nullptr);

    // Set by the creator before showing: diameters in mm (pixels x scale x CameraMoveFactor)
    // and the factor.
    double MinDiameter = 0;
    double MaxDiameter = 0;
    double ImageFactor = 1.0;

    // Fills the labels (what showing the form does first).
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* minDiam_;
    QLabel* maxDiam_;
    QLabel* avrDiam_;
    QLabel* cameraConv_;
    QLabel* units_[3];
};

} // namespace camera_link
