#pragma once

// The parameters of the automatic drill command kept in section SystemDefine of the program
// settings, in millimetres: a stored value counts only when it reads as a number above 0.

class TMemIniFile;

namespace mware {

struct TAutoDrillParams {
    double tolerance_minus = 0.03; // ADRILL_TOLERANCE_MINUS
    double tolerance_plus = 0.03;  // ADRILL_TOLERANCE_PLUS
    double max_diameter = 3.0;     // ADRILL_MAXDIAMETER
};

TAutoDrillParams ReadAutoDrillParams(const TMemIniFile& ini);
void WriteAutoDrillParams(TMemIniFile& ini, const TAutoDrillParams& params);

} // namespace mware
