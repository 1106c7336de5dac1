#pragma once

// The aperture tables of Gerber artwork as every load into the document takes them: the D codes
// completed, and an inch file's apertures and aperture macros brought to the document's
// millimetres. The standard shapes' sizes and holes are multiplied by the inch factor, and the
// length terms of the macro bodies carry the factor, while the macro parameters of the
// apertures stay the numbers the file wrote: a parameter is converted once, by the body that
// uses it, and a parameter that is no length (a count, an angle) stays as it is.

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include "usrcl/io/composite2_prim.h"

#include <functional>
#include <utility>
#include <vector>

namespace cutils {

class TGerber274x;
using TRegionPair = std::pair<int, int>;

// Multiplies the sizes of the apertures by factor: first and second size (not the rotation of a
// polygon) and the hole sizes. Macro parameters and the evaluated outlines stay: the outlines
// are in file units, and the pens made from them take the unit factor of their board.
void ScaleApertureSizes(std::vector<TAperture>& apertures, double factor);

// The apertures' sizes multiplied by the inch factor; every macro aperture given a copy of its
// macro of its own, named "D" + number + macro name, added to the macro list; then every line
// of every macro rewritten so that its length terms give millimetres. False when a macro line
// names no known primitive (the tables are then half converted, and the caller drops them).
bool ConvertInchArtwork(std::vector<TAperture>& apertures, macro_table& macros);

// The tables of a data set just read, as every load into the document takes them: each D code
// the blocks use without defining it completed with a circle of 0.0001, the format block copied
// out, and the apertures and macros of a file that states inch units and defines its apertures
// brought to millimetres (ConvertInchArtwork); the data set then holds the converted macros.
// False when a macro line cannot be converted.
bool TakeArtworkTables(TGerber274x& data, TGerber274Param& param,
                       std::vector<TAperture>& apertures);

// A file that states no unit is read in the unit the load decides (the document's format block,
// the unit guess, the user's choice): when that is inch, the file's apertures and macros are
// brought to millimetres once it is decided, as TakeArtworkTables brings those of a file that
// states inch. `read` is the format block as the file left it. False when a macro line cannot
// be converted.
bool TakeDecidedUnit(const TGerber274Param& read, bool inch, std::vector<TAperture>& apertures,
                     macro_table& macros);

// The figures of the data set once its format is final, as every load into the document builds
// them: the format block and the table given to the data set, the coordinates decoded,
// `between` called (a progress step), and the figures of every layer built in millimetres with
// the pairs of clear and dark regions. Raises what ConvertGData raises for digits that do not
// fit the data.
void BuildArtworkFigures(TGerber274x& data, const TGerber274Param& format,
                         const std::vector<TAperture>& apertures,
                         std::vector<TGeometricDatasComposite>& lists,
                         std::vector<TRegionPair>& pairs,
                         const std::function<void()>& between = nullptr);

} // namespace cutils
