#pragma once

// Drawing the figures of the CAD model on a canvas through the view transform: centre lines,
// outlines of the pen's stroke, filled strokes for the fill display, and centre lines with
// direction marks for tool paths. The pen and brush colours are the caller's; these routines
// only choose between outline and fill, and restore the brush style where they change it.
//
// Draw modes: 0 centre lines; 1 outlines of the pen's stroke; 2 fill display; 3 centre lines
// with an end arrow and a start mark on every segment and arc; 6 centre lines with one start
// mark and one end arrow for the whole chain.

#include <QPainterPath>
#include <QPolygonF>
#include <boost/variant.hpp>
#include <cmath>
#include <functional>
#include <vector>

#include "Usrvcl/view_geometry.h"
#include "platform/vcl/canvas.h"
#include "usrcl/geometric2/circle2.h"
#include "usrcl/geometric2/composite2.h"

namespace Usrvcl::Usrgeoms3 {

using figure2 = usrcl::geometric::composite2<double>;
using circle2 = usrcl::geometric::circle2<double>;
using arc2 = usrcl::geometric::arc2<double>;
using polyarc2 = figure2::polyarc_type;
using polygon2 = figure2::polygon_type;
// The shape of a pattern's pen: a circle, a rectangle or a whole figure, in this order.
using pen_figure = boost::variant<circle2, rect2, figure2>;

// The pixel a figure's mapped coordinate lies on: floor(v + 0.5), saturating as TruncToPixel
// does. Unlike the view's rounding toward zero it is the same on both sides of the left and
// top edges, so a figure reaching past them is drawn alike wherever a pan has put it, and a
// panned view that keeps its pixels shows what a drawing made afresh shows.
inline int NearestPixel(double v) {
    return TruncToPixel(std::floor(v + 0.5));
}

// The pixel point of a mapped point.
inline TPoint NearestPixel(const point2& v) {
    return {NearestPixel(v.x()), NearestPixel(v.y())};
}

// A pixel point of a document point: mapped through the transform, rounded half up (toward
// plus infinity, on either side of the view's edges). Inline: outlines are traced as hundreds
// of thousands of points a frame.
inline TPoint ToPixel(const trsm2& t, const point2& p) {
    return NearestPixel(t.m * p);
}

// The pixel rectangle of a circle of r_px pixels about the mapped centre, as ellipses and
// elliptic regions take it: the far sides one pixel beyond.
TRect CirclePixelRect(const trsm2& t, const point2& centre, double r_px);

void DrawComposite2(const trsm2& t, TCanvas* canvas, const figure2& figure, int mode);
// With the pattern's pen: a circle pen strokes with half width its radius, a rectangle pen
// sweeps its rectangle, a figure pen prints itself at flashes (chains then show their centre
// lines in modes 1 and 2).
void DrawComposite2(const trsm2& t, TCanvas* canvas, const figure2& figure, const pen_figure& pen,
                    int mode);

// The circle's outline (and in mode 3 its direction arrow); nothing for a zero pixel radius.
void DrawCircle2(const trsm2& t, TCanvas* canvas, const circle2& circle, int mode);
// The disc filled with the canvas brush.
void FillCircle2(const trsm2& t, TCanvas* canvas, const circle2& circle);
// One arc as a polyline from the pen position at its start to its end point.
void DrawArc2(const trsm2& t, TCanvas* canvas, const arc2& arc, int mode);
// The chain's centre line.
void DrawPolyarc2(const trsm2& t, TCanvas* canvas, const polyarc2& chain, int mode);
// The area of a closed chain, stroked with the pen and filled with the brush (winding rule).
void FillPolyarc2(const trsm2& t, TCanvas* canvas, const polyarc2& chain);

// A polygon as a chain of corners with the polygon's flags.
polyarc2 PolygonToPolyarc(const polygon2& polygon);
// The chain's centre line as a closed pixel path, traced as DrawPolyarc2 draws it in mode 0.
QPainterPath TracePolyarc2(const trsm2& t, const polyarc2& chain);

// The outlines the fill display draws for the straight joins of a chain stroked with a round
// pen of half width w, in drawing order: a filled oval a join, traced as FillPolyarc2 traces
// it, appended to ovals as the corners of its closed path. The arcs are left out.
void TraceRoundPenJoins(const trsm2& t, const polyarc2& chain, double w,
                        std::vector<QPolygonF>& ovals);

} // namespace Usrvcl::Usrgeoms3
