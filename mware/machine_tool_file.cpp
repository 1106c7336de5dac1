#include "mware/machine_tool_file.h"

#include "Utils/stringutils.h"
#include "mware/exact_number_text.h"
#include "mware/numbered_key.h"
#include "mware/settings_fields.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

#include <limits>
#include <vector>

namespace mware {

namespace {

const char* const proc_section = "ProcSection";
const char* const hole_section = "HoleTool";
const char* const rink_section = "RinkTool";
const char* const gai_section = "GaiTool";

std::string tool_key(const char* prefix, std::size_t number) {
    return numbered_key(prefix, static_cast<long long>(number));
}

std::string number_text(double value) {
    return exact_number_text(value);
}

// A comment stays on its line: line breaks become blanks. It ends the line, so blanks at its
// end, which reading the line drops, are not written: the file reads back to what was written.
std::string comment_text(std::string comment) {
    for (char& c : comment)
        if (c == '\r' || c == '\n')
            c = ' ';
    comment.erase(comment.find_last_not_of(" \t") + 1);
    return comment;
}

// The fields both kinds of entry share, from field first on: spindle speed, depth, ATC/post
// number, skip, descent speed 2, step, comment.
template <class Entry>
void read_common(const FieldReader& in, const std::vector<std::string>& f, std::size_t first,
                 Entry& entry) {
    entry.SpindleSpeed = in.integer<std::int32_t>(f[first]);
    entry.Depth = in.real(f[first + 1]);
    entry.AtcNo = in.integer<std::int16_t>(f[first + 2]);
    entry.Skip = in.flag(f[first + 3]);
    entry.DescentSpeed2 = in.real(f[first + 4]);
    entry.Step = in.flag(f[first + 5]);
    entry.Comment = f[first + 6];
}

template <class Entry> std::string common_text(const Entry& e) {
    return std::to_string(e.SpindleSpeed) + "," + number_text(e.Depth) + "," +
           std::to_string(e.AtcNo) + "," + std::to_string(e.Skip) + "," +
           number_text(e.DescentSpeed2) + "," + std::to_string(e.Step) + "," +
           comment_text(e.Comment);
}

void read_mill_entry(const FieldReader& in, const std::string& value, MillToolEntry& entry) {
    const std::vector<std::string> f = split_fields(value, 8, false);
    entry.FeedSpeed = in.real(f[0]);
    read_common(in, f, 1, entry);
}

void read_hole_entry(const FieldReader& in, const std::string& value, HoleToolEntry& entry) {
    read_common(in, split_fields(value, 7, false), 0, entry);
}

std::string mill_entry_text(const MillToolEntry& e) {
    return number_text(e.FeedSpeed) + "," + common_text(e);
}

std::string hole_entry_text(const HoleToolEntry& e) {
    return common_text(e);
}

template <class Entry, std::size_t N, class Read>
void read_table(const TMemIniFile& ini, const std::string& path, const char* section,
                const char* prefix, std::array<Entry, N>& table, Read read) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::string key = tool_key(prefix, i);
        table[i] = Entry{};
        if (ini.ValueExists(section, key))
            read(FieldReader(path, section, key), ini.ReadString(section, key, ""), table[i]);
    }
}

template <class Entry, std::size_t N, class Text>
void write_table(TMemIniFile& ini, const char* section, const char* prefix,
                 const std::array<Entry, N>& table, Text text) {
    for (std::size_t i = 0; i < N; ++i)
        ini.WriteString(section, tool_key(prefix, i), text(table[i]));
}

