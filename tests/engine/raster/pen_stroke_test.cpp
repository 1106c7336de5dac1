// Pen strokes as span lists: the circle profiles, discs and boxes of flashes, and strokes with
// round and rectangular pens, checked against the cells the pen really sweeps.
#include "engine/raster/pen_stroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

// Ties the context's init and term to scope, so a failed check that leaves the test early still
// releases it. The checks are EXPECT because gtest's fatal ASSERT returns from its function, which
// a constructor or destructor can't do that way.
struct Ctx {
    rpaint_t ctx{};
    Ctx() { EXPECT_EQ(0, rpaint_init(&ctx)); }
    ~Ctx() { EXPECT_EQ(0, rpaint_term(&ctx)); }
};

using Rows = std::vector<std::pair<int32_t, int32_t>>;

// Turns the list into (left, right) pairs, both ends inclusive. Pair i belongs to row first_row +
// i, but that offset is dropped here, so tests check first_row separately.
Rows rows_of(const spanlist_t* list) {
    Rows rows;
    for (size_t i = 0; i < list->left.size(); ++i)
        rows.emplace_back(list->left[i], list->right[i]);
    return rows;
}

TEST(PenProfile, HalfWidthsPerRadius) {
    // Each radius r has r + 1 half widths, listed from the outermost row inwards and never
    // shrinking. For r = 2 the list {1, 2, 2} means runs of 3, 5 and 5 cells.
    const std::vector<std::pair<int32_t, std::vector<int32_t>>> table = {
        {0, {1}},
        {1, {1, 1}},
        {2, {1, 2, 2}},
        {3, {1, 2, 3, 3}},
        {4, {1, 3, 3, 4, 4}},
        {5, {2, 3, 4, 5, 5, 5}},
        {8, {2, 4, 5, 6, 7, 7, 8, 8, 8}},
    };
    for (const auto& [r, half] : table) {
        pen_profile_t profile{};
        pen_profile_build(&profile, 2 * r + 1, r);
        EXPECT_EQ(profile.half, half) << "radius " << r;
    }
}

TEST(PenProfile, RebuiltOnlyForAnotherDiameter) {
    Ctx c;
    const pen_profile_t* p = rpaint_pen_profile(&c.ctx, 5, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->half, (std::vector<int32_t>{1, 2, 2}));
    // Asks the same context for a larger pen: all five values and the diameter must be the new
    // pen's, with nothing kept from the three values before.
    p = rpaint_pen_profile(&c.ctx, 9, 4);
    EXPECT_EQ(p->half, (std::vector<int32_t>{1, 3, 3, 4, 4}));
    EXPECT_EQ(p->diameter, 9);
}

TEST(SpanShapes, DiscAndBox) {
    Ctx c;
    const spanlist_t* disc = spans_disc(&c.ctx, {10, 10}, 2);
    // Radius 2 about row 10 gives rows 8 to 11, four rows and not five, while the widest rows span
    // five columns, 8 to 12. The row at centre plus radius stays empty.
    EXPECT_EQ(disc->first_row, 8);
    EXPECT_EQ(disc->last_row, 11);
    EXPECT_EQ(rows_of(disc), (Rows{{9, 11}, {8, 12}, {8, 12}, {9, 11}}));
    const spanlist_t* cell = spans_disc(&c.ctx, {3, 4}, 0);
    EXPECT_EQ(cell->first_row, 4);
    EXPECT_EQ(rows_of(cell), (Rows{{3, 3}}));
    // Both corners belong to the box: columns 1 to 4 and rows 2 to 4, so three rows of four cells.
    const spanlist_t* box = spans_box(&c.ctx, {1, 2}, {4, 4});
    EXPECT_EQ(box->first_row, 2);
    EXPECT_EQ(rows_of(box), (Rows{{1, 4}, {1, 4}, {1, 4}}));
}

