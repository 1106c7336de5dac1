#pragma once

// What the user chose for the last G-code program, kept in section "GCode" of the settings
// file beside the G-code settings (gcode/gcode_conditions.h): the side ("Side", front or back)
// and the machining layer types taken ("LayerTypes", "6,10,11"; empty: the side's layers).

#include "gcode/gcode_conditions.h"

#include <string>
#include <vector>

class TMemIniFile;

struct TGcodeSaveChoice {
    gcode::TGcodeConditions conditions;
    gcode::TBoardSide side = gcode::TBoardSide::Front;
    std::vector<int> layer_types;
};

// The choice of the settings; settings that cannot be used are reported in `error` and leave
// their defaults.
TGcodeSaveChoice ReadGcodeSaveChoice(const TMemIniFile& ini, std::string& error);
void WriteGcodeSaveChoice(TMemIniFile& ini, const TGcodeSaveChoice& choice);
