#include "grbl/grbl_probe_settings.h"

#include "platform/ini_file.h"

#include <cmath>

namespace grbl {

namespace {

// The key's value where it lies in the range, else the value kept.
void read_in_range(const TMemIniFile& ini, const char* key, const TProbeRange& range,
                   double& value) {
    const double read = ini.ReadFloat(kProbeSection, key, value);
    if (std::isfinite(read) && read >= range.Lowest && read <= range.Highest)
        value = read;
}

} // namespace

void ReadProbeSettings(const TMemIniFile& ini, TGrblLineSettings& settings) {
    read_in_range(ini, "Feed", kProbeFeedRange, settings.ProbeFeed);
    read_in_range(ini, "Depth", kProbeDepthRange, settings.ProbeDepth);
    read_in_range(ini, "Lift", kProbeLiftRange, settings.ProbeLift);
}

} // namespace grbl
