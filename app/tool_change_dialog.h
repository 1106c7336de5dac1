#pragma once

// The run's tool-change form on a machine without a tool changer: the run stands with the head
// up and the spindle off and asks the user to put the tool into the spindle. OK goes on with
// the run, Cancel ends it there (the run can be restarted from that path).

#include <QDialog>

#include "Usrvcl/dialog_texts.h"

#include <string>

class QLabel;
class QPushButton;

class TIDD_TOOL_CHG : public QDialog {
public:
    TIDD_TOOL_CHG(int tool, int pocket, QWidget* owner = nullptr);

    QLabel* Label1;       // which tool to put in
    QPushButton* Button1; // OK
    QPushButton* Button2; // Cancel
    // "Change": the request, with the tool and its post for the two %d.
    TDialogTexts VariableList1;

    // The section "IDD_TOOL_CHG" of the caption file; false when it cannot be read.
    bool LoadCaptions(const std::string& caption_file);
    // 1 after OK, 2 otherwise.
    int ShowModal();

private:
    void FormShow();

    int tool_;
    int pocket_;
};
