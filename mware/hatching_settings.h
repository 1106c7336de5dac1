#pragma once

// The conditions of the hatching command kept in section ContourInfo of the program settings:
// the tool index list, overlap, side, area method, the three tool switches, the direction and
// the deletion threshold. A key that is missing, empty or does not convert keeps its default.

#include <array>
#include <string>

class TMemIniFile;

namespace mware {

struct THatchingSettings {
    // Entries 0, 1, 2: thin, medium and thick tool; 3 to 9 are carried along unchanged.
    std::array<int, 10> tool_indexes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    double overlap_percent = 35.0;
    int side = 0;   // 0 top, 1 bottom, 2 top then bottom
    int method = 0; // 0 picked rectangle, 1 outline layers, 2 hatch outline layers, 3 contours
    // Thin, medium, thick: 1 when the tool is used.
    std::array<int, 3> tool_checks{1, 0, 1};
    bool y_direction = false;
    // HATCHING_DO_EPSILON as stored; empty when the key is missing or empty.
    std::string epsilon_text;
};

// The key of entry i of the tool index list: hatt_tool_index_00 .. hatt_tool_index_09.
std::string HatchToolIndexKey(int index);

THatchingSettings ReadHatchingSettings(const TMemIniFile& ini);
// Every key but the threshold, after a hatching has run.
void WriteHatchingSettings(TMemIniFile& ini, const THatchingSettings& settings);
// The threshold in millimetres, written as soon as the dialog closed with OK.
void WriteHatchingEpsilon(TMemIniFile& ini, double millimetres);

// The direction angle handed to the hatching: 0 along x, pi/2 along y.
double HatchingAngle(bool y_direction);

} // namespace mware
