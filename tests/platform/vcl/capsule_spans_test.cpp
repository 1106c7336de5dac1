#include <gtest/gtest.h>

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/vcl/capsule_spans.h"

namespace {

constexpr QRgb kBackground = 0xFF000000u;
constexpr QRgb kInk = 0xFFFFFFFFu;

double distance_to_segment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    double t = length2 > 0 ? QPointF::dotProduct(p - a, d) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + t * d - p;
    return std::sqrt(QPointF::dotProduct(q, q));
}

// The distance from the pixel's sample point to the nearest segment of the line.
double distance_to_line(int x, int y, const QPolygonF& line) {
    const double sample = 0.5 - kCapsuleSampleShift;
    const QPointF centre(x + sample, y + sample);
    double nearest = 1e300;
    for (int i = 1; i < line.size(); ++i)
        if (line[i] != line[i - 1])
            nearest = std::min(nearest, distance_to_segment(centre, line[i - 1], line[i]));
    return nearest;
}

// The pixels inside clip that the filling and the reference (every pixel's sample point
// measured against every segment) put on different sides of the edge; a point within a hair of
// the edge may go either way.
int misplaced_pixels(const QImage& filled, const QRect& clip, const QPolygonF& line, double r) {
    int n = 0;
    for (int y = 0; y < filled.height(); ++y) {
        for (int x = 0; x < filled.width(); ++x) {
            const double d = distance_to_line(x, y, line);
            if (std::fabs(d - r) < 1e-9)
                continue;
            const bool expected = clip.contains(x, y) && d <= r;
            n += (filled.pixel(x, y) == kInk) != expected;
        }
    }
    return n;
}

struct StrokeCase {
    std::string what;
    QPolygonF line;
    double r;
    QRect clip;
};

// A quarter circle as chords a few pixels long, narrower than the stroke: each capsule after
// the first starts in the disc the one before ended in.
QPolygonF arc_chords(const QPointF& centre, double radius, int chords) {
    QPolygonF line;
    for (int i = 0; i <= chords; ++i) {
        const double a = M_PI / 2 * i / chords;
        line << centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
    }
    return line;
}

TEST(CapsuleSpans, StrokesSetThePixelsWhoseSamplePointsLieWithinTheRadius) {
    const QRect all(0, 0, 64, 48);
    const std::vector<StrokeCase> cases = {
        {"level", QPolygonF({{8.3, 20.7}, {50.1, 20.7}}), 6.2, all},
        {"upright", QPolygonF({{30.25, 3.1}, {30.25, 44.9}}), 3.7, all},
        {"slanting", QPolygonF({{5.2, 40.6}, {58.9, 7.3}}), 4.45, all},
        {"steep and thin", QPolygonF({{20.1, 2.2}, {23.3, 45.1}}), 0.8, all},
        {"short", QPolygonF({{30.4, 24.6}, {31.1, 24.9}}), 9.3, all},
        {"bent line", QPolygonF({{4.4, 4.4}, {40.2, 10.1}, {12.7, 42.3}, {60.6, 40.4}}), 3.1, all},
        {"cut by the clipping", QPolygonF({{2.6, 30.3}, {61.4, 18.8}}), 7.9, QRect(10, 12, 30, 14)},
        {"reaching past the image", QPolygonF({{-40.5, -10.2}, {90.3, 70.6}}), 5.6, all},
        {"far outside", QPolygonF({{-1e7, 1e7}, {-2e7, 3e7}}), 20, all},
        {"through a point that is not a number",
         QPolygonF({{5.5, 5.5}, {std::nan(""), std::nan("")}, {40.3, 30.2}, {50.7, 10.1}}), 3.3,
         all},
        {"chords of an arc", arc_chords({10.3, 42.6}, 30.7, 16), 2.45, all},
        {"chords of an arc cut by the clipping", arc_chords({10.3, 42.6}, 30.7, 16), 2.45,
         QRect(20, 9, 30, 11)},
        {"doubling back", QPolygonF({{6.2, 20.1}, {50.4, 24.3}, {8.8, 27.9}, {44.1, 35.6}}), 1.9,
         all},
        {"a point repeated", QPolygonF({{6.2, 8.1}, {30.3, 12.4}, {30.3, 12.4}, {33.0, 40.2}}), 4.1,
         all},
    };
    for (const StrokeCase& c : cases) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(kBackground);
        FillRoundStroke(image, c.clip, c.line.constData(), c.line.constData() + c.line.size(),
                        c.r, kInk);
        EXPECT_EQ(misplaced_pixels(image, c.clip, c.line, c.r), 0) << c.what;
    }
}

TEST(CapsuleSpans, ALineWithoutLengthCoversNothing) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(kBackground);
    const QPolygonF line({{16.5, 16.5}, {16.5, 16.5}, {16.5, 16.5}});
    FillRoundStroke(image, image.rect(), line.constData(), line.constData() + line.size(), 6,
                    kInk);
    FillRoundStroke(image, image.rect(), line.constData(), line.constData() + 1, 6, kInk);
    EXPECT_EQ(image.pixel(16, 16), kBackground);
}

TEST(CapsuleSpans, TheSpanOfARowIsTheCapsulesCrossingOfIt) {
    double left = 0, right = 0;
    // Through the middle of a level capsule: from cap to cap.
    ASSERT_TRUE(CapsuleSpan({10, 10}, {30, 10}, 4, 10, left, right));
    EXPECT_DOUBLE_EQ(left, 6);
    EXPECT_DOUBLE_EQ(right, 34);
    // Through the caps alone, 3 above the axis: sqrt(16 - 9) each side of the ends.
    ASSERT_TRUE(CapsuleSpan({10, 10}, {30, 10}, 4, 7, left, right));
    EXPECT_NEAR(left, 10 - std::sqrt(7.0), 1e-12);
    EXPECT_NEAR(right, 30 + std::sqrt(7.0), 1e-12);
    // An upright capsule is as wide as the pen on every row along it.
    ASSERT_TRUE(CapsuleSpan({5, 0}, {5, 50}, 2, 25, left, right));
    EXPECT_DOUBLE_EQ(left, 3);
    EXPECT_DOUBLE_EQ(right, 7);
    EXPECT_FALSE(CapsuleSpan({10, 10}, {30, 10}, 4, 14.5, left, right));
}

TEST(CapsuleSpans, BandsOfRowsFilledApartMakeTheWholeStroke) {
    const QPolygonF line({{3.3, 44.1}, {28.8, 2.6}, {61.2, 30.4}});
    QImage whole(64, 48, QImage::Format_RGB32), banded(64, 48, QImage::Format_RGB32);
    whole.fill(kBackground);
    banded.fill(kBackground);
    FillRoundStroke(whole, whole.rect(), line.constData(), line.constData() + line.size(), 5.3,
                    kInk);
    for (int top = 0; top < 48; top += 7)
        FillRoundStroke(banded, QRect(0, top, 64, 7), line.constData(),
                        line.constData() + line.size(), 5.3, kInk);
    EXPECT_EQ(whole, banded);
}

} // namespace
