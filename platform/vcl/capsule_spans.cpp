#include "platform/vcl/capsule_spans.h"

#include "platform/vcl/pixel_runs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Where in a pixel the filling looks: half a pixel on, less a 128th (see the header).
constexpr double kSample = 0.5 - kCapsuleSampleShift;
constexpr double kHair = 1e-9;

// x = base + slope * y.
struct Linear {
    double base, slope;
    double At(double y) const { return base + slope * y; }
};

// A capsule made ready for rows: its end discs and the band between them, whose sides on a
// row are lines in y (worked out once, not once a row).
class Capsule {
public:
    // Without the start disc when the capsule before it in a stroke ends in the same disc.
    Capsule(const QPointF& a, const QPointF& b, double r, bool start_disc = true)
        : a_(a), b_(b), r2_(r * r), start_disc_(start_disc) {
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double length2 = dx * dx + dy * dy;
        band_ = length2 > 0;
        if (!band_)
            return;
        // Across the segment: |dx (y - ay) - dy (x - ax)| <= r |d|; along it:
        // 0 <= dx (x - ax) + dy (y - ay) <= |d|^2. Each bounds x on a row by two lines in y,
        // or (a side parallel to the rows) keeps or drops the whole row.
        const double length = std::sqrt(length2);
        const double reach = r * length;
        // The band's corners lie this far above and below its ends.
        band_rise_ = r * std::fabs(dx) / length;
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

    // Inlined into the row loop: the call and its results through memory cost as much as the
    // few operations a row of a small capsule takes.
    [[gnu::always_inline]] bool Span(double y, double& left, double& right) const {
        left = kInfinity;
        right = -kInfinity;
        if (start_disc_)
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

    // The heights the capsule reaches above and below; without the start disc, a hair more
    // than its band's corners (the rows past them find no span).
    double Top(double r) const {
        if (start_disc_ || !band_)
            return std::min(a_.y(), b_.y()) - r;
        return std::min(b_.y() - r, std::min(a_.y(), b_.y()) - band_rise_ - kHair);
    }
    double Bottom(double r) const {
        if (start_disc_ || !band_)
            return std::max(a_.y(), b_.y()) + r;
        return std::max(b_.y() + r, std::max(a_.y(), b_.y()) + band_rise_ + kHair);
    }

private:
    [[gnu::always_inline]] void AddDisc(const QPointF& p, double y, double& left,
                                        double& right) const {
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
    bool start_disc_;
    double band_rise_ = 0;
    bool band_ = false, level_ = false, upright_ = false;
    Linear side0_{0, 0}, side1_{0, 0}, end0_{0, 0}, end1_{0, 0};
    double across_ = 0, along0_ = 0, along1_ = 0;
};

// The first whole number at or above v, and the last at or below it, held within the range of
// rows and columns any image has.
// (A conversion that cuts toward naught, stepped by the comparison's value rather than a
// branch: which way a rim's column rounds is a coin toss the processor cannot foresee.)
int ceil_within(double v) {
    const double c = std::min(std::max(v, -1e9), 1e9);
    const int cut = static_cast<int>(c);
    return cut + static_cast<int>(cut < c);
}
int floor_within(double v) {
    const double c = std::min(std::max(v, -1e9), 1e9);
    const int cut = static_cast<int>(c);
    return cut - static_cast<int>(cut > c);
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

namespace {

// FillCapsule, without the start disc when start_disc is false. False when a point or the
// radius is not a number, so that the capsule covers nothing.
bool fill_capsule(QImage& image, const QRect& clip, const QPointF& a, const QPointF& b, double r,
                  QRgb colour, bool start_disc) {
    // A point of a damaged figure that is not a number covers nothing, as Qt leaves it out.
    if (!(r > 0) || !std::isfinite(a.x() + a.y() + b.x() + b.y() + r))
        return false;
    const QRect bounds = clip & image.rect();
    if (bounds.isEmpty())
        return true;
    // Nor a capsule wholly left or right of the columns (a strip panned into view), above or
    // below the rows.
    if (std::max(a.x(), b.x()) + r < bounds.left() ||
        std::min(a.x(), b.x()) - r > bounds.right() + 1 ||
        std::max(a.y(), b.y()) + r < bounds.top() ||
        std::min(a.y(), b.y()) - r > bounds.bottom() + 1)
        return true;
    const Capsule capsule(a, b, r, start_disc);
    // Rows whose sample points y + kSample lie within the capsule's height.
    const int top = std::max(bounds.top(), ceil_within(capsule.Top(r) - kSample));
    const int bottom = std::min(bounds.bottom(), floor_within(capsule.Bottom(r) - kSample));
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
    return true;
}

} // namespace

void FillCapsule(QImage& image, const QRect& clip, const QPointF& a, const QPointF& b, double r,
                 QRgb colour) {
    fill_capsule(image, clip, a, b, r, colour, true);
}

void FillRoundStroke(QImage& image, const QRect& clip, const QPointF* begin, const QPointF* end,
                     double r, QRgb colour) {
    // Each capsule after the first that was filled starts in the disc the one before ended
    // in: its rows are filled without that disc again.
    bool start_covered = false;
    for (const QPointF* p = begin + 1; p < end; ++p)
        if (*p != p[-1])
            start_covered = fill_capsule(image, clip, p[-1], *p, r, colour, !start_covered);
}
