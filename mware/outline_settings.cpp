#include "mware/outline_settings.h"

#include "mware/contour_settings.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

namespace mware {

namespace {

constexpr double default_tool_adjust = 0.001;

} // namespace

std::string OutlineToolIndexKey(int index) {
    return "outline_tool_index_0" + std::to_string(index);
}

TOutlineSettings ReadOutlineSettings(const TMemIniFile& ini) {
    TOutlineSettings s;
    for (int i = 0; i < static_cast<int>(s.tool_indexes.size()); ++i)
        GetIniInteger(ini, contour_section, OutlineToolIndexKey(i),
                      s.tool_indexes[static_cast<std::size_t>(i)]);
    GetIniDouble(ini, system_define_section, "AUTODOT_ON_OUTLINE_GAP", s.gap_width);
    GetIniDouble(ini, system_define_section, "AUTODOT_ON_OUTLINE_LENGTH", s.gap_length);
    return s;
}

void WriteOutlineToolIndexes(TMemIniFile& ini, const std::vector<int>& tools) {
    for (std::size_t i = 0; i < tools.size(); ++i)
        ini.WriteString(contour_section, OutlineToolIndexKey(static_cast<int>(i)),
                        std::to_string(tools[i]));
}

void WriteOutlineGapWidth(TMemIniFile& ini, double gap_width) {
    if (gap_width != default_outline_gap_width)
        ini.WriteString(system_define_section, "AUTODOT_ON_OUTLINE_GAP", FloatToStr(gap_width));
}

double ReadOutlineToolAdjust(const TMemIniFile& ini) {
    double adjust = default_tool_adjust;
    if (GetIniDouble(ini, system_define_section, "JUSTPROBREM_ADJUSTVALUE", adjust) && adjust > 0.0)
        return adjust;
    return default_tool_adjust;
}

double OutlinePassRadius(double tool_diameter, double tool_adjust) {
    const double radius = tool_diameter * 0.5;
    return radius - tool_adjust >= 0.0 ? radius - tool_adjust : radius;
}

} // namespace mware
