#pragma once

// The ellipse-detection settings: the range of diameters that counts as a hole (in memory for
// the run) and the two waits of the snapshot cycle (also written to the program settings).

#include <QDialog>

class QLabel;
class QLineEdit;
class QSlider;

namespace camera_link {

class TFitEllipseSetting1 : public QDialog {
public:
    explicit TFitEllipseSetting1(QWidget* owner = nullptr);

    // Shows the current settings (what showing the form does first).
    void FormShow();
    // Takes the values: each wait that is an integer of 0 to 2000 is stored and written, any
    // other shows message 40220 and keeps its old value; the diameters are always taken.
    void OK1Click();

    QSlider* MaxDiameter1() const { return maxDiameter1_; }
    QSlider* MinDiameter1() const { return minDiameter1_; }
    QLineEdit* EditWaitTime() const { return editWaitTime_; }
    QLineEdit* EditProcessWait() const { return editProcessWait_; }
    QLabel* MaxDiameter2() const { return maxDiameter2_; }
    QLabel* MinDiameter2() const { return minDiameter2_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QSlider* maxDiameter1_;
    QSlider* minDiameter1_;
    QLabel* maxDiameter2_;
    QLabel* minDiameter2_;
    QLineEdit* editWaitTime_;
    QLineEdit* editProcessWait_;
};

} // namespace camera_link
