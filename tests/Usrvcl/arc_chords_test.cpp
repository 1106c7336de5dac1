// The chord ends of arcs traced by turning each point from the one before are the pixels of
// placing every point from its own cosine and sine: small and huge radii, views that mirror and
// scale, angles far from naught, and points that fall exactly half way between two pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Usrvcl/arc_chords.h"
#include "Usrvcl/composite2_drawing.h"

namespace Usrvcl {
namespace {

using namespace Usrgeoms3;

struct ArcCase {
    const char* name;
    trsm2 view;
    point2 centre;
    double radius, a0, step;
    int n;
};

const ArcCase kArcs[] = {
    {"pixel-sized pen end",
     trsm2(point2(100, 100), 0.0, point2(9.6, -9.6)),
     {3.1, 4.7},
     0.15,
     -1.2,
     M_PI / 5,
     5},
    {"quarter of a track arc",
     trsm2(point2(0, 1080), 0.0, point2(9.6, -9.6)),
     {57.3, 21.9},
     3,
     -M_PI / 2,
     M_PI / 90,
     45},
    {"whole turn, many chords",
     trsm2(point2(960, 540), 0.0, point2(40, -40)),
     {0.25, -0.125},
     12.5,
     0,
     2 * M_PI / 3000,
     3000},
    {"half pixels on the axes",
     trsm2(point2(0, 0), 0.0, point2(1, 1)),
     {0.5, 0.5},
     2.5,
     0,
     M_PI / 34,
     68},
    {"turned view", trsm2(point2(300, 200), 0.7, point2(25, 25)), {1, 2}, 4, 2.5, -M_PI / 400, 700},
    {"angles far from naught",
     trsm2(point2(10, 10), 0.0, point2(8, 8)),
     {5, 5},
     7,
     500.25,
     0.01,
     600},
    {"radius of a zoomed-in board",
     trsm2(point2(-4e5, 3e5), 0.0, point2(5000, -5000)),
     {80, 60},
     90,
     0.3,
     1e-4,
     5000},
    {"radius past the turning's reach",
     trsm2(point2(0, 0), 0.0, point2(1e5, 1e5)),
     {0, 0},
     50,
     0.1,
     1e-6,
     200},
};

TEST(TraceArcChords, EveryPointIsThePixelOfItsOwnAngle) {
    for (const ArcCase& c : kArcs) {
        const arc2 arc(c.centre, c.radius, c.a0, c.a0 + c.n * c.step);
        std::vector<TPoint> traced;
        TraceArcChordsTo(c.view, arc, c.a0, c.step, c.n,
                         [&traced](const TPoint& p) { traced.push_back(p); });
        ASSERT_EQ(traced.size(), static_cast<std::size_t>(c.n)) << c.name;
        int differing = 0;
        for (int i = 0; i < c.n; ++i) {
            const double a = c.a0 + i * c.step;
            const TPoint expected = ToPixel(c.view, point2(c.centre.x() + c.radius * std::cos(a),
                                                           c.centre.y() + c.radius * std::sin(a)));
            differing += traced[i] != expected;
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

} // namespace
} // namespace Usrvcl
