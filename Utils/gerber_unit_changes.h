#pragma once

// A Gerber file may change its unit part way (MO stated again, or the older G70 and G71): every
// coordinate, aperture definition and macro parameter after a change is read in the new unit.
// The data set holds everything in the file's unit, the unit first stated: coordinates read
// under another unit are brought to it as they are decoded, and an aperture defined under
// another unit as it is defined.

#include "Utils/aperture.h"

namespace cutils {

struct TGerberData;

// Whether the record states the unit (a parameter "MO", a G70 or G71 block), and then whether
// the unit it states is inch ("MOIN", G70; any other MO value is millimetres).
bool RecordStatesUnit(const TGerberData& record, bool& inch);

// What turns a length read in the unit in force into the file's unit.
double UnitChangeRatio(bool in_force_inch, bool file_inch);

// An aperture defined while another unit was in force, brought to the file's unit: the sizes
// and holes of a standard shape and the evaluated outlines multiplied by the ratio; a macro
// aperture is given a copy of its macro of its own, named "D" + number + macro name and added
// to the macros, whose length terms carry the ratio, as its parameters are the numbers of the
// other unit. False when a line of the macro names no known primitive.
bool BringApertureToFileUnit(TAperture& aperture, double ratio, macro_table& macros);

} // namespace cutils
