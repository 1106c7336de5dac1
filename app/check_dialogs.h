#pragma once

// The tool-tip measurement, the surface check and the height adjustment as the buttons of the
// jog dialogs open them (the manual-operation dialogs and the calibration dialog): the
// question or note first, the dialog's manual values taken (a refused box opens nothing),
// then the measuring dialog modally over the jog dialog.

#include <string>

class QDialog;

namespace manual {
class TJogMachinery;
}

// Note 35201, then the tool-tip measurement.
void RunToolCheck(QDialog& owner, manual::TJogMachinery& jog, const std::string& caption_file);
// Question 35203 (OK/Cancel), then the surface check.
void RunSurfaceCheck(QDialog& owner, manual::TJogMachinery& jog, const std::string& caption_file);
// The height adjustment; true when it was opened (the thicknesses may have changed).
bool RunHeightAdjust(QDialog& owner, manual::TJogMachinery& jog, const std::string& caption_file);
