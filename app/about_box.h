#pragma once

// The version window of the about command: the program's picture, product name, version line,
// maker's name and one more line of the version strings. The form holds only its components;
// the command fills the texts before showing it.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* owner = nullptr);
    ~TAboutBox() override;

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* QX;       // product name
    QLabel* Version;  // version line
    QLabel* Company;  // maker's name
    QLabel* Comments; // word-wrapped, empty
    QLabel* Label1;   // one more version string, empty unless the command sets it
    QPushButton* OKButton;

    // 1 for OK.
    int ShowModal();
};

// The open about box; null while none is.
extern TAboutBox* AboutBox;
