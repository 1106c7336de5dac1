// Every pair of element kinds through the two dispatchers: the distance of qvsct_distance and
// the meeting points of qvsct_points, against one small scene with known answers.

#include "engine/element/element_distance.h"
#include "engine/kernel/intersection_dispatch.h"

#include "engine/element/arc.h"
#include "engine/element/path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

// The scene (mm):
//   P   point (20, 0)
//   L   vertical line x = 0 from y = -10 to 10
//   L2  horizontal line y = -1 from x = -20 to 20 (crosses L, and C twice)
//   A   upper half arc about (10, 0), radius 4, from (14, 0) to (6, 0)
//   C   circle about (-10, 0), radius 3
//   R   filled rectangle about (0, 20), 4 wide, 2 high; R2 the same about (0, 30), 2 by 2
//   PA  point array (20, 5), (20, 10); PA1 the single point (20, 3)
//   PT  path: line (30, 0)-(30, 10), then the upper half arc about (32, 10) to (34, 10)
class Scene {
public:
    Scene() {
        EXPECT_EQ(0, arc_make({14, 0}, {6, 0}, {10, 0}, 1, &arc_));
        EXPECT_EQ(0, arc_make({30, 10}, {34, 10}, {32, 10}, -1, &path_arc_));
        // The wrappers are locals, but the line and arc they point to are members and live as long
        // as the path.
        elem_t line{ELEM_LINE, &path_line_};
        elem_t arc{ELEM_ARC, &path_arc_};
        epath_append_data(&path_, &line);
        epath_append_data(&path_, &arc);
        // The map holds pointers into this object, so the elements it hands out are valid only
        // while the scene exists.
        elems_ = {{"P", {ELEM_POINT, &point_}},      {"L", {ELEM_LINE, &line_}},
                  {"L2", {ELEM_LINE, &line2_}},      {"A", {ELEM_ARC, &arc_}},
                  {"C", {ELEM_CIRCLE, &circle_}},    {"R", {ELEM_RECT, &rect_}},
                  {"R2", {ELEM_RECT, &rect2_}},      {"PA", {ELEM_PARRAY, &parray_}},
                  {"PA1", {ELEM_PARRAY, &parray1_}}, {"PT", {ELEM_PATH, &path_}}};
    }
    ~Scene() { epath_free_nodes(&path_); }
    // A copy would keep pointers to the first scene's members, and both destructors would free the
    // same path nodes.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // An unknown name throws from at(), so a typing error in the table fails the test instead of
    // yielding an empty element.
    const elem_t& operator[](const std::string& name) const { return elems_.at(name); }

private:
    pt_t point_{20, 0};
    line_t line_{{0, -10}, {0, 10}};
    line_t line2_{{-20, -1}, {20, -1}};
    arc_t arc_{};
    circle_t circle_{1, {-10, 0}, 3};
    // Spans x from -2 to 2 and y from 19 to 21; the expected distances are measured from its
    // corners and its lower and upper edges.
    rect_t rect_{1, {0, 20}, 4, 2, 0.0};
    rect_t rect2_{1, {0, 30}, 2, 2, 0.0};
    pt_t array_pts_[2] = {{20, 5}, {20, 10}};
    parray_t parray_{1, 2, array_pts_};
    pt_t single_pt_{20, 3};
    parray_t parray1_{1, 1, &single_pt_};
    line_t path_line_{{30, 0}, {30, 10}};
    arc_t path_arc_{};
    epath_t path_{};
    std::map<std::string, elem_t> elems_;
};

struct PairCase {
    const char* first;
    const char* second;
    double distance;
    int32_t meeting_points; // of qvsct_points; kinds other than lines, arcs, circles meet nowhere
};

// GoogleTest finds this overload by the parameter's namespace and uses it to describe a failing
// case by its element names.
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.first << " against " << c.second;
}

class ElementPairs : public ::testing::TestWithParam<PairCase> {
protected:
    // Built once for the whole suite and shared by its cases, which take their elements by const
    // reference and so depend on nobody changing them.
    static Scene* scene_;
    static void SetUpTestSuite() { scene_ = new Scene(); }
    static void TearDownTestSuite() {
        delete scene_;
        scene_ = nullptr;
    }
};

Scene* ElementPairs::scene_ = nullptr;

