#pragma once

class QAbstractButton;

namespace manual {

// Presses the button as the mouse would: button down, repaint, a pause of 100 ms so that the
// user sees it pressed, button up (which runs its click).
void ClickButton(QAbstractButton& button);

// The left mouse button pressed, or let go, at the button's middle: a button held down.
void PressMouseOn(QAbstractButton& button);
void ReleaseMouseOn(QAbstractButton& button);

} // namespace manual