void read_limits(const TMemIniFile& ini, const std::string& path, TToolLimits& limits) {
    const auto fields = [&](const char* key, std::size_t count) {
        return split_fields(ini.ReadString(proc_section, key, ""), count, true);
    };
    const auto reader = [&](const char* key) { return FieldReader(path, proc_section, key); };
    const auto spindle = fields("SPDLLIMIT", 2);
    limits.SpindleLower = reader("SPDLLIMIT").integer<std::int32_t>(spindle[0]);
    limits.SpindleUpper = reader("SPDLLIMIT").integer<std::int32_t>(spindle[1]);
    const auto drill = fields("DRSPDLMAX", 2);
    const FieldReader drill_in = reader("DRSPDLMAX");
    limits.DrillSpindleThick =
        drill[0].empty() ? limits.SpindleUpper : drill_in.integer<std::int32_t>(drill[0]);
    limits.DrillSpindleThin =
        drill[1].empty() ? limits.SpindleUpper : drill_in.integer<std::int32_t>(drill[1]);
    limits.DrillSpindleBound = reader("DRSPDLBOUND").real(fields("DRSPDLBOUND", 1)[0]);
    const auto speed = fields("SPEEDLIMIT", 2);
    limits.SpeedLower = reader("SPEEDLIMIT").integer<std::int32_t>(speed[0]);
    limits.SpeedUpper = reader("SPEEDLIMIT").integer<std::int32_t>(speed[1]);
    const auto atc = fields("ATCLIMIT", 2);
    limits.AtcLower = reader("ATCLIMIT").integer<std::int32_t>(atc[0]);
    limits.AtcUpper = reader("ATCLIMIT").integer<std::int32_t>(atc[1]);
    const auto depth = fields("PRESSLIMIT", 2);
    limits.DepthLower = reader("PRESSLIMIT").real(depth[0]);
    limits.DepthUpper = reader("PRESSLIMIT").real(depth[1]);
}

void write_limits(TMemIniFile& ini, const TToolLimits& l) {
    const auto pair = [](const std::string& a, const std::string& b) { return a + "," + b; };
    ini.WriteString(proc_section, "SPDLLIMIT",
                    pair(std::to_string(l.SpindleLower), std::to_string(l.SpindleUpper)));
    ini.WriteString(proc_section, "DRSPDLMAX",
                    pair(std::to_string(l.DrillSpindleThick), std::to_string(l.DrillSpindleThin)));
    ini.WriteString(proc_section, "DRSPDLBOUND", number_text(l.DrillSpindleBound));
    ini.WriteString(proc_section, "SPEEDLIMIT",
                    pair(std::to_string(l.SpeedLower), std::to_string(l.SpeedUpper)));
    ini.WriteString(proc_section, "ATCLIMIT",
                    pair(std::to_string(l.AtcLower), std::to_string(l.AtcUpper)));
    ini.WriteString(proc_section, "PRESSLIMIT",
                    pair(number_text(l.DepthLower), number_text(l.DepthUpper)));
}

} // namespace

bool ReadToolTablesFile(const std::string& path, TMachineToolTables& tables) {
    if (path.empty() || !platform::file_exists(path))
        return false;
    const TMemIniFile ini(path);
    TMachineToolTables read;
    read_limits(ini, path, read.Limits);
    read_table(ini, path, hole_section, "HOLENO", read.HoleTool, read_hole_entry);
    read_table(ini, path, rink_section, "RINKNO", read.RinkTool, read_mill_entry);
    read_table(ini, path, gai_section, "GAINO", read.GaiTool, read_mill_entry);
    tables.Limits = read.Limits;
    tables.HoleTool = read.HoleTool;
    tables.RinkTool = read.RinkTool;
    tables.GaiTool = read.GaiTool;
    return true;
}

void WriteToolTablesFile(const std::string& path, const TMachineToolTables& tables,
                         unsigned marks) {
    TMemIniFile ini(path);
    WriteToolTables(ini, tables, marks);
    ini.UpdateFile();
}

void WriteToolTables(TMemIniFile& ini, const TMachineToolTables& tables, unsigned marks) {
    if (marks & kProcSectionChanged)
        write_limits(ini, tables.Limits);
    if (marks & kHoleToolChanged)
        write_table(ini, hole_section, "HOLENO", tables.HoleTool, hole_entry_text);
    if (marks & kRinkToolChanged)
        write_table(ini, rink_section, "RINKNO", tables.RinkTool, mill_entry_text);
    if (marks & kGaiToolChanged)
        write_table(ini, gai_section, "GAINO", tables.GaiTool, mill_entry_text);
}

} // namespace mware
