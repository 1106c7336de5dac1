#pragma once

// The steps every Gerber load shares between reading a file and turning its blocks into
// figures, whether a dialog confirms the format in between (Lumora's load command) or not (the
// command-line conversion), besides the aperture tables and figures of
// Utils/gerber_artwork_tables.h: the number format of a file that states none taken from the
// conversion conditions, and the apertures of a file without definitions taken from the
// machining conditions.

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include <vector>

namespace cutils {
class TGerber274x;
}

namespace mware {

// Copies the number format (format-stated flag, zero omission, absolute flag, N/G/D/M digit
// counts, digits-stated flag, X and Y integer and decimal digits) and nothing else.
void CopyNumberFormat(const cutils::TGerber274Param& source, cutils::TGerber274Param& target);

// The number format of a file that states none comes from `default_format`; the unit of a file
// that states none is guessed from its coordinate steps. `carries_format` tells whether the
// file stated its digits itself.
void CompleteNumberFormat(cutils::TGerber274Param& format, const cutils::TGerber274x& data,
                          const cutils::TGerber274Param& default_format, bool& carries_format);

// The D codes of a file without aperture definitions take the apertures of `base` (the
// machining conditions' artwork table); the circles the reader made up for codes `base` lacks
// follow them.
std::vector<cutils::TAperture> MergeApertureTables(const std::vector<cutils::TAperture>& base,
                                                   std::vector<cutils::TAperture> second);

} // namespace mware
