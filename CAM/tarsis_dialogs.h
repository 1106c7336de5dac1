#pragma once

// The dialogs Tarsis's launchers open on its main window: the calibration dialog and the
// camera offset dialog, each in dialog mode 1, modal, freed when closed.

#include "CAM/calibration_launchers.h"

class TForm1;

namespace tarsis {

TCalibrationDialogs TarsisDialogs(TForm1& window);

} // namespace tarsis
