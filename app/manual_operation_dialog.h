#pragma once

// The manual-operation dialog: the user jogs the head, raises and lowers it, runs the spindle,
// moves to the stored positions, sets the work origin and the retreat point and switches the
// board side. Every button runs through the dialog's own jog machinery, which checks the typed
// values and the machine's range before anything is sent. DialogMode: 0 the alignment after a
// board-side change, 1 manual operation, 2 within a run.

#include <QDialog>

#include "app/dialog_texts.h"
#include "manual/jog_machinery.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TJqMLManualDlg : public QDialog, private manual::TJogContext {
public:
    TJqMLManualDlg(QWidget* owner, int mode);

    int DialogMode = 0;
    // 2 when the dialog asks its caller to show it again without a modal loop.
    int ExitRequest = 0;

    // Every button by its component name ("BtnLeft", "Home1", "IDC_SET_ORG" ...).
    QPushButton* Button(const std::string& name) const;
    QLineEdit* IDC_EDIT1;  // jog step
    QLineEdit* IDC_EDIT2;  // rapid speed
    QLineEdit* IDC_EDIT3;  // processing speed
    QLineEdit* IDC_EDIT4;  // drill wait
    QLineEdit* IDC_EDIT11; // spindle speed
    QLineEdit* IDC_EDIT6;  // board thickness
    QLineEdit* IDC_EDIT12; // underlay
    QLineEdit* IDC_EDIT7;  // cut depth
    QLineEdit* IDC_EDIT8;  // Z speed 1
    QLineEdit* IDC_EDIT9;  // Z speed 2
    QLineEdit* IDC_EDIT10; // ATC pocket
    QLineEdit* IDC_ED_X;
    QLineEdit* IDC_ED_Y;
    QLineEdit* IDC_MESSAGE;
    QFrame* Bevel1; // frames the jog cross: the keyboard jogs while the cursor is inside
    TDialogTexts VariableList1;

    // The section "JqMLManualDlg" of the caption file; false when it cannot be read.
    bool LoadCaptions(const std::string& caption_file);
    // The question before the head goes down with the spindle standing (the spindle warning
    // dialog unless replaced).
    std::function<bool()> AskSpindleWarning;

    manual::TJogMachinery& Jog() { return *jog_; }

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();

protected:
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

    QPushButton* AddButton(const char* name, const char* caption, std::function<void()> click);
    void BuildForm();
    void InitManualDialog();
    void ApplyDialogMode();
    void LeaveMachine();
    void Spindle(bool on);
    void CameraNotAvailable();
    void DrillStandardHoles();
    bool ReturnTool();
    bool CursorInJogFrame() const;
    static machine::TMachineState& State() { return machine::MachineState(); }

    std::map<std::string, QPushButton*> buttons_;
    // The caption file the dialog was given, for the forms it opens.
    std::string caption_file_;
    std::unique_ptr<manual::TJogMachinery> jog_;
};
