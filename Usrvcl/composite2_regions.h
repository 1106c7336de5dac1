#pragma once

// The area a figure covers, as a pixel region through the view transform, for the fill display
// and for printing: positive figures add their area to the target region, negative ones cut it
// away. With the pattern's pen, flashes and outlined circles become the pen's area; filled
// chains and polygons are their own area with every pen; open or unfilled chains, texts and
// auxiliary marks never add area.

#include "Usrvcl/Usrrgns.h"
#include "Usrvcl/composite2_drawing.h"

namespace Usrvcl::Usrgeoms3 {

void CombineComposite2Rgn(const trsm2& t, const figure2& figure, Usrrgns::TRgn& target);
void CombineComposite2Rgn(const trsm2& t, const figure2& figure, const pen_figure& pen,
                          Usrrgns::TRgn& target);

// The disc; a zero pixel radius leaves out without a handle.
void Circle2Rgn(const trsm2& t, const circle2& circle, Usrrgns::TRgn& out);
// The area of a closed chain; an open chain leaves out untouched.
void Polyarc2Rgn(const trsm2& t, const polyarc2& chain, int fillMode, Usrrgns::TRgn& out);
// The area of a closed polygon; an open polygon leaves out untouched.
void Polygon2Rgn(const trsm2& t, const polygon2& polygon, int fillMode, Usrrgns::TRgn& out);

} // namespace Usrvcl::Usrgeoms3
