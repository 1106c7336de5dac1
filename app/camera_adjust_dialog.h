#pragma once

// The camera adjustment dialog: the user brings the point the tool was over to the middle of
// the camera picture, by jogging or by the circle finder, and "更新" adds the distance travelled
// since the dialog opened to the camera offset CMROFFST. On machine types whose camera has a Z
// level of its own it also sets the camera height CMRHEIGHT; leaving without "更新" puts that
// height back. Both stay in memory until the machine settings are saved.

#include "Usrvcl/dialog_texts.h"
#include "machine/machine_state.h"
#include "manual/jog_context.h"
#include "manual/jog_machinery.h"

#include <QDialog>

#include <map>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TJqCameraAdjustDlg : public QDialog {
public:
    // units: the owner's display unit (millimetres when null).
    TJqCameraAdjustDlg(QWidget* owner, const manual::TJogContext* units = nullptr);
    ~TJqCameraAdjustDlg() override;

    // 0 while shown, 1 after "更新", 2 after "キャンセル".
    int Result = 0;

    QPushButton* Button(const std::string& name) const;
    QLineEdit* IDC_EDIT1; // jog step
    QLineEdit* IDC_EDIT2; // Z step
    QLabel* Label3;
    QLabel* Label5;
    QFrame* Bevel1;
    TDialogTexts VariableLoader1;

    // The section "JqCameraAdjustDlg" of the caption file; false when it cannot be read.
    bool LoadCaptions(const std::string& caption_file);
    void FormShow();
    // Reads both steps: 0 taken, 1 after the error box (the box focused).
    int ReadAdjustSteps();
    void Jog(manual::TJogButton direction);
    void BtnBackClick();
    void BtnLeftClick();
    void BtnRightClick();
    void BtnPrevClick();
    void BtnUpClick();
    void BtnDownClick();
    void IDC_ORGClick();
    void FindEllipse1Click();
    void IDC_SET_BTN1Click();
    void CancelBtnClick();

    // Kept until the program ends, as the dialog's unit keeps them.
    static machine::TPoint StartPosition;
    static double SavedCameraHeight;
    static double ZStep;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QPushButton* AddButton(const char* name, const char* caption,
                           void (TJqCameraAdjustDlg::*click)());
    // The camera height by the Z step: lower for "Z-", else raised for "Z+".
    void StepCameraHeight(bool lower);
    // The camera height back to the one at opening; wait after the level command or not.
    void RestoreCameraHeight(bool wait);

    manual::TJogContext plain_units_;
    const manual::TJogContext& units_;
    manual::TJogMachinery jog_;
    std::map<std::string, QPushButton*> buttons_;
};
