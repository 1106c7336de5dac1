#pragma once

// The texts of the numeric codes of Gerber block records, and the points of a list of blocks
// with their box: the small translations the RS-274X reader and writer share. No state.

#include "Utils/gerber274x.h"

#include "usrcl/geometric2/point2.h"
#include "usrcl/geometric2/rect2.h"

#include <string>
#include <string_view>
#include <vector>

namespace cutils {

// The text of a block's kind (TGerberKind): the empty text for a plain block, "%" for a
// parameter block, "G00" to "G95" for the G codes, "GXX" for any other index.
std::string GerberGCodeName(unsigned index);

// The text of a block's operation (TGerberOperation): the empty text for none, "D01", "D02",
// "D03", "D06", "DXX" for any other index.
std::string GerberDCodeName(unsigned index);

// The operation of a D-code text: "D01" or "D1" give 1, "D02" or "D2" 2, "D03" or "D3" 3,
// "D06" or "D6" 4; any other text (letter case and length compared exactly) gives 0.
void ParseGerberDCode(std::string_view text, unsigned& index);

// Every block's point (x, y) in list order into `points` (cleared first), and the box of them
// as (minimum x, minimum y, maximum x, maximum y). An empty list gives no points and the
// all-zero box.
usrcl::geometric::drect2 GerberDataExtents(const std::vector<TGerberData>& blocks,
                                           std::vector<usrcl::geometric::dpoint2>& points);

} // namespace cutils
