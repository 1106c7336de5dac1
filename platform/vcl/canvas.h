#pragma once

// A drawing surface in the manner of the class library's canvas, over QPainter on a QImage
// (RGB32). Pen, brush and font are the canvas's own objects; changing them changes what the
// next call draws. The pen mode applies to lines and shapes (outline and fill) as the raster
// operation did on Windows, so a shape drawn twice in pmXor or pmNot leaves the pixels as they
// were; FillRect and text always copy.
//
// Pixel rules follow the Windows ones where callers depend on them: Rectangle and Ellipse
// cover Left..Right-1 and Top..Bottom-1; LineTo and Polyline leave out their last point, so
// joined segments in exclusive-or do not cancel at the joints.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vcl/graphics.h"

enum TFillMode { ALTERNATE = 1, WINDING = 2 };

class TCanvas : public TPersistent {
public:
    // A canvas that draws on image; the image must outlive the canvas or be replaced through
    // SetImage first.
    explicit TCanvas(QImage* image = nullptr);
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // The surface, or null for a canvas that draws nowhere (a recording canvas may have none).
    QImage* Image() const { return image_; }
    void SetImage(QImage* image);

    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    TFont& Font() { return font_; }

    TPoint PenPos() const { return pen_pos_; }
    virtual void MoveTo(int x, int y);
    virtual void LineTo(int x, int y);
    // LineTo through each of the n points in turn, in one call: an outline's arcs are traced
    // as hundreds of thousands of chords a frame. A canvas that draws LineTo otherwise
    // overrides this as well.
    virtual void LinesTo(const TPoint* points, std::size_t n);
    virtual void Polyline(const std::vector<TPoint>& points);
    virtual void Polygon(const std::vector<TPoint>& points);
    virtual void Rectangle(const TRect& r);
    virtual void Ellipse(const TRect& r);
    // Fills with the brush, whatever the pen mode; a clear brush paints nothing.
    virtual void FillRect(const TRect& r);
    // Text with its top-left corner at (x, y), in the canvas font; the background is filled
    // with the brush unless the brush is clear.
    virtual void TextOut(int x, int y, const std::string& text);
    // TextOut clipped to r; r is first filled with the brush unless the brush is clear.
    virtual void TextRect(const TRect& r, int x, int y, const std::string& text);
    TPoint TextExtent(const std::string& text) const;
    int TextWidth(const std::string& text) const { return TextExtent(text).X; }
    int TextHeight(const std::string& text) const { return TextExtent(text).Y; }

    // The pixel colour as TColor; clNone outside the surface.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Regions and paths: filled with the brush, framed with the brush by a w x h border,
    // painted with the brush colour at alpha (0 transparent, 255 opaque) inside clip.
    virtual void FillRegion(const QRegion& region);
    virtual void FrameRegion(const QRegion& region, int w, int h);
    virtual void BlendRect(const TRect& r, const QRegion& clip, int alpha);
    void FillPath(const QPainterPath& path);
    void StrokePath(const QPainterPath& path);
    // The outline in the pen and the interior in the brush, by the polygon fill mode.
    virtual void StrokeAndFillPath(const QPainterPath& path);

    // The outline of text in the canvas font with its top-left corner at (0, 0), turned by the
    // font's escapement.
    QPainterPath TextPath(const std::string& text) const;

    TFillMode PolyFillMode() const { return fill_mode_; }
    void SetPolyFillMode(TFillMode mode) { fill_mode_ = mode; }

    // The clipping region; none means the whole surface.
    std::optional<QRegion> ClipRegion() const { return clip_; }
    void SetClipRegion(std::optional<QRegion> region);
    // The bounds of the clipping region, or of the whole surface.
    TRect ClipRect() const;

    // Nested locks, as the class library's canvas had for drawing from other threads; here
    // they only count, so that a routine can bracket its work the same way.
    void Lock() { ++locks_; }
    void Unlock() { --locks_; }
    int LockCount() const { return locks_; }

    // Ends drawing so that the image can be read or shown; the next call begins again.
    void Flush();

    QFont QtFont() const;

protected:
    // The painter on the image with the pen, brush and clipping of the canvas, and the
    // composition of the pen mode when forPen is set; null without an image.
    QPainter* Painter(bool penMode);

private:
    QPen QtPen() const;
    QBrush QtBrush() const;
    bool PenVisible() const;
    void ApplyComposition(QPainter& p, bool penMode) const;
    // True when lines are drawn pixel by pixel: a solid pen of width 1 in a raster-operation
    // mode, where every pixel counts.
    bool PixelExact() const;
    // The segments through points (and back to the first when closed).
    void DrawSegments(QPainter& p, const std::vector<TPoint>& points, bool closed);
    // Whether LineTo may gather its segment: a solid copying pen of width 1, which needs nothing
    // of the painter but its colour.
    bool GathersLines() const;
    // Draws the gathered segments in the pen they were gathered with.
    void DrawPending();
    // Readies the gathering for segments in the pen's colour: what was gathered in another
    // colour is drawn first (segments of one opaque colour may be drawn in any order).
    void GatherInPenColour();

    QImage* image_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    // The Qt font of font_, made again only after the font changed.
    mutable QFont qt_font_;
    mutable bool font_changed_ = true;
    // Set when the painter's font or clipping no longer match the canvas's.
    bool painter_font_stale_ = true;
    bool painter_clip_stale_ = true;
    TPen pen_;
    TBrush brush_;
    TFont font_;
    TPoint pen_pos_;
    // The ends of the segments of LineTo in one colour, two a segment, drawn in one go before
    // anything else is drawn or read: figures traced as thousands of short chords set the
    // painter up once, not once a chord or once a figure.
    std::vector<TPoint> pending_;
    // The segments being drawn, swapped with pending_, so that both keep their room from one
    // drawing of gathered segments to the next.
    std::vector<TPoint> drawing_;
    // Outlines of Ellipse in the same pen without a brush, gathered with the segments.
    std::vector<QRect> pending_ellipses_;
    TColor pending_colour_ = clBlack;
    TFillMode fill_mode_ = ALTERNATE;
    std::optional<QRegion> clip_;
    int locks_ = 0;
};

// A raised or sunken edge just inside r: its top and left sides in topLeft, its bottom and
// right sides in bottomRight. Leaves the pen in bottomRight.
void DrawEdgeRect(TCanvas& c, const TRect& r, TColor topLeft, TColor bottomRight);
// The check box of a button frame control: a box of 13 pixels (less in a smaller r) centred in
// r, sunken and white inside, ticked when checked. Leaves the pen in the window text colour.
void DrawCheckFrame(TCanvas& c, const TRect& r, bool checked);

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
QRect ToQRect(const TRect& r);
TRect FromQRect(const QRect& r);
