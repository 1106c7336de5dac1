#include "app/view_document_drawing.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "Usrvcl/Usrgeoms3.h"
#include "Usrvcl/text_outlines.h"
#include "app/text_outline_service.h"
#include "app/view_band_patterns.h"
#include "app/view_drawing_bands.h"
#include "app/view_drawing_key.h"
#include "app/view_figure_paths.h"
#include "app/view_figure_traces.h"
#include "app/view_flash_shapes.h"
#include "app/view_height_relief.h"
#include "mware/layer_walk.h"
#include "platform/vcl/capsule_spans.h"
#include "platform/vcl/loop_spans.h"
#include "platform/vcl/pixel_runs.h"
#include "platform/vcl/tint_table.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/math/pi.h"

namespace view {

namespace {

std::atomic<WideStrokes> wide_strokes{WideStrokes::spans};

} // namespace

void SetWideStrokes(WideStrokes how) {
    wide_strokes.store(how, std::memory_order_relaxed);
}

WideStrokes GetWideStrokes() {
    return wide_strokes.load(std::memory_order_relaxed);
}

namespace {

namespace ug = usrcl::geometric;
using Usrvcl::point2;
using Usrvcl::rect2;
using Usrvcl::Usrgeoms3::ToPixel;
using pattern_type = mware::db_cad2::pattern_type;
using layer_type = mware::db_cad2::layer_type;
using board_type = mware::db_cad2::board_type;

// Pattern kinds of Prop_Pattern::Kind.
enum : int {
    kind_circle = 1,
    kind_flash = 2,
    kind_own_flash = 3,
    kind_chain = 4,
    kind_polygon = 5,
    kind_text = 7
};
// Layer types with their own display.
enum : int { layer_process_top = 6, layer_process_bottom = 7, layer_drill = 10, layer_track = 19 };

constexpr int kToolColourCount = 7;
constexpr std::size_t kToolTableSize = 30;

TCanvas* target_of(Usrvcl::TAPCadBox* box, TCanvas* canvas, bool useBoxCanvas) {
    return useBoxCanvas ? box->Canvas() : canvas;
}

// A rectangle of the document, whatever the view's mirroring.
struct Window {
    double left, bottom, right, top;
};

// How far past the pixels drawn a figure is still looked at: its outline, drawn half a pixel
// outside the pen, its rounding to whole pixels and its cross mark (three pixels about its
// point) reach that far beyond the rectangle it covers.
constexpr int kCullMargin = 4;

// The document rectangle of the pixels in area and kCullMargin about them: the figures that
// can touch area.
Window window_of(Usrvcl::TAPCadBox* box, const QRect& area) {
    const int x0 = area.left() - kCullMargin, y0 = area.top() - kCullMargin;
    const int x1 = area.left() + area.width() + kCullMargin;
    const int y1 = area.top() + area.height() + kCullMargin;
    const point2 a = box->ViewportToWindow(x0, y0);
    const point2 b = box->ViewportToWindow(x1, y1);
    const point2 c = box->ViewportToWindow(x0, y1);
    const point2 d = box->ViewportToWindow(x1, y0);
    return {std::min({a.x(), b.x(), c.x(), d.x()}), std::min({a.y(), b.y(), c.y(), d.y()}),
            std::max({a.x(), b.x(), c.x(), d.x()}), std::max({a.y(), b.y(), c.y(), d.y()})};
}

// The least and greatest view row of the rectangle's corners (all four: a turned view turns
// the rectangle).
void pixel_rows(const trsm2& t, const rect2& r, double& low, double& high) {
    const double ys[] = {(t.m * r.corner0()).y(), (t.m * r.corner1()).y(),
                         (t.m * point2(r.corner0().x(), r.corner1().y())).y(),
                         (t.m * point2(r.corner1().x(), r.corner0().y())).y()};
    low = *std::min_element(std::begin(ys), std::end(ys));
    high = *std::max_element(std::begin(ys), std::end(ys));
}

// A painter of our own on the canvas's image, for the gathered figures. The canvas keeps a
// painter of its own as well; only one may be open on an image, so each hands over to the
// other (Flush, Release) before drawing. Everything it paints stays inside area.
class BatchPainter {
public:
    BatchPainter(TCanvas* canvas, const QRect& area) : canvas_(canvas), clip_(area) {}
    ~BatchPainter() { Release(); }
    BatchPainter(const BatchPainter&) = delete;
    BatchPainter& operator=(const BatchPainter&) = delete;

    QPainter* Get() {
        if (painter_.isActive())
            return &painter_;
        if (!canvas_->Image())
            return nullptr;
        canvas_->Flush();
        painter_.begin(canvas_->Image());
        QRegion clip(clip_);
        if (const std::optional<QRegion> canvas_clip = canvas_->ClipRegion())
            clip &= *canvas_clip;
        painter_.setClipRegion(clip);
        return &painter_;
    }
    void Release() {
        if (painter_.isActive())
            painter_.end();
    }
    const QRect& Clip() const { return clip_; }
    // The image and the rectangle of it that may be written straight into, as the painter
    // would paint (after Get): none when the image is of another kind or the canvas clips to
    // more than one rectangle.
    QImage* Image() const { return canvas_->Image(); }
    std::optional<QRect> PlainClip() const {
        if (!canvas_->Image() || !FillsCapsulesInto(*canvas_->Image()))
            return std::nullopt;
        const std::optional<QRegion> canvas_clip = canvas_->ClipRegion();
        if (!canvas_clip)
            return clip_;
        if (canvas_clip->rectCount() > 1)
            return std::nullopt;
        return clip_ & canvas_clip->boundingRect();
    }

private:
    TCanvas* canvas_;
    QRect clip_;
    QPainter painter_;
};

// Area of one polarity: the loops of its figures in drawing order, each figure's loops
// together.
struct AreaRun {
    bool clear = false;
    std::vector<QPolygonF> loops;
    // Each loop's extents, null where they were not measured; none at all while no loop of
    // the run is.
    std::vector<const LoopExtents*> extents;
    // One past each figure's last loop.
    std::vector<std::size_t> figure_ends;

    // The loops laid into pieces of a few thousand path elements for Qt's filler: Qt
    // rasterises a path of a hundred thousand elements (a layer of copper pours and tracks)
    // many times slower than the same loops in small paths, and the union of the pieces' fills
    // is the fill of the whole, as every figure's loops stay in one piece.
    std::vector<QPainterPath> Pieces() const;
    // Whether Pieces would be one piece, found without laying more than one piece's loops.
    bool OnePiece() const;

private:
    // Lays the loops of figure (its first loop at loop) into path; loop ends past them.
    void AppendFigure(std::size_t figure, std::size_t& loop, QPainterPath& path) const {
        for (; loop < figure_ends[figure]; ++loop) {
            path.addPolygon(loops[loop]);
            path.closeSubpath();
        }
    }
};

constexpr int kPieceElements = 2048;
// The sharpest bend of a wide stroke drawn with a mitred join (StrokeBatch::AddBends).
constexpr double kRoundTurn = 6 * usrcl::math::kPi / 180;

std::vector<QPainterPath> AreaRun::Pieces() const {
    std::vector<QPainterPath> pieces;
    std::size_t loop = 0;
    for (std::size_t figure = 0; figure < figure_ends.size(); ++figure) {
        if (pieces.empty() || pieces.back().elementCount() >= kPieceElements) {
            pieces.emplace_back();
            pieces.back().setFillRule(Qt::WindingFill);
        }
        AppendFigure(figure, loop, pieces.back());
    }
    return pieces;
}

bool AreaRun::OnePiece() const {
    // A figure starts a new piece when the loops before it reach kPieceElements.
    LoopElementCount count;
    bool plain = true;
    for (std::size_t figure = 0, loop = 0; plain && figure + 1 < figure_ends.size(); ++figure) {
        for (; plain && loop < figure_ends[figure]; ++loop)
            plain = count.Add(loops[loop]);
        if (plain && count.Count() >= kPieceElements)
            return false;
    }
    if (plain)
        return !figure_ends.empty();
    QPainterPath first;
    std::size_t loop = 0;
    for (std::size_t figure = 0; figure + 1 < figure_ends.size(); ++figure) {
        AppendFigure(figure, loop, first);
        if (first.elementCount() >= kPieceElements)
            return false;
    }
    return !figure_ends.empty();
}

// Filled areas by polarity in drawing order: dark areas add, clear areas remove what came
// before them.
class AreaLayer {
public:
    // Whether an area of this polarity adds anything: a clear one has nothing to cut from
    // before a dark one came.
    bool Takes(bool clear) const { return !runs_.empty() || !clear; }

