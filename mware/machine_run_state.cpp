/*
 * Carries the run state of a machine line between TMachineRunState and the section ProcSection of
 * two ini texts, one for the process file and one for the computer's own file. Reading lays the
 * keys that are present over the state handed in, so missing ones keep what the caller had. The
 * process part is read into a copy first, since its numbers can fail to convert. The writers
 * change only the ini text; saving it is left to the caller.
 */
#include "mware/machine_run_state.h"

#include "mware/exact_number_text.h"
#include "mware/settings_fields.h"
#include "platform/ini_file.h"

namespace mware {

namespace {

const char* const run_section = "ProcSection";

std::string point_text(const TMachinePoint& p) {
    return exact_number_text(p.x) + ";" + exact_number_text(p.y);
}

// A point key; a missing key keeps the point.
void read_point(const TMemIniFile& ini, const std::string& path, const char* key,
                TMachinePoint& point) {
    if (!ini.ValueExists(run_section, key))
        return;
    const FieldReader in(path, run_section, key);
    const std::string value = ini.ReadString(run_section, key, "");
    const auto fields = split_fields(value, 2, true);
    // A value such as "10" or "10;" has an empty half and is reported as a whole, which says more
    // than a failed conversion of an empty text.
    if (fields[0].empty() || fields[1].empty())
        throw in.located("'" + value + "' is not two numbers separated by \";\"");
    point = {in.finite(fields[0]), in.finite(fields[1])};
}

void read_soft_limits(const TMemIniFile& ini, const std::string& path, TSoftLimits& limits) {
    read_point(ini, path, "SLimit0", limits.SLimit0);
    read_point(ini, path, "SLimit1", limits.SLimit1);
    read_point(ini, path, "MSLimit0", limits.MSLimit0);
    read_point(ini, path, "MSLimit1", limits.MSLimit1);
    if (ini.ValueExists(run_section, "ZSLimit")) {
        // Only the first field is converted: "-500;7;1" gives ZSLimit -500 and the rest "7;1".
        const auto fields = split_fields(ini.ReadString(run_section, "ZSLimit", ""), 2, true);
        limits.ZSLimit = FieldReader(path, run_section, "ZSLimit").integer<std::int32_t>(fields[0]);
        limits.ZSLimitRest = fields[1];
    }
    if (ini.ValueExists(run_section, "SLimitFlag"))
        limits.SLimitFlag = FieldReader(path, run_section, "SLimitFlag")
                                .flag(ini.ReadString(run_section, "SLimitFlag", "")) != 0;
}

} // namespace

void ReadProcessRunState(const TMemIniFile& ini, const std::string& path,
                         TMachineRunState& state) {
    // An exception from any key leaves the caller's state untouched, because the copy is assigned
    // only after the last read.
    TMachineRunState read = state;
    read_soft_limits(ini, path, read.SoftLimits);
    if (ini.ValueExists(run_section, "P3ABS")) {
        read_point(ini, path, "P3ABS", read.P3);
        // Set only once the point has been read; WriteProcessRunState relies on it to decide
        // whether P3ABS is written.
        read.P3Read = true;
    }
    state = read;
}

void WriteProcessRunState(TMemIniFile& ini, const TMachineRunState& state) {
    const TSoftLimits& l = state.SoftLimits;
    ini.WriteString(run_section, "SLimitFlag", l.SLimitFlag ? "1" : "0");
    ini.WriteString(run_section, "SLimit0", point_text(l.SLimit0));
    ini.WriteString(run_section, "SLimit1", point_text(l.SLimit1));
    ini.WriteString(run_section, "MSLimit0", point_text(l.MSLimit0));
    ini.WriteString(run_section, "MSLimit1", point_text(l.MSLimit1));
    // The rest is joined with ";" even if the file had ",", and without a rest no separator is
    // written.
    ini.WriteString(run_section, "ZSLimit",
                    std::to_string(l.ZSLimit) + (l.ZSLimitRest.empty() ? "" : ";" + l.ZSLimitRest));
    // A P3 point no file gave is not written: the machine line has none yet.
    if (state.P3Read)
        ini.WriteString(run_section, "P3ABS", point_text(state.P3));
}

void ReadPcRunState(const TMemIniFile& ini, TMachineRunState& state) {
    const std::string name = ini.ReadString(run_section, "POSTNAME", "");
    // An empty name is ignored and the present one stays, whereas an empty path below is taken
    // over, as it stands for the machine line's folder.
    if (!name.empty())
        state.PostName = name;
    state.PostPath = ini.ReadString(run_section, "POSTPATH", state.PostPath);
}

void WritePcRunState(TMemIniFile& ini, const TMachineRunState& state) {
    ini.WriteString(run_section, "POSTNAME", state.PostName);
    ini.WriteString(run_section, "POSTPATH", state.PostPath);
}

} // namespace mware
