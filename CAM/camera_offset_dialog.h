#pragma once

// The camera offset dialog (TJqCameraSetDlg, "カメラオフセットの設定"): the user takes a
// reference point with the tool ("基準位置"), jogs until the camera looks at the same point and
// takes "カメラ位置"; the camera offset CMROFFST is the difference of the two positions. The
// reference survives between openings until it is taken again.

#include <QDialog>

#include "CAM/calibration_jog.h"
#include "Usrvcl/named_buttons.h"
#include "manual/jog_machinery.h"

#include <map>
#include <memory>
#include <string>

class QFrame;
class QLineEdit;
class QPushButton;

namespace tarsis {

class TJqCameraSetDlg : public QDialog, private manual::TJogContext {
public:
    // caption_file: the caption file of the program's language (section "JqCameraSetDlg").
    TJqCameraSetDlg(QWidget* owner, int mode, const std::string& caption_file = "");
    ~TJqCameraSetDlg() override;

    QPushButton* Button(const std::string& name) const;
    QLineEdit* IDC_EDIT1;
    QLineEdit* IDC_EDIT2;
    QLineEdit* IDC_ED_X;
    QLineEdit* IDC_ED_Y;
    QLineEdit* IDC_ED_Z; // the head's height against the cut level
    QLineEdit* IDC_MESSAGE;
    QFrame* Bevel1; // frames the jog cross: the keyboard jogs while the cursor is inside

    TCalibrationJog& Press() { return *press_; }
    void FormShow();
    void ZUp1Click();
    void ZDown1Click();
    // "Z-" (up) and "Z+" (down) by the jog step, asking first away from the cut level.
    void RelativeZ(bool up);
    // "P3": to P3 with the display offset, refused outside the machine's travel.
    void MoveToP3Click();
    void SetDrillPosClick();
    void SetCameraPosClick();
    void OKBtnClick();
    void CancelBtnClick();

    // The reference position of the program's run (CAD millimetres), (0, 0) until taken.
    static machine::TPoint& Reference();

protected:
    void showEvent(QShowEvent* event) override;
    // The keyboard jog inside Bevel1; Enter and Esc anywhere.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QPushButton* AddButton(const char* name, const char* caption, std::function<void()> click);
    void BuildForm();
    void Close(int result);

    manual::TManualBoxes boxes_;
    std::unique_ptr<manual::TJogMachinery> jog_;
    std::unique_ptr<TCalibrationJog> press_;
    TNamedButtons buttons_;
};

} // namespace tarsis
