#pragma once

// The manual-operation dialog: the user jogs the head, raises and lowers it, runs the spindle,
// moves to the stored positions, sets the work origin and the retreat point and switches the
// board side. Every button runs through the dialog's own jog machinery, which checks the typed
// values and the machine's range before anything is sent. While the dialog exists the machine
// is in manual operation: after a refused or failed command every button still tries again, as
// the user takes the machine over. DialogMode: 0 the alignment after a board-side change, 1
// manual operation, 2 within a run.

#include <QDialog>

#include "Usrvcl/dialog_texts.h"
#include "Usrvcl/named_buttons.h"
#include "app/manual_compact_layout.h"
#include "machine/comm_link.h"
#include "manual/camera_seam.h"
#include "manual/jog_machinery.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

class QAbstractButton;
class QCheckBox;
class QGridLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class THeldJog;

class TJqMLManualDlg : public QDialog, private manual::TJogContext {
public:
    TJqMLManualDlg(QWidget* owner, int mode);
    ~TJqMLManualDlg() override;

    int DialogMode = 0;
    // 2 when the dialog asks its caller to show it again without a modal loop.
    int ExitRequest = 0;

    // Every button by its component name ("BtnLeft", "Home1", "IDC_SET_ORG" ...).
    QPushButton* Button(const std::string& name) const;
    QLineEdit* IDC_EDIT1;           // jog step
    QLineEdit* IDC_EDIT2;           // rapid speed
    QLineEdit* IDC_EDIT3;           // processing speed
    QLineEdit* IDC_EDIT4;           // drill wait
    QLineEdit* IDC_EDIT11;          // spindle speed
    QLineEdit* IDC_EDIT6;           // board thickness
    QLineEdit* IDC_EDIT12;          // underlay
    QLineEdit* IDC_EDIT7;           // cut depth
    QLineEdit* IDC_EDIT8;           // Z speed 1
    QLineEdit* IDC_EDIT9;           // Z speed 2
    QLineEdit* IDC_EDIT10;          // ATC pocket
    QLineEdit* IDC_EDIT5 = nullptr; // shot count, on the forms that take one
    QLineEdit* IDC_ED_X;
    QLineEdit* IDC_ED_Y;
    QLineEdit* IDC_MESSAGE;
    QFrame* Bevel1; // frames the jog cross: the keyboard jogs while the cursor is inside
    // The main view follows the camera and takes pictures while this is ticked (manual
    // operation only); null on the forms without a camera view.
    QCheckBox* CHK_OVERLAY = nullptr;
    TDialogTexts VariableList1;

    // The form's section of the caption file; false when it cannot be read.
    bool LoadCaptions(const std::string& caption_file);
    // The caption file of the machine dialogs: when set, the form loads its texts from it
    // when shown and hands it to the dialogs it opens.
    std::string CaptionFile;
    // The question before the head goes down with the spindle standing (the spindle warning
    // dialog unless replaced).
    std::function<bool()> AskSpindleWarning;

    manual::TJogMachinery& Jog() { return *jog_; }

    virtual void FormShow();
    virtual void OKBtnClick();
    virtual void CancelBtnClick();
    // As OK, asking the caller (the run) to show the dialog again without a modal loop.
    void IDC_CAMERA_CHECKClick();

    // The main view with the camera: the contour of the side, the view following the camera
    // and a picture under the drawing (only while the camera button is down and the overlay
    // ticked).
    void UpdateMainViewTopBottom();
    void DoTraceMainView();
    void DoAutoSnapShot(double distance);
    // Hole finding: 0 when a hole was centred, -1 otherwise.
    int SnapShot2();
    // The main view's contour of the side: the machining lines and layers the four view
    // buttons choose (drills, patterns, milling and hatching lines, outline).
    void ShowContourLayers(bool bottom);
    // "<<": the compact arrangement at the dialog position, ">>" the designed one again.
    void Compact1Click();
    bool CompactLayout() const { return compact_ && compact_->Compact(); }

protected:
    // The dialog of another machine type: its form name, its jog options and the controls of
    // this form it does not have.
    TJqMLManualDlg(QWidget* owner, int mode, const char* form_name, manual::TJogOptions options,
                   std::initializer_list<const char*> absent);

    QPushButton* AddButton(const char* name, const char* caption, std::function<void()> click);
    // Shows or hides a control the form may lack.
    void SetShown(const char* name, bool shown);
    // The unit labels: message n for inches, n + 1 for millimetres.
    void ShowUnitLabels(std::initializer_list<std::pair<const char*, int>> labels);
    virtual void InitManualDialog();
    // The texts of CaptionFile, when one is set.
    void LoadShownCaptions();
    // The close box: as Cancel, but the origin procedure keeps its step.
    virtual void FrameClosed();
    // The head up and the spindle stopped (the camera Z level reset first when resetting).
    void RaiseAndStop(bool reset_camera_level);
    // The machine's origin return, the work offset of the side and the position shown.
    void ReturnToOrigin();
    // The tool-tip measurement, the surface check and the height adjustment, modally.
    void ToolCheckClick();
    void SurfaceCheckClick();
    void HeightAdjustClick();
    // The work's Z zeroed by the machine's probe on the plate; the result in the message line.
    void ProbeZeroClick();
    bool ShowsPositionAfterHeightAdjust = true;
    // The reference holes start with the camera view off and P2 tested against the range.
    bool StandardHolesGuarded = true;
    // The camera view disables the height adjustment and the surface check.
    bool CameraViewDisablesHeightChecks = true;
    void Spindle(bool on);
    bool ReturnTool();
    // What the camera client is told of this dialog.
    manual::TCameraCall CameraCall() const;
    // The camera switch: the typed values taken, the view switched, then followed up.
    void CameraButtonClick();
    // The main view without the camera's picture, in manual operation only.
    void ClearMainViewOfCamera();
    static machine::TMachineState& State() { return machine::MachineState(); }
    // The camera button and the camera controls follow the camera view.
    void CameraViewChanged(bool on) override;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The jog machinery's questions to the dialog.
    bool AskForceHeadDown() override;
    bool ChangeAtcDialog() override;
    void SideChanged(int side) override;
    void ShowGuidance(const std::string& text) override;
    void ShowSecondOriginButtons(bool shown) override;
    void TraceMainView() override { DoTraceMainView(); }
    void AutoSnapShot(double distance) override { DoAutoSnapShot(distance); }

    void BuildForm();
    void BuildCameraControls(QGridLayout& positions);
    void BuildViewButtons(QGridLayout& positions);
    // The ellipse-detection settings, modally.
    void FindEllipseSetting1Click();
    // The camera controls as the camera view is on or off.
    void ShowCameraControls(bool on);
    void OverlayClick();
    void DropControls(std::initializer_list<const char*> absent);
    void AddShotCount();
    void ApplyDialogMode();
    void ShowAlignmentGuidance();
    void LeaveMachine();
    void DrillStandardHoles();
    // The camera switch and head for a run with the camera (the machine state's camera-run flag).
    void PrepareCameraRun();

    // Manual operation for the dialog's life (a run's dialog too).
    machine::TManualOperationScope manual_operation_;
    TNamedButtons buttons_;
    // The caption file the dialog was last given, for the forms it opens.
    std::string caption_file_;
    std::unique_ptr<manual::TJogMachinery> jog_;
    // The jog held by a key or a button, on a machine that jogs while held (a child object).
    THeldJog* held_jog_ = nullptr;
    std::unique_ptr<TCompactLayout> compact_;
    // The camera controls as last shown, so that a refused switch changes nothing.
    bool camera_controls_on_ = false;
};
