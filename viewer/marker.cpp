#include "viewer/marker.h"

#include <QPainter>

#include <cmath>

namespace oculon {

namespace {

// A one-pixel ring of diameter 2r + 1 about the centre: the pixels whose distance from it
// rounds to r, row by row, so the ring has no gaps where it runs steeply.
QRegion ring(int cx, int cy, int r) {
    QRegion result;
    const double outer2 = (r + 0.5) * (r + 0.5), inner2 = (r - 0.5) * (r - 0.5);
    for (int dy = -r; dy <= r; ++dy) {
        const double rest = outer2 - double(dy) * dy;
        const int last = static_cast<int>(std::ceil(std::sqrt(rest))) - 1;
        const double innerRest = inner2 - double(dy) * dy;
        const int first = innerRest > 0 ? static_cast<int>(std::ceil(std::sqrt(innerRest))) : 0;
        if (last < first)
            continue;
        result += QRegion(cx + first, cy + dy, last - first + 1, 1);
        result += QRegion(cx - last, cy + dy, last - first + 1, 1);
    }
    return result;
}

// The rectangle left, top, right, bottom with right and bottom excluded.
QRegion box(int left, int top, int right, int bottom) {
    return QRegion(left, top, right - left, bottom - top);
}

} // namespace

QRegion CreateMarkerRegion(const MarkerShape& shape, int width, int height, bool markerOn) {
    QRegion region(0, 0, width, height);
    if (!markerOn)
        return region;
    const int cx = width / 2, cy = height / 2;
    if (!shape.caliper) {
        region -= box(0, cy, width, cy + 1);
        region -= box(cx, 0, cx + 1, height);
    }
    region -= ring(cx, cy, shape.circleRadius);
    const int g = shape.gaugeInterval;
    if (g < 1)
        return region;
    if (shape.caliper) {
        const int h = g / 2;
        for (int x : {cx - h, cx - h + g})
            region -= box(x, 0, x + 1, height);
        for (int y : {cy - h, cy - h + g})
            region -= box(0, y, width, y + 1);
        return region;
    }
    const int t = shape.gaugeTick / 2;
    for (int d = g; d < width; d += g) {
        region -= box(cx + d, cy - t, cx + d + 1, cy + t);
        region -= box(cx - d, cy - t, cx - d + 1, cy + t);
    }
    for (int d = g; d < height; d += g) {
        region -= box(cx - t, cy + d, cx + t, cy + d + 1);
        region -= box(cx - t, cy - d, cx + t, cy - d + 1);
    }
    return region & QRegion(0, 0, width, height);
}

QImage DrawMarker(const QImage& frame, const MarkerShape& shape, const QColor& colour) {
    QImage marked(frame.size(), QImage::Format_RGB32);
    marked.fill(colour);
    QPainter painter(&marked);
    painter.setClipRegion(CreateMarkerRegion(shape, frame.width(), frame.height(), true));
    painter.drawImage(0, 0, frame);
    return marked;
}

QColor colour_from_value(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int colour_value(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

} // namespace oculon
