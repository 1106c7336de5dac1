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
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/vcl/capsule_spans.h"

// The extent of a loop's corners, whole and by runs of kSidesTogether sides, measured once for
// a loop that many fills take apart a few rows at a time (a copper pour crossing every band of
// a view): each fill then passes over the runs wholly above or below its rows without looking
// at their corners. Side i runs from corner i - 1 (the last for side 0) to corner i.
class LoopExtents {
public:
    static constexpr int kSidesTogether = 32;
    // Loops of fewer corners are filled as they are: looking them up would cost more.
    static constexpr int kFewestCorners = 128;

    struct Extent {
        double left, top, right, bottom;
        // Every corner a finite number near enough to be filled without cutting the loop.
        bool plain;
    };
    // Unmeasured: the loop's corners are looked at one by one.
    LoopExtents() = default;
    // Measured when the loop has kFewestCorners or more.
    explicit LoopExtents(const QPolygonF& loop);
    bool Measured() const { return !runs_.empty(); }
    const Extent& Whole() const { return whole_; }
    // The extent of run r: sides r * kSidesTogether up to the next run's first.
    const Extent& Run(int r) const { return runs_[static_cast<std::size_t>(r)]; }

private:
    Extent whole_{0, 0, 0, 0, false};
    std::vector<Extent> runs_;
};

// Fills the rows a set of loops covers, reusing its room from one set to the next.
class LoopFiller {
public:
    // Sets the pixels of image inside clip whose sample points the loops wind about (a
    // nonzero winding number) to colour; each loop runs back from its last point to its
    // first. The image is one FillsCapsulesInto takes.
    // With extents, extents[i] (null, or the loop's own) measures the loop begin[i].
    void Fill(QImage& image, const QRect& clip, const QPolygonF* begin, const QPolygonF* end,
              QRgb colour, const LoopExtents* const* extents = nullptr);
    // The spans [x0, x1] of row y inside clip that Fill would set, row by row from the top,
    // each handed to span(y, x0, x1). A template, so that the few stores a span of a small
    // figure takes are made in place rather than through a call.
    template <class Span>
    void Spans(const QRect& clip, const QPolygonF* begin, const QPolygonF* end, Span&& span) {
        Spans(clip, begin, end, nullptr, span);
    }
    // The same with the loops' extents, as Fill takes them.
    template <class Span>
    void Spans(const QRect& clip, const QPolygonF* begin, const QPolygonF* end,
               const LoopExtents* const* extents, Span&& span) {
        if (Prepare(clip, begin, end, extents))
            WalkRows(clip, span);
    }

private:
    // An edge over the rows it crosses: where it crosses the current row's sample line, as
    // the last column whose centre lies at or left of the crossing (column, and rest / den of
    // a column past it, exact in 64ths of a pixel). A row's edges are put in the order of
    // that column (LastLeftOf): a pixel lies inside where the edges left of its centre wind
    // about it, so crossings within one column may come in any order, and two bands or a
    // strip and the whole view set the same pixels whichever edges they hold.
    struct Edge {
        int first_row, last_row;
        int winding;
        bool tie_right; // a centre on the crossing counts as right of it
        std::int64_t column, rest, den, column_step, rest_step;
    };
    // The edges of the loops within the rows of clip, sorted by their first rows; false when
    // there are none.
    bool Prepare(const QRect& clip, const QPolygonF* begin, const QPolygonF* end,
                 const LoopExtents* const* extents);
    // The edges of the loop within the rows of clip; a loop reaching millions of pixels out
    // (a view zoomed in far) is cut to the clip first. A loop with a point that is not a
    // number is left out, and so is one wholly beside the columns of clip. Extents, when
    // measured, are the loop's.
    void AddLoop(const QPolygonF& loop, const QRect& clip, const LoopExtents* extents);
    // False, with no edge added, when a corner lies kMaxPixels or more out (or is not a
    // number): the loop is then cut first.
    bool AddEdges(const QPolygonF& loop, const QRect& clip, const LoopExtents* extents);
    // The edge from the upper corner (ux, uy) to the lower (lx, ly), in 64ths, over the rows
    // first to last; winding 1 running down, -1 up.
    void AddEdge(std::int64_t ux, std::int64_t uy, std::int64_t lx, std::int64_t ly,
                 std::int64_t first, std::int64_t last, int winding);
    template <class Span> void WalkRows(const QRect& clip, Span& span);
    // Rows y to stop of the two active edges, one in and one out, that cross them all: their
    // spans handed over and the edges stepped on to the last; stop is returned.
    template <class Span> int TwoEdgeRows(int y, int stop, const QRect& clip, Span& span);
    // The spans of row y where the active edges (in the order of their crossings) wind about
    // the pixel centres.
    template <class Span> void WoundRow(int y, const QRect& clip, Span& span) const;
    // Puts the active edges in the order of their crossings of the row; added of them are new.
    void SortActive(std::size_t added);
    // Edges that end on row y leave; the others step on to the next.
    void StepActive(int y);

