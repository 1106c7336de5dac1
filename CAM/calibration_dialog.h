#pragma once

// The calibration dialog (TJqCalibrationDlg, "キャリブレーション"): a jog dialog over its own
// jog machinery with the tools that measure a machine: the axis orthogonality and origin
// cross, the ATC pocket positions, the calibration table exchange and the terminal. Opened
// modally by the calibration launcher with the machine connected, in dialog mode 1.

#include <QDialog>

#include "CAM/atc_positions.h"
#include "CAM/calibration_jog.h"
#include "CAM/calibration_table_procedures.h"
#include "CAM/origin_cross.h"
#include "Usrvcl/dialog_texts.h"
#include "Usrvcl/named_buttons.h"
#include "manual/jog_machinery.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarsis {

class TSidePaintBox;

class TJqCalibrationDlg : public QDialog, private manual::TJogContext {
public:
    TJqCalibrationDlg(QWidget* owner, int mode, const std::string& caption_file = "");
    ~TJqCalibrationDlg() override;

    int FDialogMode = 1;
    // Origin cross and orthogonality.
    TStepOffset FStepOrigin;
    bool FXDeviationSet = false, FYDeviationSet = false;
    TStepOffset FXDeviation, FYDeviation;
    int FLastAxis = 0;
    bool FOriginCrossFound = false;
    double FOriginCross = 90;
    bool FPointSet[4] = {false, false, false, false};
    TCrossPoint FPoint[4];
    TCrossPoint FCrossCentre;
    bool FOriginCrossEdited = false;
    double FOldOriginCross = 90;
    bool LargeArms = false; // "大判用腕" down
    // ATC pockets.
    bool FATCLeftSet = false, FATCRightSet = false, FATCChanged = false;
    TAtcReferences FATC;
    TPocketPositions FATCPositions;

    TDialogTexts VariableList1;

    QPushButton* Button(const std::string& name) const;
    QLineEdit* IDC_EDIT1; // jog step
    QLineEdit* IDC_EDIT2; // rapid speed
    QLineEdit* IDC_ED_X;
    QLineEdit* IDC_ED_Y;
    QLineEdit* IDC_ED_Z;
    QLineEdit* IDC_MESSAGE;
    QLabel* StepCount1;
    QLabel* XStepCount1;
    QLabel* YStepCount1;
    QLabel* CentralAngle1;
    QLabel* OriginCross1;
    QLabel* OriginCrossLabel;
    QComboBox* StepSelect1;
    TSidePaintBox* PaintBox1; // the board side; a click switches it
    QFrame* Bevel1;           // frames the jog cross: the keyboard jogs while the cursor is inside

    manual::TJogMachinery& Jog() { return *jog_; }
    TCalibrationJog& Press() { return *press_; }
    TCalibrationTableProcedures& Table() { return table_; }
    // The ATC number form, run modally (tests answer it without a window).
    std::function<void()> RunAtcNumberForm;
    // The terminal, run modally.
    std::function<void()> RunTerminal;

    void FormShow();
    void JogPress(TJogDirection direction);
    void JogPressFixed(TJogDirection direction, double mm);
    void ZUp1Click();
    void ZDown1Click();
    // "Z-" (up) and "Z+" (down): both Z levels moved by the jog step, the head following.
    void RelativeZ(bool up);
    // "Zabs": both Z levels to an entered height above the nominal cut level.
    void ZAbs1Click();
    // "交換高さDown": from the top, down to the tool-change height.
    void DownToChuck1Click();
    // "高さ調整": the height adjustment, the thickness boxes refilled after it.
    void HeightAdjustClick();
    void OKBtnClick();
    void CancelBtnClick();
    // "退避位置設定": the retreat position P0 at the head (no machine command).
    void SetRetreatPositionClick();
    // "P3": to P3 (with the display offset), no limit test.
    void MoveToP3Click();
    // "教示原点": to the taught origin (with the display offset), no limit test.
    void MoveToTaughtOriginClick();
    // "座標をコピー": the position boxes to the clipboard and the button's hint.
    void CopyXYZ1Click();
    // The jog step presets "10mm", "50mm", "100mm" (index 0 to 2), with "mm" down.
    void StepSelect1Change(int index);
    // The origin cross question at closing: false keeps the dialog open.
    bool FormCloseQuery();

    // Origin cross and orthogonality.
    void RefreshStepCount();
    void ResetStepCount1Click();
    void BackToStepOrigin1Click();
    void SetDeviation(int axis);
    void Reset1Click();
    void SetHorzPoint(int index);
    void CalcOriginCrossHorzP1Click();
    void MoveToRegularPoint(double x, double y);
    void Punch4Points1Click();
    void SetOriginCross1Click();

    // ATC pockets.
    void TakeAtcReference(bool left);
    void BackToAtcReference(bool left);
    // The pocket computation: true with FATCPositions replaced.
    bool ComputeAtcPositions();
    void GoToATCPos1Click();
    void GoToATCPos2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The keyboard jog inside Bevel1; Enter and Esc anywhere.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void done(int result) override;
    void CameraViewChanged(bool on) override;
    // The side box shows the side.
    void SideChanged(int side) override;

private:
    QPushButton* AddButton(const char* name, const char* caption, std::function<void()> click);
    void BuildForm();
    // The value boxes with their labels, below the buttons.
    void BuildValueBoxes(QGridLayout& grid, int row);
    std::string Text(const char* key) const { return VariableList1.Text(key); }
    std::string Title() const { return windowTitle().toStdString(); }
    void ShowControlsOfTheMachine();
    void MoveToTarget(const machine::TPoint& target);
    void RaiseHeadForMove();
    // With the camera view on, down first brings the tool to where the camera looked (once
    // per lowering); false when the range test refused it.
    bool ShiftCameraToTool();
    // The origin return leaves the camera view.
    void LeaveCameraView();
    void ShowCross();
    void Drill();

    // Every box the jog machinery reads and fills (the ones above among them).
    manual::TManualBoxes boxes_;
    std::unique_ptr<manual::TJogMachinery> jog_;
    std::unique_ptr<TCalibrationJog> press_;
    TNamedButtons buttons_;
    TCalibrationTableProcedures table_;
    std::string caption_file_;
    mware::TSoftLimits saved_limits_;
    bool limits_saved_ = false;
};

} // namespace tarsis
