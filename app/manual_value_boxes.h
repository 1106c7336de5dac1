#pragma once

// The value boxes of the jog dialogs, each with its label, as the forms lay them out: the
// manual values of the manual dialogs (shared with the calibration program's dialog) and the
// head position.

#include <vector>

class QFormLayout;
class QLineEdit;
class QWidget;

struct TValueBox {
    const char* name;
    const char* label_name;
    const char* label;
};

// Jog step, rapid and processing speed, drill wait, spindle speed, board and underlay
// thickness, cut depth, the two Z speeds and the ATC pocket (IDC_EDIT1 ... IDC_EDIT10).
const std::vector<TValueBox>& ManualValueBoxes();
// The head position (IDC_ED_X, IDC_ED_Y).
const std::vector<TValueBox>& PositionBoxes();

// Adds a row of label and box for each, in order; the boxes made.
std::vector<QLineEdit*> AddValueBoxes(QWidget& owner, QFormLayout& rows,
                                      const std::vector<TValueBox>& boxes);
