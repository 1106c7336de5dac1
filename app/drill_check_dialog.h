#pragma once

// The drill check: how wide the mounted tool really cuts. It drills a test hole or mills a
// short test slot with the running spindle, puts the camera over it, asks the camera viewer
// for a snapshot with the ellipse search and shows the width of the hole found nearest the
// picture's middle. The marks of one use run in +Y: a slot, then holes a pitch apart.

#include "Usrvcl/dialog_texts.h"
#include "machine/machine_state.h"
#include "manual/jog_context.h"
#include "manual/jog_machinery.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

class TCheckDrill : public QDialog {
public:
    explicit TCheckDrill(QWidget* owner = nullptr);

    // 0 nothing done yet, 1 the last mark was a hole, 2 a slot; 0 again in every new dialog.
    static int DrillCheckState;
    static constexpr double DrillCheckPitch = 1.0; // mm between marks
    static constexpr double TestCutLength = 5.0;   // mm of a test slot
    // The tool stands where the camera looked and must go back before the next snapshot.
    static bool CameraShiftPending;

    QPushButton* CHECK_BTN;
    QPushButton* CUT_BTN;
    QPushButton* OKBtn;
    QLineEdit* EDIT_WIDE;
    TDialogTexts VariableLoader1;

    // The section "CheckDrill" of the caption file; false when it cannot be read.
    bool LoadCaptions(const std::string& caption_file);
    void CHECK_BTNClick();
    void CUT_BTNClick();
    void OKBtnClick();

private:
    // The spindle on or off at the order speed, then the wait; false when the machine refused
    // (the handler ends).
    bool Spindle(bool on);
    // A move with the range test: false after the limit warning (the handler ends).
    bool Move(const machine::TPoint& target);
    // Past the last mark, the tool under the camera's point, the head at the cut level; false
    // when the handler ends (camera off, head down already, a refused move).
    bool ToCutLevel();
    // The head raised to the camera's level; true when it had to be raised.
    bool RaiseToCameraLevel();
    // The camera back over the mark after the head was raised.
    bool CameraBack(bool raised);
    void MeasureWidth();

    manual::TJogContext plain_units_;
    manual::TJogMachinery jog_;
    int last_result_ = 0;
};
