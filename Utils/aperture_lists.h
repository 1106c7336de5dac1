#pragma once

// Readers of the aperture lists (D codes with shape and sizes) and drill lists (T numbers with
// diameters) that fourteen other CAD systems write beside their Gerber and drill output. Each
// system has one line format per list kind; lines that do not fit it are passed over.

#include "Utils/aperture.h"

#include <string>
#include <vector>

namespace cutils {

// CAD systems by their code; each code's section of the aperture-list settings holds its unit
// factor ("CONVUNIT"). Code 14 is a second entry for ORCADR103.
enum TOtherCad : int {
    cadOrcad = 0,
    cadOrcadR103 = 1,
    cadZuken = 2,
    cadZukenBd = 3,
    cadProtel = 4,
    cadPadds = 5,
    cadAxcel = 6,
    cadTrucs = 7,
    cadEwb = 8,
    cadEagle = 9,
    cadPcbE = 10,
    cadOpuser = 11,
    cadWinPcb = 12,
    cadCadlus = 13,
    cadOrcadR103Again = 14,
};
constexpr int kOtherCadCount = 15;

// The settings section of a CAD system code ("ORCAD" ...); empty for a code out of range.
std::string other_cad_section(int cad);

// Reads the list file of the CAD system into `list`. Sizes are multiplied by the factor
// (millimetres per unit of the list) unless the system's format says otherwise. At the end the
// list is replaced by the records read, except where a format keeps or empties it (AXCEL
// aperture lists, EWB, PADDS and TRUCS drill lists). A file that cannot be read raises
// EConvertError with the file name as its message, as does an unknown code; the list is then
// left as it was. Files may be Shift-JIS, as written on Windows, or UTF-8.
void read_aperture_list(int cad, const std::string& file_name, double factor,
                        std::vector<TAperture>& list);
void read_drill_list(int cad, const std::string& file_name, double factor,
                     std::vector<TAperture>& list);

} // namespace cutils
