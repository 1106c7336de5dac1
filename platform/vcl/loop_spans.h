#pragma once

// Closed loops filled row by row straight into an image by the winding rule. The fill display
// covers a board with thousands of small areas (pads, pours, the pen's outline of every
// polygon) that a general path filler takes apart, clips and scan-converts one path at a time;
// here each figure's loops become edges once, and every row of them a few spans of stores.
//
// Coordinates and sampling are those of the wide strokes (capsule_spans.h): the pixel (x, y)
// has its centre at (x + 0.5, y + 0.5), and belongs to the area when its sample point, the
// centre less kCapsuleSampleShift each way, lies inside by the winding rule, so that the area
// covers the pixels Qt's aliased fill of the same loops covers but where an edge passes within
// a hair of a sample point. Every pixel is decided alone, so an area drawn in bands sets the
// same pixels as one drawn whole.

#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/vcl/capsule_spans.h"

// Fills the rows a set of loops covers, reusing its room from one set to the next.
class LoopFiller {
public:
    // Sets the pixels of image inside clip whose sample points the loops wind about (a
    // nonzero winding number) to colour; each loop runs back from its last point to its
    // first. The image is one FillsCapsulesInto takes.
    void Fill(QImage& image, const QRect& clip, const QPolygonF* begin, const QPolygonF* end,
              QRgb colour);
    // The spans [x0, x1] of row y inside clip that Fill would set, row by row from the top.
    using SpanFn = std::function<void(int y, int x0, int x1)>;
    void Spans(const QRect& clip, const QPolygonF* begin, const QPolygonF* end,
               const SpanFn& span);

private:
    // An edge over the rows it crosses: where it crosses the current row's sample line, as
    // the last column whose centre lies at or left of the crossing (column, and rest / den of
    // a column past it, exact in 64ths of a pixel) and as a number to sort by (x).
    struct Edge {
        int first_row, last_row;
        int winding;
        bool tie_right; // a centre on the crossing counts as right of it
        std::int64_t column, rest, den, column_step, rest_step;
        double x, x_step;
    };
    // The edges of the loop within the rows of clip; a loop reaching millions of pixels out
    // (a view zoomed in far) is cut to the clip first. A loop with a point that is not a
    // number is left out.
    void AddLoop(const QPolygonF& loop, const QRect& clip);
    void AddEdges(const QPolygonF& loop, int top, int bottom);
    // The edge from the upper corner (ux, uy) to the lower (lx, ly), in 64ths, over the rows
    // first to last; winding 1 running down, -1 up.
    void AddEdge(std::int64_t ux, std::int64_t uy, std::int64_t lx, std::int64_t ly,
                 std::int64_t first, std::int64_t last, int winding);
    // Rows y to stop of the two active edges, one in and one out, that cross them all: their
    // spans handed over and the edges stepped on to the last; stop is returned.
    int TwoEdgeRows(int y, int stop, const QRect& clip, const SpanFn& span);
    // Puts the active edges in the order of their crossings of the row; added of them are new.
    void SortActive(std::size_t added);

    std::vector<Edge> edges_;
    // The edges crossing the current row, held by value: the row's walk and sort read them
    // one after the other.
    std::vector<Edge> active_;
};
