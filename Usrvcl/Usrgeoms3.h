#pragma once

// The CAD view's transform as parts, translucent region fills, text as a path (in the canvas
// font or in the stroke font) and a guard that restores a brush.

#include <string>

#include "Usrvcl/TCadPaintBox.h"
#include "Usrvcl/Usrpaths.h"
#include "Usrvcl/Usrrgns.h"
#include "platform/vcl/canvas.h"

namespace Usrvcl::Usrgeoms3 {

// The box's view as parts: translation, turn (none unless the view was turned) and scale, its
// mirror flags as negative scales; the matrix is the box's own.
void GetTRSM2(TAPCadBox* box, trsm2& out);

// Tints rect with the canvas brush's colour at the density alpha (low byte: 0 transparent,
// 255 opaque), inside the region and the canvas's clipping only. An empty region draws
// nothing.
void FillAlphaRgn(TCanvas* canvas, const TRect& rect, const Usrrgns::TRgn& rgn, const int alpha,
                  const int fillMode);

// The outline of the first length bytes of text in the canvas font, its top-left at (0, 0).
void GetTextOutline(TCanvas* canvas, const char* text, const int length, Usrpaths::TPath& out);

// The first length bytes of text drawn with the stroke font as move-to and line-to points, in
// font units (32 to the text height, y upward from the bottom of the cell): half-width
// characters advance 16 units, double-byte characters 32. Text is UTF-8 and is taken in its
// Shift-JIS form, the font's keys; bytes that are not UTF-8 are taken as Shift-JIS already.
void GetTextStroke32(TCanvas* canvas, const char* text, const int length, Usrpaths::TPath& out);

// Restores a brush's style, then its colour, when it goes out of scope.
class TBrushStyleColorSaver {
public:
    explicit TBrushStyleColorSaver(TBrush* brush);
    virtual ~TBrushStyleColorSaver();
    TBrushStyleColorSaver(const TBrushStyleColorSaver&) = delete;
    TBrushStyleColorSaver& operator=(const TBrushStyleColorSaver&) = delete;

private:
    TBrush* brush_;
    TBrushStyle style_;
    TColor color_;
};

} // namespace Usrvcl::Usrgeoms3
