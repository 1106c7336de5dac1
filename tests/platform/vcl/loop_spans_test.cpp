#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/vcl/loop_spans.h"

namespace {

constexpr QRgb kBackground = 0xFF000000u;
constexpr QRgb kInk = 0xFFFFFFFFu;

QPointF on_64ths(const QPointF& p) {
    return {std::round(p.x() * 64) / 64, std::round(p.y() * 64) / 64};
}

// How many times the loops wind about the point (corners in 64ths of a pixel, as filled), and
// whether the point lies within a hair of an edge, where it may go either way.
int winding_about(const QPointF& c, const std::vector<QPolygonF>& loops, bool& on_edge) {
    int winding = 0;
    on_edge = false;
    for (const QPolygonF& loop : loops) {
        for (int i = 0, n = loop.size(); i < n; ++i) {
            const QPointF a = on_64ths(loop[i]), b = on_64ths(loop[(i + 1) % n]);
            if (a.y() == b.y())
                continue;
            const double x = a.x() + (c.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            const bool spans = (a.y() < c.y()) != (b.y() < c.y());
            if (spans && std::fabs(x - c.x()) < 1e-9)
                on_edge = true;
            if (spans && x > c.x())
                winding += a.y() < b.y() ? 1 : -1;
        }
    }
    return winding;
}

// The pixels inside clip that the filling and the reference (every centre's winding number
// worked out alone) put on different sides of the edge.
int misplaced_pixels(const QImage& filled, const QRect& clip, const std::vector<QPolygonF>& loops) {
    int n = 0;
    for (int y = 0; y < filled.height(); ++y) {
        for (int x = 0; x < filled.width(); ++x) {
            bool on_edge = false;
            const bool inside = winding_about(QPointF(x + 0.5, y + 0.5), loops, on_edge) != 0;
            if (!on_edge)
                n += (filled.pixel(x, y) == kInk) != (inside && clip.contains(x, y));
        }
    }
    return n;
}

int ink_pixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == kInk;
    return n;
}

struct LoopCase {
    std::string what;
    std::vector<QPolygonF> loops;
    QRect clip;
    int least_ink; // fewer pixels set than this would be a fill that left most of it out
};

TEST(LoopSpans, LoopsSetThePixelsTheyWindAbout) {
    const QRect all(0, 0, 64, 48);
    const QPolygonF square({{10.2, 8.7}, {40.6, 8.7}, {40.6, 30.1}, {10.2, 30.1}});
    const QPolygonF hole({{20.3, 15.2}, {20.3, 22.8}, {30.9, 22.8}, {30.9, 15.2}});
    QPolygonF alike = hole;
    std::reverse(alike.begin(), alike.end());
    const QPolygonF star({{32, 2}, {44, 44}, {6, 16}, {58, 16}, {20, 44}});
    const std::vector<LoopCase> cases = {
        {"triangle", {QPolygonF({{5.3, 40.1}, {30.7, 3.9}, {60.2, 44.6}})}, all, 900},
        {"square with a hole turned the other way", {square, hole}, all, 550},
        {"the same loops turned alike overlap", {square, alike}, all, 600},
        {"self-crossing star, its middle wound twice", {star}, all, 600},
        {"corners on pixel centres",
         {QPolygonF({{4.5, 4.5}, {40.5, 10.5}, {20.5, 40.5}})},
         all,
         400},
        {"corners on pixel corners", {QPolygonF({{4, 4}, {41, 12}, {22, 42}})}, all, 400},
        {"cut by the clipping", {square}, QRect(15, 12, 20, 10), 200},
        {"beside the clipping, and one round it",
         {QPolygonF({{44.2, 2.5}, {62.1, 20.3}, {45.6, 40.8}}), hole, square},
         QRect(12, 10, 25, 18),
         25 * 18 - 90},
        {"reaching past the image",
         {QPolygonF({{-30.2, -20.6}, {90.1, 10.3}, {10.4, 80.2}})},
         all,
         1500},
        {"far outside", {QPolygonF({{-1e7, 1e7}, {-2e7, 3e7}, {-3e7, 1e7}})}, all, 0},
        {"corners millions of pixels out",
         {QPolygonF({{-3e8, -2e8}, {4e8, -1e8}, {1e7, 5e8}}), hole},
         QRect(5, 3, 50, 40),
         50 * 40 - 100},
        {"through a point that is not a number",
         {QPolygonF({{5.5, 5.5}, {std::nan(""), 3.0}, {40.3, 30.2}}), square},
         all,
         600},
    };
    for (const LoopCase& c : cases) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(kBackground);
        LoopFiller filler;
        std::vector<QPolygonF> filled;
        for (const QPolygonF& loop : c.loops)
            if (std::all_of(loop.begin(), loop.end(), [](const QPointF& p) {
                    return std::isfinite(p.x()) && std::isfinite(p.y());
                }))
                filled.push_back(loop);
        filler.Fill(image, c.clip, c.loops.data(), c.loops.data() + c.loops.size(), kInk);
        EXPECT_EQ(misplaced_pixels(image, c.clip, filled), 0) << c.what;
        EXPECT_GE(ink_pixels(image), c.least_ink) << c.what;
    }
}

