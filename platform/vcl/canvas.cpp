#include "platform/vcl/canvas.h"

#include "platform/vcl/segment_pixels.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPolygon>
#include <QTransform>
#include <cstdint>
#include <cstdlib>

namespace {

QPolygon to_polygon(const std::vector<TPoint>& points) {
    QPolygon polygon(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        polygon.setPoint(static_cast<int>(i), points[i].X, points[i].Y);
    return polygon;
}

// The pixels of the line from a to b, a included and b left out (Bresenham).
void append_line_pixels(QPolygon& out, const TPoint& a, const TPoint& b) {
    const int dx = std::abs(b.X - a.X), sx = a.X < b.X ? 1 : -1;
    const int dy = -std::abs(b.Y - a.Y), sy = a.Y < b.Y ? 1 : -1;
    int err = dx + dy, x = a.X, y = a.Y;
    while (x != b.X || y != b.Y) {
        out << QPoint(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Whether a segment is short enough to be listed pixel by pixel: a few times the device's size.
// A segment that reaches far outside the image (a zoomed-in view, a point off the board) would
// list millions of pixels; it is left to Qt, which clips it.
bool walkable(const TPoint& a, const TPoint& b, const QPaintDevice* device) {
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(b.X) - a.X);
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(b.Y) - a.Y);
    const std::int64_t size = device ? std::int64_t(device->width()) + device->height() : 0;
    return dx + dy <= 4 * size + 1024;
}

bool is_raster_op(TPenMode mode) {
    return mode != pmCopy && mode != pmBlack && mode != pmWhite;
}

// The part of image that pixels may be set straight into in an opaque colour, as a copying
// pen sets them: the image within clip (none: the whole image). Nothing where the image or the
// clipping is not of the plain kind this handles; then the painter draws.
std::optional<QRect> plain_bounds(const QImage& image, const std::optional<QRegion>& clip) {
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    QRect bounds = image.rect();
    if (clip) {
        if (clip->rectCount() > 1)
            return std::nullopt;
        bounds &= clip->boundingRect();
    }
    return bounds;
}

// Sets the points straight into the image within bounds, each on its own pixel as a cosmetic
// point of a copying pen covers it. Qt blends a span of one pixel a point, which costs more
// than all the rest of an outline drawing, whose arcs are traced in chords of about a pixel.
void set_points(QImage& image, const QRect& bounds, const std::vector<QPoint>& points,
                QRgb colour) {
    if (bounds.isEmpty() || points.empty())
        return;
    const int left = bounds.left(), right = bounds.right();
    const int top = bounds.top(), bottom = bounds.bottom();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const QPoint& p : points) {
        if (p.x() < left || p.x() > right || p.y() < top || p.y() > bottom)
            continue;
        reinterpret_cast<QRgb*>(bits + p.y() * stride)[p.x()] = colour;
    }
}

} // namespace

QColor ToQColor(TColor color) {
    return QColor::fromRgb(ColorToRGB32(color) | 0xFF000000u);
}

TColor FromQColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

TRect FromQRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void DrawEdgeRect(TCanvas& c, const TRect& r, TColor topLeft, TColor bottomRight) {
    const auto line = [&c](TColor color, int x0, int y0, int x1, int y1) {
        c.Pen().SetColor(color);
        c.MoveTo(x0, y0);
        c.LineTo(x1, y1);
    };
    line(topLeft, r.Left, r.Top, r.Right - 1, r.Top);
    line(topLeft, r.Left, r.Top, r.Left, r.Bottom - 1);
    line(bottomRight, r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
    line(bottomRight, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
}

void DrawCheckFrame(TCanvas& c, const TRect& r, bool checked) {
    const int size = std::min({13, r.Width(), r.Height()});
    if (size < 7)
        return;
    const int left = r.Left + (r.Width() - size) / 2;
    const int top = r.Top + (r.Height() - size) / 2;
    const TRect box{left, top, left + size, top + size};
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(clWindow);
    c.FillRect(box);
    DrawEdgeRect(c, box, clBtnShadow, clBtnHighlight);
    c.Pen().SetColor(clWindowText);
    if (!checked)
        return;
    // A tick two pixels thick: down to the lower third, then up to the right.
    for (int d = 0; d < 2; ++d) {
        c.MoveTo(left + 3, top + size / 2 - 1 + d);
        c.LineTo(left + size / 2 - 1, top + size - 4 + d);
        c.LineTo(left + size - 3, top + 3 + d);
    }
}

TCanvas::TCanvas(QImage* image) : image_(image) {
    font_.OnChange = [this](TObject*) {
        font_changed_ = true;
        painter_font_stale_ = true;
    };
}

TCanvas::~TCanvas() {
    Flush();
}

void TCanvas::SetImage(QImage* image) {
    Flush();
    image_ = image;
}

void TCanvas::Flush() {
    DrawPending();
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

QFont TCanvas::QtFont() const {
    if (!font_changed_)
        return qt_font_;
    font_changed_ = false;
    QFont f(QString::fromStdString(font_.Name()));
    const int h = font_.Height();
    f.setPixelSize(h == 0 ? 13 : (h < 0 ? -h : h));
    f.setBold(font_.Style() & fsBold);
    f.setItalic(font_.Style() & fsItalic);
    f.setUnderline(font_.Style() & fsUnderline);
    f.setStrikeOut(font_.Style() & fsStrikeOut);
    if (font_.Width() > 0 && h != 0) {
        // The face's own average width is about half its height; the stretch scales to the
        // asked width.
        const int natural = (h < 0 ? -h : h) / 2;
        f.setStretch(std::clamp(font_.Width() * 100 / std::max(1, natural), 1, 4000));
    }
    f.setStyleStrategy(QFont::NoAntialias);
    qt_font_ = f;
    return f;
}

QPen TCanvas::QtPen() const {
    QColor color = ToQColor(pen_.Color());
    if (pen_.Mode() == pmBlack)
        color = Qt::black;
    else if (pen_.Mode() == pmWhite)
        color = Qt::white;
    QPen pen(color);
    pen.setWidth(pen_.Width() <= 1 ? 0 : pen_.Width());
    switch (pen_.Style()) {
    case psDash:
        pen.setStyle(Qt::DashLine);
        break;
    case psDot:
        pen.setStyle(Qt::DotLine);
        break;
    case psDashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case psDashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    case psClear:
        pen.setStyle(Qt::NoPen);
        break;
    default:
        break;
    }
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QBrush TCanvas::QtBrush() const {
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                            Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                            Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(ToQColor(brush_.Color()), styles[brush_.Style()]);
}

bool TCanvas::PenVisible() const {
    return pen_.Style() != psClear && pen_.Mode() != pmNop;
}

void TCanvas::ApplyComposition(QPainter& p, bool penMode) const {
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (penMode) {
        switch (pen_.Mode()) {
        case pmNot:
            mode = QPainter::RasterOp_NotDestination;
            break;
        case pmXor:
            mode = QPainter::RasterOp_SourceXorDestination;
            break;
        case pmNotXor:
            mode = QPainter::RasterOp_NotSourceXorDestination;
            break;
        case pmNotCopy:
            mode = QPainter::RasterOp_NotSource;
            break;
        case pmMerge:
            mode = QPainter::RasterOp_SourceOrDestination;
            break;
        case pmMask:
            mode = QPainter::RasterOp_SourceAndDestination;
            break;
        default:
            break;
        }
    }
    p.setCompositionMode(mode);
}

QPainter* TCanvas::Painter(bool penMode) {
    if (!image_ || image_->isNull())
        return nullptr;
    if (!pending_.empty() || !pending_ellipses_.empty())
        DrawPending();
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_font_stale_ = painter_clip_stale_ = true;
    }
    QPainter& p = *painter_;
    // QPainter ignores a pen or brush equal to its current one; fonts and clipping are only
    // set again when they changed, which keeps many small figures cheap.
    p.setPen(QtPen());
    p.setBrush(QtBrush());
    if (painter_font_stale_) {
        p.setFont(QtFont());
        painter_font_stale_ = false;
    }
    if (painter_clip_stale_) {
        if (clip_)
            p.setClipRegion(*clip_);
        else
            p.setClipping(false);
        painter_clip_stale_ = false;
    }
    ApplyComposition(p, penMode);
    return &p;
}

bool TCanvas::PixelExact() const {
    return PenVisible() && pen_.Width() <= 1 && pen_.Style() == psSolid &&
           is_raster_op(pen_.Mode());
}

void TCanvas::DrawSegments(QPainter& p, const std::vector<TPoint>& points, bool closed) {
    if (!PixelExact()) {
        QPolygon polygon = to_polygon(points);
        if (closed)
            polygon << polygon.first();
        p.drawPolyline(polygon);
        return;
    }
    // Each segment from its first pixel up to, not including, its last one, as Windows drew
    // lines: a joint is toggled once and an open path's end point not at all.
    QPolygon pixels;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
        const TPoint& a = points[i];
        const TPoint& b = points[(i + 1) % n];
        if (walkable(a, b, p.device()))
            append_line_pixels(pixels, a, b);
        else
            p.drawLine(QPoint(a.X, a.Y), QPoint(b.X, b.Y));
    }
    p.drawPoints(pixels);
}

void TCanvas::MoveTo(int x, int y) {
    pen_pos_ = {x, y};
}

bool TCanvas::GathersLines() const {
    return pen_.Mode() == pmCopy && pen_.Style() == psSolid && pen_.Width() <= 1;
}

void TCanvas::DrawPending() {
    if (pending_.empty() && pending_ellipses_.empty())
        return;
    drawing_.clear();
    drawing_.swap(pending_);
    const std::vector<TPoint>& ends = drawing_;
    const std::vector<QRect> ellipses = std::move(pending_ellipses_);
    pending_ellipses_.clear();
    QPainter* p = Painter(true);
    if (!p)
        return;
    QPen pen(ToQColor(pending_colour_));
    pen.setWidth(0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p->setPen(pen);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // As single segments, the pixels LineTo draws one at a time (Qt's polyline breaks the ties
    // of its steps otherwise), handed over in one call: the set-up of a call a segment cost
    // more than the segments.
    // A segment to a neighbouring pixel is its two ends, which Qt sets far faster as points
    // (arcs are traced in chords of about a pixel); one that no clipping cuts is set from the
    // pixels Qt gives such a segment (segment_pixels.h).
    const std::optional<QRect> plain = plain_bounds(*image_, clip_);
    const QRgb colour = ToQColor(pending_colour_).rgba();
    const SegmentPixels* table = plain ? &SegmentPixels::Get() : nullptr;
    constexpr int m = SegmentPixels::kMargin;
    const QRect uncut = plain ? plain->adjusted(m, m, -m, -m) : QRect();
    uchar* bits = image_->bits();
    const qsizetype stride = image_->bytesPerLine();
    std::vector<QLine> lines;
    std::vector<QPoint> points;
    lines.reserve(ends.size() / 2);
    points.reserve(ends.size());
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
        const TPoint& a = ends[i];
        const TPoint& b = ends[i + 1];
        const int dx = b.X - a.X, dy = b.Y - a.Y;
        if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
            // A chord's start is most often the end of the chord before.
            if (points.empty() || points.back() != QPoint(a.X, a.Y))
                points.emplace_back(a.X, a.Y);
            points.emplace_back(b.X, b.Y);
        } else if (SegmentPixels::Run run; table && uncut.contains(a.X, a.Y) &&
                                           uncut.contains(b.X, b.Y) && table->Find(dx, dy, run)) {
            for (const QPoint* o = run.begin; o != run.end; ++o)
                reinterpret_cast<QRgb*>(bits + (a.Y + o->y()) * stride)[a.X + o->x()] = colour;
        } else {
            lines.emplace_back(a.X, a.Y, b.X, b.Y);
        }
    }
    p->drawLines(lines.data(), static_cast<int>(lines.size()));
    if (plain)
        set_points(*image_, *plain, points, colour);
    else
        p->drawPoints(points.data(), static_cast<int>(points.size()));
    p->setBrush(Qt::NoBrush);
    for (const QRect& r : ellipses)
        p->drawEllipse(r);
}

void TCanvas::LineTo(int x, int y) {
    const TPoint from = pen_pos_;
    pen_pos_ = {x, y};
    // A line to where the pen stands draws nothing, and must not end the gathering either: arcs
    // traced at about a pixel a chord repeat pixels often, and drawing what was gathered at each
    // of them would hand Qt a few points at a time.
    if (from == pen_pos_)
        return;
    if (image_ && !image_->isNull() && GathersLines()) {
        GatherInPenColour();
        pending_.push_back(from);
        pending_.push_back(pen_pos_);
        return;
    }
    QPainter* p = Painter(true);
    if (!p || !PenVisible())
        return;
    DrawSegments(*p, {from, pen_pos_}, false);
}

void TCanvas::GatherInPenColour() {
    if ((!pending_.empty() || !pending_ellipses_.empty()) && pending_colour_ != pen_.Color())
        DrawPending();
    pending_colour_ = pen_.Color();
}

void TCanvas::LinesTo(const TPoint* points, std::size_t n) {
    if (n == 0)
        return;
    if (!image_ || image_->isNull() || !GathersLines()) {
        for (std::size_t i = 0; i < n; ++i)
            TCanvas::LineTo(points[i].X, points[i].Y);
        return;
    }
    // As LineTo gathers each: the pen does not change between the points.
    GatherInPenColour();
    for (std::size_t i = 0; i < n; ++i) {
        const TPoint& p = points[i];
        if (p == pen_pos_)
            continue;
        pending_.push_back(pen_pos_);
        pending_.push_back(p);
        pen_pos_ = p;
    }
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    QPainter* p = Painter(true);
    if (!p || points.size() < 2 || !PenVisible())
        return;
    DrawSegments(*p, points, false);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    QPainter* p = Painter(true);
    if (!p || points.empty())
        return;
    if (brush_.Style() == bsClear) {
        if (PenVisible() && points.size() > 1)
            DrawSegments(*p, points, true);
        return;
    }
    if (!PenVisible())
        p->setPen(Qt::NoPen);
    p->drawPolygon(to_polygon(points), fill_mode_ == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

void TCanvas::Rectangle(const TRect& r) {
    QPainter* p = Painter(true);
    if (!p || r.Width() <= 0 || r.Height() <= 0)
        return;
    if (!PenVisible())
        p->setPen(Qt::NoPen);
    // With a pen of width 1 Qt covers one pixel more than the rectangle's size.
    p->drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

void TCanvas::Ellipse(const TRect& r) {
    if (image_ && !image_->isNull() && GathersLines() && brush_.Style() == bsClear) {
        // An outline alone in a copying pen: gathered with the lines of its colour.
        if (r.Width() <= 0 || r.Height() <= 0)
            return;
        GatherInPenColour();
        pending_ellipses_.emplace_back(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
        return;
    }
    QPainter* p = Painter(true);
    if (!p || r.Width() <= 0 || r.Height() <= 0)
        return;
    if (!PenVisible())
        p->setPen(Qt::NoPen);
    p->drawEllipse(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

void TCanvas::FillRect(const TRect& r) {
    QPainter* p = Painter(false);
    if (!p || brush_.Style() == bsClear)
        return;
    p->fillRect(ToQRect(r), QtBrush());
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    const TPoint extent = TextExtent(text);
    TextRect({x, y, x + extent.X, y + extent.Y}, x, y, text);
    pen_pos_ = {x + extent.X, y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
    QPainter* p = Painter(false);
    if (!p)
        return;
    if (brush_.Style() != bsClear)
        p->fillRect(ToQRect(r), ToQColor(brush_.Color()));
    QRegion clip(ToQRect(r));
    if (clip_)
        clip &= *clip_;
    p->setClipRegion(clip);
    painter_clip_stale_ = true;
    p->setPen(ToQColor(font_.Color()));
    const QFontMetrics metrics(p->font());
    p->save();
    p->translate(x, y);
    if (font_.Orientation() != 0)
        p->rotate(-font_.Orientation() / 10.0);
    p->drawText(0, metrics.ascent(), QString::fromStdString(text));
    p->restore();
}

TPoint TCanvas::TextExtent(const std::string& text) const {
    const QFontMetrics metrics(QtFont());
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

QPainterPath TCanvas::TextPath(const std::string& text) const {
    const QFont font = QtFont();
    QPainterPath path;
    path.addText(0, QFontMetrics(font).ascent(), font, QString::fromStdString(text));
    if (font_.Orientation() == 0)
        return path;
    // Escapement turns the text counter-clockwise on the screen about its top-left corner.
    QTransform turn;
    turn.rotate(-font_.Orientation() / 10.0);
    return turn.map(path);
}

TColor TCanvas::Pixel(int x, int y) const {
    if (!image_ || !image_->rect().contains(x, y))
        return clNone;
    const_cast<TCanvas*>(this)->Flush();
    return FromQColor(QColor::fromRgb(image_->pixel(x, y)));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    if (!image_ || !image_->rect().contains(x, y))
        return;
    Flush();
    image_->setPixel(x, y, ToQColor(color).rgb());
}

void TCanvas::FillRegion(const QRegion& region) {
    QPainter* p = Painter(true);
    if (!p || brush_.Style() == bsClear)
        return;
    p->setPen(Qt::NoPen);
    for (const QRect& r : region)
        p->drawRect(r);
}

void TCanvas::FrameRegion(const QRegion& region, int w, int h) {
    const QRegion inner = region & region.translated(w, 0) & region.translated(-w, 0) &
                          region.translated(0, h) & region.translated(0, -h);
    FillRegion(region - inner);
}

void TCanvas::BlendRect(const TRect& r, const QRegion& clip, int alpha) {
    QPainter* p = Painter(false);
    if (!p)
        return;
    p->setClipRegion(clip_ ? clip & *clip_ : clip);
    painter_clip_stale_ = true;
    p->setOpacity((alpha & 0xFF) / 255.0);
    p->fillRect(ToQRect(r), ToQColor(brush_.Color()));
    p->setOpacity(1.0);
}

void TCanvas::FillPath(const QPainterPath& path) {
    QPainter* p = Painter(true);
    if (!p)
        return;
    p->setPen(Qt::NoPen);
    p->drawPath(path);
}

void TCanvas::StrokePath(const QPainterPath& path) {
    QPainter* p = Painter(true);
    if (!p || !PenVisible())
        return;
    p->setBrush(Qt::NoBrush);
    p->drawPath(path);
}

void TCanvas::StrokeAndFillPath(const QPainterPath& path) {
    QPainter* p = Painter(true);
    if (!p)
        return;
    if (!PenVisible())
        p->setPen(Qt::NoPen);
    QPainterPath filled = path;
    filled.setFillRule(fill_mode_ == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    p->drawPath(filled);
}

void TCanvas::SetClipRegion(std::optional<QRegion> region) {
    // What was gathered is drawn in the clipping it was drawn under.
    DrawPending();
    clip_ = std::move(region);
    painter_clip_stale_ = true;
}

TRect TCanvas::ClipRect() const {
    if (clip_)
        return FromQRect(clip_->boundingRect());
    if (!image_)
        return {};
    return {0, 0, image_->width(), image_->height()};
}
