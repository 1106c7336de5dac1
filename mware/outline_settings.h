#pragma once

// The settings of the board outline conversion in the program settings file: the ten outline
// tool numbers (section ContourInfo), the holding gaps' width and length and the tool adjust
// value that shortens each pass radius (section SystemDefine). Every value starts from its
// default; a key that is missing, empty or does not convert keeps the default.

#include <array>
#include <string>
#include <vector>

class TMemIniFile;

namespace mware {

inline constexpr double default_outline_gap_width = 0.5;

struct TOutlineSettings {
    // "outline_tool_index_00" .. "outline_tool_index_09": the outer tool, the inner tool, then
    // the tools of further outline layers.
    std::array<int, 10> tool_indexes{1, 0, 2, 3, 4, 5, 6, 7, 8, 9};
    double gap_width = default_outline_gap_width; // AUTODOT_ON_OUTLINE_GAP, mm
    double gap_length = 200.0;                    // AUTODOT_ON_OUTLINE_LENGTH, mm
};

// The key of outline tool index i: "outline_tool_index_0" followed by i.
std::string OutlineToolIndexKey(int index);

TOutlineSettings ReadOutlineSettings(const TMemIniFile& ini);

// The tool numbers of a completed run, one key per entry; keys beyond them keep their values.
void WriteOutlineToolIndexes(TMemIniFile& ini, const std::vector<int>& tools);

// The gap width after the gaps were cut: written only when it is not the default 0.5, so a
// stored width other than 0.5 survives a run with the default.
void WriteOutlineGapWidth(TMemIniFile& ini, double gap_width);

// JUSTPROBREM_ADJUSTVALUE when it reads as a number above 0, else 0.001 (mm).
double ReadOutlineToolAdjust(const TMemIniFile& ini);

// The offset of a pass: half the tool diameter less the adjust value, or half the diameter
// when the difference would be negative.
double OutlinePassRadius(double tool_diameter, double tool_adjust);

} // namespace mware
