#pragma once

// Figures of the CAD model as Qt paths in view pixels, so that the document drawing can gather
// many figures into one path and hand them to the rasteriser at once instead of painting them
// one by one. Pixel geometry follows the view's rule (a document point lies on the pixel
// trunc(v + 0.5)): paths are laid half a pixel on, where Qt has the pixel's centre.

#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <vector>

#include "Usrvcl/composite2_drawing.h"
#include "platform/vcl/loop_spans.h"

namespace view {

using Usrvcl::trsm2;
using Usrvcl::Usrgeoms3::arc2;
using Usrvcl::Usrgeoms3::circle2;
using Usrvcl::Usrgeoms3::figure2;
using Usrvcl::Usrgeoms3::pen_figure;
using Usrvcl::Usrgeoms3::polyarc2;
using Usrvcl::Usrgeoms3::polygon2;

// The Qt position of a document point.
QPointF PixelPoint(const trsm2& t, const Usrvcl::point2& p);

// The chain's centre line as a polyline (arcs as chords of about a pixel, at most one per 3
// degrees), closed back to its first point when the chain is closed.
QPolygonF TraceCentreLine(const trsm2& t, const polyarc2& chain);

// Closed loops of view pixels, each turned so that the loops filled together by the winding
// rule are their union. A figure is traced into loops once and the loops laid into as many
// paths as need them (view_figure_traces.h).
using Loops = std::vector<QPolygonF>;

// Adds a closed loop turned counter-clockwise (clockwise for a hole), so that a path of many
// loops filled by the winding rule is their union whatever way each loop ran; nothing for
// fewer than three points.
void AddLoop(QPolygonF loop, bool hole, Loops& loops);
// A disc of r pixels as a polygon of about one corner a pixel and a half of rim, turned as
// AddLoop turns loops.
void AddDisc(const QPointF& centre, double r, bool hole, Loops& loops);
// Whether the loop lies so far above or below rows (view y, top to bottom) that a fill by
// scanlines sets no pixel of them; found from its extents when they are given and measured.
bool LoopMissesRows(const QPolygonF& loop, const QRect& rows, const LoopExtents* extents = nullptr);
// The extents of the loops, one a loop, for loops filled a band of rows at a time by several
// bands; none when no loop is large enough to gain by them.
void MeasureLoops(const Loops& loops, std::vector<LoopExtents>& extents);
// Appends the loops to path, each as a closed subpath. With rows (view y, top to bottom), only
// the loops that reach them: a fill by scanlines gives the rows the same pixels without the
// others, and a band of the view then leaves out what lies wholly in other bands.
void AppendLoops(const Loops& loops, QPainterPath& path, const QRect* rows = nullptr);
// How many elements a path holds once loops are laid into it as AppendLoops lays them (each
// added as a polygon and closed), counted without making the path: whether a layer's loops fit
// in one path of a few thousand elements decides how its area is painted, and laying them into
// a path only to count cost every band of a view as much as the filling.
class LoopElementCount {
public:
    // Counts the loop in; false, with nothing counted, for a loop whose count is not plain (a
    // point that is not a finite number, fewer than two points): the caller then lays the
    // loops into a path to count.
    bool Add(const QPolygonF& loop);
    int Count() const { return count_; }

private:
    int count_ = 0;
};
// Appends the polyline to path as addPolygon does. With rows, the segments of an open line
// lying wholly above or below them (a one-pixel line there sets no pixel in them) are left out,
// the rest laid as runs; a closed line is kept whole where it starts within the rows, else laid
// as runs, or, where no run can start short of its start, from its start to its last side
// that reaches the rows. Extents, when given and measured, are the line's (as of a loop of
// its corners): runs of sides wholly above or below the rows are then passed over whole.
// With the image the path is stroked on, an upright side starting or ending a run is cut a
// few rows past the rows where Qt's stroker then sets the same pixels in them (it walks a
// side over the whole image, not only the rows it clips to).
void AppendLine(const QPolygonF& line, QPainterPath& path, const QRect* rows = nullptr,
                const LoopExtents* extents = nullptr, const QRect* image = nullptr);
// Whether the points lie wholly above or below rows, more than margin pixels away.
bool OutsideRows(const QPointF* begin, const QPointF* end, const QRect& rows, double margin);

// The area the figure covers, drawn with the pen or without one (null), as loops. Open chains
// cover nothing without a pen. Texts and marks are left out.
void TraceCoveredArea(const trsm2& t, const figure2& figure, const pen_figure* pen, Loops& loops);
// The same area appended to path, whose fill rule becomes the winding rule, so that a path of
// many figures filled is their union.
void AddCoveredArea(const trsm2& t, const figure2& figure, const pen_figure* pen,
                    QPainterPath& path);

} // namespace view