    // The loops of one figure's area (TraceCoveredArea); with rows, only those reaching them.
    // The runs are made as for all the loops: whether a translucent area is painted directly
    // turns on them.
    // Extents, when given, are those of the loops (FigureTrace::extents).
    void Add(const Loops& loops, const std::vector<LoopExtents>& extents, bool clear,
             const QRect* rows) {
        if (!Takes(clear))
            return;
        if (runs_.empty() || runs_.back().clear != clear)
            runs_.push_back({clear, {}, {}, {}});
        AreaRun& run = runs_.back();
        const bool measured = extents.size() == loops.size();
        // One a loop once a loop is measured (the loops before it null), none before: most
        // layers have no loop large enough. A run may start with a measured loop (a copper
        // pour before the clear figures cut from it), when there are no loops before it.
        if (measured && run.extents.size() < run.loops.size())
            run.extents.resize(run.loops.size(), nullptr);
        const bool keeps_extents = measured || !run.extents.empty();
        for (std::size_t i = 0; i < loops.size(); ++i) {
            const LoopExtents* e = measured && extents[i].Measured() ? &extents[i] : nullptr;
            if (rows && LoopMissesRows(loops[i], *rows, e))
                continue;
            run.loops.push_back(loops[i]);
            if (keeps_extents)
                run.extents.push_back(e);
        }
        run.figure_ends.push_back(run.loops.size());
    }

    // Fills the area in colour, at opacity alpha (0 to 255) when translucent: row by row
    // straight into the image where it takes that (platform/vcl/loop_spans.h), else by Qt's
    // filler.
    void Paint(BatchPainter& batch, QImage& scratch, const QColor& colour, bool translucent,
               int alpha) {
        if (runs_.empty())
            return;
        QPainter* p = batch.Get();
        if (!p)
            return;
        const std::optional<QRect> plain =
            GetWideStrokes() == WideStrokes::spans ? batch.PlainClip() : std::nullopt;
        if (plain) {
            PaintSpans(*batch.Image(), *plain, colour, translucent, alpha);
            return;
        }
        PaintPaths(batch, *p, scratch, colour, translucent, alpha);
    }

private:
    // Whether the painter would fill the area straight onto the target: pieces that overlap
    // would be tinted twice, so a translucent area of several pieces goes through an image of
    // the layer alone, as areas with clear parts do.
    bool Direct(bool translucent) const {
        return runs_.size() == 1 && (!translucent || runs_.front().OnePiece());
    }

    void PaintSpans(QImage& image, const QRect& clip, const QColor& colour, bool translucent,
                    int alpha) {
        LoopFiller filler;
        if (runs_.size() == 1 && !translucent) {
            ForEachFigure(runs_.front(), [&](const QPolygonF* begin, const QPolygonF* end,
                                             const LoopExtents* const* extents) {
                filler.Fill(image, clip, begin, end, colour.rgba(), extents);
            });
            return;
        }
        // What the area covers, clear parts cut out, then tinted or painted as the painter
        // lays it. The mask is of the rows drawn (looking through every corner of a layer for
        // its bounds cost more than clearing it), and only the columns written are read.
        const QRect& bounds = clip;
        if (bounds.isEmpty())
            return;
        const int width = bounds.width();
        std::uint8_t* const mask = KeptMask(static_cast<std::size_t>(width) * bounds.height());
        // The columns of each row the mask holds: only they are looked at after. The mask is
        // not cleared first (the rows of a band are megabytes a layer): a span that leaves a gap
        // to what the row held clears the gap.
        std::vector<int> row_from(static_cast<std::size_t>(bounds.height()), width);
        std::vector<int> row_to(static_cast<std::size_t>(bounds.height()), 0);
        for (const AreaRun& run : runs_) {
            const std::uint8_t value = run.clear ? 0 : 1;
            ForEachFigure(run, [&](const QPolygonF* begin, const QPolygonF* end,
                                   const LoopExtents* const* extents) {
                filler.Spans(bounds, begin, end, extents, [&](int y, int x0, int x1) {
                    const std::size_t r = static_cast<std::size_t>(y - bounds.top());
                    std::uint8_t* row = mask + r * width;
                    x0 -= bounds.left();
                    x1 -= bounds.left();
                    int& from = row_from[r];
                    int& to = row_to[r];
                    if (from >= to) {
                        from = x0;
                        to = x1 + 1;
                    } else {
                        if (x1 + 1 < from)
                            std::memset(row + x1 + 1, 0, static_cast<std::size_t>(from - x1 - 1));
                        if (x0 > to)
                            std::memset(row + to, 0, static_cast<std::size_t>(x0 - to));
                        from = std::min(from, x0);
                        to = std::max(to, x1 + 1);
                    }
                    std::memset(row + x0, value, static_cast<std::size_t>(x1 + 1 - x0));
                });
            });
        }
        const std::optional<TintTable> tint =
            translucent ? std::optional<TintTable>(TintTable::Kept(
                              colour.rgba(), alpha,
                              Direct(true) ? TintTable::Way::fill : TintTable::Way::image))
                        : std::nullopt;
        const QRgb opaque = colour.rgba();
        // The pixels under an area are mostly runs of one colour (the background, another
        // layer's area): the last pixel tinted is kept to tint the same colour again.
        QRgb under = 0, tinted = tint ? (*tint)(0) : opaque;
        for (std::size_t r = 0; r < row_from.size(); ++r) {
            QRgb* row =
                reinterpret_cast<QRgb*>(image.scanLine(bounds.top() + static_cast<int>(r))) +
                bounds.left();
            const std::uint8_t* covered = mask + r * width;
            const int to = row_to[r];
            for (int x = row_from[r]; x < to;) {
                const int from = EightsUntil(covered, x, to, 0);
                x = EightsUntil(covered, from, to, 1);
                if (!tint) {
                    FillPixelRun(row + from, row + x, opaque);
                    continue;
                }
                for (QRgb* p = row + from; p < row + x; ++p) {
                    if (*p != under) {
                        under = *p;
                        tinted = (*tint)(under);
                    }
                    *p = tinted;
                }
            }
        }
    }

    // Room for a coverage mask of size bytes, kept by each drawing thread from one layer and
    // frame to the next, its bytes as the last mask left them.
    static std::uint8_t* KeptMask(std::size_t size) {
        thread_local std::unique_ptr<std::uint8_t[]> kept;
        thread_local std::size_t capacity = 0;
        if (size > capacity) {
            kept.reset(new std::uint8_t[size]);
            capacity = size;
        }
        return kept.get();
    }

    // The first column from x on, before to, whose mask value is not value (0 or 1); to when
    // there is none. Eight columns at a time where they are all of the value.
    static int EightsUntil(const std::uint8_t* mask, int x, int to, std::uint8_t value) {
        const std::uint64_t eight = value ? 0x0101010101010101ull : 0;
        for (; x + 8 <= to; x += 8) {
            std::uint64_t word;
            std::memcpy(&word, mask + x, sizeof word);
            if (word != eight)
                break;
        }
        while (x < to && mask[x] == value)
            ++x;
        return x;
    }

    // Calls fill with the loops of each figure of the run in turn, and their extents.
    template <class Fill> static void ForEachFigure(const AreaRun& run, const Fill& fill) {
        const QPolygonF* loops = run.loops.data();
        const bool measured = !run.extents.empty();
        std::size_t begin = 0;
        for (const std::size_t end : run.figure_ends) {
            fill(loops + begin, loops + end, measured ? run.extents.data() + begin : nullptr);
            begin = end;
        }
    }

    void PaintPaths(BatchPainter& batch, QPainter& p, QImage& scratch, const QColor& colour,
                    bool translucent, int alpha) const {
        p.setOpacity(translucent ? std::clamp(alpha, 0, 255) / 255.0 : 1.0);
        if (Direct(translucent)) {
            for (const QPainterPath& piece : runs_.front().Pieces())
                p.fillPath(piece, colour);
        } else {
            // Clear areas cut into an image of the layer alone, laid onto the target after.
            const QRect bounds = Bounds().intersected(batch.Clip());
            if (!bounds.isEmpty()) {
                // The scratch image covers the area drawn, not the whole view: a band of a
                // view drawn on several threads needs no more.
                const QRect& clip = batch.Clip();
                if (scratch.isNull())
                    scratch = QImage(clip.size(), QImage::Format_ARGB32_Premultiplied);
                PaintMask(scratch, clip.topLeft(), bounds, colour);
                p.drawImage(bounds.topLeft(), scratch, bounds.translated(-clip.topLeft()));
            }
        }
        p.setOpacity(1.0);
    }

    QRect Bounds() const {
        QRectF r;
        for (const AreaRun& run : runs_)
            if (!run.clear)
                for (const QPolygonF& loop : run.loops)
                    r |= loop.boundingRect();
        return r.toAlignedRect().adjusted(-1, -1, 1, 1);
    }

    // The mask of the area within bounds, on scratch whose top left pixel is origin.
    void PaintMask(QImage& scratch, const QPoint& origin, const QRect& bounds,
                   const QColor& colour) const {
        QPainter m(&scratch);
        m.translate(-origin);
        m.setCompositionMode(QPainter::CompositionMode_Source);
        m.fillRect(bounds, Qt::transparent);
        m.setClipRect(bounds);
        for (const AreaRun& run : runs_) {
            m.setCompositionMode(run.clear ? QPainter::CompositionMode_Clear
                                           : QPainter::CompositionMode_SourceOver);
            for (const QPainterPath& piece : run.Pieces())
                m.fillPath(piece, colour);
        }
    }

