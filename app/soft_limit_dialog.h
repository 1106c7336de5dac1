#pragma once

// The soft-limit form of the machine settings: the corners of the area the table may be moved
// in (SLimit0, SLimit1), the corners of the travel range of manual operation (MSLimit0,
// MSLimit1), the Z soft limit in machine steps (ZSLimit) and the switch that turns the tests
// on (SLimitFlag). Positions are shown and typed in the window's display unit; a text left as
// it was shown keeps its stored value exactly.
//
// OK checks every field: a text that is not a number shows message 40220, a position outside
// the machine's reach or an upper corner below the lower one message 40219 with the bounds,
// a Z limit outside its range message 40212. The first refused field gets the focus and the
// form stays open; only when all pass are the values stored and the form closed with OK.
// Cancel changes nothing.

#include <QDialog>

#include <string>
#include <vector>

#include "Usrvcl/dialog_texts.h"
#include "mware/machine_run_state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TSoftLimitDlg1 : public QDialog {
public:
    // Positions reach this far from the machine origin, millimetres, either way.
    static constexpr double kReach = 10000.0;
    static constexpr int kZStepsMax = 99999999;

    // Edits limits in place after OK; metric is the display-unit item (0 inch).
    TSoftLimitDlg1(mware::TSoftLimits& limits, int metric, QWidget* owner = nullptr);

    QGroupBox* GroupBox1; // the table's area
    QGroupBox* GroupBox2; // the manual operation's range
    QGroupBox* GroupBox3; // Z
    QLineEdit* SLimit0X;
    QLineEdit* SLimit0Y;
    QLineEdit* SLimit1X;
    QLineEdit* SLimit1Y;
    QLineEdit* MSLimit0X;
    QLineEdit* MSLimit0Y;
    QLineEdit* MSLimit1X;
    QLineEdit* MSLimit1Y;
    QLineEdit* ZSLimitEdit;
    QLabel* ZUnitLabel;
    QLabel* UnitLabel;
    QCheckBox* CheckBox1; // the limits are tested
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // "Inch", "Millimetre", "Steps": the unit texts.
    TDialogTexts VariableList1;

    // The texts of the section "SoftLimitDlg1" of the caption file; false when it cannot be read.
    bool LoadCaptions(const std::string& caption_file);
    // Shows the stored values.
    void FormShow();
    void OKBtnClick();
    // 1 OK, 2 Cancel.
    int ShowModal();

private:
    // One position field: its edit, the value it edits in a working copy and its shown text.
    struct Field {
        QLineEdit* edit;
        double* value;
        std::string shown;
    };
    std::vector<Field> Fields(mware::TSoftLimits& limits) const;
    // Whether the upper corner of each pair lies at or above its lower one; refuses the first
    // that does not.
    bool CornersInOrder(const mware::TSoftLimits& limits);
    void Refused(QLineEdit* edit);

    mware::TSoftLimits& limits_;
    int metric_;
    std::vector<std::string> shown_;
};
