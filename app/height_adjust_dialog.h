#pragma once

// The height adjustment: the user lowers the running tool in small Z steps until it touches
// the board; the difference between the touched height and the nominal cut level then
// corrects the board thickness or the underlay thickness. While the dialog is open the depth
// is 0 (so the nominal cut level is the nominal surface) and the camera flags are off; every
// way of closing puts the Z levels, the depth and the flags back and sends the Z levels
// computed from the (possibly corrected) thicknesses.

#include <QDialog>

#include "Usrvcl/named_buttons.h"
#include "machine/machine_state.h"
#include "manual/jog_machinery.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QFrame;
class QLineEdit;
class QPushButton;

class TJqZPoslDlg : public QDialog, private manual::TJogContext {
public:
    // Texts from the caption file when one is given.
    explicit TJqZPoslDlg(QWidget* owner, std::string caption_file = {});
    ~TJqZPoslDlg() override;

    // The Z step of one press and the last height against the nominal cut level (mm); both
    // are kept from one use to the next.
    static double ZMoveAmount;
    static double HeightCorrection;

    QPushButton* Button(const std::string& name) const;
    QLineEdit* IDC_EDIT1; // Z step
    QLineEdit* IDC_EDIT2; // correction
    QLineEdit* IDC_EDIT3; // XY step
    QFrame* Bevel1;

    // 0 taken, 1 refused (the box focused).
    int ApplyInputs();
    void ShowCorrection();
    void InitHeights();

    void FormShow();
    void BtnDownClick();
    void BtnUpClick();
    void IDC_ORGClick();
    void IDC_SET_BTN1Click();
    void IDC_SET_BTN2Click();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QPushButton* AddButton(const char* name, const char* caption, std::function<void()> click);
    void BuildForm();
    void JogXY(manual::TJogButton direction);
    // Back to the levels, depth and camera flags saved at showing; the Z levels sent.
    void RestoreMachine();
    static machine::TMachineState& State() { return machine::MachineState(); }

    std::int32_t SavedLevel2 = 0;
    std::int32_t SavedLevel1 = 0;
    double SavedDepth = 0;
    bool SavedCameraOffsetRun = false;
    bool SavedCameraOn = false;
    bool shown_ = false;
    TNamedButtons buttons_;
    std::unique_ptr<manual::TJogMachinery> jog_;
    std::string caption_file_;
};