    std::vector<AreaRun> runs_;
};

// The centre lines, pen strokes and points of one pen and brush colour, gathered until the
// colour changes.
class StrokeBatch {
public:
    explicit StrokeBatch(BatchPainter& batch) : batch_(batch) {}
    ~StrokeBatch() { Flush(); }
    StrokeBatch(const StrokeBatch&) = delete;
    StrokeBatch& operator=(const StrokeBatch&) = delete;

    void SetColours(const QColor& pen, const QColor& brush) {
        if (pen == pen_ && brush == brush_)
            return;
        Flush();
        pen_ = pen;
        brush_ = brush;
    }
    QPainterPath& Lines() { return lines_; }
    // A one-pixel line in the pen, left out where it misses the rows drawn.
    void AddLine(const QPolygonF& line) {
        AppendLine(line, lines_, &batch_.Clip(), nullptr, ImageRect());
    }
    // The traced centre line, its extents looked up where it has them.
    void AddLine(const FigureTrace& trace) {
        AppendLine(trace.line, lines_, &batch_.Clip(), &trace.line_extents, ImageRect());
    }
    QPainterPath& Glyphs() { return glyphs_; }
    void AddPoint(const QPointF& p) { points_.push_back(p); }
    // A stroke of width pixels along the centre line, filled in the brush and edged in the
    // pen: the pen's stroke half a pixel wider than the line each side, the brush's half a
    // pixel narrower.
    void AddStroke(double width, const QPolygonF& centre) {
        if (!OutsideRows(centre.constData(), centre.constData() + centre.size(), batch_.Clip(),
                         width / 2 + 2))
            strokes_.push_back({width, centre});
    }
    // A filled oval edged in the pen (the corners of a pixel path as
    // TCanvas::StrokeAndFillPath takes it, its closing corner included), whose brush is the
    // pen: the ovals are filled together by the winding rule, each turned counter-clockwise so
    // that their union is filled, and edged together. Left out where it misses the rows drawn.
    void AddOval(const QPolygonF& corners) {
        const QRectF r = corners.boundingRect();
        const QRect& rows = batch_.Clip();
        if (r.bottom() + 1 < rows.top() || r.top() - 1 > rows.bottom() + 1)
            return;
        if (ovals_.empty() || ovals_.back().elementCount() >= kPieceElements)
            ovals_.emplace_back();
        ovals_.back().addPolygon(corners);
        if (GetWideStrokes() == WideStrokes::spans) {
            // Kept as its corners, to be filled row by row.
            oval_loops_.push_back(corners);
            return;
        }
        QPainterPath oval;
        oval.addPolygon(corners);
        AddOvalFill(TurnedCounterClockwise(oval) ? oval : oval.toReversed());
    }
    // Whether all that is gathered is painted in the pen colour alone, so that other drawing
    // in that opaque colour may come before or after it alike.
    bool InPenColourOnly(const QColor& colour) const {
        return colour == pen_ && (strokes_.empty() || brush_ == pen_);
    }
    void Flush() {
        if (lines_.isEmpty() && strokes_.empty() && points_.empty() && glyphs_.isEmpty() &&
            ovals_.empty() && oval_loops_.empty())
            return;
        if (QPainter* p = batch_.Get())
            Paint(*p);
        lines_ = QPainterPath();
        glyphs_ = QPainterPath();
        ovals_.clear();
        oval_fills_.clear();
        oval_loops_.clear();
        strokes_.clear();
        points_.clear();
    }

private:
    // The centre line as runs that bend by less than kRoundTurn at each corner, drawn with
    // mitred joins: Qt's round join costs far more than the rest of a stroke, and an arc traced
    // as chords has a join every few pixels. At a sharper corner the line is cut, so the round
    // caps of the two runs make the round join. The mitre of a bend of at most kRoundTurn lies
    // less than a thousandth of the stroke's width outside the round join. Runs farther than
    // reach from rows are left out: their strokes cover nothing there.
    static void AddBends(const QPolygonF& centre, const QRect& rows, double reach,
                         QPainterPath& path) {
        const auto add = [&](int from, int count) {
            const QPointF* begin = centre.constData() + from;
            if (!OutsideRows(begin, begin + count, rows, reach))
                path.addPolygon(centre.mid(from, count));
        };
        const double min_cos = std::cos(kRoundTurn);
        int start = 0;
        QPointF in;
        for (int i = 1; i < centre.size(); ++i) {
            const QPointF out = centre[i] - centre[i - 1];
            if (out.isNull())
                continue;
            if (!in.isNull() && i - 1 > start) {
                const double dot = QPointF::dotProduct(in, out);
                const double lengths = std::hypot(in.x(), in.y()) * std::hypot(out.x(), out.y());
                if (dot < min_cos * lengths) {
                    add(start, i - start);
                    start = i - 1;
                }
            }
            in = out;
        }
        add(start, static_cast<int>(centre.size()) - start);
    }

    // Whether the closed path of one loop runs counter-clockwise on the screen (its signed area
    // in view pixels, y down, is negative) or has no area.
    static bool TurnedCounterClockwise(const QPainterPath& loop) {
        double twice = 0;
        for (int i = 0, n = loop.elementCount(); i < n; ++i) {
            const QPainterPath::Element a = loop.elementAt(i);
            const QPainterPath::Element b = loop.elementAt((i + 1) % n);
            twice += a.x * b.y - b.x * a.y;
        }
        return twice <= 0;
    }

    // The centre lines of strokes[begin, end) (all of one width) in pieces of kPieceElements
    // as the areas are: a stroke of the whole path is the union of the strokes of its lines.
    std::vector<QPainterPath> StrokePieces(std::size_t begin, std::size_t end) const {
        std::vector<QPainterPath> pieces;
        for (std::size_t k = begin; k < end; ++k) {
            if (pieces.empty() || pieces.back().elementCount() >= kPieceElements)
                pieces.emplace_back();
            AddBends(strokes_[k].centre, batch_.Clip(), strokes_[k].width / 2 + 2, pieces.back());
        }
        return pieces;
    }

    // Strokes[begin, end) in colour with round caps, width pixels wide: filled row by row
    // where the image allows (a pen of at most a pixel is Qt's one-pixel line: left to Qt).
    void PaintStrokes(QPainter& p, std::size_t begin, std::size_t end, const QColor& colour,
                      double width) const {
        const std::optional<QRect> plain =
            width > 1 && GetWideStrokes() == WideStrokes::spans ? batch_.PlainClip() : std::nullopt;
        if (plain) {
            const QRgb rgb = colour.rgba();
            for (std::size_t k = begin; k < end; ++k) {
                const QPolygonF& centre = strokes_[k].centre;
                FillRoundStroke(*batch_.Image(), *plain, centre.constData(),
                                centre.constData() + centre.size(), width / 2, rgb);
            }
            return;
        }
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        for (const QPainterPath& piece : StrokePieces(begin, end))
            p.drawPath(piece);
    }

    // An oval's fill for Qt's filler, turned counter-clockwise.
    void AddOvalFill(const QPainterPath& turned) {
        if (oval_fills_.empty() || oval_fills_.back().elementCount() >= kPieceElements) {
            oval_fills_.emplace_back();
            oval_fills_.back().setFillRule(Qt::WindingFill);
        }
        oval_fills_.back().addPath(turned);
    }

    // The ovals kept as corners: each filled row by row in the pen (their union shows), or
    // handed to Qt's filler where the image does not take that.
    void PaintOvalLoops() {
        if (oval_loops_.empty())
            return;
        if (const std::optional<QRect> plain = batch_.PlainClip()) {
            LoopFiller filler;
            for (const QPolygonF& loop : oval_loops_)
                filler.Fill(*batch_.Image(), *plain, &loop, &loop + 1, pen_.rgba());
        } else {
            for (const QPolygonF& loop : oval_loops_) {
                QPainterPath oval;
                oval.addPolygon(loop);
                AddOvalFill(TurnedCounterClockwise(oval) ? oval : oval.toReversed());
            }
        }
        oval_loops_.clear();
    }

    void Paint(QPainter& p) {
        p.setBrush(Qt::NoBrush);
        // The stroke outline one pixel wide in the pen, its inside in the brush: the strokes of
        // one width all in the pen first, then all in the brush.
        for (std::size_t i = 0, end = 0; i < strokes_.size(); i = end) {
            const double width = strokes_[i].width;
            end = i;
            while (end < strokes_.size() && strokes_[end].width == width)
                ++end;
            PaintStrokes(p, i, end, pen_, width + 1);
            if (brush_ != pen_ && width > 1)
                PaintStrokes(p, i, end, brush_, width - 1);
        }
        PaintOvalLoops();
        for (const QPainterPath& fill : oval_fills_)
            p.fillPath(fill, pen_);
        p.setPen(QPen(pen_, 0));
        for (const QPainterPath& outline : ovals_)
            p.drawPath(outline);
        if (!glyphs_.isEmpty()) {
            glyphs_.setFillRule(Qt::OddEvenFill);
            p.fillPath(glyphs_, pen_);
        }
        p.setPen(QPen(pen_, 0));
        if (!lines_.isEmpty())
            p.drawPath(lines_);
        if (!points_.empty())
            p.drawPoints(points_.data(), static_cast<int>(points_.size()));
    }

    // The rectangle of the image the lines are stroked on, when they are stroked on one.
    const QRect* ImageRect() {
        if (!batch_.Image())
            return nullptr;
        image_rect_ = batch_.Image()->rect();
        return &image_rect_;
    }