TEST_P(ElementPairs, DistanceAndMeetingPoints) {
    const PairCase& c = GetParam();
    const elem_t& a = (*scene_)[c.first];
    const elem_t& b = (*scene_)[c.second];
    // An impossible distance as the starting value exposes a call that returns 0 without writing
    // the result.
    double d = -1.0;
    ptvec_t pair{};
    EXPECT_EQ(qvsct_distance_pts(a.flags, a.data, b.flags, b.data, &d, &pair), 0);
    EXPECT_NEAR(d, c.distance, 1e-9);
    // The pair spans the distance, whichever order the core measured in.
    if (pair.count == 2) {
        // The pair is optional here, and its order is left open; only its length has to match the
        // distance.
        EXPECT_NEAR(std::hypot(pair.pts[0]->x - pair.pts[1]->x, pair.pts[0]->y - pair.pts[1]->y),
                    c.distance, 1e-9);
    }
    int32_t count = -1;
    pt_t pts[2];
    EXPECT_EQ(0, qvsct_points(a.flags, a.data, b.flags, b.data, &count, pts));
    EXPECT_EQ(count, c.meeting_points);
}

// From the corner to the centre (10, 0) it is 8 across and 19 down, and 64 + 361 = 425; taking off
// the radius leaves the distance to the arc.
const double kRectFromA = std::sqrt(425.0) - 4.0; // corner (2, 19) to the arc's circle
const double kRectFromC = std::sqrt(425.0) - 3.0; // corner (-2, 19) to the circle

// Most pairs appear in both orders, since a swap must not change the distance. Some values: P to R
// runs to the corner (2, 19), 18 across and 19 up, so the root of 685; A to C runs from x = 6 to x
// = -7, so 13; R to R2 from y = 21 to y = 29, so 8. An arc against itself reports two meeting
// points, while a point or path against itself has distance 0 and no meeting points.
INSTANTIATE_TEST_SUITE_P(
    Scene, ElementPairs,
    ::testing::Values(
        PairCase{"P", "L", 20, 0}, PairCase{"L", "P", 20, 0}, PairCase{"P", "A", 6, 0},
        PairCase{"A", "P", 6, 0}, PairCase{"P", "C", 27, 0}, PairCase{"C", "P", 27, 0},
        PairCase{"P", "R", std::sqrt(685.0), 0}, PairCase{"R", "P", std::sqrt(685.0), 0},
        PairCase{"L", "A", 6, 0}, PairCase{"A", "L", 6, 0}, PairCase{"L", "C", 7, 0},
        PairCase{"C", "L", 7, 0}, PairCase{"L", "R", 9, 0}, PairCase{"R", "L", 9, 0},
        PairCase{"A", "C", 13, 0}, PairCase{"C", "A", 13, 0}, PairCase{"A", "R", kRectFromA, 0},
        PairCase{"R", "A", kRectFromA, 0}, PairCase{"C", "R", kRectFromC, 0},
        PairCase{"R", "C", kRectFromC, 0}, PairCase{"R", "R2", 8, 0}, PairCase{"L2", "L", 0, 1},
        PairCase{"L", "L2", 0, 1}, PairCase{"L2", "C", 0, 2}, PairCase{"C", "L2", 0, 2},
        PairCase{"L2", "A", 1, 0}, PairCase{"A", "L2", 1, 0}, PairCase{"L2", "P", 1, 0},
        PairCase{"L2", "R", 20, 0}, PairCase{"A", "A", 0, 2}, PairCase{"P", "P", 0, 0},
        PairCase{"PA", "P", 5, 0}, PairCase{"P", "PA", 5, 0}, PairCase{"PA1", "P", 3, 0},
        PairCase{"P", "PA1", 3, 0}, PairCase{"PT", "P", 10, 0}, PairCase{"P", "PT", 10, 0},
        PairCase{"PT", "L", 30, 0}, PairCase{"PT", "PA", 10, 0}, PairCase{"PT", "PT", 0, 0}));

TEST(ElementPairsOrder, PairComesFirstElementFirst) {
    arc_t upper;
    EXPECT_EQ(0, arc_make({5, 0}, {-5, 0}, {0, 0}, 1, &upper));
    line_t above{{-5, 20}, {5, 20}};
    ptvec_t v{};
    double d = 0;
    EXPECT_EQ(0, qvsct_distance_pts(ELEM_LINE, &above, ELEM_ARC, &upper, &d, &v));
    ASSERT_EQ(v.count, 2);
    EXPECT_EQ(v.pts[0]->y, 20.0);
    // The vector is reused without clearing and again holds two points, so a new measurement
    // replaces the old pair. The first point is now the arc's top at y = 5 instead of the line's y
    // = 20.
    EXPECT_EQ(0, qvsct_distance_pts(ELEM_ARC, &upper, ELEM_LINE, &above, &d, &v));
    ASSERT_EQ(v.count, 2);
    EXPECT_NEAR(v.pts[0]->y, 5.0, 1e-12);
    pt_t p{0, 9};
    // Here the element leads although the query is about a point; code that expects the point
    // first would read the pair backwards.
    EXPECT_EQ(0, qvsct_point_distance_pts(ELEM_ARC, &upper, p, &d, &v));
    EXPECT_NEAR(v.pts[0]->y, 5.0, 1e-12); // the element's point first
    EXPECT_EQ(v.pts[1]->y, 9.0);
}

