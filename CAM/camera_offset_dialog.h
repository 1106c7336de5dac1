#pragma once

// The camera offset dialog (TJqCameraSetDlg, "カメラオフセットの設定"): the user takes a
// reference point with the tool ("基準位置"), jogs until the camera looks at the same point and
// takes "カメラ位置"; the camera offset CMROFFST is the difference of the two positions. The
// reference survives between openings until it is taken again.

#include <QDialog>

#include "CAM/calibration_jog.h"
#include "CAM/named_buttons.h"
#include "manual/jog_machinery.h"

#include <map>
#include <memory>
#include <string>

class QLineEdit;
class QPushButton;

namespace tarsis {

class TJqCameraSetDlg : public QDialog, private manual::TJogContext {
public:
    TJqCameraSetDlg(QWidget* owner, int mode);
    ~TJqCameraSetDlg() override;

    QPushButton* Button(const std::string& name) const;
    QLineEdit* IDC_EDIT1;
    QLineEdit* IDC_EDIT2;
    QLineEdit* IDC_ED_X;
    QLineEdit* IDC_ED_Y;
    QLineEdit* IDC_MESSAGE;

    TCalibrationJog& Press() { return *press_; }
    void FormShow();
    void SetDrillPosClick();
    void SetCameraPosClick();
    void OKBtnClick();
    void CancelBtnClick();

    // The reference position of the program's run (CAD millimetres), (0, 0) until taken.
    static machine::TPoint& Reference();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* AddButton(const char* name, const char* caption, std::function<void()> click);
    void Close(int result);

    std::unique_ptr<manual::TJogMachinery> jog_;
    std::unique_ptr<TCalibrationJog> press_;
    TNamedButtons buttons_;
};

} // namespace tarsis
