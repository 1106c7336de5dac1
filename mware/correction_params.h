#pragma once

// The options of the closed-loop check kept in section SystemDefine of the program settings
// (CORRECT_DXF_PARAM_*): the ten switches and the two lengths of the correction. A flag counts
// only as "1" or "0", a length only when it reads as a number; otherwise the default stays.

#include "mware/loop_correction.h"

class TMemIniFile;

namespace mware {

// The switches read over the defaults of correction_switches.
correction_switches ReadCorrectionParams(const TMemIniFile& ini);
// All twelve keys: flags as "1" or "0", lengths with 15 significant digits.
void WriteCorrectionParams(TMemIniFile& ini, const correction_switches& params);

} // namespace mware
