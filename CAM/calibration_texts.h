#pragma once

// The message list of the calibration dialog: its built-in texts by key ("S0" ...), which the
// dialog's section of the caption file may replace.

#include "Usrvcl/dialog_texts.h"

namespace tarsis {

TDialogTexts CalibrationTexts();

} // namespace tarsis
