#pragma once

// The end-of-run form: how the run ended (done, or where it stopped and why) and the time it
// took against the estimate. OK closes it.

#include <QDialog>

#include "Usrvcl/dialog_texts.h"

#include <string>

class QLabel;
class QPushButton;

class TProcEnd : public QDialog {
public:
    // `outcome` is the run's own text (empty when it was done); the times in seconds.
    TProcEnd(const std::string& outcome, double seconds, double estimate, QWidget* owner = nullptr);

    QLabel* Label1;       // the outcome
    QLabel* Label2;       // the times
    QPushButton* Button1; // OK
    // "Done": the text of a finished run; "Times": the run's and the estimate's minutes and
    // seconds, four %d.
    TDialogTexts VariableList1;

    // The section "ProcEnd" of the caption file; false when it cannot be read.
    bool LoadCaptions(const std::string& caption_file);
    int ShowModal();

private:
    void FormShow();

    std::string outcome_;
    double seconds_;
    double estimate_;
};
