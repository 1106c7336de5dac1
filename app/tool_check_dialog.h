#pragma once

// The tool-tip measurement: while the dialog is open the machine is in tool-check mode; the
// user lowers the tool onto the measuring jig (machine type 6: switches the air on and off)
// and sets the jig height, which OK keeps. Whatever closes it, Z level 2 and the underlay
// thickness go back to what they were, the Z levels are sent, air and tool-check mode go off.

#include <QDialog>

#include "manual/jog_context.h"

#include <string>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

class TIDD_TOOLCHECK : public QDialog, private manual::TJogContext {
public:
    // Texts from the caption file when one is given.
    explicit TIDD_TOOLCHECK(QWidget* owner, std::string caption_file = {});
    ~TIDD_TOOLCHECK() override;

    QLineEdit* IDC_EDIT1; // jig height
    QLabel* IDC_Label;
    QLabel* IDC_Label2;
    QPushButton* IDC_BTN_DOWN;
    QPushButton* IDC_BTN_UP;
    QPushButton* IDC_BTN_DOWN2; // air on
    QPushButton* IDC_BTN_UP2;   // air off
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void IDC_BTN_DOWNClick();
    void IDC_BTN_UPClick();
    void AirClick(bool on);
    void OkBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Restore();

    std::int32_t SavedLevel2 = 0;
    double SavedUnderlay = 0;
    bool shown_ = false;
    std::string caption_file_;
};