// Random loops of every kind (convex, starred, corners on pixel centres and corners) against
// Qt's aliased fill by the winding rule: the two part only where an edge passes within a hair
// of a pixel centre, a few pixels in a hundred thousand edge pixels.
TEST(LoopSpans, RandomLoopsSetThePixelsOfQtsFill) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> u(0, 1);
    int differing = 0, edge_pixels = 0;
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<QPolygonF> loops;
        for (int l = 0; l < 1 + trial % 3; ++l) {
            QPolygonF loop;
            const double cx = 20 + 120 * u(random), cy = 20 + 80 * u(random);
            const double r = 2 + 30 * u(random);
            const int corners = 3 + static_cast<int>(random() % 24);
            for (int k = 0; k < corners; ++k) {
                const double turn = 2 * M_PI * k / corners;
                const double reach = trial % 4 == 0 ? r * (0.3 + u(random)) : r;
                QPointF p(cx + reach * std::cos(turn), cy + reach * std::sin(turn));
                if (trial % 4 == 1)
                    p = QPointF(std::round(p.x()) + 0.5, std::round(p.y()) + 0.5);
                if (trial % 4 == 2)
                    p = QPointF(std::round(p.x()), std::round(p.y()));
                loop << p;
            }
            loops.push_back(loop);
        }
        QImage qt(160, 120, QImage::Format_RGB32), ours(160, 120, QImage::Format_RGB32);
        qt.fill(kBackground);
        ours.fill(kBackground);
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        for (const QPolygonF& loop : loops) {
            path.addPolygon(loop);
            path.closeSubpath();
        }
        QPainter(&qt).fillPath(path, QColor::fromRgb(kInk));
        LoopFiller().Fill(ours, ours.rect(), loops.data(), loops.data() + loops.size(), kInk);
        for (int y = 1; y + 1 < qt.height(); ++y) {
            for (int x = 1; x + 1 < qt.width(); ++x) {
                differing += qt.pixel(x, y) != ours.pixel(x, y);
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        edge = edge || qt.pixel(x + dx, y + dy) != qt.pixel(x, y);
                edge_pixels += edge;
            }
        }
    }
    EXPECT_GT(edge_pixels, 100000);
    EXPECT_LE(differing, edge_pixels / 10000);
}

