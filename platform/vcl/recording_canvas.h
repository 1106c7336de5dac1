#pragma once

// A canvas that writes down what is drawn on it: the shape, its points, the pen and brush at
// the time. Drawing code is checked against it where the geometry is the point and pixels are
// not. With an image it also draws.

#include <string>
#include <vector>

#include "platform/vcl/canvas.h"

struct TCanvasCall {
    enum Kind {
        Line,
        Polyline,
        Polygon,
        Rectangle,
        Ellipse,
        FillRect,
        Text,
        FillRegion,
        Blend,
        Path
    };
    Kind kind;
    std::vector<TPoint> points; // rectangles as two corners
    std::string text;
    int pen_width = 1;
    TColor pen_color = clBlack;
    TPenMode pen_mode = pmCopy;
    TColor brush_color = clWhite;
    TBrushStyle brush_style = bsSolid;
    int alpha = 255;
};

class TRecordingCanvas : public TCanvas {
public:
    using TCanvas::TCanvas;

    const std::vector<TCanvasCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    void LineTo(int x, int y) override;
    void LinesTo(const TPoint* points, std::size_t n) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Rectangle(const TRect& r) override;
    void Ellipse(const TRect& r) override;
    void FillRect(const TRect& r) override;
    void TextRect(const TRect& r, int x, int y, const std::string& text) override;
    void FillRegion(const QRegion& region) override;
    void BlendRect(const TRect& r, const QRegion& clip, int alpha) override;
    // Recorded with the path's points, curves flattened.
    void StrokeAndFillPath(const QPainterPath& path) override;

private:
    void Record(TCanvasCall::Kind kind, std::vector<TPoint> points, std::string text = {});

    std::vector<TCanvasCall> calls_;
};
