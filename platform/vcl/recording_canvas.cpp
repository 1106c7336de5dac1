#include "platform/vcl/recording_canvas.h"

void TRecordingCanvas::Record(TCanvasCall::Kind kind, std::vector<TPoint> points,
                              std::string text) {
    TCanvasCall call{kind, std::move(points), std::move(text)};
    call.pen_width = Pen().Width();
    call.pen_color = Pen().Color();
    call.pen_mode = Pen().Mode();
    call.brush_color = Brush().Color();
    call.brush_style = Brush().Style();
    calls_.push_back(std::move(call));
}

void TRecordingCanvas::LineTo(int x, int y) {
    Record(TCanvasCall::Line, {PenPos(), {x, y}});
    TCanvas::LineTo(x, y);
}

void TRecordingCanvas::LinesTo(const TPoint* points, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        LineTo(points[i].X, points[i].Y);
}

void TRecordingCanvas::Polyline(const std::vector<TPoint>& points) {
    Record(TCanvasCall::Polyline, points);
    TCanvas::Polyline(points);
}

void TRecordingCanvas::Polygon(const std::vector<TPoint>& points) {
    Record(TCanvasCall::Polygon, points);
    TCanvas::Polygon(points);
}

void TRecordingCanvas::Rectangle(const TRect& r) {
    Record(TCanvasCall::Rectangle, {{r.Left, r.Top}, {r.Right, r.Bottom}});
    TCanvas::Rectangle(r);
}

void TRecordingCanvas::Ellipse(const TRect& r) {
    Record(TCanvasCall::Ellipse, {{r.Left, r.Top}, {r.Right, r.Bottom}});
    TCanvas::Ellipse(r);
}

void TRecordingCanvas::FillRect(const TRect& r) {
    Record(TCanvasCall::FillRect, {{r.Left, r.Top}, {r.Right, r.Bottom}});
    TCanvas::FillRect(r);
}

void TRecordingCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
    Record(TCanvasCall::Text, {{x, y}, {r.Left, r.Top}, {r.Right, r.Bottom}}, text);
    TCanvas::TextRect(r, x, y, text);
}

void TRecordingCanvas::FillRegion(const QRegion& region) {
    const QRect b = region.boundingRect();
    Record(TCanvasCall::FillRegion, {{b.left(), b.top()}, {b.right() + 1, b.bottom() + 1}});
    TCanvas::FillRegion(region);
}

void TRecordingCanvas::BlendRect(const TRect& r, const QRegion& clip, int alpha) {
    Record(TCanvasCall::Blend, {{r.Left, r.Top}, {r.Right, r.Bottom}});
    calls_.back().alpha = alpha;
    TCanvas::BlendRect(r, clip, alpha);
}

void TRecordingCanvas::StrokeAndFillPath(const QPainterPath& path) {
    std::vector<TPoint> points;
    for (const QPolygonF& polygon : path.toSubpathPolygons())
        for (const QPointF& p : polygon)
            points.push_back({qRound(p.x()), qRound(p.y())});
    Record(TCanvasCall::Path, std::move(points));
    TCanvas::StrokeAndFillPath(path);
}
