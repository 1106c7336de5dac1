#include "mware/hatching_settings.h"

#include "mware/contour_settings.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

namespace mware {

namespace {

constexpr const char* check_keys[3] = {"HATCHING_TOOL_CHECK1", "HATCHING_TOOL_CHECK2",
                                       "HATCHING_TOOL_CHECK3"};

} // namespace

std::string HatchToolIndexKey(int index) {
    return "hatt_tool_index_0" + std::to_string(index);
}

THatchingSettings ReadHatchingSettings(const TMemIniFile& ini) {
    THatchingSettings s;
    for (int i = 0; i < 10; ++i)
        GetIniInteger(ini, contour_section, HatchToolIndexKey(i),
                      s.tool_indexes[static_cast<std::size_t>(i)]);
    GetIniDouble(ini, contour_section, "HATT_OVERWRAP_VALUE", s.overlap_percent);
    GetIniInteger(ini, contour_section, "HATCHING_OBJECT", s.side);
    GetIniInteger(ini, contour_section, "HATCHING_METHOD", s.method);
    for (std::size_t k = 0; k < s.tool_checks.size(); ++k)
        GetIniInteger(ini, contour_section, check_keys[k], s.tool_checks[k]);
    // Only an upper-case "Y" turns the strokes; any other text keeps the x direction.
    s.y_direction = ini.ReadString(contour_section, "HATCHING_DIRCTION", "") == "Y";
    s.epsilon_text = ini.ReadString(contour_section, "HATCHING_DO_EPSILON", "");
    return s;
}

void WriteHatchingSettings(TMemIniFile& ini, const THatchingSettings& s) {
    for (int i = 0; i < 10; ++i)
        ini.WriteString(contour_section, HatchToolIndexKey(i),
                        std::to_string(s.tool_indexes[static_cast<std::size_t>(i)]));
    ini.WriteString(contour_section, "HATT_OVERWRAP_VALUE", FloatToStr(s.overlap_percent));
    ini.WriteString(contour_section, "HATCHING_OBJECT", std::to_string(s.side));
    ini.WriteString(contour_section, "HATCHING_METHOD", std::to_string(s.method));
    for (std::size_t k = 0; k < s.tool_checks.size(); ++k)
        ini.WriteString(contour_section, check_keys[k], std::to_string(s.tool_checks[k]));
    ini.WriteString(contour_section, "HATCHING_DIRCTION", s.y_direction ? "Y" : "X");
}

void WriteHatchingEpsilon(TMemIniFile& ini, double millimetres) {
    ini.WriteString(contour_section, "HATCHING_DO_EPSILON", FloatToStr(millimetres));
}

double HatchingAngle(bool y_direction) {
    return y_direction ? 1.5707963267948966 : 0.0;
}

} // namespace mware