    // The last column whose centre lies at or left of the edge's crossing of the current row.
    static std::int64_t LastLeftOf(const Edge& e) {
        return e.column - (e.rest == 0 && e.tie_right ? 1 : 0);
    }
    // The edge stepped on to the next row.
    static void Step(Edge& e) {
        e.column += e.column_step;
        e.rest += e.rest_step;
        if (e.rest >= e.den) {
            e.rest -= e.den;
            ++e.column;
        }
    }

    std::vector<Edge> edges_;
    // The edges crossing the current row, held by value: the row's walk and sort read them
    // one after the other.
    std::vector<Edge> active_;
};

template <class Span> int LoopFiller::TwoEdgeRows(int y, int stop, const QRect& clip, Span& span) {
    Edge& a = active_[0];
    Edge& b = active_[1];
    const std::int64_t left = clip.left(), right = clip.right();
    for (;; ++y) {
        const bool a_first = !(LastLeftOf(b) < LastLeftOf(a));
        const std::int64_t x0 = std::max(left, LastLeftOf(a_first ? a : b) + 1);
        const std::int64_t x1 = std::min(right, LastLeftOf(a_first ? b : a));
        if (x0 <= x1)
            span(y, static_cast<int>(x0), static_cast<int>(x1));
        if (y == stop)
            return y;
        Step(a);
        Step(b);
    }
}

template <class Span> void LoopFiller::WoundRow(int y, const QRect& clip, Span& span) const {
    // The pixels whose centres lie right of a crossing where the winding turns nonzero, up to
    // those whose centres lie right of the crossing where it turns back to naught.
    const std::int64_t left = clip.left(), right = clip.right();
    int winding = 0;
    std::int64_t from = 0;
    for (const Edge& e : active_) {
        const int before = winding;
        winding += e.winding;
        const std::int64_t last_left = LastLeftOf(e);
        if (before == 0 && winding != 0) {
            from = last_left + 1;
        } else if (before != 0 && winding == 0) {
            const std::int64_t x0 = std::max(left, from);
            const std::int64_t x1 = std::min(right, last_left);
            if (x0 <= x1)
                span(y, static_cast<int>(x0), static_cast<int>(x1));
        }
    }
}

template <class Span> void LoopFiller::WalkRows(const QRect& clip, Span& span) {
    active_.clear();
    std::size_t next = 0;
    for (int y = edges_.front().first_row; next < edges_.size() || !active_.empty(); ++y) {
        if (active_.empty())
            y = std::max(y, edges_[next].first_row);
        const std::size_t had = active_.size();
        while (next < edges_.size() && edges_[next].first_row == y)
            active_.push_back(edges_[next++]);
        if (active_.size() == 2 && active_[0].winding + active_[1].winding == 0) {
            // Most rows of most figures cross one edge in and one out: such rows, up to where
            // an edge ends or another comes in, are walked without the general bookkeeping
            // (the two crossings are put in order on each row).
            const int next_first =
                next < edges_.size() ? edges_[next].first_row : std::numeric_limits<int>::max();
            y = TwoEdgeRows(y, std::min({active_[0].last_row, active_[1].last_row, next_first - 1}),
                            clip, span);
        } else {
            SortActive(active_.size() - had);
            WoundRow(y, clip, span);
        }
        StepActive(y);
    }
}