    BatchPainter& batch_;
    QRect image_rect_;
    QColor pen_, brush_;
    QPainterPath lines_, glyphs_;
    struct Stroke {
        double width;
        QPolygonF centre;
    };
    std::vector<Stroke> strokes_;
    // The ovals of AddOval in pieces as the areas are: as edged, and turned for their fill.
    std::vector<QPainterPath> ovals_, oval_fills_;
    // The ovals' corners, when they are filled row by row.
    std::vector<QPolygonF> oval_loops_;
    std::vector<QPointF> points_;
};

// The reference point of a figure holding a flash, a circle, a text or a one-vertex chain.
bool reference_point(const figure2& figure, point2& out) {
    if (const auto* f = boost::get<ug::flush2<double>>(&figure.variant))
        out = f->point;
    else if (const auto* c = boost::get<circle2>(&figure.variant))
        out = c->center;
    else if (const auto* t = boost::get<ug::text2<double>>(&figure.variant))
        out = t->point();
    else if (const auto* ch = boost::get<polyarc2>(&figure.variant); ch && ch->arcs.size() == 1)
        out = ch->begin()->point0();
    else
        return false;
    return true;
}

void add_cross(QPainterPath& lines, const trsm2& t, const point2& p) {
    const TPoint c = ToPixel(t, p);
    const double x = c.X + 0.5, y = c.Y + 0.5;
    lines.moveTo(x - 2, y + 2);
    lines.lineTo(x + 2, y - 2);
    lines.moveTo(x - 2, y - 2);
    lines.lineTo(x + 2, y + 2);
}

// Diameter in pixels by which a pen counts as thin (at most one pixel): a round pen's, else 4.
bool thin_pen(const trsm2& t, const pen_figure& pen) {
    if (const circle2* c = boost::get<circle2>(&pen))
        return std::fabs(t.s.x() * 2 * c->radius) <= 1;
    return false;
}

// Figures at least this many rows high have their traces shared by the bands they reach; a
// lower one is traced again in each (on a board of 20 000 small figures split in 15 bands, a
// tenth of the processor time a frame went into keeping and handing out such traces).
constexpr double kSharedFromRows = 80;

// A shared figure of this many corners or more is waited for while another band traces it,
// where a smaller one is traced again: tracing a pour's outline through the canvas's drawers
// costs about 200 instructions a corner (millions for a pour, traced again by every band that
// came meanwhile), while sleeping until it is made costs a few thousand.
constexpr std::size_t kWaitedFromCorners = 1000;

// The corners of a figure's chains and polygons, of a group's members too (a pour read from
// a Gerber region is a group of them); other shapes count none, as they trace at once.
struct CornerCount : boost::static_visitor<std::size_t> {
    std::size_t operator()(const figure2::group_type& group) const {
        std::size_t n = 0;
        for (const auto& member : group)
            n += boost::apply_visitor(*this, member.variant);
        return n;
    }
    std::size_t operator()(const polyarc2& chain) const { return chain.arcs.size(); }
    std::size_t operator()(const polygon2& polygon) const { return polygon.points.size(); }
    template <class Shape> std::size_t operator()(const Shape&) const { return 0; }
};

// The patterns a band walks: those sorted into it (band, an index into the bands the patterns
// were split into), or all of them without patterns.
struct BandWalk {
    const BandPatterns* patterns = nullptr;
    std::size_t band = 0;
};

struct LayerColours {
    QColor line, fill, clear;
};

class LayerDrawer {
public:
    LayerDrawer(Usrvcl::TAPCadBox* box, TCanvas* target, BatchPainter& batch, QImage& scratch,
                const mware::mware_basis& db, const trsm2& t, const Window& window,
                const KeepOnFn& keepOn, FigureTraces* traces, const BandWalk& walk)
        : box_(box), target_(target), batch_(batch), scratch_(scratch), db_(db), t_(t),
          window_(window), keep_on_(keepOn), traces_(traces), walk_(walk) {}

    // False when the drawing was cancelled.
    bool Draw(const board_type& board, const layer_type& layer, int& toolPos) {
        const mware::Prop_Layer& prop = layer.prop();
        // Nothing of the layer before holds on to them.
        stand_ins_.clear();
        layer_base_ = traces_ ? traces_->LayerBase(&layer) : -1;
        patterns_ = &layer.patterns();
        in_band_ = walk_.patterns ? walk_.patterns->Of(&layer, walk_.band) : nullptr;
        style_ = prop.layer_type == layer_track ? 3 : db_.draw_style;
        tool_layer_ = (prop.layer_type == layer_process_top && db_.rainbow_top) ||
                      (prop.layer_type == layer_process_bottom && db_.rainbow_bottom);
        colours_ = {ToQColor(static_cast<TColor>(prop.line_color)),
                    ToQColor(static_cast<TColor>(prop.fill_color)),
                    ToQColor(static_cast<TColor>(prop.clear_color))};
        if (tool_layer_) {
            const QColor tool = ToQColor(ToolColour(toolPos));
            colours_.line = colours_.fill = tool;
            tool_colour_table_.fill(0);
        }
        if (style_ == 2 && !FillRegions(board, layer, prop.draw_style != 0))
            return false;
        if (!MainPass(board, layer))
            return false;
        return true;
    }

private:
    TColor ToolColour(int position) const {
        if (db_.rainbow_colors.empty())
            return clRed;
        return db_.rainbow_colors[static_cast<std::size_t>(position) % db_.rainbow_colors.size()];
    }

    bool InWindow(const pattern_type& pattern) const {
        return IsPatternInWindow(pattern, window_.left, window_.bottom, window_.right, window_.top);
    }
    bool Continue() const { return !keep_on_ || keep_on_(); }

    // Whether the current pattern reaches far enough past the rows drawn that another band
    // draws it too: then its trace is shared. A figure within the rows is traced here alone,
    // as keeping and making again its trace would cost more than the tracing; so is a figure
    // lower than kSharedFromRows, which reaches two bands at most.
    bool Shared() const {
        if (layer_base_ < 0)
            return false;
        rect2 r(0, 0, 0, 0);
        if (!(*patterns_)[pattern_index_].get_rect_hull(r))
            return false;
        double y0 = 0, y1 = 0;
        pixel_rows(t_, r, y0, y1);
        if (y1 - y0 < kSharedFromRows)
            return false;
        const QRect& rows = batch_.Clip();
        return y0 < rows.top() + 2 * kCullMargin || y1 > rows.bottom() - 2 * kCullMargin;
    }

    // The trace of the current pattern for use: shared with the other bands of the frame when
    // it keeps traces and they draw the pattern too, else made here for this one drawing.
    const FigureTrace& Traced(FigureTraces::Use use,
                              const std::function<void(FigureTrace&)>& make) {
        return TracedAs(Shared(), use, make);
    }
    // The same, shared as Shared() said.
    const FigureTrace& TracedAs(bool shared, FigureTraces::Use use,
                                const std::function<void(FigureTrace&)>& make) {
        if (!shared) {
            own_trace_ = FigureTrace();
            make(own_trace_);
            return own_trace_;
        }
        if (const FigureTrace* trace =
                traces_->GetUnlessBusy(layer_base_, pattern_index_, use, make, walk_.band))
            return *trace;
        if (boost::apply_visitor(CornerCount(), (*patterns_)[pattern_index_].figure().variant) >=
            kWaitedFromCorners)
            return traces_->Get(layer_base_, pattern_index_, use, make, walk_.band);
        // Another band is tracing this small figure: traced here too, and kept as a shared
        // trace is (an area holds on to its loops' extents).
        stand_ins_.push_back(std::make_unique<FigureTrace>());
        make(*stand_ins_.back());
        return *stand_ins_.back();
    }

    // The centre line of the current pattern's chain or polygon, and its extents when the
    // bands that draw it share it.
    const FigureTrace& CentreLine(const figure2& figure) {
        const bool shared = Shared();
        return TracedAs(shared, FigureTraces::main, [&](FigureTrace& trace) {
            if (const polyarc2* chain = boost::get<polyarc2>(&figure.variant))
                trace.line = TraceCentreLine(t_, *chain);
            else if (const polygon2* polygon = boost::get<polygon2>(&figure.variant))
                trace.line = TraceCentreLine(t_, Usrvcl::Usrgeoms3::PolygonToPolyarc(*polygon));
            if (shared)
                trace.line_extents = LoopExtents(trace.line);
        });
    }

    // The area the current pattern covers, for use: its loops, and their extents when the
    // bands that fill them share them.
    const FigureTrace& CoveredArea(FigureTraces::Use use, const figure2& figure,
                                   const pen_figure* pen) {
        const bool shared = Shared();
        return TracedAs(shared, use, [&](FigureTrace& trace) {
            const auto* flash = boost::get<ug::flush2<double>>(&figure.variant);
            if (flash && pen)
                flash_shapes_.Trace(*flash, *pen, trace.loops);
            else
                TraceCoveredArea(t_, figure, pen, trace.loops);
            if (shared)
                MeasureLoops(trace.loops, trace.extents);
        });
    }

