#pragma once

// The curved rubber bands of the figure-creation commands, drawn with the canvas's current pen
// (the caller sets exclusive-or): 3 the circle about the anchor through the pointer, 6 the arc
// through the anchor and the second point ending at the pointer, 7 the arc from the anchor
// through the pointer to the second point, 8 the circle through both points and the pointer.
// Points on one line draw nothing.

#include "Usrvcl/TCadPaintBox.h"
#include "platform/vcl/canvas.h"

namespace view {

void DrawRubberCurve(Usrvcl::TAPCadBox* box, TCanvas* canvas, int kind,
                     const Usrvcl::point2& anchor, const Usrvcl::point2& second,
                     const TPoint& pointer);

// The counter-clockwise arc about (cx, cy) from angle a0 over `sweep` (radians, document
// units), as one polyline so that exclusive-or does not cancel its own joints.
void DrawArcPolyline(Usrvcl::TAPCadBox* box, TCanvas* canvas, double cx, double cy, double r,
                     double a0, double sweep);

} // namespace view