TEST(Bresenham, PointsAndRowExtents) {
    ipts_t pts{};
    ipts_line(&pts, 0, 0, 4, 2);
    // The list is flat, x and y in turn. At x = 1 the true y is 0.5 and at x = 3 it is 1.5; both
    // ties go up, giving 1 and 2.
    EXPECT_EQ(pts.xy, (std::vector<int32_t>{0, 0, 1, 1, 2, 1, 3, 2, 4, 2}));
    ipts_clear(&pts);
    ipts_line(&pts, 2, 5, 2, 7); // vertical
    EXPECT_EQ(pts.xy, (std::vector<int32_t>{2, 5, 2, 6, 2, 7}));
    edge_side_t side{};
    // With 4 as the second argument both sides are filled. The line's cells are (0,0), (1,1),
    // (2,1), (3,2), (4,2), so row 1 runs from 1 to 2 and row 2 from 3 to 4, whichever end is given
    // first.
    edge_side_set(&side, 4, 4, 2, 0, 0); // given top end first
    EXPECT_EQ(side.first_row, 0);
    EXPECT_EQ(side.last_row, 2);
    EXPECT_EQ(side.left, (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(side.right, (std::vector<int32_t>{0, 2, 4}));
    // Reuses the filled side: with 1 only the right column is kept, and the three left values of
    // the call before must be gone.
    edge_side_set(&side, 1, 0, 0, 4, 2);
    EXPECT_TRUE(side.left.empty());
    EXPECT_EQ(side.right.size(), 3u);
}

// One stroke and its expected spans. The last row is not stored, since it follows from first_row
// and the number of rows.
struct StrokeCase {
    iseg_t seg;
    int32_t width;
    int32_t first_row;
    Rows rows;
};

TEST(RoundStroke, AxisParallelStrokes) {
    const std::vector<StrokeCase> table = {
        // width 5: caps -1..1 and straight rows -2..2, rows -2 .. 6
        {{{0, 0}, {0, 4}}, 5, -2,
         {{-1, 1}, {-2, 2}, {-2, 2}, {-2, 2}, {-2, 2}, {-2, 2}, {-2, 2}, {-2, 2}, {-1, 1}}},
        // width 4: four columns x - 2 .. x + 1, rows p0.y - 2 .. p1.y + 1
        {{{0, 0}, {0, 2}}, 4, -2, {{-1, 0}, {-2, 1}, {-2, 1}, {-2, 1}, {-2, 1}, {-1, 0}}},
        // width 2: rows p0.y .. p1.y + 1, columns x - 1 .. x
        {{{5, 1}, {5, 3}}, 2, 1, {{4, 5}, {4, 5}, {4, 5}, {4, 5}}},
        // width 1 horizontal: the single row between the two x
        {{{7, 3}, {2, 3}}, 1, 3, {{2, 7}}},
        // width 3 horizontal: three rows, round caps of one cell
        {{{0, 0}, {6, 0}}, 3, -1, {{-1, 7}, {-1, 7}, {-1, 7}}},
        // two equal points: the vertical branch, a cap shape of a rows
        {{{0, 0}, {0, 0}}, 5, -2, {{-1, 1}, {-2, 2}, {-2, 2}, {-2, 2}, {-1, 1}}},
    };
    // One context serves the whole table, so wide and narrow pens follow each other and spans left
    // over from an earlier stroke would show up in a later case.
    Ctx c;
    for (const StrokeCase& t : table) {
        const spanlist_t* s = stroke_round(&c.ctx, t.seg, t.width);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->first_row, t.first_row) << "width " << t.width;
        EXPECT_EQ(rows_of(s), t.rows) << "width " << t.width;
        // last_row is inclusive: the first case has 9 rows from -2, so it ends at -2 + 9 - 1 = 6.
        EXPECT_EQ(s->last_row, s->first_row + static_cast<int32_t>(t.rows.size()) - 1);
    }
}

double seg_distance(double px, double py, ipt_t a, ipt_t b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // t is the foot of the perpendicular as a fraction of the segment. A segment of no length
    // would divide by zero, so it takes t = 0 and measures from a.
    double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
    // Clamping makes points past an end measure to that end, which gives the round caps. From
    // (0,0) to (10,0), the point (13,4) has t = 1.3, cut to 1, and distance 5.
    t = std::fmax(0, std::fmin(1, t));
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// Every cell within half the pen less a cell of the segment is set, none beyond half the pen
// and a cell and a half, and every row is one run without holes.
void expect_sweeps_round_pen(const spanlist_t* s, iseg_t seg, int32_t a) {
    std::set<std::pair<int32_t, int32_t>> cells;
    for (int32_t i = 0; i < static_cast<int32_t>(s->left.size()); ++i) {
        // Rejects an empty run, so every row of the list holds at least one cell. A failure
        // returns from this helper only, and the calling test goes on to its next pen.
        ASSERT_LE(s->left[static_cast<size_t>(i)], s->right[static_cast<size_t>(i)]);
        for (int32_t x = s->left[static_cast<size_t>(i)]; x <= s->right[static_cast<size_t>(i)]; ++x)
            cells.emplace(x, s->first_row + i);
    }
    const double r = a / 2.0;
    // The window must pass the outer bound a / 2 + 1.5 on every side, or stray cells would go
    // unseen. For a = 1 it reaches 3 cells against a bound of 2.
    const int32_t reach = a + 2;
    const int32_t x0 = std::min(seg.p0.x, seg.p1.x) - reach, x1 = std::max(seg.p0.x, seg.p1.x) + reach;
    const int32_t y0 = std::min(seg.p0.y, seg.p1.y) - reach, y1 = std::max(seg.p0.y, seg.p1.y) + reach;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const double d = seg_distance(x, y, seg.p0, seg.p1);
            const bool set = cells.count({x, y}) > 0;
            // Distances between the two bounds are left unchecked, as rounding may go either way
            // there. Width 5 must set cells nearer than 1.5 and none beyond 4; for widths 1 and 2
            // this inner check never applies.
            if (d < r - 1.0) {
                EXPECT_TRUE(set) << "cell " << x << "," << y << " at " << d << " of pen " << a;
            }
            if (d > r + 1.5) {
                EXPECT_FALSE(set) << "cell " << x << "," << y << " at " << d << " of pen " << a;
            }
        }
}

TEST(RoundStroke, SlantedStrokesSweepThePen) {
    // Diagonal, shallow and steep strokes, some drawn right to left and one also towards smaller
    // y, so that the order of the end points is exercised too.
    const std::vector<iseg_t> segs = {{{0, 0}, {10, 10}}, {{0, 0}, {20, 3}}, {{0, 0}, {3, 20}},
                                      {{10, 0}, {0, 10}}, {{20, 0}, {0, 7}}, {{5, 9}, {-8, -3}}};
    Ctx c;
    for (iseg_t seg : segs)
        for (int32_t a : {1, 2, 3, 4, 5, 8, 11, 16}) {
            SCOPED_TRACE(testing::Message() << "(" << seg.p0.x << "," << seg.p0.y << ")-(" << seg.p1.x
                                            << "," << seg.p1.y << ") width " << a);
            expect_sweeps_round_pen(stroke_round(&c.ctx, seg, a), seg, a);
        }
}

// A rectangular pen: the cells inside the swept rectangle (less a cell) are set, and nothing
// beyond it by more than one cell and a half.
TEST(RectStroke, StrokesSweepThePen) {
    const std::vector<iseg_t> segs = {{{0, 0}, {12, 0}}, {{0, 0}, {0, 9}}, {{0, 0}, {10, 4}},
                                      {{10, 0}, {0, 6}}, {{3, 3}, {3, 3}}};
    Ctx c;
    for (iseg_t seg : segs)
        for (auto [w, h] : std::vector<std::pair<int32_t, int32_t>>{{3, 3}, {4, 4}, {5, 2}, {2, 6}, {1, 1}}) {
            SCOPED_TRACE(testing::Message() << "(" << seg.p0.x << "," << seg.p0.y << ")-(" << seg.p1.x
                                            << "," << seg.p1.y << ") pen " << w << "x" << h);
            const spanlist_t* s = stroke_rect(&c.ctx, seg, w, h);
            std::set<std::pair<int32_t, int32_t>> cells;
            for (size_t i = 0; i < s->left.size(); ++i)
                for (int32_t x = s->left[i]; x <= s->right[i]; ++x)
                    cells.emplace(x, s->first_row + static_cast<int32_t>(i));
            // w and h are structured bindings, which a lambda can't capture by reference before
            // C++20, hence the copies by init capture.
            auto inside = [&, w = w, h = h](double px, double py, double grow) {
                // the point within the pen (grown) placed somewhere along the segment
                for (int32_t k = 0; k <= 200; ++k) {
                    double t = k / 200.0;
                    double cx = seg.p0.x + t * (seg.p1.x - seg.p0.x);
                    double cy = seg.p0.y + t * (seg.p1.y - seg.p0.y);
                    // Both axes must hold at the same position k, otherwise the test would accept
                    // the bounding box of the whole sweep. With grow = -1 a 1x1 pen has a negative
                    // reach, so nothing counts as inside.
                    if (std::fabs(px - cx) <= w / 2.0 + grow && std::fabs(py - cy) <= h / 2.0 + grow)
                        return true;
                }
                return false;
            };
            // A fixed window for all cases: strokes stay within 0 to 12 and the outer bound adds
            // at most 4.5. Longer segments or larger pens need a larger window.
            for (int32_t y = -12; y <= 22; ++y)
                for (int32_t x = -12; x <= 24; ++x) {
                    const bool set = cells.count({x, y}) > 0;
                    if (inside(x, y, -1.0)) {
                        EXPECT_TRUE(set) << "cell " << x << "," << y;
                    }
                    if (!inside(x, y, 1.5)) {
                        EXPECT_FALSE(set) << "cell " << x << "," << y;
                    }
                }
        }
}

TEST(RectStroke, OddPenAlongAnAxisCoversItsFullSize) {
    Ctx c;
    const spanlist_t* s = stroke_rect(&c.ctx, {{0, 0}, {10, 0}}, 3, 3);
    EXPECT_EQ(s->first_row, -1);
    // The pen reaches one cell past each end as well as to each side: columns -1 to 11 on rows -1
    // to 1.
    EXPECT_EQ(rows_of(s), (Rows{{-1, 11}, {-1, 11}, {-1, 11}}));
    s = stroke_rect(&c.ctx, {{2, 0}, {2, 6}}, 3, 3);
    EXPECT_EQ(s->first_row, -1);
    // Rows -1 to 7, that is the seven rows of the segment and one more at each end.
    EXPECT_EQ(rows_of(s).size(), 9u);
    EXPECT_EQ(rows_of(s).front(), (std::pair<int32_t, int32_t>{1, 3}));
}

} // namespace