TEST(ElementPairsFailures, KindsWithoutAnEntry) {
    circle_t c{1, {0, 0}, 1};
    rect_t kind7{1, {0, 0}, 1, 1, 0};
    box_t box{0, 0, 1, 1};
    pt_t p{0, 0};
    ptvec_t v{};
    // One point put in beforehand makes it visible that a refused pair leaves the vector alone.
    EXPECT_EQ(0, ptvec_add(&v, 7, 7));
    double d = -1;
    EXPECT_EQ(qvsct_distance_pts(ELEM_CIRCLE, &c, ELEM_RECT2, &kind7, &d, &v), ST_BAD_STATE);
    // The distance is set to 0 on failure, the same value as for touching elements, so the status
    // has to be checked before the distance is used.
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(v.count, 1); // untouched
    EXPECT_EQ(qvsct_distance(ELEM_BOX, &box, ELEM_POINT, &p, &d), ST_BAD_STATE);
}

TEST(ElementPairsFailures, PathsReportWhatTheyCannotMeasure) {
    epath_t empty{};
    pt_t p{1, 1};
    double d = -1;
    // With no part to measure from there is no distance, and this is a failure rather than a
    // distance of 0.
    EXPECT_EQ(qvsct_distance(ELEM_PATH, &empty, ELEM_POINT, &p, &d), ST_BAD_STATE);
    EXPECT_EQ(d, 0.0);
    epath_t path{};
    line_t l{{0, 0}, {1, 0}};
    elem_t le{ELEM_LINE, &l};
    epath_append_data(&path, &le);
    box_t box{0, 0, 1, 1};
    // The path has a part now, but a line has no way to be measured against a box, and that
    // failure comes through as the path's own.
    EXPECT_EQ(qvsct_distance(ELEM_PATH, &path, ELEM_BOX, &box, &d), ST_BAD_STATE);
    // An array of length 0 is not allowed in C++, so the array has one point and the count of 0
    // makes it empty.
    pt_t none[1] = {{0, 0}};
    parray_t empty_array{1, 0, none};
    EXPECT_EQ(qvsct_distance(ELEM_PARRAY, &empty_array, ELEM_LINE, &l, &d), ST_BAD_STATE);
    epath_free_nodes(&path);
}

TEST(ElementPairsPaths, WalkStopsAtTheFirstTouchingPart) {
    epath_t path{};
    line_t first{{0, 0}, {10, 0}};
    line_t second{{10, 0}, {10, 10}};
    elem_t e1{ELEM_LINE, &first}, e2{ELEM_LINE, &second};
    epath_append_data(&path, &e1);
    epath_append_data(&path, &e2);
    const elem_t pe{ELEM_PATH, &path};
    // End of the first line and start of the second, so the first part already gives the smallest
    // possible distance.
    pt_t p{10, 0};
    const elem_t pt{ELEM_POINT, &p};
    ptvec_t v{};
    double d = -1;
    EXPECT_EQ(epath_elem_distance(&pe, &pt, &d, &v), 0);
    EXPECT_EQ(d, 0.0);
    // The path is the first argument, so the second entry is the point's side of the pair.
    EXPECT_EQ(v.pts[1]->y, 0.0);
    epath_free_nodes(&path);
}

TEST(DistanceTurn, DirectionsOfLinesAndArcs) {
    line_t a{{0, 0}, {10, 0}};
    line_t b{{0, 5}, {10, 6}};
    circle_t c{1, {0, 20}, 1};
    const elem_t ea{ELEM_LINE, &a}, eb{ELEM_LINE, &b}, ec{ELEM_CIRCLE, &c};
    double d = 0;
    EXPECT_EQ(qvsct_distance_turn(&ea, &eb, 0.05, &d), 1); // about 0.0997 rad apart
    // The direction of b is off by the arctangent of 0.1. That exceeds the limit of 0.05 used
    // above but not 0.2, so the answer changes from 1 to 0 with the same two lines.
    EXPECT_EQ(qvsct_distance_turn(&ea, &eb, 0.2, &d), 0);
    EXPECT_NEAR(d, 5.0, 1e-12);
    // Against a circle the answer is 1 even with a limit of 3 radians, yet the distance is still
    // measured: 20 - 1 = 19.
    EXPECT_EQ(qvsct_distance_turn(&ea, &ec, 3.0, &d), 1);
    EXPECT_NEAR(d, 19.0, 1e-12);
}

