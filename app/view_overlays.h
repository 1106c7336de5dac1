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
// The rubber band of a command between its anchors and the pointer pixel, in the rubber-band
// colour: kinds 1 and 11 a line from the anchor, 4 the rectangle over the anchor and the
// pointer, 12 the line of a move from its base point, 13 the two arms of a rotation (the
// centre to the second anchor and to the pointer), 3, 6, 7 and 8 the circles and arcs of
// view_rubber_curves.h. Other kinds draw nothing.
void DrawRubberBandFigure(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                          int kind, const Usrvcl::point2& anchor, const Usrvcl::point2& second,
                          const TPoint& pointer);

} // namespace view
