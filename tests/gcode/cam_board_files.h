#pragma once

// Small boards the program tests write for themselves: top copper with two pads and a track
// (an X2 attribute, or none), bottom copper, a rectangular outline, and the drill file of the
// pads, all in millimetres.

#include "support/file_contents.h"

#include <string>

namespace gcode_test {

// The pads' centres and the outline's corners.
constexpr double kPadA[2] = {8, 10};
constexpr double kPadB[2] = {20, 10};
constexpr double kBoardWidth = 30, kBoardHeight = 20;

inline std::string copper_gerber(bool attribute, const char* side = "Top") {
    std::string text = "G04 test board*\n";
    if (attribute)
        text += std::string("%TF.FileFunction,Copper,L1,") + side + "*%\n";
    text += "%FSLAX46Y46*%\n%MOMM*%\n%LPD*%\n%ADD10C,1.600000*%\n%ADD11C,0.400000*%\n"
            "D10*\nX8000000Y10000000D03*\nX20000000Y10000000D03*\n"
            "D11*\nX8000000Y10000000D02*\nX15000000Y14000000D01*\nX20000000Y10000000D01*\n"
            "M02*\n";
    return text;
}

inline std::string outline_gerber() {
    return "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.100000*%\nD10*\n"
           "X0Y0D02*\nX30000000Y0D01*\nX30000000Y20000000D01*\nX0Y20000000D01*\nX0Y0D01*\n"
           "M02*\n";
}

inline std::string drill_file() {
    return "M48\nMETRIC,TZ\nT1C0.800\n%\nG90\nG05\nT1\nX8.0Y10.0\nX20.0Y10.0\nT0\nM30\n";
}

inline void write_board(const std::string& folder) {
    testing_support::write_file(folder + "/board-F_Cu.gbr", copper_gerber(false));
    testing_support::write_file(folder + "/board-Edge_Cuts.gbr", outline_gerber());
    testing_support::write_file(folder + "/board-PTH.drl", drill_file());
}

} // namespace gcode_test