// Long wandering loops (a copper pour's outline of hundreds of corners, doubling back across
// the view) filled through narrow strips and small windows, as a pan and a zoom fill them,
// set in the strip exactly the pixels the loops filled whole set there: the runs of edges
// beside the strip are filled as one upright edge each.
TEST(LoopSpans, StripsAndWindowsSetThePixelsOfTheWholeFill) {
    const QRect whole(0, 0, 200, 120);
    const QRect clips[] = {QRect(0, 0, 12, 120),   QRect(90, 0, 48, 120), QRect(188, 0, 12, 120),
                           QRect(60, 30, 50, 40),  QRect(0, 52, 200, 9),  QRect(101, 17, 1, 90),
                           QRect(140, 100, 60, 20)};
    std::mt19937 random(11);
    std::uniform_real_distribution<double> u(0, 1);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<QPolygonF> loops;
        for (int l = 0; l < 1 + trial % 3; ++l) {
            QPolygonF loop;
            QPointF p(200 * u(random), 120 * u(random));
            for (int k = 0; k < 400; ++k) {
                p = QPointF(std::clamp(p.x() + 60 * (u(random) - 0.5), 0.0, 199.9),
                            std::clamp(p.y() + 30 * (u(random) - 0.5), 0.0, 119.9));
                loop << (trial % 2 ? QPointF(std::round(p.x()) + 0.5, std::round(p.y())) : p);
            }
            loops.push_back(loop);
        }
        QImage reference(whole.size(), QImage::Format_RGB32);
        reference.fill(kBackground);
        LoopFiller filler;
        filler.Fill(reference, whole, loops.data(), loops.data() + loops.size(), kInk);
        ASSERT_GT(ink_pixels(reference), 2000) << trial;
        for (const QRect& clip : clips) {
            QImage strip(whole.size(), QImage::Format_RGB32);
            strip.fill(kBackground);
            filler.Fill(strip, clip, loops.data(), loops.data() + loops.size(), kInk);
            int differing = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    differing += strip.pixel(x, y) !=
                                 (clip.contains(x, y) ? reference.pixel(x, y) : kBackground);
            EXPECT_EQ(differing, 0) << "trial " << trial << " clip " << clip.x() << "," << clip.y()
                                    << " " << clip.width() << "x" << clip.height();
        }
    }
}

// A pour's outline: a ring of many corners about (cx, cy), wiggling a little, its inside a
// second ring the other way round (a hole), or a loop reaching far out when asked.
QPolygonF ring(double cx, double cy, double r, int corners, double wiggle, bool reversed) {
    QPolygonF loop;
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * M_PI * (reversed ? corners - k : k) / corners;
        const double rk = r + wiggle * std::sin(17 * a);
        loop << QPointF(cx + rk * std::cos(a), cy + rk * std::sin(a));
    }
    return loop;
}

TEST(LoopSpans, MeasuredLoopsSetThePixelsOfLoopsWalkedCornerByCorner) {
    const QRect whole(0, 0, 200, 120);
    // Strips, windows inside a pour (its sides beside them), bands of rows.
    std::vector<QRect> clips = {QRect(0, 0, 12, 120),   QRect(90, 0, 48, 120),
                                QRect(60, 30, 50, 40),  QRect(-40, 10, 300, 7),
                                QRect(95, 40, 10, 20),  QRect(20, 50, 30, 10),
                                QRect(150, 55, 20, 10), QRect(80, 2, 40, 6)};
    for (int top = 0; top < whole.height(); top += 9)
        clips.emplace_back(0, top, whole.width(), 9);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> u(0, 1);
    QPolygonF walk;
    QPointF p(100, 60);
    for (int k = 0; k < 300; ++k) {
        p = QPointF(std::clamp(p.x() + 6 * (u(random) - 0.5), 0.0, 199.9),
                    std::clamp(p.y() + 3 * (u(random) - 0.5), 0.0, 119.9));
        walk << p;
    }
    // Teeth reaching up out of the rows 50 to 69, each run of sides wholly above them starting
    // and ending at a corner inside them, then a way back below the rows.
    QPolygonF comb;
    const int teeth_corners = 8 * LoopExtents::kSidesTogether;
    for (int i = 0; i < teeth_corners; ++i) {
        const int run = i / LoopExtents::kSidesTogether;
        const bool above = run % 2 == 1 || (i + 1) / LoopExtents::kSidesTogether % 2 == 1;
        comb << QPointF(10 + i * 0.7, above ? 10 + (i % 5) : 60 + (i % 3));
    }
    comb << QPointF(190, 100) << QPointF(10, 100);
    clips.emplace_back(0, 50, whole.width(), 20);
    struct Case {
        const char* what;
        std::vector<QPolygonF> loops;
    } cases[] = {
        {"a comb", {comb}},
        {"a pour across every band", {ring(100, 60, 55, 2000, 3, false)}},
        {"a pour with a hole", {ring(90, 64, 70, 1500, 2, false), ring(90, 64, 30, 700, 2, true)}},
        {"a pour reaching past the view", {ring(100, 60, 150, 4000, 4, false)}},
        {"a wandering loop", {walk}},
        // Wholly left of the strips and windows right of x = 80: left out there, whole here.
        {"a pour beside the strips", {ring(40, 60, 30, 1200, 2, false)}},
        {"a loop too far out to be measured", {ring(100, 60, 1e8, 600, 0, false), walk}},
    };
    for (const Case& c : cases) {
        std::vector<LoopExtents> extents;
        std::vector<const LoopExtents*> looked_up;
        for (const QPolygonF& loop : c.loops)
            extents.emplace_back(loop);
        for (const LoopExtents& e : extents)
            looked_up.push_back(&e);
        EXPECT_TRUE(extents.front().Measured()) << c.what;
        const QPolygonF* begin = c.loops.data();
        const QPolygonF* end = begin + c.loops.size();
        for (const QRect& clip : clips) {
            QImage walked(whole.size(), QImage::Format_RGB32);
            walked.fill(kBackground);
            QImage measured = walked;
            LoopFiller filler;
            filler.Fill(walked, clip, begin, end, kInk);
            filler.Fill(measured, clip, begin, end, kInk, looked_up.data());
            int differing = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    differing += walked.pixel(x, y) != measured.pixel(x, y);
            EXPECT_EQ(differing, 0) << c.what << ", clip " << clip.x() << "," << clip.y() << " "
                                    << clip.width() << "x" << clip.height();
        }
    }
}

