#pragma once

// The system settings form: the pick range, the candidate limit, the decimals of measured
// values, the backup unit and the yes/no settings of the system settings command. The command
// fills the controls and reads them back after OK; the form checks that the four number fields
// hold integers and keeps one setting itself: whether the aperture lists of other CAD systems
// are read with automatic detection (SystemDefine/DO_NOT_AUTO_CADTABLE_READ).

#include <QDialog>

#include <string>

#include "Usrvcl/dialog_texts.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Usrvcl {
class TRadioGroupBox;
}

class TForm22 : public QDialog {
public:
    explicit TForm22(QWidget* owner = nullptr);
    ~TForm22() override;

    QLineEdit* LabeledEdit1;             // pick search range
    QLineEdit* LabeledEdit3;             // maximum number of pick candidates
    QLineEdit* LabeledEdit2;             // decimals of measured values
    QLineEdit* LabeledEdit4;             // backup unit
    Usrvcl::TRadioGroupBox* RadioGroup6; // automatic backup
    Usrvcl::TRadioGroupBox* RadioGroup2; // cursor shape, hidden unless the command shows it
    Usrvcl::TRadioGroupBox* RadioGroup5; // automatic reading of other CAD lists
    Usrvcl::TRadioGroupBox* RadioGroup4; // save the condition files at the end
    Usrvcl::TRadioGroupBox* RadioGroup3; // ask before saving the condition files
    Usrvcl::TRadioGroupBox* RadioGroup1; // folder names in the layer tree's hints
    QPushButton* Button4;                // done
    QPushButton* Button5;                // cancel
    TDialogTexts VariableList1;

    // Item texts of the first two groups; the automatic-reading choice from the settings.
    void FormShow();
    // Closes with OK when the four number fields hold integers, writing the automatic-reading
    // choice; otherwise the form stays open and nothing is written.
    void Button4Click();
    // Loads the captions, shows the form modally: 1 OK, 2 cancel.
    bool LoadCaptions(const std::string& caption_file);
    int ShowModal();
};

// The open form; null while none is.
extern TForm22* Form22;