TEST(Dispatch, SwappedPairsKeepTheCoreOrder) {
    arc_t quarter;
    EXPECT_EQ(0, arc_make({10, 0}, {0, 10}, {0, 0}, 1, &quarter));
    line_t across{{-20, 5}, {20, 5}};
    int32_t n1 = 0, n2 = 0;
    pt_t p1[2], p2[2];
    int32_t w1[2], w2[2], v1[2], v2[2];
    EXPECT_EQ(0, qvsct_points_where(ELEM_LINE, &across, ELEM_ARC, &quarter, &n1, p1, w1, w2));
    // Swapping the arguments does not swap the outputs: a caller that passes the arc first still
    // finds the line's position in the first array. The crossing on the quarter is at x = 8.66,
    // the root of 100 - 25; the one at -8.66 is off its sweep.
    EXPECT_EQ(0, qvsct_points_where(ELEM_ARC, &quarter, ELEM_LINE, &across, &n2, p2, v1, v2));
    ASSERT_EQ(n1, n2);
    for (int32_t i = 0; i < n1; ++i) {
        EXPECT_EQ(p1[i].x, p2[i].x);
        EXPECT_EQ(w1[i], v1[i]); // where1 describes the line both times
    }
}

TEST(Dispatch, EqualCirclesAreReportedByEveryForm) {
    circle_t c{1, {0, 0}, 2};
    int32_t count = -1;
    pt_t pts[2];
    int32_t w1[2], w2[2], flags[2];
    // The status is what sets equal circles apart from circles that do not meet, because the count
    // of 0 is common to both.
    EXPECT_EQ(qvsct_points(ELEM_CIRCLE, &c, ELEM_CIRCLE, &c, &count, pts), 0xF106);
    EXPECT_EQ(qvsct_points_where(ELEM_CIRCLE, &c, ELEM_CIRCLE, &c, &count, pts, w1, w2), 0xF106);
    EXPECT_EQ(qvsct_points_flag(ELEM_CIRCLE, &c, ELEM_CIRCLE, &c, &count, pts, flags), 0xF106);
    EXPECT_EQ(count, 0);
}

TEST(Dispatch, OverlapEnds) {
    line_t a{{0, 0}, {2, 0}};
    line_t b{{1, 0}, {3, 0}};
    line_t inner{{0.5, 0}, {1, 0}};
    line_t touching{{2, 0}, {5, 0}};
    int32_t count = 0;
    pt_t pts[2];
    // The spans 0 to 2 and 1 to 3 share 1 to 2, and the two ends of that stretch are returned.
    EXPECT_EQ(qvsct_points_overlap(ELEM_LINE, &a, ELEM_LINE, &b, &count, pts), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(pts[0].x, 1.0);
    EXPECT_EQ(pts[1].x, 2.0);
    // A line lying wholly inside the other is returned with both of its own ends.
    EXPECT_EQ(0, qvsct_points_overlap(ELEM_LINE, &a, ELEM_LINE, &inner, &count, pts));
    EXPECT_EQ(pts[0].x, 0.5);
    EXPECT_EQ(pts[1].x, 1.0);
    EXPECT_EQ(0, qvsct_points_overlap(ELEM_LINE, &a, ELEM_LINE, &touching, &count, pts));
    EXPECT_EQ(count, 1); // only a shared end: the crossing form answers
    // Here 1 comes with filled ends, whereas the calls above return 0 on success; the two results
    // must not be tested the same way.
    EXPECT_EQ(line_overlap_ends(&a, &a, &count, pts), 1);
    EXPECT_EQ(pts[0].x, 0.0);
}

TEST(Dispatch, EndSnapping) {
    line_t l{{0, 0}, {10, 0}};
    pt_t* out = nullptr;
    // The point is beside the line but between its ends, so there is no end to snap to.
    line_end_beyond(&l, {5, 1}, &out);
    EXPECT_EQ(out, nullptr);
    line_end_beyond(&l, {12, 0}, &out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->x, 10.0);
    arc_t quarter;
    EXPECT_EQ(0, arc_make({10, 0}, {0, 10}, {0, 0}, 1, &quarter));
    out = nullptr;
    // The point is at about 177 degrees, some 87 past the end at 90 and 183 short of the start at
    // 0, so the end is chosen.
    arc_end_beyond(&quarter, {-10, 0.5}, &out); // just past the end
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->y, 10.0);
    out = nullptr;
    arc_end_beyond(&quarter, {7, 7}, &out); // on the sweep
    EXPECT_EQ(out, nullptr);
    const elem_t e1{ELEM_LINE, &l};
    const elem_t e2{ELEM_ARC, &quarter};
    // Off by 1e-7, inside the tolerance of 1e-6, so the point is replaced by the stored end and
    // compares exactly equal.
    pt_t pts[1] = {{10.0000001, 0}};
    pts_snap_ends(e1, e2, 1, pts, 1e-6);
    EXPECT_EQ(pts[0].x, 10.0);
}

} // namespace
