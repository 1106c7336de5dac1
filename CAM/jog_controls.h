#pragma once

// The jog controls of Tarsis's dialogs. The jog frame and the keyboard jog: the four jog
// buttons in a cross inside the frame Bevel1, under the label that says the keyboard jogs while
// the mouse cursor is inside it, and BtnUp and BtnDown hidden and disabled (Page Up and Page
// Down press them, to no effect); Enter and Esc press OK and Cancel wherever the cursor is; a
// held key moves once. The jog step: the unit buttons and the presets. The value boxes with
// their unit labels.

#include "CAM/calibration_jog.h"
#include "Usrvcl/named_buttons.h"

#include <functional>

class QComboBox;
class QFrame;
class QLineEdit;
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

// The unit buttons "mm" (down at first), "0.1mm", "1mm", "1 pulse", "20 pulse", "100 pulse",
// whose unit goes to unit, and the presets StepSelect1, whose choice goes to chosen; each
// handed to place in turn.
QComboBox* AddJogStepControls(QWidget& dialog, TNamedButtons& buttons,
                              const std::function<void(QWidget*)>& place,
                              std::function<void(TJogUnit)> unit,
                              std::function<void(int index)> chosen);
// The preset "10mm", "50mm" or "100mm" (index 0 to 2) into the jog step box, with "mm" down.
void SelectJogStep(int index, QLineEdit& jog_step, const TNamedButtons& buttons,
                   TCalibrationJog& press);

// The value boxes of the manual dialogs with a hidden shot count (IDC_EDIT5) and, when asked,
// the camera height (CameraHeight1), as rows of a form in the grid's row; the ATC pocket is
// read-only. The boxes made, by their place in the jog machinery.
manual::TManualBoxes AddValueBoxes(QWidget& dialog, QGridLayout& grid, int row, bool camera_height);
// The unit labels: message n + 1 in millimetres, n in inches.
void ShowUnitLabels(QWidget& dialog, bool millimetres);

} // namespace tarsis