    static const pen_figure* PenOf(const board_type& board, const pattern_type& pattern) {
        if (pattern.without_pen() || pattern.pen_index() >= board.pens().size())
            return nullptr;
        return &board.pens()[pattern.pen_index()].figure();
    }

    // Calls visit with the layer's patterns in order, pattern_index_ on each: only those
    // covering the band's rows when the band has them sorted out, unless all are asked for;
    // false as soon as visit says so.
    template <class Visit>
    bool Walk(const mware::patterns_type& patterns, bool all, const Visit& visit) {
        if (all || !in_band_) {
            for (pattern_index_ = 0; pattern_index_ < patterns.size(); ++pattern_index_)
                if (!visit(patterns[pattern_index_]))
                    return false;
            return true;
        }
        // A band's patterns lie apart in memory, where the processor does not fetch ahead by
        // itself: the ones a few steps on are asked for while this one is drawn.
        constexpr std::size_t kAhead = 4;
        const std::vector<std::uint32_t>& indices = *in_band_;
        for (std::size_t k = 0; k < indices.size(); ++k) {
            if (k + kAhead < indices.size())
                FetchAhead(patterns[indices[k + kAhead]]);
            pattern_index_ = indices[k];
            if (!visit(patterns[pattern_index_]))
                return false;
        }
        return true;
    }

    // Asks for what the walk reads first of a pattern: its figure, its state and the flags
    // of its cached rectangle just after the state.
    static void FetchAhead(const pattern_type& pattern) {
        const char* prop = reinterpret_cast<const char*>(&pattern.prop());
        __builtin_prefetch(&pattern);
        __builtin_prefetch(prop);
        __builtin_prefetch(prop + sizeof(pattern.prop()));
    }

    // Closed and clear figures as one area, cut by the clear ones; then the flashes.
    bool FillRegions(const board_type& board, const layer_type& layer, bool translucent) {
        AreaLayer areas, flashes;
        const mware::patterns_type& patterns = layer.patterns();
        // The loops that miss the rows drawn are left out, unless the area is translucent:
        // its pieces (how many decides how it is painted) are counted with all its loops.
        const QRect* rows = &batch_.Clip();
        const bool whole = Walk(patterns, false, [&](const pattern_type& pattern) {
            const mware::Prop_Pattern& prop = pattern.prop();
            if (!mware::is_live(prop) || !(prop.IsClosed() || !prop.IsPositive()) ||
                !InWindow(pattern))
                return true;
            if (!Continue())
                return false;
            if (areas.Takes(!prop.IsPositive())) {
                const FigureTrace& area =
                    CoveredArea(FigureTraces::area, pattern.figure(), PenOf(board, pattern));
                areas.Add(area.loops, area.extents, !prop.IsPositive(),
                          translucent ? nullptr : rows);
            }
            return true;
        });
        if (!whole)
            return false;
        areas.Paint(batch_, scratch_, colours_.fill, translucent, db_.fill_alpha);
        const bool flashed = Walk(patterns, false, [&](const pattern_type& pattern) {
            const mware::Prop_Pattern& prop = pattern.prop();
            if (!mware::is_live(prop) || prop.Kind() != kind_flash || !InWindow(pattern))
                return true;
            if (!Continue())
                return false;
            const pen_figure* pen = PenOf(board, pattern);
            if (pen && TinyPen(*pen))
                DrawOnCanvas(pattern.figure(), pen, 0, colours_.fill, FigureTraces::flash);
            else if (flashes.Takes(!prop.IsPositive())) {
                const FigureTrace& flash = CoveredArea(FigureTraces::flash, pattern.figure(), pen);
                flashes.Add(flash.loops, flash.extents, !prop.IsPositive(), rows);
            }
            return true;
        });
        if (!flashed)
            return false;
        flashes.Paint(batch_, scratch_, colours_.fill, false, 255);
        return true;
    }

    static bool TinyPen(const pen_figure& pen) {
        if (const circle2* c = boost::get<circle2>(&pen))
            return c->radius < 0.001;
        if (const rect2* r = boost::get<rect2>(&pen))
            return r->corner1().x() - r->corner0().x() < 0.001 ||
                   r->corner1().y() - r->corner0().y() < 0.001;
        return false;
    }

    // What is gathered is drawn before a figure on the canvas, unless both paint in one opaque
    // colour by copying: then the order does not show, and the gathering goes on across the
    // figure (an outline drawing of tracks and pads would otherwise draw every figure alone).
    void FlushBefore(StrokeBatch& strokes, int style, const QColor& penColour) const {
        const bool one_colour = (style != 2 || colours_.fill == penColour) &&
                                target_->Pen().Mode() == pmCopy &&
                                target_->Pen().Style() == psSolid;
        if (!one_colour || !strokes.InPenColourOnly(penColour))
            strokes.Flush();
    }

    // One figure through the canvas's own drawers, for what the batches do not gather.
    // With traces kept, the canvas calls are traced once for every band and made again here
    // from the trace, unless they are not all of the kinds a trace holds.
    void DrawOnCanvas(const figure2& figure, const pen_figure* pen, int style,
                      const QColor& penColour, FigureTraces::Use use = FigureTraces::main) {
        batch_.Release();
        TPenRecall pen_recall(target_->Pen());
        TBrushRecall brush_recall(target_->Brush());
        target_->Pen().SetColor(FromQColor(penColour));
        target_->Brush().SetColor(FromQColor(colours_.fill));
        const auto draw = [&](TCanvas* canvas) {
            if (pen)
                Usrvcl::Usrgeoms3::DrawComposite2(t_, canvas, figure, *pen, style);
            else
                Usrvcl::Usrgeoms3::DrawComposite2(t_, canvas, figure, style);
        };
        if (!Shared()) {
            draw(target_);
            return;
        }
        const CanvasTrace& calls = Traced(use, [&](FigureTrace& trace) {
                                       if (tracing_)
                                           tracing_->Start(*target_, trace.calls);
                                       else
                                           tracing_.emplace(*target_, trace.calls);
                                       draw(&*tracing_);
                                   }).calls;
        if (calls.Complete())
            calls.Replay(*target_, batch_.Clip());
        else
            draw(target_);
    }

    bool MainPass(const board_type& board, const layer_type& layer) {
        StrokeBatch strokes(batch_);
        int toolPos = -1;
        long lastToolPen = -1;
        const bool drill = layer.prop().layer_type == layer_drill;
        const bool process = layer.prop().layer_type == layer_process_top ||
                             layer.prop().layer_type == layer_process_bottom;
        // A process layer's tool colours follow the pens of all its patterns in order.
        return Walk(layer.patterns(), process, [&](const pattern_type& pattern) {
            const mware::Prop_Pattern& prop = pattern.prop();
            if (!mware::is_live(prop))
                return true;
            const long p = pattern.without_pen() ? -1 : static_cast<long>(pattern.pen_index());
            if (process && p != lastToolPen) {
                toolPos = (toolPos + 1) % kToolColourCount;
                lastToolPen = p;
                if (p >= 0 && static_cast<std::size_t>(p) < kToolTableSize &&
                    tool_colour_table_[static_cast<std::size_t>(p)] == 0)
                    tool_colour_table_[static_cast<std::size_t>(p)] = ToolColour(toolPos);
            }
            if (!InWindow(pattern))
                return true;
            if (!Continue())
                return false;
            QColor pen_colour = colours_.line, brush_colour = colours_.fill;
            if (!prop.IsPositive()) {
                pen_colour = colours_.clear;
            } else if (tool_layer_ && p >= 0 && static_cast<std::size_t>(p) < kToolTableSize) {
                pen_colour = brush_colour =
                    ToQColor(tool_colour_table_[static_cast<std::size_t>(p)]);
            }
            strokes.SetColours(pen_colour, brush_colour);
            current_pen_ = pen_colour;
            DrawPattern(board, pattern, strokes, drill);
            return true;
        });
    }

    void DrawPattern(const board_type& board, const pattern_type& pattern, StrokeBatch& strokes,
                     bool drill) {
        const mware::Prop_Pattern& prop = pattern.prop();
        const int kind = prop.Kind();
        const figure2& figure = pattern.figure();
        point2 at(0, 0);
        const bool has_point = reference_point(figure, at);
        if (kind == kind_own_flash) {
            if (has_point)
                add_cross(strokes.Lines(), t_, at);
            return;
        }
        if (kind == kind_text) {
            DrawText(figure, strokes);
            return;
        }
        const pen_figure* pen = PenOf(board, pattern);
        if (!pen) {
            DrawWithoutPen(figure, strokes);
        } else {
            DrawWithPen(figure, *pen, kind, !prop.IsPositive(), strokes);
            if (kind == kind_flash && style_ != 2 && has_point)
                add_cross(strokes.Lines(), t_, at);
        }
        if (drill && style_ != 2 && has_point)
            add_cross(strokes.Lines(), t_, at);
    }

    void DrawWithoutPen(const figure2& figure, StrokeBatch& strokes) {
        const bool chain =
            boost::get<polyarc2>(&figure.variant) || boost::get<polygon2>(&figure.variant);
        if (chain && style_ != 3) {
            strokes.AddLine(CentreLine(figure));
            return;
        }
        FlushBefore(strokes, 0, current_pen_);
        DrawOnCanvas(figure, nullptr, style_, current_pen_);
    }

