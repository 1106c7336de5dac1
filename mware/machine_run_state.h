#pragma once

// The run state of a machine line kept between runs of the program, beside the tool tables:
// in section ProcSection of the line's process file (PROC.SYS) the soft limits and the P3
// point; in the line's own file of this computer (PCNATIV.SYS, same section) where the post
// information file lies.
//
// The soft limits are absolute machine positions in millimetres (CAD axes, Y up):
//   SLimit0, SLimit1    the corners (lower, upper) of the area the table may be moved in;
//   MSLimit0, MSLimit1  the corners of the machine's travel range for manual operation;
//   ZSLimit             the lowest Z the head may be sent to, in machine steps;
//   SLimitFlag          the limits are tested ("1") or not ("0").
// Points are written "x;y" ("," also read), numbers in their shortest exact form. ZSLimit may
// carry further fields after a ";" or ","; they are kept as they were.

#include <cstdint>
#include <string>

class TMemIniFile;

namespace mware {

inline constexpr const char* pc_native_file_name = "PCNATIV.SYS";
inline constexpr const char* default_post_file_name = "PostSTD.CDM";

struct TMachinePoint {
    double x = 0;
    double y = 0;
};

struct TSoftLimits {
    TMachinePoint SLimit0;
    TMachinePoint SLimit1;
    TMachinePoint MSLimit0;
    TMachinePoint MSLimit1;
    std::int32_t ZSLimit = 0;
    // The fields after ZSLimit's first, as the file had them (without the separator).
    std::string ZSLimitRest;
    bool SLimitFlag = false;
};

struct TMachineRunState {
    TSoftLimits SoftLimits;
    // P3ABS: the P3 point, absolute millimetres; P3Read when the file gave it.
    TMachinePoint P3;
    bool P3Read = false;
    // POSTNAME, POSTPATH: the post information file; an empty folder is the machine line's.
    std::string PostName = default_post_file_name;
    std::string PostPath;
};

// Reads the process file's part (soft limits, P3 point) from its ini text; keys that are
// missing keep their defaults. A value that is not a number (or, for a position, not finite)
// raises EConvertError naming path, section and key, with state as it was.
void ReadProcessRunState(const TMemIniFile& ini, const std::string& path,
                         TMachineRunState& state);
// Puts the process file's part into the ini text.
void WriteProcessRunState(TMemIniFile& ini, const TMachineRunState& state);

// The PC file's part (post file name and folder); its texts cannot be damaged.
void ReadPcRunState(const TMemIniFile& ini, TMachineRunState& state);
void WritePcRunState(TMemIniFile& ini, const TMachineRunState& state);

} // namespace mware
