#include "app/view_figure_traces.h"

#include <algorithm>
#include <thread>

namespace view {

void CanvasTrace::Replay(TCanvas& canvas, const QRect& rows) const {
    // A wide pen reaches past a line's ends by half its width.
    const int margin = std::max(1, canvas.Pen().Width()) + 1;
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
    std::size_t path = 0, region = 0;
    std::vector<TPoint> kept;
    for (const Call& c : calls_) {
        switch (c.kind) {
        case Call::lines: {
            const TPoint* begin = segments_.data() + 2 * c.r.Left;
            const std::size_t count = static_cast<std::size_t>(c.r.Right - c.r.Left);
            if (outside(c.r.Top, c.r.Bottom))
                break;
            if (c.r.Top >= top && c.r.Bottom <= bottom) {
                canvas.LineSegments(begin, count);
                break;
            }
            // Only the segments that reach the rows.
            kept.clear();
            for (const TPoint* e = begin; e != begin + 2 * count; e += 2)
                if (!outside(e[0].Y, e[1].Y))
                    kept.insert(kept.end(), e, e + 2);
            canvas.LineSegments(kept.data(), kept.size() / 2);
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
    if (moved_)
        canvas.MoveTo(pen_.X, pen_.Y);
}

TracingCanvas::TracingCanvas(TCanvas& like, CanvasTrace& out) : out_(out) {
    Pen().Assign(like.Pen());
    Brush().Assign(like.Brush());
    TCanvas::MoveTo(like.PenPos().X, like.PenPos().Y);
}

void TracingCanvas::MoveTo(int x, int y) {
    TCanvas::MoveTo(x, y);
    out_.moved_ = true;
    out_.pen_ = {x, y};
}

void TracingCanvas::LineTo(int x, int y) {
    // A line from where another canvas's pen stood cannot be made again elsewhere.
    if (!out_.moved_)
        Untraceable();
    const TPoint from = PenPos(), to{x, y};
    TCanvas::MoveTo(x, y);
    out_.pen_ = to;
    if (from == to)
        return;
    std::vector<CanvasTrace::Call>& calls = out_.calls_;
    const int segment = static_cast<int>(out_.segments_.size() / 2);
    if (calls.empty() || calls.back().kind != CanvasTrace::Call::lines)
        calls.push_back({CanvasTrace::Call::lines, bsSolid, ALTERNATE,
                         {segment, std::min(from.Y, to.Y), segment, std::max(from.Y, to.Y)}});
    TRect& r = calls.back().r;
    r.Right = segment + 1;
    r.Top = std::min({r.Top, from.Y, to.Y});
    r.Bottom = std::max({r.Bottom, from.Y, to.Y});
    out_.segments_.push_back(from);
    out_.segments_.push_back(to);
}

void TracingCanvas::Ellipse(const TRect& r) {
    out_.calls_.push_back({CanvasTrace::Call::ellipse, Brush().Style(), ALTERNATE, r});
}

void TracingCanvas::StrokeAndFillPath(const QPainterPath& path) {
    const QRect bounds = path.controlPointRect().toAlignedRect();
    out_.calls_.push_back(
        {CanvasTrace::Call::path, Brush().Style(), PolyFillMode(), FromQRect(bounds)});
    out_.paths_.push_back(path);
}

void TracingCanvas::FillRegion(const QRegion& region) {
    out_.calls_.push_back(
        {CanvasTrace::Call::region, Brush().Style(), ALTERNATE, FromQRect(region.boundingRect())});
    out_.regions_.push_back(region);
}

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

void FigureTraces::AddLayer(const void* layer, std::size_t patterns) {
    layers_.emplace_back(layer, static_cast<std::ptrdiff_t>(count_));
    count_ += patterns * kUses;
}

void FigureTraces::Allocate() {
    slots_ = std::make_unique<Slot[]>(count_);
}

std::ptrdiff_t FigureTraces::LayerBase(const void* layer) const {
    for (const auto& [l, base] : layers_)
        if (l == layer)
            return base;
    return -1;
}

std::vector<std::pair<const void*, std::size_t>> FigureTraces::Layers() const {
    std::vector<std::pair<const void*, std::size_t>> out;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const std::size_t end =
            i + 1 < layers_.size() ? static_cast<std::size_t>(layers_[i + 1].second) : count_;
        out.emplace_back(layers_[i].first,
                         (end - static_cast<std::size_t>(layers_[i].second)) / kUses);
    }
    return out;
}

void KeptFigureTraces::Take(const Usrvcl::matrix& m, FigureTraces&& fresh) {
    traces_ = std::move(fresh);
    traces_.Allocate();
    m_ = m;
    valid_ = true;
    key_known_ = false;
}

FigureTraces& KeptFigureTraces::Frame(const Usrvcl::matrix& m, FigureTraces&& fresh,
                                      const std::function<std::uint64_t()>& key,
                                      bool& traceAll) {
    if (!valid_ || !Usrvcl::same_matrix(m, m_) || fresh.Layers() != traces_.Layers()) {
        Take(m, std::move(fresh));
        traceAll = false;
        return traces_;
    }
    // The same view again: from here on the document's digest tells whether it changed.
    const std::uint64_t now = key();
    traceAll = true;
    if (key_known_ && now == key_)
        return traces_;
    Take(m, std::move(fresh));
    key_ = now;
    key_known_ = true;
    return traces_;
}

void KeptFigureTraces::Forget() {
    traces_ = FigureTraces();
    valid_ = false;
}

const FigureTrace& FigureTraces::Get(std::ptrdiff_t base, std::size_t pattern, Use use,
                                     const std::function<void(FigureTrace&)>& make) {
    Slot& slot = slots_[static_cast<std::size_t>(base) + pattern * kUses + use];
    for (;;) {
        std::uint8_t state = slot.state.load(std::memory_order_acquire);
        if (state == done)
            return *slot.trace;
        if (state == empty &&
            slot.state.compare_exchange_strong(state, busy, std::memory_order_acq_rel)) {
            try {
                auto trace = std::make_unique<FigureTrace>();
                make(*trace);
                slot.trace = std::move(trace);
            } catch (...) {
                // Another band may try again; this one hands the failure on.
                slot.state.store(empty, std::memory_order_release);
                throw;
            }
            slot.state.store(done, std::memory_order_release);
            return *slot.trace;
        }
        // Another band is making it: a figure is traced in far less than a frame.
        while (slot.state.load(std::memory_order_acquire) == busy)
            std::this_thread::yield();
    }
}

} // namespace view