    void DrawWithPen(const figure2& figure, const pen_figure& pen, int kind, bool clear,
                     StrokeBatch& strokes) {
        const bool thin = thin_pen(t_, pen);
        int style = style_;
        if (style == 1 || style == 2) {
            if (kind == kind_flash) {
                if (!clear && style == 2) {
                    point2 at(0, 0);
                    if (reference_point(figure, at))
                        strokes.AddPoint(PixelPoint(t_, at));
                    return;
                }
                style = thin ? 0 : 1;
            } else if (thin) {
                style = 0;
            }
        }
        const polyarc2* chain = boost::get<polyarc2>(&figure.variant);
        const circle2* round = boost::get<circle2>(&pen);
        const bool figure_pen = boost::get<figure2>(&pen) != nullptr;
        if (chain && (style == 0 || (style == 2 && figure_pen))) {
            strokes.AddLine(CentreLine(figure));
            return;
        }
        if (chain && style == 2 && round && !clear) {
            strokes.AddStroke(std::fabs(t_.s.x() * 2 * round->radius), CentreLine(figure).line);
            return;
        }
        if (style == 2 && round && !clear && OutlinesGathered(figure)) {
            // Traced once for every band the polygon crosses, as the corners of each oval.
            const Loops& ovals =
                Traced(FigureTraces::main, [&](FigureTrace& trace) {
                    Usrvcl::Usrgeoms3::TraceRoundPenJoins(
                        t_,
                        Usrvcl::Usrgeoms3::PolygonToPolyarc(boost::get<polygon2>(figure.variant)),
                        round->radius, trace.loops);
                }).loops;
            for (const QPolygonF& oval : ovals)
                strokes.AddOval(oval);
            return;
        }
        if (chain && style == 2 && clear) {
            // A clear stroke shows as its outline only: filling it would cover the gap it cuts.
            style = 1;
        }
        const auto* flash = boost::get<ug::flush2<double>>(&figure.variant);
        if (flash && round && (style == 0 || style == 1)) {
            const Loops& disc =
                Traced(FigureTraces::main, [&](FigureTrace& trace) {
                    AddDisc(PixelPoint(t_, flash->point), std::fabs(t_.s.x() * round->radius),
                            false, trace.loops);
                }).loops;
            AppendLoops(disc, strokes.Lines(), &batch_.Clip());
            return;
        }
        FlushBefore(strokes, style, current_pen_);
        DrawOnCanvas(figure, &pen, style, current_pen_);
    }

    // Whether the pen's outline of the figure in the fill display (a filled oval an edge,
    // edged in the canvas pen) may be gathered with the strokes: a polygon whose outline is
    // one opaque colour (the pen and brush alike, a one-pixel copying pen). The ovals of one
    // colour then show their union, whatever the order they are painted in; edged in another
    // colour, each edge's oval shows its rim over the edge before it.
    bool OutlinesGathered(const figure2& figure) const {
        const TPen& pen = target_->Pen();
        return boost::get<polygon2>(&figure.variant) && current_pen_ == colours_.fill &&
               pen.Mode() == pmCopy && pen.Style() == psSolid && pen.Width() <= 1 &&
               GetWideStrokes() == WideStrokes::spans;
    }

    void DrawText(const figure2& figure, StrokeBatch& strokes) {
        const auto* text = boost::get<ug::text2<double>>(&figure.variant);
        if (!text)
            return;
        std::string name;
        if (!Usrvcl::TextOutlines::GetTextFontName(DocumentFonts(db_), *text, name))
            return;
        std::vector<polyarc2> outlines;
        if (name == Usrvcl::TextOutlines::kStrokeFontName) {
            Usrvcl::TextOutlines::StrokeTextOutlines(*text, outlines);
            for (const polyarc2& chain : outlines)
                strokes.AddLine(TraceCentreLine(t_, chain));
        } else {
            Usrvcl::TextOutlines::TrueTypeTextOutlines(name, *text, outlines);
            for (const polyarc2& chain : outlines)
                strokes.Glyphs().addPolygon(TraceCentreLine(t_, chain));
        }
    }

    Usrvcl::TAPCadBox* box_;
    TCanvas* target_;
    BatchPainter& batch_;
    QImage& scratch_;
    const mware::mware_basis& db_;
    const trsm2& t_;
    Window window_;
    const KeepOnFn& keep_on_;
    // The frame's shared traces (null when this drawing is the frame's only one), the first
    // slot of the layer drawn (-1 without traces) and the pattern drawn in it.
    FigureTraces* traces_;
    std::ptrdiff_t layer_base_ = -1;
    const mware::patterns_type* patterns_ = nullptr;
    // The band's patterns of each layer, and those of the layer drawn (null: all of them).
    BandWalk walk_;
    const std::vector<std::uint32_t>* in_band_ = nullptr;
    std::size_t pattern_index_ = 0;
    // The trace of a drawing without shared traces.
    FigureTrace own_trace_;
    // The traces made here of figures another band was tracing at the time.
    std::vector<std::unique_ptr<FigureTrace>> stand_ins_;
    // Each pen's flashed area at this drawing's scale, moved to every flash of the pen.
    FlashShapes flash_shapes_{t_};
    // The canvas the shared traces of the canvas's drawers are made on, once one is.
    std::optional<TracingCanvas> tracing_;
    // The tool colour each pen received on the last process layer drawn in tool colours.
    std::array<TColor, kToolTableSize> tool_colour_table_{};
    int style_ = 2;
    bool tool_layer_ = false;
    LayerColours colours_;
    QColor current_pen_;
};

} // namespace

TColor PaletteColour(const mware::mware_basis& db, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= db.system_palette.size())
        return clBlack;
    return db.system_palette[static_cast<std::size_t>(index)];
}

void DrawFigureBox(Usrvcl::TAPCadBox* box, TCanvas* canvas,
                   const mware::db_cad2::figure_type& figure, TColor colour) {
    rect2 r(0, 0, 0, 0);
    if (!usrcl::geometric::rect_hull(figure, r))
        return;
    TPenRecall pen_recall(canvas->Pen());
    canvas->Pen().SetStyle(psSolid);
    canvas->Pen().SetColor(colour);
    const TPoint a = box->WindowToViewport(r.corner0().x(), r.corner0().y());
    const TPoint b = box->WindowToViewport(r.corner1().x(), r.corner1().y());
    canvas->MoveTo(a.X, a.Y);
    canvas->LineTo(b.X, a.Y);
    canvas->LineTo(b.X, b.Y);
    canvas->LineTo(a.X, b.Y);
    canvas->LineTo(a.X, a.Y);
}

bool IsPatternInWindow(const pattern_type& pattern, const double& left, const double& bottom,
                       const double& right, const double& top) {
    rect2 r(0, 0, 0, 0);
    if (!pattern.get_rect_hull(r))
        return false;
    const point2& c0 = r.corner0();
    const point2& c1 = r.corner1();
    if ((c0.x() < left && c1.x() < left) || (c0.x() > right && c1.x() > right))
        return false;
    if ((c0.y() < bottom && c1.y() < bottom) || (c0.y() > top && c1.y() > top))
        return false;
    return true;
}

void DrawCrossMark(Usrvcl::TAPCadBox* box, TCanvas* canvas, const double& x, const double& y) {
    TPenRecall recall(canvas->Pen());
    canvas->Pen().SetStyle(psSolid);
    const TPoint p = box->WindowToViewport(x, y);
    canvas->MoveTo(p.X - 2, p.Y + 2);
    canvas->LineTo(p.X + 3, p.Y - 3);
    canvas->MoveTo(p.X - 2, p.Y - 2);
    canvas->LineTo(p.X + 3, p.Y + 3);
}

void DrawPlusMark(Usrvcl::TAPCadBox* box, TCanvas* canvas, const double& x, const double& y) {
    const TPoint p = box->WindowToViewport(x, y);
    canvas->MoveTo(p.X - 2, p.Y);
    canvas->LineTo(p.X + 2, p.Y);
    canvas->MoveTo(p.X, p.Y - 2);
    canvas->LineTo(p.X, p.Y + 2);
}

