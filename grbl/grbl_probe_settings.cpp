#include "grbl/grbl_probe_settings.h"

#include "grbl/grbl_axes.h"
#include "platform/ini_file.h"

namespace grbl {

namespace {

// Each key with the range (inclusive) a value must lie in, and where it goes.
const struct {
    const char* key;
    double least, most;
    double TGrblLineSettings::*field;
} kProbeKeys[] = {
    {"Feed", 1, 5000, &TGrblLineSettings::ProbeFeed},
    {"Depth", 0.1, 100, &TGrblLineSettings::ProbeDepth},
    {"Lift", 0, 50, &TGrblLineSettings::ProbeLift},
    {"PlateThickness", 0, 50, &TGrblLineSettings::ProbePlate},
};

} // namespace

void ReadProbeSettings(const TMemIniFile& ini, TGrblLineSettings& settings) {
    for (const auto& k : kProbeKeys) {
        double value = 0;
        if (ParseNumber(ini.ReadString(kProbeSection, k.key, ""), value) && value >= k.least &&
            value <= k.most)
            settings.*k.field = value;
    }
}

} // namespace grbl
