#pragma once

// The keyboard jog of the dialogs that move the machine by hand: a key presses the button it
// stands for (as the mouse would), jog keys only while the mouse cursor is inside the jog
// frame, and a held key only once.

#include "manual/jog_machinery.h"

#include <QObject>

#include <functional>
#include <map>
#include <string>

class QKeyEvent;
class QPushButton;
class QWidget;

// Whether the mouse cursor is inside the frame.
bool CursorInFrame(const QWidget& frame);

// The jog keys (the arrows, Page Up and Page Down) reach the dialog's own key handling before
// the control that has the focus takes them: a focused button would move the focus with them,
// an edit box its caret. While the cursor is in the jog frame they jog, whatever has the focus;
// outside it they stay the focused control's (an edit box keeps its caret keys). Enter and Esc
// are left to the controls and the dialog as before. The catcher lives as long as the dialog.
class TJogKeyCatcher : public QObject {
public:
    TJogKeyCatcher(QWidget& dialog, const QWidget& frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& dialog_;
    const QWidget& frame_;
};

using TJogKeyButtons = std::map<manual::TJogButton, const char*>;

// The buttons of the usual jog frame, with OK and Cancel.
const TJogKeyButtons& StandardJogKeys();

// Presses the button the key stands for among names; the event is taken in every case.
void PressJogKey(manual::TJogMachinery& jog, QKeyEvent& event, const QWidget& frame,
                 const std::function<QPushButton*(const std::string&)>& button,
                 const TJogKeyButtons& names);

// Forgets the held key when it is let go (not on the key's auto-repeat), so that the next press
// moves again; the event is taken.
void ReleaseJogKey(manual::TJogMachinery& jog, QKeyEvent& event);
