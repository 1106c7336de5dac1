#pragma once

// The rubber bands of the commands that wait for a point: the figure the next click would make,
// drawn straight onto the view's canvas with an exclusive-or (or inverting) pen, so that the
// same figure drawn again removes it. Each call removes the figure drawn last, whatever its
// kind, and draws its own; the database keeps the figure drawn last (kind, three points, arc
// direction) so that DrawRubberBand can remove it when the command ends. Nothing reaches the
// off-screen bitmap. With skip_erase set the figure drawn last is taken to be gone already
// (the view was repainted since, or a point was typed in), so nothing is erased.
//
// The kinds stored: 1 line, 2 dotted rectangle, 3 circle about a centre, 4 rectangle, 5 arc
// about a centre, 6 arc through three points, 8 circle through three points, 11 line to the
// selected line, 12 move preview, 13 rotate preview, 14 two joined segments.

#include "Usrvcl/TCadPaintBox.h"
#include "mware/mware_basis.h"
#include "platform/vcl/canvas.h"

namespace view {

using Usrvcl::point2;

void RubberLine(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                const point2& first, const point2& cursor, bool skip_erase = false);
// Drawn with the inverting dotted pen.
void RubberDotRect(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                   const point2& first, const point2& cursor, bool skip_erase);
void RubberCircle(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                  const point2& centre, const point2& cursor, bool skip_erase);
void RubberRect(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                const point2& first, const point2& cursor, bool skip_erase);
// The arc about the centre with the radius to start, from the start's direction to the
// cursor's: counter-clockwise as the view shows it when counter_clockwise is set.
void RubberArcCenter(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                     const point2& centre, const point2& start, const point2& cursor,
                     bool counter_clockwise, bool skip_erase);
// The arc from p through q to r; three points on one line change nothing at all.
void RubberArc3Points(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                      const point2& p, const point2& q, const point2& r, bool skip_erase);
// The circle through the points; on one line the old circle goes and none is drawn.
void RubberCircle3Points(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                         const point2& first, const point2& second, const point2& cursor,
                         bool skip_erase);
// The line from first to the point of the selected line that follows the cursor. The selected
// line is an edge of the first selection entry: its element, or the only edge of a pattern of
// one, or the second of a pattern of three. Anything else (no selection, an arc, a line without
// length) changes nothing at all.
void RubberLineToSelected(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                          const point2& first, const point2& cursor, bool skip_erase);
// The segments first - cursor - second.
void RubberPolyline(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db,
                    const point2& first, const point2& second, const point2& cursor,
                    bool skip_erase = false);

// Removes the figure drawn last (line and figures of a preview too); the database then holds
// no figure and the next call erases nothing.
void DrawRubberBand(Usrvcl::TAPCadBox* box, TCanvas* canvas, mware::mware_basis& db);
// Forgets the figure drawn last without drawing (it is no longer on the view).
void ForgetRubberBand(mware::mware_basis& db);

} // namespace view
