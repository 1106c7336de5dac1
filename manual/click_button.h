#pragma once

class QAbstractButton;

namespace manual {

// Presses the button as the mouse would: button down, repaint, a pause of 100 ms so that the
// user sees it pressed, button up (which runs its click).
void ClickButton(QAbstractButton& button);

} // namespace manual
