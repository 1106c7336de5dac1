#pragma once

// The keyboard jog of the dialogs that move the machine by hand: a key presses the button it
// stands for (as the mouse would), jog keys only while the mouse cursor is inside the jog
// frame, and a held key only once.

#include "manual/jog_machinery.h"

#include <functional>
#include <map>
#include <string>

class QKeyEvent;
class QPushButton;
class QWidget;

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
