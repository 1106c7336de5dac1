#pragma once

// The ATC pocket numbering form (TATCNrForm1, "ATCポスト数"): the numbers of the two reference
// pockets and the pocket count; "計算" computes the pockets, lists them and offers to put them
// into PROC.SYS and the machine; "終了" takes the numbers and closes.

#include <QDialog>

#include "Usrvcl/dialog_texts.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tarsis {

class TJqCalibrationDlg;

class TATCNrForm1 : public QDialog {
public:
    // The form acts on the calibration dialog that owns it; with none its buttons only close.
    TATCNrForm1(QWidget* owner, TJqCalibrationDlg* dialog);

    QLineEdit* ATCNr01;
    QLineEdit* ATCNr11;
    QLineEdit* ATCNrN1;
    QLabel* ATCPos01;
    QLabel* ATCPos11;
    QPushButton* Preview1;
    QPushButton* Close1;
    QPlainTextEdit* Memo1;
    TDialogTexts VariableList1;

    void FormShow();
    void Preview1Click();
    void Close1Click();

private:
    std::string Text(const char* key) const { return VariableList1.Text(key); }
    bool ReadBox(QLineEdit* box, int& value, bool report);
    void StoreInProcSys();

    TJqCalibrationDlg* dialog_;
};

} // namespace tarsis
