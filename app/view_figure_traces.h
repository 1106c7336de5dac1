#pragma once

// Figures traced once a frame for all the bands that draw them. Each band of the document
// drawing draws the figures that reach its rows; a figure reaching several bands (a copper
// pour, a long track, the board outline) was traced again in every one of them, and tracing
// (arcs at about a chord a pixel, pen-stroke outlines) is most of what an outline drawing
// costs. The first band that needs a figure's trace makes it; a band that comes while it is
// being made waits for it (Get: a large figure, whose tracing again would cost more than the
// wait) or traces the figure for itself (GetUnlessBusy: a small one); all paint from the same
// points, so the pixels are those of tracing in each band.

#include <QPolygonF>
#include <QRect>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/view_figure_paths.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/loop_spans.h"

namespace view {

// What the canvas's own drawers did for one figure, in view pixels: the lines (runs of points
// from a move, with the rows they reach), ellipses of an outline drawing, the paths and regions
// of a filled one, to be made again on another canvas call for call. Any other kind of call leaves
// it incomplete: the figure is then drawn anew wherever it is needed.
class CanvasTrace {
public:
    bool Complete() const { return complete_; }
    // Makes the calls again on canvas in its pen and brush colours, leaving out the lines,
    // ellipses, paths and regions that lie wholly above or below rows (they would draw nothing
    // there).
    void Replay(TCanvas& canvas, const QRect& rows) const;

private:
    friend class TracingCanvas;
    struct Call {
        enum Kind : std::uint8_t { lines, ellipse, path, region } kind;
        TBrushStyle brush; // of an ellipse, a path or a region
        TFillMode fill;    // of a path
        // The rectangle the call covers; of lines, the first (Left) and the end (Right) of
        // their points and the rows they reach (Top, Bottom).
        TRect r;
        // Whether lines start with a move to their first point (else from the pen).
        bool moved = false;
    };
    std::vector<Call> calls_;
    // The points of the lines calls: moves and line ends, a drawing's outline traced as
    // thousands of them, kept apart from the calls so that a band passes over lines wholly
    // above or below its rows at once.
    std::vector<TPoint> points_;
    // The shapes of the path and region calls, in the order of the calls.
    std::vector<QPainterPath> paths_;
    std::vector<QRegion> regions_;
    bool complete_ = true;
};

// A canvas without an image that writes down into a trace what is drawn on it. Its pen and
// brush start as those of the canvas the trace will be made again on.
class TracingCanvas : public TCanvas {
public:
    TracingCanvas(TCanvas& like, CanvasTrace& out);
    // Writes into out from now on, with the pen, brush and pen position of like: a drawing
    // that traces thousands of figures a frame keeps one tracing canvas instead of making a
    // canvas for each.
    void Start(TCanvas& like, CanvasTrace& out);

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void LinesTo(const TPoint* points, std::size_t n) override;
    void Ellipse(const TRect& r) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Rectangle(const TRect& r) override;
    void FillRect(const TRect& r) override;
    void TextOut(int x, int y, const std::string& text) override;
    void TextRect(const TRect& r, int x, int y, const std::string& text) override;
    void FillRegion(const QRegion& region) override;
    void FrameRegion(const QRegion& region, int w, int h) override;
    void BlendRect(const TRect& r, const QRegion& clip, int alpha) override;
    void StrokeAndFillPath(const QPainterPath& path) override;

private:
    void Untraceable() { out_->complete_ = false; }
    // The lines call the next point joins: the last call when it is one, else a new one.
    CanvasTrace::Call& Lines(bool moved);

    CanvasTrace* out_;
};

// The trace of one use of a pattern: whichever of these its drawing takes.
struct FigureTrace {
    Loops loops;     // a covered area, or a disc
    QPolygonF line;  // a centre line
    CanvasTrace calls;
    // The loops' extents, one a loop, when the bands that fill them look their corners up
    // (large loops only; none when no loop is large).
    std::vector<LoopExtents> extents;
    // The centre line's, when the bands that draw it pass over the runs of its sides beside
    // their rows (a line of many corners only).
    LoopExtents line_extents;
};

// The traces of one frame's patterns, made on first use by whichever band thread comes first.
class FigureTraces {
public:
    // What a pattern is traced for: its part of the layer's area, its flash area, the rest of
    // its drawing.
    enum Use { area, flash, main, kUses };

    // Room for the patterns of the layers named, before the bands start; makers is how many
    // drawings (bands) make traces.
    void AddLayer(const void* layer, std::size_t patterns);
    void Allocate(std::size_t makers = 1);

    // The first slot of the layer's patterns, or -1 for a layer not added.
    std::ptrdiff_t LayerBase(const void* layer) const;

    // The trace of the pattern (index in its layer from base) for use, made by make on first
    // call, on behalf of maker (a maker beyond those allocated leaves its traces to the end of
    // the whole). Safe from several threads at once, each for a maker of its own; make runs
    // once unless it throws. A thread that comes while another makes the trace sleeps until
    // it is made (it takes no processor time from the maker meanwhile).
    const FigureTrace& Get(std::ptrdiff_t base, std::size_t pattern, Use use,
                           const std::function<void(FigureTrace&)>& make, std::size_t maker = 0);
    // The same, but null at once while another thread is making the trace, where Get waits
    // for it: a band then traces the figure for itself (the same points) rather than wait on
    // a thread that a busy machine may hold up for many times as long as the tracing takes.
    const FigureTrace* GetUnlessBusy(std::ptrdiff_t base, std::size_t pattern, Use use,
                                     const std::function<void(FigureTrace&)>& make,
                                     std::size_t maker = 0);

    // Drops the traces maker made, once no drawing reads them any more. The makers may be
    // released at once on several threads: a frame's traces are thousands of small blocks,
    // which cost the thread that frees them all a good part of a frame.
    void Release(std::size_t maker);

private:
    // Sets the slot's state at the end of its making and wakes the threads waiting for it.
    void EndMaking(std::size_t index, std::uint8_t state);

    // awaited: busy, with a thread asleep until the trace is made.
    enum State : std::uint8_t { empty, busy, awaited, done };
    struct Slot {
        std::atomic<std::uint8_t> state{empty};
        std::unique_ptr<FigureTrace> trace;
    };

    std::vector<std::pair<const void*, std::ptrdiff_t>> layers_;
    std::size_t count_ = 0;
    std::unique_ptr<Slot[]> slots_;
    // Sleeping until a trace being made is done, for every slot: a frame waits for a few
    // large figures only, so the threads woken for another slot are few.
    std::mutex wait_mutex_;
    std::condition_variable trace_made_;
    // The slots each maker filled, written by that maker alone.
    std::vector<std::vector<std::size_t>> made_;
};

} // namespace view
