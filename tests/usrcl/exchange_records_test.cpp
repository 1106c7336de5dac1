/*
 * Covers the cutils exchange records and get_geoms, which turns a composite figure into a list of
 * them. A TutilsVertex is a corner or an arc with its stored box, a TutilsLine a segment with its
 * box corners, length and margins, and a TutilsPath a list of vertices with a kind and flags.
 * Where a constructor takes a shorter route, the tests rebuild the record by a plain reference
 * computation and compare the bits, so even the sign of a zero counts. get_geoms appends to its
 * list, so the tests for it also look at what was there before.
 */
#include "usrcl/io/get_geoms.h"
#include "usrcl/io/utils_geom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace cutils;
using namespace usrcl::geometric;
const double pi = 3.141592653589793;

// Low corner first, then high corner, the order in which the tables below write their expected
// boxes.
struct box {
    double x0, y0, x1, y1;
};

void expect_box(const TutilsVertex& v, const box& b) {
    EXPECT_NEAR(v.min_x, b.x0, 1e-12);
    EXPECT_NEAR(v.min_y, b.y0, 1e-12);
    EXPECT_NEAR(v.max_x, b.x1, 1e-12);
    EXPECT_NEAR(v.max_y, b.y1, 1e-12);
}

TEST(TutilsVertex, BoxesOfCornersAndArcs) {
    // The ends of an arc alone don't give its box. The full circle starts and ends at (1, 0), and
    // the wrapping arc has both ends at x = 0; the axis points they pass, such as (1, 0) at angle
    // 2 * pi, widen the boxes.
    const struct {
        const char* name;
        TutilsVertex v;
        box b;
    } cases[] = {
        {"default", TutilsVertex(), {0, 0, 0, 0}},
        {"corner", TutilsVertex(3, 4), {3, 4, 3, 4}},
        {"quarter arc", TutilsVertex(0, 0, 1, 0, pi / 2), {0, 0, 1, 1}},
        {"clockwise quarter arc", TutilsVertex(0, 0, 1, pi / 2, 0), {0, 0, 1, 1}},
        {"full circle", TutilsVertex(0, 0, 1, 0, 2 * pi), {-1, -1, 1, 1}},
        {"no sweep",
         TutilsVertex(0, 0, 1, 0.5, 0.5),
         {std::cos(0.5), std::sin(0.5), std::cos(0.5), std::sin(0.5)}},
        {"wrapping arc", TutilsVertex(0, 0, 1, 3 * pi / 2, 5 * pi / 2), {0, -1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_box(c.v, c.b);
        // A vertex that nobody has tagged carries -1.
        EXPECT_EQ(c.v.tag, -1);
    }
    TutilsVertex later(3, 4);
    // The box is stored, not worked out on reading: code that changes a field directly has to call
    // CalcRect itself before it uses the box.
    later.radius = 2; // the box stays until CalcRect runs
    expect_box(later, {3, 4, 3, 4});
}

// The box of a vertex by the general computation alone, as CalcRect made it before corners
// were taken apart: the reference for the corners' box.
box general_box(double x, double y, double radius, double a0, double a1) {
    const double p0x = x + radius * std::cos(a0), p0y = y + radius * std::sin(a0);
    const double p1x = x + radius * std::cos(a1), p1y = y + radius * std::sin(a1);
    // The order of the arguments matters: std::min and std::max return the first one when neither
    // is less, which holds for 0.0 against -0.0 and for any comparison with a NaN. Swapping them
    // could change the bits that the tests compare.
    box b{std::min(p0x, p1x), std::min(p0y, p1y), std::max(p0x, p1x), std::max(p0y, p1y)};
    const double quadrants[4] = {0, pi / 2, pi, 3 * pi / 2};
    // The points of the circle at angles 0, pi / 2, pi and 3 * pi / 2, the places where an arc can
    // reach further than its ends.
    const double ex[4] = {x + radius, x, x - radius, x};
    const double ey[4] = {y, y + radius, y, y - radius};
    for (int i = 0; i < 4; ++i) {
        // The current bound stays the first argument, so a bound that is already NaN remains NaN.
        if (angle_in_range(a0, a1, quadrants[i]))
            b = {std::min(b.x0, ex[i]), std::min(b.y0, ey[i]), std::max(b.x1, ex[i]),
                 std::max(b.y1, ey[i])};
    }
    return b;
}

bool same_bits(double a, double b) {
    // Compares the bytes because == would call 0.0 and -0.0 equal, and a NaN unequal to itself.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(TutilsVertex, CornerBoxesBitForBitAsTheGeneralComputation) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> coordinates = {0.0, -0.0, 1.25, -3.5, 1e-300, -7e12, nan};
    const std::vector<double> radii = {0.0, -0.0, 1.0};
    // Infinity matters even for a corner: its cosine is NaN, and zero times NaN is NaN, so the
    // general computation gives a NaN box at radius 0 too.
    const std::vector<double> angles = {0.0,    -0.0,    1.0,  pi,  2 * pi,
                                        -1e-17, -pi / 2, 40.0, inf, nan};
    int checked = 0;
    for (const double x : coordinates)
        for (const double y : coordinates)
            for (const double radius : radii)
                for (const double a : angles) {
                    // This constructor takes the angles before the radius, while the five-number
                    // form used above takes the radius first. Both angles are the same, so the
                    // vertex has no sweep even when its radius is 1.
                    TutilsVertex v(x, y, a, a, radius, radius != 0);
                    const box b = general_box(x, y, radius, a, a);
                    ASSERT_TRUE(same_bits(v.min_x, b.x0) && same_bits(v.min_y, b.y0) &&
                                same_bits(v.max_x, b.x1) && same_bits(v.max_y, b.y1))
                        << x << " " << y << " " << radius << " " << a;
                    ++checked;
                }
    // 1470 combinations. A failed ASSERT_TRUE leaves the test at once, so this line also proves
    // that no loop was cut short.
    EXPECT_EQ(checked, 7 * 7 * 3 * 10);
    // The corner constructors, which write the box without the general case's tests.
    for (const double x : coordinates)
        for (const double y : coordinates) {
            // A coordinate of -0.0 gives a box of +0.0 here, because the reference adds 0.0 to it
            // and -0.0 + 0.0 is +0.0. A corner constructor that copied the coordinate straight
            // into the box would fail on that bit.
            const box b = general_box(x, y, 0.0, 0.0, 0.0);
            for (const TutilsVertex& v : {TutilsVertex(x, y), TutilsVertex(x, y, true)})
                ASSERT_TRUE(same_bits(v.min_x, b.x0) && same_bits(v.min_y, b.y0) &&
                            same_bits(v.max_x, b.x1) && same_bits(v.max_y, b.y1))
                    << x << " " << y;
        }
}

TEST(TutilsVertex, ArcFromItsEndPoints) {
    // The centre and radius come first, then the start point (1, 0) and the end point (0, 1),
    // which give the angles 0 and pi / 2.
    const TutilsVertex arc(0, 0, 1, false, 1, 0, 0, 1);
    EXPECT_TRUE(arc.arc);
    EXPECT_NEAR(arc.start_angle, 0, 1e-15);
    EXPECT_NEAR(arc.end_angle, pi / 2, 1e-15);
    // The start point lies on the centre, where no angle can be taken from it, and the constructor
    // throws.
    EXPECT_THROW(TutilsVertex(0, 0, 1, false, 0, 0, 0, 1), std::runtime_error);
}

TEST(TutilsLine, StraightAndArcSegments) {
    // Legs of 3 and 4 give the length 5. The corners are sorted into low and high, whatever the
    // direction of the segment.
    const TutilsLine down(3, 4, 0, 0);
    EXPECT_EQ(down.length, 5);
    EXPECT_EQ(down.corners[0].x, 0);
    EXPECT_EQ(down.corners[1].y, 4);
    EXPECT_EQ(down.points[0].x, 3); // points keep their order

    // The margins widen the corners outwards on both axes: 0 - 0.5 = -0.5 on the left, 1 + 0.25 =
    // 1.25 at the top.
    const TutilsLine widened(0, 0, 2, 1, 0.5, 0.25);
    EXPECT_EQ(widened.corners[0].x, -0.5);
    EXPECT_EQ(widened.corners[1].y, 1.25);

    // Five numbers mean an arc: centre, start angle, end angle, radius. The length is radius times
    // sweep, 2 * pi, and the left corner is at -2.
    const TutilsLine half(0, 0, 0, pi, 2);
    EXPECT_NEAR(half.length, 2 * pi, 1e-12);
    EXPECT_EQ(half.corners[0].x, -2);
    // For an arc made this way, the second point holds an angle and not a position, so it must not
    // be read as the end of the segment.
    EXPECT_EQ(half.points[1].y, pi); // the end angle
    EXPECT_EQ(TutilsLine(0, 0, 1, 1, 2).length, 0);
    EXPECT_EQ(TutilsLine(TutilsVertex(0, 0, 1, 0, pi)).length, pi);

    // A segment has two points, so the valid indexes are 0 and 1. The operator and RectCorner both
    // throw for others, and the wording of the operator's message is pinned.
    for (int bad : {2, -1}) {
        try {
            (void)down[bad];
            ADD_FAILURE() << "index " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(),
                         "TutilsLine : elligal array parameters - index < 0 or index > 2");
        }
        EXPECT_THROW(down.RectCorner(bad), std::runtime_error);
    }
}

// Every number of two vertices, bit for bit.
bool same_vertex(const TutilsVertex& a, const TutilsVertex& b) {
    // The stored box is compared as well as the inputs, since it can differ between two vertices
    // with equal coordinates.
    return same_bits(a.x, b.x) && same_bits(a.y, b.y) && same_bits(a.start_angle, b.start_angle) &&
           same_bits(a.end_angle, b.end_angle) && same_bits(a.radius, b.radius) && a.arc == b.arc &&
           a.tag == b.tag && same_bits(a.min_x, b.min_x) && same_bits(a.min_y, b.min_y) &&
           same_bits(a.max_x, b.max_x) && same_bits(a.max_y, b.max_y);
}

TEST(TutilsLine, StraightSegmentsBitForBitAsBuiltStepByStep) {
    // The reference: the points, then the box of the points and the length, then the box
    // widened by the margins, each vertex made anew, as the segments were first built.
    // The form from two vertices has no margin step.
    const auto step_by_step = [](double x1, double y1, double x2, double y2, double mx, double my,
                                 bool margins = true) {
        // Starts from a default segment and fills in the fields one by one, so none of the
        // constructors under test takes part in the reference.
        TutilsLine l;
        l.points[0] = TutilsVertex(x1, y1);
        l.points[1] = TutilsVertex(x2, y2);
        const TutilsVertex &a = l.points[0], &b = l.points[1];
        l.corners[0] = TutilsVertex(std::min(a.x, b.x), std::min(a.y, b.y));
        l.corners[1] = TutilsVertex(std::max(a.x, b.x), std::max(a.y, b.y));
        l.length = usrcl::geometric::calc_distance(a.x, a.y, b.x, b.y);
        // Skipping this step is not the same as margins of zero: adding 0.0 turns a -0.0 in the
        // high corner into +0.0.
        if (margins) {
            // The arguments are read before the assignment replaces the corner, so the old
            // position is the one that gets widened.
            l.corners[0] = TutilsVertex(l.corners[0].x - mx, l.corners[0].y - my);
            l.corners[1] = TutilsVertex(l.corners[1].x + mx, l.corners[1].y + my);
        }
        l.margin_x = mx;
        l.margin_y = my;
        return l;
    };
    // Both zeros, a tiny and a huge value: 6 * 6 * 6 * 3 = 648 pairs of end points, each built
    // with two margins.
    const std::vector<double> values = {0.0, -0.0, 2.5, -3.75, 1e-300, -4e200};
    for (const double x1 : values)
        for (const double y1 : values)
            for (const double x2 : values)
                for (const double y2 : {0.0, -0.0, 7.0}) {
                    for (const double margin : {0.0, 0.25}) {
                        // The vertical margin is half the horizontal one, so a mix-up of the two
                        // shows in the corners.
                        const TutilsLine made(x1, y1, x2, y2, margin, margin / 2);
                        const TutilsLine ref = step_by_step(x1, y1, x2, y2, margin, margin / 2);
                        SCOPED_TRACE(::testing::Message()
                                     << x1 << " " << y1 << " " << x2 << " " << y2 << " " << margin);
                        for (int k = 0; k < 2; ++k) {
                            EXPECT_TRUE(same_vertex(made.points[k], ref.points[k]));
                            EXPECT_TRUE(same_vertex(made.corners[k], ref.corners[k]));
                        }
                        EXPECT_TRUE(same_bits(made.length, ref.length));
                        EXPECT_TRUE(same_bits(made.margin_x, ref.margin_x));
                    }
                    // From two whole vertices (an arc's angles kept), without margins.
                    const TutilsVertex a(x1, y1, 0.5, 0.5, 0.0, false), b(x2, y2);
                    const TutilsLine kept(a, b);
                    const TutilsLine ref = step_by_step(x1, y1, x2, y2, 0.0, 0.0, false);
                    // The points are compared with a and b, not with the reference: its points are
                    // built from coordinates alone and lack the angle 0.5 that a carries. Corners
                    // and length depend on the positions only and can use it.
                    EXPECT_TRUE(same_vertex(kept.points[0], a));
                    EXPECT_TRUE(same_vertex(kept.points[1], b));
                    for (int k = 0; k < 2; ++k)
                        EXPECT_TRUE(same_vertex(kept.corners[k], ref.corners[k]));
                    EXPECT_TRUE(same_bits(kept.length, ref.length));
                }
}

TEST(TutilsLine, IsRectApart) {
    // The query box is the unit square. In the second row the circle reaches left to 1.4995 - 0.5
    // = 0.9995, an overlap of 0.0005, which is under 0.001 and so counts as apart.
    const TutilsLine query(0, 0, 1, 1);
    const struct {
        const char* name;
        TutilsVertex v;
        bool apart;
    } cases[] = {
        {"identical boxes", TutilsVertex(0.5, 0.5, 0.5, 0, 2 * pi), false},
        {"overlap below 0.001 counts as touching", TutilsVertex(1.4995, 0.5, 0.5, 0, 2 * pi), true},
        {"1 mm apart", TutilsVertex(3, 0.5, 1, 0, 2 * pi), true},
        {"overlapping", TutilsVertex(1, 1, 0.5, 0, 2 * pi), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRectApart(c.v, query), c.apart) << c.name;
}

TEST(TutilsPath, DefaultsBoxesAndTexts) {
    const TutilsPath path;
    EXPECT_EQ(path.pen_index, -1);
    EXPECT_TRUE(path.positive && path.option);
    EXPECT_EQ(path.kind, -1);
    // Building a path from a vertex list gives positive = false, unlike the default constructor,
    // so the choice of constructor changes the polarity.
    EXPECT_FALSE(TutilsPath(std::vector<TutilsVertex>{}).positive);

    // With no paths, PathsRect returns false and leaves the caller's segment as it was.
    TutilsLine out(9, 9, 9, 9);
    EXPECT_FALSE(PathsRect({}, out));
    EXPECT_EQ(out.points[0].x, 9);
    std::vector<TutilsPath> paths(2);
    paths[0].vertices = {TutilsVertex(1, 2)};
    paths[1].vertices = {TutilsVertex(5, 0), TutilsVertex(3, 7)};
    // The box spans all paths: low corner (1, 0), high corner (5, 7), put together from three
    // different vertices.
    ASSERT_TRUE(PathsRect(paths, out));
    EXPECT_EQ(out.corners[0].x, 1);
    EXPECT_EQ(out.corners[0].y, 0);
    EXPECT_EQ(out.corners[1].x, 5);
    EXPECT_EQ(out.corners[1].y, 7);
    std::vector<TutilsPath> long_one(1);
    long_one[0].vertices = {TutilsVertex(4, 4), TutilsVertex(5, 0), TutilsVertex(3, 7)};
    ASSERT_TRUE(PathsRect(long_one, out));
    // The first vertex (4, 4) sets the right side, and the later x = 5 doesn't move it.
    EXPECT_EQ(out.corners[1].x, 4); // three-vertex paths do not widen the box

    // Each copy owns its text; an empty SetText keeps the old one.
    TutilsPath* with_text = new TutilsPath();
    with_text->text_object.SetText("label");
    const TutilsPath copy(*with_text);
    // Ends the original record, so the text read next can come from nothing but the copy. The
    // pointer must not be used after this.
    with_text->Release();
    EXPECT_EQ(copy.text_object.GetText(), "label");
    TTextObjectL t;
    t.SetText("keep");
    t.SetText("");
    EXPECT_EQ(t.GetText(), "keep");
    (new TutilsLine(0, 0, 1, 1))->Release();
    (new TutilsVertex(1, 1))->Release();
}

TEST(GetGeoms, PathsPerAlternative) {
    std::vector<TutilsPath> out;
    const dcomposite2 mixed(
        dcomposite2::group_type{dcircle2(dpoint2(1, 2), 3, true, true), daux2(), dpolygon2()});
    EXPECT_TRUE(mware::get_geoms(mixed, out));
    // Neither the aux shape without an anchor nor the empty polygon leaves a record, so the
    // circle's path is the only one.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, 17);
    EXPECT_FALSE(out[0].positive);
    EXPECT_TRUE(out[0].filled);
    EXPECT_EQ(out[0].vertices[0].radius, 3);
    expect_box(out[0].vertices[0], {-2, -1, 4, 5}); // the whole circle, for box pre-filters
    // The return value tells whether anything was appended, not whether the list has entries: here
    // it is false with one path still in the list.
    EXPECT_FALSE(mware::get_geoms(dcomposite2(daux2()), out));
    EXPECT_EQ(out.size(), 1u); // kept, nothing appended
}

} // namespace

namespace {

using namespace cutils;
using namespace usrcl::geometric;
// Both unnamed namespaces of this file are one and the same, so a second constant called pi would
// clash with the one above.
const double half_turn = 3.141592653589793;

TEST(GetGeoms, ChainsPolygonsFlashesAndTexts) {
    dpolyarc2 chain(corner(dpoint2(0, 0)), true, true, true);
    chain.arcs.push_back(darc2(dpoint2(5, 0), 2, 0, half_turn));
    const std::vector<dpoint2> pts = {{0, 0}, {1, 0}, {1, 1}};
    // Two variants of the chain with one flag changed each: first without the fill, then without
    // the negative polarity.
    dpolyarc2 unfilled = chain;
    unfilled.filled = false;
    dpolyarc2 dark = chain;
    dark.negative = false;
    const dtext2 text(dpoint2(10, 20), "T", 2.5, 1.8, -1, 90, 0, 0, 0, dpoint2(10, 20), 0);

    std::vector<TutilsPath> out;
    out.emplace_back(); // what the list held stays in front
    const dcomposite2 figure(dcomposite2::group_type{
        chain, unfilled, dark, dpolygon2(pts.begin(), pts.end(), true, true, false),
        dflush2(dpoint2(1, 1), half_turn / 2, false), text});
    ASSERT_TRUE(mware::get_geoms(figure, out));
    // One path from before plus six shapes, so the shapes take the indexes 1 to 6 in the order of
    // the group.
    ASSERT_EQ(out.size(), 7u);

    const TutilsPath& c = out[1];
    EXPECT_EQ(c.kind, 15);
    EXPECT_FALSE(c.positive);
    EXPECT_TRUE(c.closed && c.filled);
    ASSERT_EQ(c.vertices.size(), 2u);
    EXPECT_FALSE(c.vertices[0].arc);
    EXPECT_TRUE(c.vertices[1].arc);
    EXPECT_EQ(c.vertices[1].radius, 2);
    EXPECT_EQ(c.vertices[1].end_angle, half_turn);
    expect_box(c.vertices[1], {3, 0, 7, 2}); // the arc's own box
    // Kind 5 stands for the unfilled chain here and for the filled polygon at index 4, so a reader
    // needs the filled flag besides the kind.
    EXPECT_EQ(out[2].kind, 5);
    EXPECT_EQ(out[3].kind, 12);
    EXPECT_EQ(out[4].kind, 5);
    EXPECT_TRUE(out[4].filled);
    EXPECT_EQ(out[5].kind, 2);
    EXPECT_EQ(out[5].vertices[0].start_angle, half_turn / 2);
    const TutilsPath& t = out[6];
    EXPECT_EQ(t.kind, 18);
    // A text's vertices are not all positions: the second carries its two size values, 2.5 and
    // 1.8, and the x of the third its angle, 90 degrees.
    ASSERT_EQ(t.vertices.size(), 3u);
    EXPECT_EQ(t.vertices[1].x, 2.5);
    EXPECT_EQ(t.vertices[1].y, 1.8);
    EXPECT_EQ(t.vertices[2].x, 90);

    // A receiver frees a record it was handed through the record's own base.
    TutilsPathPrim* handed = new TutilsPath(out[6]);
    handed->Release();

    const std::vector<TutilsPath> before = out;
    mware::get_geoms(dcomposite2(dpolyarc2()), out);
    // Unlike an empty polygon, an empty chain does append a path; its kind stays at the default
    // -1, so receivers have to expect paths without vertices.
    EXPECT_EQ(out.back().kind, -1); // a chain without vertices
    EXPECT_EQ(out.size(), before.size() + 1);
}

} // namespace
