#pragma once

// The probe of a GRBL line, from the line's PROC.SYS, section "Probe":
//   Feed            the probe's feed while it searches, mm/min (GRBL's G38.2 F word)
//   Depth           how far below its start the probe searches before GRBL gives up
//                   (ALARM:5), mm
//   Lift            the height over the work's zero, mm, each probe of a height map starts
//                   from and rises back to: low enough to be quick, high enough to clear a
//                   bowed blank
//   PlateThickness  the plate the probe of the work's Z zero touches, mm: the work Z at the
//                   contact
// A key that is missing, not a number or outside its range keeps the default of
// TGrblLineSettings, so a line without the section probes as a fresh line does.

#include "grbl/grbl_machine.h"

class TMemIniFile;

namespace grbl {

inline constexpr const char* kProbeSection = "Probe";

void ReadProbeSettings(const TMemIniFile& ini, TGrblLineSettings& settings);

} // namespace grbl
