#include "mware/auto_drill_params.h"

#include "mware/contour_settings.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

namespace mware {

namespace {

struct param_key {
    const char* key;
    double TAutoDrillParams::*value;
};

constexpr param_key param_keys[] = {
    {"ADRILL_TOLERANCE_MINUS", &TAutoDrillParams::tolerance_minus},
    {"ADRILL_TOLERANCE_PLUS", &TAutoDrillParams::tolerance_plus},
    {"ADRILL_MAXDIAMETER", &TAutoDrillParams::max_diameter},
};

} // namespace

TAutoDrillParams ReadAutoDrillParams(const TMemIniFile& ini) {
    TAutoDrillParams params;
    for (const param_key& entry : param_keys) {
        double value = 0.0;
        if (GetIniDouble(ini, system_define_section, entry.key, value) && value > 0.0)
            params.*entry.value = value;
    }
    return params;
}

void WriteAutoDrillParams(TMemIniFile& ini, const TAutoDrillParams& params) {
    for (const param_key& entry : param_keys)
        ini.WriteString(system_define_section, entry.key, FloatToStr(params.*entry.value));
}

} // namespace mware
