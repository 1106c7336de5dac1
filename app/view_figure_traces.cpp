/*
 * Writes down a figure's drawing calls and makes them again on another canvas, and keeps such
 * traces in slots that several threads share. TracingCanvas appends calls, points and shapes to
 * the CanvasTrace it was started with, and CanvasTrace::Replay walks them in the same order.
 * FigureTraces wants its layers added first, then Allocate, then requests for traces, with Release
 * last. A slot's atomic state decides which thread makes its trace and when the others may read
 * it.
 */
#include "app/view_figure_traces.h"

#include <algorithm>
#include <limits>

namespace view {

void CanvasTrace::Replay(TCanvas& canvas, const QRect& rows) const {
    // A wide pen reaches past a line's ends by half its width.
    const int margin = std::max(1, canvas.Pen().Width()) + 1;
    // With rows 100 to 199 and a pen of width 6 the margin is 7, so calls reaching rows 93 to 206
    // are made.
    const int top = rows.top() - margin, bottom = rows.bottom() + margin;
    const auto outside = [top, bottom](int y0, int y1) {
        return std::max(y0, y1) < top || std::min(y0, y1) > bottom;
    };
    // Calls a brush style of their own, as the drawing set it for them.
    const auto with_brush = [&canvas](const Call& c, const auto& draw) {
        const TBrushStyle style = canvas.Brush().Style();
        canvas.Brush().SetStyle(c.brush);
        draw();
        canvas.Brush().SetStyle(style);
    };
    // The place where the recorded drawing's pen stands, carried on over lines left out, because
    // the next call may go on from it without a move.
    TPoint at = canvas.PenPos();
    // Whether the canvas's pen stands elsewhere than at, after lines left out.
    bool moved = false;
    // These count the path and region calls passed, those left out too, so that each call finds
    // its own shape.
    std::size_t path = 0, region = 0;
    for (const Call& c : calls_) {
        switch (c.kind) {
        case Call::lines: {
            const TPoint* p = points_.data() + c.r.Left;
            const TPoint* end = points_.data() + c.r.Right;
            if (c.moved) {
                at = *p++;
                moved = true;
            }
            if (p == end)
                break;
            // The recorded rows cover line ends only, so the starting point is joined in: a line
            // from y 50 to y 300 has rows 300 to 300, yet it crosses a band at 100.
            if (outside(std::min(c.r.Top, at.Y), std::max(c.r.Bottom, at.Y))) {
                at = end[-1];
                moved = true;
                break;
            }
            if (c.r.Top >= top && c.r.Bottom <= bottom && at.Y >= top && at.Y <= bottom) {
                // Wholly within the rows: every line is drawn.
                if (moved)
                    canvas.MoveTo(at.X, at.Y);
                canvas.LinesTo(p, static_cast<std::size_t>(end - p));
                at = end[-1];
                moved = false;
                break;
            }
            // With top 98 and bottom 201, points at y 0, 50, 150, 400 and 500 give a move to 50
            // and lines to 150 and 400; the first and last lines are left out.
            for (; p != end; ++p) {
                if (!outside(at.Y, p->Y)) {
                    if (moved)
                        canvas.MoveTo(at.X, at.Y);
                    canvas.LineTo(p->X, p->Y);
                    moved = false;
                } else {
                    moved = true;
                }
                at = *p;
            }
            break;
        }
        case Call::ellipse:
            if (!outside(c.r.Top, c.r.Bottom))
                with_brush(c, [&] { canvas.Ellipse(c.r); });
            break;
        case Call::path:
            if (!outside(c.r.Top, c.r.Bottom))
                with_brush(c, [&] {
                    const TFillMode mode = canvas.PolyFillMode();
                    canvas.SetPolyFillMode(c.fill);
                    canvas.StrokeAndFillPath(paths_[path]);
                    canvas.SetPolyFillMode(mode);
                });
            ++path;
            break;
        case Call::region:
            if (!outside(c.r.Top, c.r.Bottom))
                with_brush(c, [&] { canvas.FillRegion(regions_[region]); });
            ++region;
            break;
        }
    }
    // Leaves the canvas's pen where the whole drawing would have left it, even when its last lines
    // were left out.
    if (moved)
        canvas.MoveTo(at.X, at.Y);
}

TracingCanvas::TracingCanvas(TCanvas& like, CanvasTrace& out) {
    Start(like, out);
}

void TracingCanvas::Start(TCanvas& like, CanvasTrace& out) {
    // Only the pointer is kept, so out must live as long as calls are traced into it.
    out_ = &out;
    Pen().Assign(like.Pen());
    Brush().Assign(like.Brush());
    // As a new canvas has it, whatever the figure traced before left.
    SetPolyFillMode(ALTERNATE);
    // The base class's method is named because the override would write this move into the trace.
    TCanvas::MoveTo(like.PenPos().X, like.PenPos().Y);
}

// The reference holds only until the next call is added. Lines after an ellipse, path or region
// get a call without a move, which goes on from the last pen position.
CanvasTrace::Call& TracingCanvas::Lines(bool moved) {
    std::vector<CanvasTrace::Call>& calls = out_->calls_;
    // A move after lines starts a new call, so that the calls' rows stay close.
    if (moved || calls.empty() || calls.back().kind != CanvasTrace::Call::lines) {
        const int first = static_cast<int>(out_->points_.size());
        CanvasTrace::Call c{CanvasTrace::Call::lines, bsSolid, ALTERNATE, {first, 0, first, -1}};
        // An empty span, so that the first line end sets both rows: ends at y 40 and then 10 give
        // Top 10 and Bottom 40.
        c.r.Top = std::numeric_limits<int>::max();
        c.r.Bottom = std::numeric_limits<int>::min();
        c.moved = moved;
        calls.push_back(c);
    }
    return calls.back();
}

void TracingCanvas::MoveTo(int x, int y) {
    TCanvas::MoveTo(x, y);
    CanvasTrace::Call& c = Lines(true);
    out_->points_.push_back({x, y});
    c.r.Right = static_cast<int>(out_->points_.size());
}

void TracingCanvas::LineTo(int x, int y) {
    const TPoint p{x, y};
    LinesTo(&p, 1);
}

void TracingCanvas::LinesTo(const TPoint* points, std::size_t n) {
    if (n == 0)
        return;
    CanvasTrace::Call& c = Lines(false);
    for (std::size_t i = 0; i < n; ++i) {
        out_->points_.push_back(points[i]);
        c.r.Top = std::min(c.r.Top, points[i].Y);
        c.r.Bottom = std::max(c.r.Bottom, points[i].Y);
    }
    c.r.Right = static_cast<int>(out_->points_.size());
    // Nothing is drawn, but the pen position must follow, since a drawer may ask for it.
    TCanvas::MoveTo(points[n - 1].X, points[n - 1].Y);
}

void TracingCanvas::Ellipse(const TRect& r) {
    out_->calls_.push_back({CanvasTrace::Call::ellipse, Brush().Style(), ALTERNATE, r});
}

void TracingCanvas::StrokeAndFillPath(const QPainterPath& path) {
    // The control points enclose the curves and the rectangle is rounded outwards, so no row of
    // the path is missed; the pen's width is left to Replay's margin.
    const QRect bounds = path.controlPointRect().toAlignedRect();
    out_->calls_.push_back(
        {CanvasTrace::Call::path, Brush().Style(), PolyFillMode(), FromQRect(bounds)});
    out_->paths_.push_back(path);
}

void TracingCanvas::FillRegion(const QRegion& region) {
    out_->calls_.push_back(
        {CanvasTrace::Call::region, Brush().Style(), ALTERNATE, FromQRect(region.boundingRect())});
    out_->regions_.push_back(region);
}

// This and the calls below write nothing down but keep what was traced before. Replay does not
// look at completeness, so ask Complete first.
void TracingCanvas::Polyline(const std::vector<TPoint>&) {
    Untraceable();
}
void TracingCanvas::Polygon(const std::vector<TPoint>&) {
    Untraceable();
}
void TracingCanvas::Rectangle(const TRect&) {
    Untraceable();
}
void TracingCanvas::FillRect(const TRect&) {
    Untraceable();
}
void TracingCanvas::TextOut(int, int, const std::string&) {
    Untraceable();
}
void TracingCanvas::TextRect(const TRect&, int, int, const std::string&) {
    Untraceable();
}
void TracingCanvas::FrameRegion(const QRegion&, int, int) {
    Untraceable();
}
void TracingCanvas::BlendRect(const TRect&, const QRegion&, int) {
    Untraceable();
}

// Each pattern takes kUses (3) slots: layers of 10 and 4 patterns start at 0 and 30 and make 42
// slots in all.
void FigureTraces::AddLayer(const void* layer, std::size_t patterns) {
    layers_.emplace_back(layer, static_cast<std::ptrdiff_t>(count_));
    count_ += patterns * kUses;
}

// Call after the last AddLayer, as the slots are counted here. At least one maker's list is made,
// even for zero makers.
void FigureTraces::Allocate(std::size_t makers) {
    slots_ = std::make_unique<Slot[]>(count_);
    made_.assign(std::max<std::size_t>(1, makers), {});
}

// Layers are told apart by address alone. A result of -1 must not be passed on as a base.
std::ptrdiff_t FigureTraces::LayerBase(const void* layer) const {
    for (const auto& [l, base] : layers_)
        if (l == layer)
            return base;
    return -1;
}

const FigureTrace& FigureTraces::Get(std::ptrdiff_t base, std::size_t pattern, Use use,
                                     const std::function<void(FigureTrace&)>& make,
                                     std::size_t maker) {
    const std::size_t index = static_cast<std::size_t>(base) + pattern * kUses + use;
    Slot& slot = slots_[index];
    for (;;) {
        if (const FigureTrace* trace = GetUnlessBusy(base, pattern, use, make, maker))
            return *trace;
        // Another thread is making it: asleep until it is made (or its making failed, when
        // this thread tries in turn). The maker wakes the sleepers only when one marked the
        // slot awaited, under the lock, so a wake-up is never missed.
        std::unique_lock<std::mutex> lock(wait_mutex_);
        std::uint8_t state = busy;
        // Changes the state only if it is still busy; when the trace was finished meanwhile, the
        // wait below ends at once.
        slot.state.compare_exchange_strong(state, awaited, std::memory_order_acq_rel);
        trace_made_.wait(lock, [&slot] {
            const std::uint8_t now = slot.state.load(std::memory_order_acquire);
            return now != busy && now != awaited;
        });
    }
}

const FigureTrace* FigureTraces::GetUnlessBusy(std::ptrdiff_t base, std::size_t pattern, Use use,
                                               const std::function<void(FigureTrace&)>& make,
                                               std::size_t maker) {
    const std::size_t index = static_cast<std::size_t>(base) + pattern * kUses + use;
    Slot& slot = slots_[index];
    std::uint8_t state = slot.state.load(std::memory_order_acquire);
    if (state == done)
        return slot.trace.get();
    // Only one thread can turn empty into busy, and that one makes the trace. A thread that loses
    // looks again, since the trace may be done by then.
    if (state != empty ||
        !slot.state.compare_exchange_strong(state, busy, std::memory_order_acq_rel))
        return slot.state.load(std::memory_order_acquire) == done ? slot.trace.get() : nullptr;
    try {
        auto trace = std::make_unique<FigureTrace>();
        make(*trace);
        // A drawing not among the makers (the whole area, drawn when cancelled at once)
        // leaves its traces to the end of the frame.
        if (maker < made_.size())
            made_[maker].push_back(index);
        // Stored before the state becomes done, so a thread that reads done also sees the whole
        // trace.
        slot.trace = std::move(trace);
    } catch (...) {
        // Another band may try again; this one hands the failure on.
        EndMaking(index, empty);
        throw;
    }
    EndMaking(index, done);
    return slot.trace.get();
}

void FigureTraces::EndMaking(std::size_t index, std::uint8_t state) {
    if (slots_[index].state.exchange(state, std::memory_order_acq_rel) != awaited)
        return;
    // Taken so that a thread between marking the slot and falling asleep is asleep first.
    { const std::lock_guard<std::mutex> lock(wait_mutex_); }
    // One condition serves every slot, so all are woken: a single wake-up could go to a thread
    // waiting for another slot.
    trace_made_.notify_all();
}

// The slots stay done although their traces are gone, so none of them may be asked for again. The
// maker must be one of those allocated.
void FigureTraces::Release(std::size_t maker) {
    for (const std::size_t index : made_[maker])
        slots_[index].trace.reset();
    made_[maker] = {};
}

} // namespace view