namespace {

// Whether the picture, its corners mapped into the view, is an upright rectangle with its top
// left corner at the top left: the view is neither turned nor mirrored in x, and y is up.
bool DrawnUpright(const TPoint& topLeft, const TPoint& topRight, const TPoint& bottomLeft) {
    return topLeft.Y == topRight.Y && topLeft.X == bottomLeft.X && topRight.X >= topLeft.X &&
           bottomLeft.Y >= topLeft.Y;
}

// The picture under the document: centred on the origin (mode 1) or with its top-left corner
// at its position (mode 2), y up, stretched over its size in millimetres. It lies on the
// document as the figures do, so a turned or mirrored view turns or mirrors it with them.
void DrawBackgroundPicture(Usrvcl::TAPCadBox* box, TCanvas* target,
                           const mware::TBackgroundPicture& picture) {
    if (!picture.shown() || picture.pixels.size() < std::size_t(picture.width) * picture.height)
        return;
    const double left = picture.mode == 2 ? picture.x : -picture.size_x / 2;
    const double top = picture.mode == 2 ? picture.y : picture.size_y / 2;
    const TPoint top_left = box->WindowToViewport(left, top);
    const TPoint top_right = box->WindowToViewport(left + picture.size_x, top);
    const TPoint bottom_left = box->WindowToViewport(left, top - picture.size_y);
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                       picture.height, picture.width * 4, QImage::Format_ARGB32);
    // The canvas's own painter ends before another paints on its image.
    QImage* surface = target->Image();
    if (!surface)
        return;
    target->Flush();
    QPainter painter(surface);
    if (const std::optional<QRegion> clip = target->ClipRegion())
        painter.setClipRegion(*clip);
    if (DrawnUpright(top_left, top_right, bottom_left)) {
        const QPoint bottom_right(top_right.X, bottom_left.Y);
        painter.drawImage(QRect(QPoint(top_left.X, top_left.Y), bottom_right), image);
        return;
    }
    // The picture's pixel grid laid along the mapped sides: x along the top side, y down the
    // left side.
    const double w = picture.width;
    const double h = picture.height;
    painter.setTransform(QTransform((top_right.X - top_left.X) / w, (top_right.Y - top_left.Y) / w,
                                    (bottom_left.X - top_left.X) / h,
                                    (bottom_left.Y - top_left.Y) / h, top_left.X, top_left.Y));
    painter.drawImage(QPointF(0, 0), image);
}

} // namespace

void DrawBackground(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
                    bool useBoxCanvas) {
    TCanvas* target = target_of(box, canvas, useBoxCanvas);
    TBrushRecall recall(target->Brush());
    target->Brush().SetColor(PaletteColour(db, db.system_color_index.background));
    target->Brush().SetStyle(bsSolid);
    target->FillRect(box->ClientRect());
    DrawBackgroundPicture(box, target, db.background_picture);
}

namespace {

// The grid nodes that fall inside area.
void draw_grid(Usrvcl::TAPCadBox* box, TCanvas* target, const mware::mware_basis& db,
               const QRect& area) {
    if (!db.grid_shown)
        return;
    const mware::TGridRecord& g = db.grid;
    if (!(g.pitch_x > 0) || !(g.pitch_y > 0))
        return;
    const TRect client = box->ClientRect();
    const point2 tl = box->ViewportToWindow(client.Left, client.Top);
    const point2 br = box->ViewportToWindow(client.Right, client.Bottom);
    const double left = tl.x(), top = tl.y(), right = br.x(), bottom = br.y();
    auto snap = [](double origin, double pitch, double v) {
        const double k = std::trunc(std::floor(origin / pitch));
        const double o = origin - k * pitch;
        return o + std::trunc(std::floor((v - o) / pitch + 0.5)) * pitch;
    };
    const double sx = snap(g.origin_x, g.pitch_x, left);
    const double sy = snap(g.origin_y, g.pitch_y, top);
    if (sx > 1e7 || sy > 1e7)
        return;
    const double nx = std::trunc(std::fabs(right - left) / g.pitch_x);
    const double ny = std::trunc(std::fabs(bottom - top) / g.pitch_y);
    if (nx >= 800 || ny >= 800)
        return;
    const bool sparse = nx > 400 || ny > 400;
    const TColor major = PaletteColour(db, db.system_color_index.marks);
    const TColor minor = PaletteColour(db, db.system_color_index.grid);
    auto is_major = [](long i, int interval) { return interval > 0 && i % interval == 0; };
    long ix = static_cast<long>(std::trunc(std::floor((sx - g.origin_x) / g.pitch_x + 0.5)));
    const long iy0 = static_cast<long>(std::trunc(std::floor((sy - g.origin_y) / g.pitch_y + 0.5)));
    for (int i = 0; sx + i * g.pitch_x < right; ++i, ++ix) {
        const double x = sx + i * g.pitch_x;
        long iy = iy0;
        for (int j = 0; sy - j * g.pitch_y > bottom; ++j, --iy) {
            const TPoint p = box->WindowToViewport(x, sy - j * g.pitch_y);
            if (!area.contains(p.X, p.Y))
                continue;
            if (is_major(ix, g.major_x) || is_major(iy, g.major_y))
                target->SetPixel(p.X, p.Y, major);
            else if (!sparse)
                target->SetPixel(p.X, p.Y, minor);
        }
    }
}

} // namespace

void DrawGrid(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db,
              bool useBoxCanvas) {
    TCanvas* target = target_of(box, canvas, useBoxCanvas);
    if (target->Image())
        draw_grid(box, target, db, target->Image()->rect());
}

void DrawOriginMark(Usrvcl::TAPCadBox* box, TCanvas* canvas, const mware::mware_basis& db) {
    if (!db.origin_mark_shown || !canvas->Image())
        return;
    const QColor colour = ToQColor(PaletteColour(db, db.system_color_index.grid));
    const TPoint p = box->WindowToViewport(0, 0);
    canvas->Flush();
    QPainter painter(canvas->Image());
    painter.setPen(colour);
    const QRect r(p.X - 6, p.Y - 6, 12, 12);
    painter.drawEllipse(r);
    painter.setBrush(colour);
    painter.drawPie(r, 0, 90 * 16);
    painter.drawPie(r, 180 * 16, 90 * 16);
}

