#pragma once

// The ATC number form of the manual dialogs: the pocket whose tool goes into the spindle and
// the pocket the tool now in the spindle goes back to. OK checks both against the machine's
// pocket range and that they differ, records the return pocket as the one in the spindle and
// has the machine change to the new one; every refusal, and a change the machine refuses,
// keeps the form open.

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TATCNOInputDlg : public QDialog {
public:
    explicit TATCNOInputDlg(QWidget* owner = nullptr);

    QLabel* Label1; // new ATC number
    QLabel* Label2; // return ATC number
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* Button1; // OK
    QPushButton* Button2; // cancel

    // Set by the caller before ShowModal; after OK, the accepted numbers.
    int NewAtcNo = 0;
    int ReturnAtcNo = 0;

    // The section "ATCNOInputDlg" of the caption file; false when it cannot be read.
    bool LoadCaptions(const std::string& caption_file);
    void FormShow();
    void Button1Click();
    // 1 OK (the change was sent), 2 cancel.
    int ShowModal();

private:
    // The box's number within the pocket range; false after the box's message.
    bool ReadPocket(QLineEdit* box, const QLabel* label, int& pocket) const;
};
