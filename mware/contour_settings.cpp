#include "mware/contour_settings.h"

#include "platform/ini_file.h"
#include "platform/sysutils.h"

namespace mware {

namespace {

// A stored text that is present and not empty.
bool stored_text(const TMemIniFile& ini, const std::string& section, const std::string& key,
                 std::string& text) {
    if (!ini.ValueExists(section, key))
        return false;
    text = ini.ReadString(section, key, "");
    return !text.empty();
}

// The value replaced only when the stored text converts.
template <class T, class Convert>
bool read_number(const TMemIniFile& ini, const std::string& section, const std::string& key,
                 T& value, Convert convert) {
    std::string text;
    T read{};
    if (!stored_text(ini, section, key, text) || !convert(text, read))
        return false;
    value = read;
    return true;
}

} // namespace

std::string ToolIndexKey(int index) {
    return "tool_index_0" + std::to_string(index);
}

bool GetIniInteger(const TMemIniFile& ini, const std::string& section, const std::string& key,
                   int& value) {
    return read_number(ini, section, key, value,
                       [](const std::string& text, int& out) { return TryStrToInt(text, out); });
}

bool GetIniDouble(const TMemIniFile& ini, const std::string& section, const std::string& key,
                  double& value) {
    return read_number(ini, section, key, value, [](const std::string& text, double& out) {
        return TryStrToFloat(text, out);
    });
}

bool GetIniBool(const TMemIniFile& ini, const std::string& section, const std::string& key,
                bool& value) {
    std::string text;
    if (!stored_text(ini, section, key, text) || (text != "1" && text != "0"))
        return false;
    value = text == "1";
    return true;
}

TContourSettings ReadContourSettings(const TMemIniFile& ini) {
    TContourSettings s;
    for (int i = 0; i < static_cast<int>(s.tool_indexes.size()); ++i)
        GetIniInteger(ini, contour_section, ToolIndexKey(i), s.tool_indexes[i]);
    GetIniInteger(ini, contour_section, "REPEAT_NUMBER", s.repeat_number);
    GetIniDouble(ini, contour_section, "OVERWRAP_VALUE", s.overlap_percent);
    GetIniDouble(ini, contour_section, "CONTOURE_SMOOTHLINE_SIZE", s.smoothing_size);
    GetIniBool(ini, contour_section, "Outer_only_check", s.outer_only);
    GetIniBool(ini, study_section, "CONTOUR_DO_SMOOTH_PROCESS", s.smooth_process);
    // Only the exact text "0" turns the offset-only mode off; a missing key leaves it on.
    s.offset_only = !(ini.ValueExists(contour_section, "CONTOURE_DO_ONLY_OFFSET") &&
                      ini.ReadString(contour_section, "CONTOURE_DO_ONLY_OFFSET", "") == "0");
    GetIniBool(ini, study_section, "CONTOUR_DO_ADVANCED_PROCESS1", s.post_narrow);
    GetIniBool(ini, study_section, "CONTOUR_DO_ADVANCED_PROCESS2", s.pre_narrow);
    GetIniBool(ini, study_section, "CONTOUR_DO_CLEARANCECHECK_BEFORE", s.clearance_check);
    GetIniDouble(ini, study_section, "CONTOUR_DO_CLEARANCECHECK_BEFORE_VALUE", s.clearance_limit);
    return s;
}

TContourEngineSettings ReadContourEngineSettings(const TMemIniFile& ini) {
    TContourEngineSettings s;
    GetIniInteger(ini, system_define_section, "GERBER_EXTRACT_TO_DIGIT_VALUE", s.extract_to_digits);
    GetIniInteger(ini, system_define_section, "GERBER_EXTRACT_TO_DECIMAL_VALUE",
                  s.extract_to_decimals);
    GetIniInteger(ini, system_define_section, "GERBER_EXTRACT_FROM_DIGIT_VALUE",
                  s.extract_from_digits);
    GetIniInteger(ini, system_define_section, "GERBER_EXTRACT_FROM_DECIMAL_VALUE",
                  s.extract_from_decimals);
    for (std::size_t i = 0; i < s.grid_thresholds.size(); ++i)
        GetIniDouble(ini, contour_section, "CONTOUR_GRID_THREAD" + std::to_string(i),
                     s.grid_thresholds[i]);
    for (std::size_t i = 0; i < s.grid_resolutions.size(); ++i)
        GetIniDouble(ini, contour_section, "CONTOUR_GRID_RESOLUTION" + std::to_string(i),
                     s.grid_resolutions[i]);
    for (std::size_t i = 0; i < s.tool_adjust_values.size(); ++i)
        GetIniDouble(ini, contour_section, "CONTOUR_TOOLADJUST_VALUE" + std::to_string(i),
                     s.tool_adjust_values[i]);
    return s;
}

void WriteToolIndexes(TMemIniFile& ini, const std::array<int, 10>& tool_indexes) {
    for (int i = 0; i < static_cast<int>(tool_indexes.size()); ++i)
        ini.WriteString(contour_section, ToolIndexKey(i), std::to_string(tool_indexes[i]));
}

int ContourGridClass(double element_count, const TContourEngineSettings& settings) {
    for (int k = 0; k < static_cast<int>(settings.grid_thresholds.size()); ++k) {
        if (element_count < settings.grid_thresholds[k])
            return k;
    }
    return static_cast<int>(settings.grid_thresholds.size());
}

} // namespace mware
