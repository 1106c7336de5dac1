#include "gcode/cli/cam_conditions.h"

#include "mware/condition_file.h"
#include "mware/machine_tool_file.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

#include <cmath>
#include <initializer_list>

namespace cam_cli {

namespace {

// The sections of each part a file may hold.
constexpr const char* kToolListSections[] = {"ArtWork", "Hole",        "Rand",
                                             "Outline", "OutwardForm", "DXF"};
constexpr const char* kToolTableSections[] = {"ProcSection", "RinkTool", "GaiTool", "HoleTool"};
constexpr const char* kSettingSections[] = {"ContourInfo", "SystemDefine", "Study",
                                            gcode::gcode_section};

// Two diameters within this are the same tool.
constexpr double kSameDiameter = 0.0005;

template <std::size_t N> bool holds_any(const TMemIniFile& ini, const char* const (&sections)[N]) {
    for (const char* section : sections)
        if (ini.SectionExists(section))
            return true;
    return false;
}

// The settings sections of `from` written key by key over `into`.
void merge_settings(const TMemIniFile& from, TMemIniFile& into) {
    for (const char* section : kSettingSections)
        for (const std::string& line : from.ReadSectionValues(section)) {
            const std::size_t equals = line.find('=');
            if (equals != std::string::npos)
                into.WriteString(section, line.substr(0, equals), line.substr(equals + 1));
        }
}

void read_tool_lists(const std::string& path, mware::TMWConditions& conditions) {
    int code = 0;
    if (!mware::ReadConditionFile(path, conditions, code))
        throw EInOutError("Cannot read " + path);
}

void read_tool_tables(const std::string& path, mware::TMachineToolTables& tables) {
    if (!mware::ReadToolTablesFile(path, tables))
        throw EInOutError("Cannot read " + path);
}

} // namespace

bool LoadCamConditions(const std::string& defaults_path, const std::string& user_path,
                       TCamConditions& conditions, std::string& error) {
    try {
        for (const std::string& path : {defaults_path, user_path})
            if (!path.empty() && !platform::file_readable(path))
                throw EInOutError("Cannot read " + path);
        const TMemIniFile defaults(defaults_path);
        TMemIniFile settings(defaults);
        mware::SetDefaultConditions(conditions.conversion.conditions);
        std::string lists_from = defaults_path, tables_from = defaults_path;
        if (!user_path.empty()) {
            const TMemIniFile user(user_path);
            merge_settings(user, settings);
            if (holds_any(user, kToolListSections))
                lists_from = user_path;
            if (holds_any(user, kToolTableSections))
                tables_from = user_path;
        }
        read_tool_lists(lists_from, conditions.conversion.conditions);
        conditions.conversion.conditions.MakeApertureTables();
        read_tool_tables(tables_from, conditions.tables);

        const std::string settings_name = user_path.empty() ? defaults_path : user_path;
        mware::TBoardConversionConditions& conversion = conditions.conversion;
        mware::SetDefaultConvConditions(conversion.formats);
        conversion.contour = mware::ReadContourSettings(settings);
        conversion.engine = mware::ReadContourEngineSettings(settings);
        conversion.outline = mware::ReadOutlineSettings(settings);
        conversion.outline_tool_adjust = mware::ReadOutlineToolAdjust(settings);
        conversion.drills = mware::ReadAutoDrillParams(settings);
        conditions.gcode = gcode::ReadGcodeConditions(settings, settings_name);
        return true;
    } catch (const Exception& failure) {
        error = failure.what();
        return false;
    }
}

void ApplyCommandLine(const TCamOptions& options, TCamConditions& conditions) {
    mware::TBoardConversionConditions& conversion = conditions.conversion;
    if (options.passes)
        conversion.contour.repeat_number = *options.passes;
    if (options.dialect)
        conditions.gcode.dialect = *options.dialect;
    if (options.tool) {
        std::vector<double>& diameters = conversion.conditions.Outlines;
        std::size_t nearest = 0;
        for (std::size_t i = 0; i < diameters.size(); ++i)
            if (diameters[i] > 0 &&
                (diameters[nearest] <= 0 || std::fabs(diameters[i] - *options.tool) <
                                                std::fabs(diameters[nearest] - *options.tool)))
                nearest = i;
        if (!diameters.empty()) {
            if (std::fabs(diameters[nearest] - *options.tool) > kSameDiameter) {
                diameters[nearest] = *options.tool;
                conversion.conditions.MakeApertureTables();
            }
            for (std::size_t k = 0; k < 3; ++k)
                conversion.contour.tool_indexes[k] = static_cast<int>(nearest);
        }
    }
    if (options.depth) {
        // Every isolation tool cuts to the depth asked, whatever its table entry says.
        for (mware::MillToolEntry& entry : conditions.tables.RinkTool)
            entry.Depth = *options.depth;
        conditions.gcode.contour_depth = *options.depth;
    }
}

} // namespace cam_cli
