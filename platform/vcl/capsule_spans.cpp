#include "platform/vcl/capsule_spans.h"

#include "platform/vcl/pixel_runs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Where in a pixel the filling looks: half a pixel on, less a 128th (see the header).
constexpr double kSample = 0.5 - kCapsuleSampleShift;

// x = base + slope * y.
struct Linear {
    double base, slope;
    double At(double y) const { return base + slope * y; }
};

// A capsule made ready for rows: its end discs and the band between them, whose sides on a
// row are lines in y (worked out once, not once a row).
class Capsule {
public:
    Capsule(const QPointF& a, const QPointF& b, double r) : a_(a), b_(b), r2_(r * r) {
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double length2 = dx * dx + dy * dy;
        band_ = length2 > 0;
        if (!band_)
            return;
        // Across the segment: |dx (y - ay) - dy (x - ax)| <= r |d|; along it:
        // 0 <= dx (x - ax) + dy (y - ay) <= |d|^2. Each bounds x on a row by two lines in y,
        // or (a side parallel to the rows) keeps or drops the whole row.
        const double reach = r * std::sqrt(length2);
        level_ = dy == 0;
        if (!level_) {
            // x = ax + (dx (y - ay) -+ reach) / dy.
            const double slope = dx / dy;
            const double base = a.x() - slope * a.y();
            side0_ = {base - reach / dy, slope};
            side1_ = {base + reach / dy, slope};
            if (dy < 0)
                std::swap(side0_, side1_);
        } else {
            // Within reach of the line y = ay.
            across_ = reach / std::fabs(dx);
        }
        upright_ = dx == 0;
        if (!upright_) {
            // x = ax + (t - dy (y - ay)) / dx for t from 0 to |d|^2.
            const double slope = -dy / dx;
            const double base = a.x() - slope * a.y();
            end0_ = {base, slope};
            end1_ = {base + length2 / dx, slope};
            if (dx < 0)
                std::swap(end0_, end1_);
        } else {
            along0_ = std::min(a.y(), b.y());
            along1_ = std::max(a.y(), b.y());
        }
    }

    bool Span(double y, double& left, double& right) const {
        left = kInfinity;
        right = -kInfinity;
        AddDisc(a_, y, left, right);
        AddDisc(b_, y, left, right);
        if (!band_)
            return left <= right;
        double low = -kInfinity, high = kInfinity;
        if (level_) {
            if (std::fabs(y - a_.y()) > across_)
                return left <= right;
        } else {
            low = side0_.At(y);
            high = side1_.At(y);
        }
        if (upright_) {
            if (y < along0_ || y > along1_)
                return left <= right;
        } else {
            low = std::max(low, end0_.At(y));
            high = std::min(high, end1_.At(y));
        }
        if (low <= high) {
            left = std::min(left, low);
            right = std::max(right, high);
        }
        return left <= right;
    }

private:
    void AddDisc(const QPointF& p, double y, double& left, double& right) const {
        const double dy = y - p.y();
        const double h2 = r2_ - dy * dy;
        if (h2 < 0)
            return;
        const double h = std::sqrt(h2);
        left = std::min(left, p.x() - h);
        right = std::max(right, p.x() + h);
    }

    QPointF a_, b_;
    double r2_;
    bool band_ = false, level_ = false, upright_ = false;
    Linear side0_{0, 0}, side1_{0, 0}, end0_{0, 0}, end1_{0, 0};
    double across_ = 0, along0_ = 0, along1_ = 0;
};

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
    return Capsule(a, b, r).Span(y, left, right);
}

bool FillsCapsulesInto(const QImage& image) {
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

void FillCapsule(QImage& image, const QRect& clip, const QPointF& a, const QPointF& b, double r,
                 QRgb colour) {
    const QRect bounds = clip & image.rect();
    // A point of a damaged figure that is not a number covers nothing, as Qt leaves it out.
    if (bounds.isEmpty() || !(r > 0) || !std::isfinite(a.x() + a.y() + b.x() + b.y() + r))
        return;
    // Rows whose sample points y + kSample lie within r of the segment's height.
    const int top = std::max(bounds.top(), ceil_within(std::min(a.y(), b.y()) - r - kSample));
    const int bottom =
        std::min(bounds.bottom(), floor_within(std::max(a.y(), b.y()) + r - kSample));
    // Nor a capsule wholly left or right of the columns (a strip panned into view).
    if (top > bottom || std::max(a.x(), b.x()) + r < bounds.left() ||
        std::min(a.x(), b.x()) - r > bounds.right() + 1)
        return;
    const Capsule capsule(a, b, r);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = top; y <= bottom; ++y) {
        double left = 0, right = 0;
        if (!capsule.Span(y + kSample, left, right))
            continue;
        const int x0 = std::max(bounds.left(), ceil_within(left - kSample));
        const int x1 = std::min(bounds.right(), floor_within(right - kSample));
        if (x0 <= x1) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
            FillPixelRun(row + x0, row + x1 + 1, colour);
        }
    }
}

void FillRoundStroke(QImage& image, const QRect& clip, const QPointF* begin, const QPointF* end,
                     double r, QRgb colour) {
    for (const QPointF* p = begin + 1; p < end; ++p)
        if (*p != p[-1])
            FillCapsule(image, clip, p[-1], *p, r, colour);
}