TEST(LoopExtents, LoopsOfFewCornersAreNotMeasured) {
    EXPECT_FALSE(
        LoopExtents(ring(10, 10, 5, LoopExtents::kFewestCorners - 1, 0, false)).Measured());
    const LoopExtents e(ring(10, 20, 5, 4 * LoopExtents::kSidesTogether * 2, 0, false));
    ASSERT_TRUE(e.Measured());
    EXPECT_TRUE(e.Whole().plain);
    EXPECT_NEAR(e.Whole().left, 5, 1e-9);
    EXPECT_NEAR(e.Whole().bottom, 25, 1e-9);
    // The first run of sides starts from the last corner, which lies just below the first.
    EXPECT_LT(e.Run(0).top, 20);
    EXPECT_NEAR(e.Run(0).right, 15, 1e-9);
}

// The whole extent is that of every corner, and plain only while every corner is a finite
// number near enough, wherever in the loop the odd corner lies.
TEST(LoopExtents, TheWholeIsTheExtentOfEveryCorner) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> u(-500, 500);
    const int corners = 5 * LoopExtents::kSidesTogether + 7;
    const double odd_values[] = {std::nan(""), INFINITY, 1e9, 3.5};
    for (const int odd_at : {0, 1, LoopExtents::kSidesTogether, corners - 1}) {
        for (const double odd : odd_values) {
            QPolygonF loop;
            for (int i = 0; i < corners; ++i)
                loop << QPointF(u(random), u(random));
            loop[odd_at].setY(odd);
            const LoopExtents e(loop);
            ASSERT_TRUE(e.Measured());
            const bool near = std::isfinite(odd) && std::fabs(odd) < 1 << 22;
            EXPECT_EQ(e.Whole().plain, near) << "odd corner " << odd_at << " at " << odd;
            if (!std::isfinite(odd))
                continue;
            double left = loop[0].x(), right = left, top = loop[0].y(), bottom = top;
            for (const QPointF& p : loop) {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
            }
            EXPECT_EQ(e.Whole().left, left);
            EXPECT_EQ(e.Whole().right, right);
            EXPECT_EQ(e.Whole().top, top);
            EXPECT_EQ(e.Whole().bottom, bottom);
        }
    }
}

} // namespace
