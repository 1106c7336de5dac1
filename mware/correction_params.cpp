/*
 * Carries the loop correction's options between an ini section and a correction_switches value.
 * One table pairs each flag's key with a pointer to the matching member, and reader and writer
 * both loop over it, so a flag added there is read and written alike. The two lengths are named
 * separately in both functions.
 */
#include "mware/correction_params.h"

#include "mware/contour_settings.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

namespace mware {

namespace {

// The flags in the order the correction takes them.
struct flag_key {
    const char* key;
    // A pointer to member, so the table holds no object of its own and serves the value being read
    // as well as the one being written.
    bool correction_switches::*flag;
};

constexpr flag_key flag_keys[] = {
    {"CORRECT_DXF_PARAM_BREAKINGS", &correction_switches::breakings},
    {"CORRECT_DXF_PARAM_OVERLYINGS", &correction_switches::overlyings},
    {"CORRECT_DXF_PARAM_COLLISIONS", &correction_switches::collisions},
    {"CORRECT_DXF_PARAM_COLLISIONS2", &correction_switches::collisions2},
    {"CORRECT_DXF_PARAM_FLOATINGS", &correction_switches::floatings},
    {"CORRECT_DXF_PARAM_AUTOFIX", &correction_switches::autofix},
    {"CORRECT_DXF_PARAM_FILLLOOPS", &correction_switches::fillloops},
    {"CORRECT_DXF_PARAM_ARC_POLY", &correction_switches::arc_poly},
    {"CORRECT_DXF_PARAM_SHOWEND", &correction_switches::showend},
    {"CORRECT_DXF_PARAM_REDUCE2", &correction_switches::reduce2},
};

constexpr const char* threshold_key = "CORRECT_DXF_PARAM_THRESHOLD";
constexpr const char* arcdelta_key = "CORRECT_DXF_PARAM_ARCDELTA";

} // namespace

correction_switches ReadCorrectionParams(const TMemIniFile& ini) {
    // The fields reach the getters by name already holding their defaults, so no fallback value is
    // passed.
    correction_switches params;
    for (const flag_key& entry : flag_keys)
        GetIniBool(ini, system_define_section, entry.key, params.*entry.flag);
    GetIniDouble(ini, system_define_section, threshold_key, params.threshold);
    GetIniDouble(ini, system_define_section, arcdelta_key, params.arcdelta);
    return params;
}

void WriteCorrectionParams(TMemIniFile& ini, const correction_switches& params) {
    for (const flag_key& entry : flag_keys)
        ini.WriteString(system_define_section, entry.key, params.*entry.flag ? "1" : "0");
    ini.WriteString(system_define_section, threshold_key, FloatToStr(params.threshold));
    ini.WriteString(system_define_section, arcdelta_key, FloatToStr(params.arcdelta));
}

} // namespace mware
