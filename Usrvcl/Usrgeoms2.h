#pragma once

// Point marks and region drawing on a canvas, with its current pen and brush.

#include "Usrvcl/Usrrgns.h"
#include "platform/vcl/canvas.h"

namespace Usrvcl::Usrgeoms2 {

enum TPointMarkKind : unsigned char {
    pmkPlus,
    pmkCross,
    pmkCircle,
    pmkSquare,
    pmkDiamond,
    pmkTriangleUp,
    pmkTriangleDown,
    pmkBoldPlus,
    pmkBoldCross,
};

// The mark of that kind centred on p with half-size a; a kind above pmkBoldCross draws
// nothing.
void DrawPointMark(TCanvas* canvas, const TPoint& p, int a, TPointMarkKind kind);

// Fills the region with the canvas brush, or frames it 1 x 1 pixel with the brush. The
// polygon fill mode is set for the call and restored afterwards.
void DrawRgn(TCanvas* canvas, const Usrrgns::TRgn& rgn, bool fill, int fillMode);

} // namespace Usrvcl::Usrgeoms2
