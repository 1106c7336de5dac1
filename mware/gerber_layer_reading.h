#pragma once

// The steps every Gerber load shares between reading a file and turning its blocks into
// figures, whether a dialog confirms the format in between (Lumora's load command) or not (the
// command-line conversion): the apertures completed for the D codes the file uses without
// defining, an inch file's apertures and macros converted to millimetres, the number format of
// a file that states none taken from the conversion conditions, and the apertures of a file
// without definitions taken from the machining conditions.

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include "usrcl/io/composite2_prim.h"

#include <functional>
#include <utility>
#include <vector>

namespace cutils {
class TGerber274x;
}

namespace mware {

// Copies the number format (format-stated flag, zero omission, absolute flag, N/G/D/M digit
// counts, digits-stated flag, X and Y integer and decimal digits) and nothing else.
void CopyNumberFormat(const cutils::TGerber274Param& source, cutils::TGerber274Param& target);

// Multiplies every size of the apertures by factor (a polygon's rotation stays; the macro
// parameters follow, the evaluated outlines stay).
void ScaleApertureSizes(std::vector<cutils::TAperture>& apertures, double factor);

// After the file was read into data: its apertures completed into `apertures` (sizes in the
// file's unit, millimetres for an inch file that defines its apertures, whose macros are then
// converted too, each macro aperture with a copy of its macro), its format block into `param`.
// False, with data reset, when an inch macro cannot be converted.
bool TakeGerberApertures(cutils::TGerber274x& data, cutils::TGerber274Param& param,
                         std::vector<cutils::TAperture>& apertures);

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

// The figures of the data in the format, with the apertures, in millimetres: one list per
// layer, with the clear regions' pairs. `between` runs after the coordinates are converted and
// before the figures are built (a progress step). Raises std::exception, naming the line, when
// a value does not fit the format.
struct TGerberFigures {
    std::vector<cutils::TGeometricDatasComposite> lists;
    std::vector<std::pair<int, int>> pairs;
};
TGerberFigures BuildGerberFigures(cutils::TGerber274x& data, const cutils::TGerber274Param& format,
                                  const std::vector<cutils::TAperture>& apertures,
                                  const std::function<void()>& between = nullptr);

} // namespace mware
