#pragma once

// The condition management number of a DOS condition table: which of its ten condition sets
// (0 to 9) the DOS import reads.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TIDD_MANAGE : public QDialog {
public:
    explicit TIDD_MANAGE(QWidget* owner = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* IDC_EDIT1;
    QPushButton* Button1; // OK
    QPushButton* Button2; // cancel

    // The number accepted by OK; 0 until one is.
    int Number = 0;

    void FormShow();
    // Takes a number from 0 to 9 and closes with OK; another text is refused with its message
    // and the dialog stays open.
    void Button1Click();
    // 1 OK, 2 cancel.
    int ShowModal();
};
