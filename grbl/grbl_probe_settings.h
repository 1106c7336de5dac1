#pragma once

// The probe settings of a GRBL line, from section Probe of its PCNATIV.SYS beside the link's
// port: "Feed" (mm/min), "Depth" (how far below the head a probe searches, mm) and
// "PlateThickness" (the plate the work's Z zero is probed on, mm). A key that is missing, or
// whose value is no number or lies outside its range, keeps the line's default.

#include "grbl/grbl_machine.h"

class TMemIniFile;

namespace grbl {

inline constexpr const char* kProbeSection = "Probe";

void ReadProbeSettings(const TMemIniFile& ini, TGrblLineSettings& settings);

} // namespace grbl
