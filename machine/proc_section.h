#pragma once

// The machine layer's keys of section ProcSection (machine/machine_state.h, TProcSection)
// and the live ATC position table of section ATCPOSINF, in PROC.SYS and in the machine's
// parameter table (Work.ini). Reals are written in their shortest exact form, pairs "x;y";
// the calibration program's build writes them with "%lf" and leaves out the keys it must not
// change (TMachinePolicy::CalibrationProcKeys, machine/machine_policy.h). Keys the file lacks keep
// their values.

#include "machine/machine_state.h"

#include <string>

class TMemIniFile;

namespace machine {

inline constexpr const char* kProcSection = "ProcSection";
inline constexpr const char* kAtcSection = "ATCPOSINF";

// Raises EConvertError naming path, section and key for a value that is not a number of its
// kind; proc is then as it was.
void ReadProcSection(const TMemIniFile& ini, const std::string& path, TProcSection& proc);
void WriteProcSection(TMemIniFile& ini, const TProcSection& proc);

// The ATC pockets 0 .. 30 from keys "ATCNO%02d" ("x, y" or "x,y" in steps) of section.
void ReadAtcPositions(const TMemIniFile& ini, const std::string& path, const char* section,
                      TProcSection& proc);
void WriteAtcPositions(TMemIniFile& ini, const TProcSection& proc);

} // namespace machine
