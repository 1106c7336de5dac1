#pragma once

// The settings of the isolation-contour conversion in the program settings file: what the
// contour dialog starts from (section ContourInfo and the optional steps of section Study), and
// the number formats and raster grids of the engine (sections SystemDefine and ContourInfo).
// Every value starts from its default; a key that is missing, empty or does not convert keeps
// the default, and values are not range-checked.

#include <array>
#include <string>

class TMemIniFile;

namespace mware {

inline constexpr const char* contour_section = "ContourInfo";
inline constexpr const char* study_section = "Study";
inline constexpr const char* system_define_section = "SystemDefine";

// What the contour dialog is filled from.
struct TContourSettings {
    std::array<int, 10> tool_indexes{}; // "tool_index_00" .. "tool_index_09"
    int repeat_number = 1;              // REPEAT_NUMBER
    double overlap_percent = 35.0;      // OVERWRAP_VALUE
    double smoothing_size = 0.001;      // CONTOURE_SMOOTHLINE_SIZE
    bool outer_only = false;            // Outer_only_check
    bool smooth_process = true;         // Study CONTOUR_DO_SMOOTH_PROCESS
    bool offset_only = true;            // false only when CONTOURE_DO_ONLY_OFFSET is "0"
    bool post_narrow = false;           // Study CONTOUR_DO_ADVANCED_PROCESS1
    bool pre_narrow = false;            // Study CONTOUR_DO_ADVANCED_PROCESS2
    bool clearance_check = false;       // Study CONTOUR_DO_CLEARANCECHECK_BEFORE
    double clearance_limit = 0.0001;    // Study CONTOUR_DO_CLEARANCECHECK_BEFORE_VALUE
};

// Number formats of the files exchanged with the engine and its grid classes.
struct TContourEngineSettings {
    int extract_to_digits = 4;   // GERBER_EXTRACT_TO_DIGIT_VALUE: integer digits written
    int extract_to_decimals = 4; // GERBER_EXTRACT_TO_DECIMAL_VALUE
    int extract_from_digits = 5; // GERBER_EXTRACT_FROM_DIGIT_VALUE: the engine gets one more
    int extract_from_decimals = 5;
    std::array<double, 3> grid_thresholds{1500, 10000, 40000};
    std::array<double, 4> grid_resolutions{0.001, 0.001, 0.003, 0.005};
    std::array<double, 4> tool_adjust_values{0.001, 0.002, 0.004, 0.004};
};

// The key of tool index i: "tool_index_0" followed by i, so tool_index_00 .. tool_index_09.
std::string ToolIndexKey(int index);

TContourSettings ReadContourSettings(const TMemIniFile& ini);
TContourEngineSettings ReadContourEngineSettings(const TMemIniFile& ini);
// All ten tool indexes as decimal text, after a completed run.
void WriteToolIndexes(TMemIniFile& ini, const std::array<int, 10>& tool_indexes);

// The settings readers of the host interface: true (value replaced) only for a text that
// converts; a bool reads "1" or "0" and nothing else.
bool GetIniInteger(const TMemIniFile& ini, const std::string& section, const std::string& key,
                   int& value);
bool GetIniDouble(const TMemIniFile& ini, const std::string& section, const std::string& key,
                  double& value);
bool GetIniBool(const TMemIniFile& ini, const std::string& section, const std::string& key,
                bool& value);

// The grid class (0 to 3) of a side of that many elements: the first threshold it stays below.
int ContourGridClass(double element_count, const TContourEngineSettings& settings);

} // namespace mware
