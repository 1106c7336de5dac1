#pragma once

// Marks drawn over the document in exclusive-or, so that drawing them a second time at the same
// place removes them without a redraw: the cross-hair that follows the mouse, the cross points
// and arrow marks that commands and plug-ins put into the database, the measurement line. The
// callers keep the balance: draw after a paint, draw again before a change.

#include <string>

#include "Usrvcl/TCadPaintBox.h"
#include "mware/mware_basis.h"
#include "platform/vcl/canvas.h"

namespace view {

// A full-width horizontal and full-height vertical line through the pixel (x, y).
void DrawCrossHair(TCanvas* canvas, const int& x, const int& y, const int& width,
                   const int& height);
// Every cross point, every arrow mark and, when shown, the measurement line.
void DrawCrossAndArrowMarks(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db);
// The cross points of that name (exact comparison).
void DrawNamedCrossPoints(Usrvcl::TAPCadBox* box, TCanvas* canvas, const std::string& name,
                          const mware::mware_basis& db);
void DrawAllCrossPoints(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db);
// A cross point of that name at (x, y), its pick box `half_size` (mm) to each side.
mware::TCrossPoint CrossPointAt(const std::string& label, double x, double y, double half_size,
                                mware::TColor colour);

// The narrow-path searches' traces at debug level 2, in the rubber-band colour: the segment
// between two document points (nothing at any other level), and the arc about a centre from
// its start to its end angle (radians; drawn whatever the level, the callers test it first).
void DrawNarrowXorLine(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                       const double& x1, const double& y1, const double& x2, const double& y2);
void DrawNarrowXorArc(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                      const double& cx, const double& cy, const double& radius,
                      const double& start_angle, const double& end_angle);

} // namespace view
