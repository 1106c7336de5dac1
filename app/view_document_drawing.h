#pragma once

// Drawing the current model of the CAD database into the main view: background, grid, every
// shown layer's patterns in the layer colours and the current draw style, the origin mark.
//
// The full redraw of a large board has to keep up with zooming and panning, so patterns are
// culled by their cached rectangles against the window and the common figures (filled areas,
// tracks, flashes, centre lines) are gathered into paths and rasterised in few calls; only the
// rare figures (texts, marks, direction marks) go one by one through the canvas. Between frames
// the drawn document is kept (view_document_image.h): an unchanged frame is a copy, a pan by
// whole pixels draws only the strips that came into view. What is drawn afresh is cut into
// horizontal bands drawn at once on a few threads (view_drawing_bands.h).

#include "Usrvcl/TCadPaintBox.h"
#include "app/view_document_image.h"
#include "mware/mware_basis.h"
#include "platform/vcl/canvas.h"

namespace view {

// Asked before each layer and each pattern in view with the caller's value; false cancels the
// drawing (a pending wheel, sizing or navigation key).
using TContinueFn = bool (*)(int);

// Draws the current model onto canvas (the box's own canvas when useBoxCanvas), clipped to
// (0, 0, width, height). Nothing while the database's drawing is suppressed. A target that is
// the whole view (an image of width x height without clipping) is served from the kept image.
void DrawDocument(Usrvcl::TAPCadBox* box, TCanvas* canvas, int width, int height,
                  mware::mware_basis& db, bool useBoxCanvas, TContinueFn continueFn, int userValue);
// The same drawing made whole, without the kept image. Drawn in bands on several threads when
// the target has an image; the calling thread alone asks continueFn.
void DrawDocumentWhole(Usrvcl::TAPCadBox* box, TCanvas* canvas, int width, int height,
                       mware::mware_basis& db, bool useBoxCanvas, TContinueFn continueFn,
                       int userValue);
// The same whole drawing in one pass on the calling thread: what the banded drawing matches.
void DrawDocumentOneThread(Usrvcl::TAPCadBox* box, TCanvas* canvas, int width, int height,
                           mware::mware_basis& db, bool useBoxCanvas, TContinueFn continueFn,
                           int userValue);
// How the wide strokes and areas of the fill display are drawn: tracks of round pens and
// filled areas filled row by row straight into the image (platform/vcl/capsule_spans.h,
// loop_spans.h) and the pen outlines of polygons gathered into few paths, or one by one as
// Qt strokes and fills them, the way the others are checked against. For the whole process;
// spans unless set.
enum class WideStrokes { spans, qt_stroker };
void SetWideStrokes(WideStrokes how);
WideStrokes GetWideStrokes();
// What the last DrawDocument served from the kept image took.
DocumentImageStep LastDocumentImageStep();
// Drops the kept image (the next frame is drawn whole).
void ForgetDocumentImage();

// The client rectangle in the background colour.
void DrawBackground(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                    bool useBoxCanvas);
// Grid dots: major nodes in the marks colour, the others in the grid colour unless the grid is
// dense; none when it would be denser than 800 nodes a row.
void DrawGrid(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
              bool useBoxCanvas);
// The origin symbol: a circle with its upper right and lower left quarters filled.
void DrawOriginMark(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db);

// Diagonal cross of 5 pixels a stroke centred on the point, in the canvas pen (solid for the
// call).
void DrawCrossMark(Usrvcl::TAPCadBox* box, TCanvas* canvas, const double& x, const double& y);
// Upright cross of 4 pixels a stroke at the point, in the canvas pen.
void DrawPlusMark(Usrvcl::TAPCadBox* box, TCanvas* canvas, const double& x, const double& y);

// The figure's bounding rectangle as four lines in the colour (pen style solid for the call);
// nothing for a figure without extent.
void DrawFigureBox(Usrvcl::TAPCadBox* box, TCanvas* canvas,
                   const mware::db_cad2::figure_type& figure, TColor colour);

// The system palette's colour at index; black for an index outside it.
TColor PaletteColour(const mware::mware_basis& db, int index);

// Whether the pattern's rectangle meets the window (left <= right, bottom <= top); a pattern
// without extent never does.
bool IsPatternInWindow(const mware::db_cad2::pattern_type& pattern, const double& left,
                       const double& bottom, const double& right, const double& top);

} // namespace view
