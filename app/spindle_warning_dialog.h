#pragma once

// The warning asked before the head is lowered while the spindle is not running: a text, a box
// "lower the head anyway" and OK. The head goes down only when the user ticks the box and
// confirms with OK; closing the window by its frame leaves the head where it is.
//
// The texts are messages 35351 (caption), 35350 (the warning) and 35352 (the box) of the
// language's message table; the form's own texts are only their defaults.

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

class TF_WarningMsg : public QDialog {
public:
    explicit TF_WarningMsg(QWidget* owner = nullptr);

    QLabel* Label1;
    QCheckBox* CheckBox1;
    QPushButton* Button1; // OK

    // 1 when the user confirmed with the box ticked; 0 from creation on.
    std::uint8_t ForceHeadDown = 0;

    // Takes the box's state and closes with OK.
    void Button1Click();
    // 1 OK, 2 closed otherwise.
    int ShowModal();

    // The caller's protocol: the dialog made for one question, shown modally and freed; true
    // when the head is to be lowered anyway.
    static bool AskForceHeadDown(QWidget* owner = nullptr);
};