namespace {

// Background, grid and layers inside area; false when cancelled. traces, when given, are
// shared with the other bands of the frame.
bool draw_document_area(Usrvcl::TAPCadBox* box, TCanvas* target, mware::mware_basis& db,
                        const QRect& area, const KeepOnFn& keepOn, FigureTraces* traces = nullptr,
                        const BandWalk& walk = {}) {
    trsm2 t;
    Usrvcl::Usrgeoms3::GetTRSM2(box, t);
    const Window window = window_of(box, area);
    DrawBackground(box, target, db, false);
    DrawHeightRelief(box, target, db, area);
    draw_grid(box, target, db, area);
    target->Pen().SetStyle(psSolid);
    // Made on first use: only layers with clear figures need it.
    QImage scratch;
    BatchPainter batch(target, area);
    LayerDrawer drawer(box, target, batch, scratch, db, t, window, keepOn, traces, walk);
    for (const bool last_pass : {false, true}) {
        for (const board_type& board : db.CurrentModel().boards()) {
            if (!mware::is_live(board.prop()))
                continue;
            int toolPos = 0;
            for (const layer_type& layer : board.layers()) {
                const mware::Prop_Layer& prop = layer.prop();
                if (!mware::is_live(prop) || !prop.visible || prop.on_top != last_pass ||
                    layer.patterns().empty())
                    continue;
                if (keepOn && !keepOn())
                    return false;
                if (!drawer.Draw(board, layer, toolPos))
                    return false;
            }
        }
    }
    return true;
}

// What is drawn over a whole drawn document: the origin and the height map's marks.
void draw_marks(Usrvcl::TAPCadBox* box, TCanvas* target, const mware::mware_basis& db) {
    DrawOriginMark(box, target, db);
    DrawHeightReliefMarks(box, target, db);
}

KeepOnFn keep_on_of(TContinueFn continueFn, int userValue) {
    if (!continueFn)
        return {};
    return [continueFn, userValue] { return continueFn(userValue); };
}

// How many patterns one thread measures at a time.
constexpr std::size_t kMeasuredTogether = 2048;

// The view rows each pattern of the shown layers covers, as the drawing maps it: its
// rectangle's, kCullMargin about it and a pixel more for rounding, so that a band looks at
// every pattern that may touch its rows. Works every such pattern's cached rectangle out on
// the way, before the bands read them at once (a pattern changed since the last drawing works
// it out on first use). Measured on the band threads, a few thousand patterns on each at a
// time: a large board's patterns cost the calling thread a good part of a frame.
BandPatterns measure_patterns(Usrvcl::TAPCadBox* box, mware::mware_basis& db) {
    trsm2 t;
    Usrvcl::Usrgeoms3::GetTRSM2(box, t);
    struct Measured {
        const layer_type* layer;
        std::vector<BandPatterns::Rows> rows;
    };
    std::vector<Measured> layers;
    for (const board_type& board : db.CurrentModel().boards()) {
        if (!mware::is_live(board.prop()))
            continue;
        for (const layer_type& layer : board.layers())
            if (mware::is_live(layer.prop()) && layer.prop().visible)
                layers.push_back(
                    {&layer, std::vector<BandPatterns::Rows>(layer.patterns().size())});
    }
    // Pieces of a layer's patterns: the layer and the first pattern.
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    for (std::size_t l = 0; l < layers.size(); ++l)
        for (std::size_t i = 0; i < layers[l].rows.size(); i += kMeasuredTogether)
            pieces.emplace_back(l, i);
    RunOnBandThreads(pieces.size(), [&](std::size_t piece) {
        const auto [l, begin] = pieces[piece];
        const mware::patterns_type& patterns = layers[l].layer->patterns();
        std::vector<BandPatterns::Rows>& rows = layers[l].rows;
        const std::size_t end = std::min(rows.size(), begin + kMeasuredTogether);
        rect2 r(0, 0, 0, 0);
        for (std::size_t i = begin; i < end; ++i) {
            if (!patterns[i].get_rect_hull(r)) {
                rows[i] = {1, 0};
                continue;
            }
            double y0 = 0, y1 = 0;
            pixel_rows(t, r, y0, y1);
            const double reach = kCullMargin + 1;
            rows[i] = {static_cast<int>(std::clamp(std::floor(y0 - reach), -1e9, 1e9)),
                       static_cast<int>(std::clamp(std::ceil(y1 + reach), -1e9, 1e9))};
        }
    });
    BandPatterns measured;
    for (Measured& m : layers)
        measured.AddLayer(m.layer, std::move(m.rows));
    return measured;
}

// Bands lower than this are not worth a thread: the figures crossing them would be built
// once per band for few rows each.
constexpr int kMinBandHeight = 48;
// A smaller area is drawn in one pass: threads would gain nothing on it.
constexpr int kMinBandedPixels = 256 * 256;

// The drawing of area (within clip, when given) into image, cut into bands drawn at once, each
// through a canvas of its own whose pen and brush start as model's; false when cancelled.
// A single band is drawn on the calling thread, asking keepOn as it goes.
bool draw_in_bands(Usrvcl::TAPCadBox* box, TCanvas& model, QImage& image, mware::mware_basis& db,
                   const QRect& area, const std::optional<QRegion>& clip, const KeepOnFn& keepOn) {
    // One band a thread: each band rasterises again the figures that cross into it (their
    // traces are made once for all bands, view_figure_traces.h), which costs more than more
    // bands would gain. The bands are cut where the figures crowd,
    // so that each holds about as much drawing (a board seldom fills the view evenly).
    const bool banded = BandThreadCount() > 1 && area.height() >= 2 * kMinBandHeight &&
                        area.width() * area.height() >= kMinBandedPixels;
    BandPatterns in_bands;
    if (banded)
        in_bands = measure_patterns(box, db);
    const std::vector<QRect> bands =
        banded ? SplitIntoBands(area, BandThreadCount(), kMinBandHeight, in_bands.RowWeights(area))
               : std::vector<QRect>{area};
    // Each band sorts out its own patterns as it starts.
    in_bands.Prepare(bands);
    // The image's memory, shared by the bands: each paints its own rows only.
    uchar* bits = image.bits();
    FigureTraces traces;
    FigureTraces* shared = nullptr;
    if (bands.size() > 1) {
        for (const board_type& board : db.CurrentModel().boards())
            for (const layer_type& layer : board.layers())
                traces.AddLayer(&layer, layer.patterns().size());
        traces.Allocate(bands.size());
        shared = &traces;
    }
    const auto band_index = [&bands](const QRect& band) {
        return static_cast<std::size_t>(std::find(bands.begin(), bands.end(), band) -
                                        bands.begin());
    };
    const auto draw_band = [&](const QRect& band, const KeepOnFn& goOn) {
        QImage rows(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
        TCanvas canvas(&rows);
        canvas.Pen().Assign(model.Pen());
        canvas.Brush().Assign(model.Brush());
        if (band == rows.rect() && !clip)
            canvas.SetClipRegion(std::nullopt);
        else
            canvas.SetClipRegion(clip ? QRegion(band) & *clip : QRegion(band));
        // A band not among those cut (the whole area, drawn when cancelled at once) walks
        // every pattern.
        const std::size_t index = band_index(band);
        if (banded && index < bands.size())
            in_bands.Sort(index);
        const BandWalk walk{banded ? &in_bands : nullptr, index};
        const bool whole = draw_document_area(box, &canvas, db, band, goOn, shared, walk);
        canvas.Flush();
        canvas.SetImage(nullptr);
        return whole;
    };
    if (bands.size() <= 1 || area.width() * area.height() < kMinBandedPixels)
        return area.isEmpty() || draw_band(area, keepOn);
    // The question the one pass asks before its first layer; a no leaves the background.
    if (keepOn && !keepOn()) {
        draw_band(area, [] { return false; });
        return false;
    }
    const bool whole = DrawBands(
        bands,
        [&](const QRect& band, const std::atomic<bool>& stop) {
            return draw_band(band, [&stop] { return !stop.load(std::memory_order_relaxed); });
        },
        keepOn);
    // The traces are let go on the band threads, each band's by one of them.
    RunOnBandThreads(bands.size(), [&traces](std::size_t band) { traces.Release(band); });
    return whole;
}

DocumentImage& kept_image() {
    static DocumentImage image;
    return image;
}

// The kept image serves a target that is the whole view and nothing else: an image of the
// view's size with no clipping of its own.
bool keeps_image(Usrvcl::TAPCadBox* box, TCanvas* target, int width, int height) {
    const QImage* image = target->Image();
    const TRect client = box->ClientRect();
    return image && image->format() == QImage::Format_RGB32 && image->width() == width &&
           image->height() == height && !target->ClipRegion() && client.Left == 0 &&
           client.Top == 0 && client.Right == width && client.Bottom == height;
}

// The document's digest with what the drawing takes from the target canvas.
std::uint64_t drawing_key(mware::mware_basis& db, TCanvas* target) {
    std::uint64_t key = DocumentDrawingKey(db);
    const auto mix = [&key](std::uint64_t v) { key = (key ^ v) * 0x100000001B3ull; };
    mix(HeightReliefKey(db));
    mix(static_cast<std::uint64_t>(target->Pen().Width()));
    mix(static_cast<std::uint64_t>(target->Pen().Mode()));
    mix(static_cast<std::uint64_t>(target->Brush().Style()));
    return key;
}

// How many rows one thread copies at a time: a whole view is megabytes, copied on the band
// threads.
constexpr int kCopiedTogether = 128;

void copy_image(const QImage& from, QImage& to) {
    const int rows = from.height();
    const std::size_t width = static_cast<std::size_t>(from.width()) * 4;
    const uchar* source = from.constBits();
    uchar* target = to.bits();
    const qsizetype from_stride = from.bytesPerLine(), to_stride = to.bytesPerLine();
    RunOnBandThreads(static_cast<std::size_t>((rows + kCopiedTogether - 1) / kCopiedTogether),
                     [&](std::size_t piece) {
                         const int top = static_cast<int>(piece) * kCopiedTogether;
                         const int bottom = std::min(rows, top + kCopiedTogether);
                         if (from_stride == to_stride) {
                             std::memcpy(target + top * to_stride, source + top * from_stride,
                                         static_cast<std::size_t>((bottom - top) * to_stride));
                             return;
                         }
                         for (int y = top; y < bottom; ++y)
                             std::memcpy(target + y * to_stride, source + y * from_stride, width);
                     });
}

} // namespace

void DrawDocumentOneThread(Usrvcl::TAPCadBox* box, TCanvas* canvas, int width, int height,
                           mware::mware_basis& db, bool useBoxCanvas, TContinueFn continueFn,
                           int userValue) {
    if (db.drawing_suppressed)
        return;
    TCanvas* target = target_of(box, canvas, useBoxCanvas);
    if (draw_document_area(box, target, db, QRect(0, 0, width, height),
                           keep_on_of(continueFn, userValue)))
        draw_marks(box, target, db);
}

void DrawDocumentWhole(Usrvcl::TAPCadBox* box, TCanvas* canvas, int width, int height,
                       mware::mware_basis& db, bool useBoxCanvas, TContinueFn continueFn,
                       int userValue) {
    if (db.drawing_suppressed)
        return;
    TCanvas* target = target_of(box, canvas, useBoxCanvas);
    QImage* image = target->Image();
    if (!image) {
        DrawDocumentOneThread(box, canvas, width, height, db, useBoxCanvas, continueFn, userValue);
        return;
    }
    target->Flush();
    const bool whole = draw_in_bands(box, *target, *image, db, QRect(0, 0, width, height),
                                     target->ClipRegion(), keep_on_of(continueFn, userValue));
    // As the drawing on the target itself leaves it.
    target->Pen().SetStyle(psSolid);
    if (whole)
        draw_marks(box, target, db);
}

void DrawDocument(Usrvcl::TAPCadBox* box, TCanvas* canvas, int width, int height,
                  mware::mware_basis& db, bool useBoxCanvas, TContinueFn continueFn,
                  int userValue) {
    if (db.drawing_suppressed)
        return;
    TCanvas* target = target_of(box, canvas, useBoxCanvas);
    if (!keeps_image(box, target, width, height)) {
        DrawDocumentWhole(box, canvas, width, height, db, useBoxCanvas, continueFn, userValue);
        return;
    }
    trsm2 t;
    Usrvcl::Usrgeoms3::GetTRSM2(box, t);
    const KeepOnFn keep_on = keep_on_of(continueFn, userValue);
    const std::uint64_t key = drawing_key(db, target);
    const auto draw = [&](QImage& image, const QRect& area) {
        return draw_in_bands(box, *target, image, db, area, std::nullopt, keep_on);
    };
    const bool whole = kept_image().Update(t, QSize(width, height), key, draw);
    target->Flush();
    copy_image(kept_image().Image(), *target->Image());
    target->Pen().SetStyle(psSolid);
    if (whole)
        draw_marks(box, target, db);
}

DocumentImageStep LastDocumentImageStep() {
    return kept_image().LastStep();
}

void ForgetDocumentImage() {
    kept_image().Forget();
}

} // namespace view
