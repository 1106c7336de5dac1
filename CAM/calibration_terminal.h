#pragma once

// The terminal on the machine link: Enter sends the caret's line with a carriage return, Esc
// empties it, and what the machine sends is written into the same text, one character each
// time the program falls idle (so a reply comes in as the window gets events, never by busy
// polling).

#include <QDialog>
#include <QMetaObject>

class QPlainTextEdit;
class QPushButton;

namespace tarsis {

class TCalibTermForm1 : public QDialog {
public:
    explicit TCalibTermForm1(QWidget* owner);
    ~TCalibTermForm1() override;

    QPlainTextEdit* Memo1;
    QPushButton* Close1;

    bool LoadCaptions(const std::string& caption_file);
    // The key press of the memo: true when the key was handled (and consumed) here.
    bool Memo1KeyPress(int key);
    // One idle phase: at most one character from the machine. A failed poll is reported once
    // and ends the polling.
    void ApplicationEvents1Idle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMetaObject::Connection idle_;
};

} // namespace tarsis
