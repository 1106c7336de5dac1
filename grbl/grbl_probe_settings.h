#pragma once

// The surface probe of a GRBL line, from the line's PROC.SYS, section "Probe":
//   Feed    the probe's feed while it searches, mm/min (GRBL's G38.2 F word)
//   Depth   how far below its start the probe searches before GRBL gives up (ALARM:5), mm
//   Lift    the height over the work's zero, mm, each probe of a height map starts from and
//           rises back to: low enough to be quick, high enough to clear a bowed blank
// A key that is missing, not a number or outside its range keeps the default of
// TGrblLineSettings, so a line without the section probes as a fresh line does.

#include "grbl/grbl_machine.h"

class TMemIniFile;

namespace grbl {

inline constexpr const char* kProbeSection = "Probe";

// The ranges a value of the section is taken from (inclusive).
struct TProbeRange {
    double Lowest;
    double Highest;
};
inline constexpr TProbeRange kProbeFeedRange{1, 2000};
inline constexpr TProbeRange kProbeDepthRange{0.1, 50};
inline constexpr TProbeRange kProbeLiftRange{0, 50};

void ReadProbeSettings(const TMemIniFile& ini, TGrblLineSettings& settings);

} // namespace grbl
