#include "platform/vcl/capsule_spans.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Where in a pixel the filling looks: half a pixel on, less a 128th (see the header).
constexpr double kSample = 0.5 - kCapsuleSampleShift;

// Narrows [low, high] to the x where lo <= c0 + c1 * x <= hi.
void keep_between(double c1, double c0, double lo, double hi, double& low, double& high) {
    if (c1 == 0) {
        if (c0 < lo || c0 > hi) {
            low = kInfinity;
            high = -kInfinity;
        }
        return;
    }
    double x0 = (lo - c0) / c1, x1 = (hi - c0) / c1;
    if (x0 > x1)
        std::swap(x0, x1);
    low = std::max(low, x0);
    high = std::min(high, x1);
}

// Widens [left, right] by the part of the disc about p on the line at y.
void add_disc(const QPointF& p, double r, double y, double& left, double& right) {
    const double dy = y - p.y();
    const double h2 = r * r - dy * dy;
    if (h2 < 0)
        return;
    const double h = std::sqrt(h2);
    left = std::min(left, p.x() - h);
    right = std::max(right, p.x() + h);
}

// The first whole number at or above v, and the last at or below it, held within the range of
// rows and columns any image has.
int ceil_within(double v) {
    return static_cast<int>(std::clamp(std::ceil(v), -1e9, 1e9));
}
int floor_within(double v) {
    return static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9));
}

} // namespace

bool CapsuleSpan(const QPointF& a, const QPointF& b, double r, double y, double& left,
                 double& right) {
    left = kInfinity;
    right = -kInfinity;
    add_disc(a, r, y, left, right);
    add_disc(b, r, y, left, right);
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    if (length2 > 0) {
        // The band between the two ends: less than r across the segment (its cross product
        // with the direction) and between the ends along it (the dot product).
        const double reach = r * std::sqrt(length2);
        double low = -kInfinity, high = kInfinity;
        keep_between(-dy, dx * (y - a.y()) + dy * a.x(), -reach, reach, low, high);
        keep_between(dx, dy * (y - a.y()) - dx * a.x(), 0, length2, low, high);
        if (low <= high) {
            left = std::min(left, low);
            right = std::max(right, high);
        }
    }
    return left <= right;
}

bool FillsCapsulesInto(const QImage& image) {
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

void FillCapsule(QImage& image, const QRect& clip, const QPointF& a, const QPointF& b, double r,
                 QRgb colour) {
    const QRect bounds = clip & image.rect();
    if (bounds.isEmpty() || !(r > 0))
        return;
    // Rows whose sample points y + kSample lie within r of the segment's height.
    const int top = std::max(bounds.top(), ceil_within(std::min(a.y(), b.y()) - r - kSample));
    const int bottom =
        std::min(bounds.bottom(), floor_within(std::max(a.y(), b.y()) + r - kSample));
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = top; y <= bottom; ++y) {
        double left = 0, right = 0;
        if (!CapsuleSpan(a, b, r, y + kSample, left, right))
            continue;
        const int x0 = std::max(bounds.left(), ceil_within(left - kSample));
        const int x1 = std::min(bounds.right(), floor_within(right - kSample));
        if (x0 <= x1) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(row + x0, row + x1 + 1, colour);
        }
    }
}

void FillRoundStroke(QImage& image, const QRect& clip, const QPointF* begin, const QPointF* end,
                     double r, QRgb colour) {
    for (const QPointF* p = begin + 1; p < end; ++p)
        if (*p != p[-1])
            FillCapsule(image, clip, p[-1], *p, r, colour);
}
