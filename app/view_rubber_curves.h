#pragma once

// The curves of the rubber bands, drawn with the canvas's current pen from document points.
// Arcs are laid down as one polyline (so that exclusive-or does not cancel its own joints);
// the same call with the same points draws the same pixels, so a second call removes the first.

#include "Usrvcl/TCadPaintBox.h"
#include "platform/vcl/canvas.h"

namespace view {

// The circle about the centre through the point, by the canvas ellipse on its square.
void DrawRubberCircle(Usrvcl::TAPCadBox* box, TCanvas* canvas, const Usrvcl::point2& centre,
                      double radius);
// The arc about the centre with the radius from start_angle over sweep (radians, positive
// counter-clockwise as the document is seen on the view).
void DrawRubberArc(Usrvcl::TAPCadBox* box, TCanvas* canvas, const Usrvcl::point2& centre,
                   double radius, double start_angle, double sweep);
// The arc from p through q to r; false, nothing drawn, when the three lie on one line.
bool DrawRubberArc3Points(Usrvcl::TAPCadBox* box, TCanvas* canvas, const Usrvcl::point2& p,
                          const Usrvcl::point2& q, const Usrvcl::point2& r);
// The circle through the three points; false, nothing drawn, when they lie on one line.
bool DrawRubberCircle3Points(Usrvcl::TAPCadBox* box, TCanvas* canvas, const Usrvcl::point2& p,
                             const Usrvcl::point2& q, const Usrvcl::point2& r);

} // namespace view
