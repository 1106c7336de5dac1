#pragma once

// The jog frame of Tarsis's dialogs and their keyboard jog: the four jog buttons in a cross
// inside the frame Bevel1, under the label that says the keyboard jogs while the mouse cursor is
// inside it, and BtnUp and BtnDown hidden and disabled (Page Up and Page Down press them, to no
// effect). Enter and Esc press OK and Cancel wherever the cursor is; a held key moves once.

#include "CAM/calibration_jog.h"
#include "CAM/named_buttons.h"

#include <functional>

class QFrame;
class QGridLayout;
class QKeyEvent;
class QWidget;

namespace tarsis {

// The label in the row and the frame below it, across the grid's first columns.
QFrame* AddJogCross(QWidget& dialog, TNamedButtons& buttons, QGridLayout& grid, int row,
                    const std::function<void(TJogDirection)>& press, std::function<void()> up,
                    std::function<void()> down);

void PressJogKey(manual::TJogMachinery& jog, QKeyEvent& event, const QFrame& frame,
                 const TNamedButtons& buttons);

} // namespace tarsis
