#pragma once

// Arrow heads and tails, and text placed in a rectangle or next to a point.

#include <string>

#include "platform/vcl/canvas.h"

namespace Usrvcl::Usrutils {

// A triangle with its tip on to, length long and width wide; nothing when from = to.
void DrawArrow_1(TCanvas* canvas, const TPoint& from, const TPoint& to, int length, int width);
// A small circle of radius width * 0.4 touching from, on the segment toward to.
void DrawArrow_2(TCanvas* canvas, const TPoint& from, const TPoint& to, int width);
void DrawArrow(TCanvas* canvas, const TPoint& from, const TPoint& to, int length, int width,
               bool line, bool head, bool tail);
// points[0..high]; head and tail only for three points or more.
void DrawArrow(TCanvas* canvas, const TPoint* points, int high, int length, int width, bool line,
               bool head, bool tail);

// Text aligned in r; a brush that is not solid first fills r (a clear brush paints nothing).
void DrawTextA(TCanvas* canvas, const TRect& r, TAlignment align, TTextLayout layout,
               const std::string& text);
// Text placed beside the point (x, y): below, left, right or above it.
void DrawTextA(TCanvas* canvas, int x, int y, TLabelPosition position, const std::string& text);

// The dotted rubber rectangle of mouse selections, drawn in pmNot with a clear brush: drawn
// twice it is gone. The pen mode is restored; width, style and brush stay as set.
void DrawRubberRect(TCanvas* canvas, const TRect& r);

} // namespace Usrvcl::Usrutils
