/*
 * Calls the shape builders directly on the fixture's list and checks the outlines they produce. A
 * builder leaves a node under the D code and, when the sizes allow it, a shape that the node
 * refers to; custom() checks that link and hands the shape on. The linked loop is then flattened
 * into a vector, so that corners can be compared by index, joints checked for gaps and the area
 * taken. Sizes that leave no room for the corners and a null list are covered as well.
 */
#include "engine/layers/lib_apt_shapes.h"

#include "engine/base/status.h"
#include "engine/element/elem_area.h"
#include "engine/element/elem_ends.h"
#include "engine/element/sflash.h"
#include "tests/engine/geometry_expectations.h"
#include "tests/engine/layers/gap_test_support.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Seg {
    int kind;
    pt_t start;
    pt_t end;
};

// A null loop gives an empty vector, so a missing path shows up as a wrong segment count and not
// as a crash.
std::vector<Seg> segments(const loop_t* loop) {
    std::vector<Seg> out;
    for (const seg_t* s = loop ? loop->head : nullptr; s; s = s->next) {
        Seg g{static_cast<int>(elem_kind(s->elem->flags)), {}, {}};
        EXPECT_EQ(0, elem_ends(s->elem->flags, s->elem->data, &g.start, &g.end));
        out.push_back(g);
    }
    return out;
}

// The path runs round without gaps and back to its start.
void expect_closed_chain(const std::vector<Seg>& segs, const std::string& what) {
    ASSERT_FALSE(segs.empty()) << what;
    for (size_t i = 0; i < segs.size(); ++i) {
        // The modulo pairs the last segment with the first: of four segments, the end of number 3
        // is compared with the start of number 0.
        const pt_t next = segs[(i + 1) % segs.size()].start;
        expect_pt(segs[i].end, next.x, next.y, what + " joint " + std::to_string(i), 1e-9);
    }
}

double area_of(const loop_t* loop) {
    double area = 0;
    EXPECT_EQ(0, loop_area(loop, 1e-7, &area));
    return area;
}

class LibAptShapesTest : public AptListTest {
protected:
    // The custom aperture of a D code refers to the shape of the given name under both names.
    const shape_t* custom(int32_t dcode, const std::string& name) {
        const apt_node_t* n = node(dcode);
        if (!n)
            return nullptr;
        EXPECT_EQ(n->apt.type, APT_CUSTOM);
        EXPECT_STREQ(n->apt.name, name.c_str());
        EXPECT_STREQ(n->apt.shape_name, name.c_str());
        // Looking the name up in the list must give the same pointer that the node holds.
        EXPECT_EQ(n->apt.shape, shape(name.c_str()));
        return n->apt.shape;
    }
};

TEST_F(LibAptShapesTest, TurnedSquareHasItsCornersOnTheAxes) {
    ASSERT_EQ(aplib_square(&list_, 12, 1.0, 45.0), 0);
    const shape_t* s = custom(12, "square12");
    const std::vector<Seg> segs = segments(path_of(s));
    ASSERT_EQ(segs.size(), 4u);
    // Half the diagonal of a unit square, about 0.7071. The first corner (0.5, 0.5) turns by 45
    // degrees to (0, r), and the others follow counterclockwise.
    const double r = std::sqrt(0.5);
    const pt_t expected[] = {{0, r}, {-r, 0}, {0, -r}, {r, 0}};
    for (int i = 0; i < 4; ++i)
        expect_pt(segs[i].start, expected[i].x, expected[i].y, "corner " + std::to_string(i));
    expect_closed_chain(segs, "square");
    EXPECT_EQ(node(12)->apt.size[0], 0.0); // the sizes are cleared
}

TEST_F(LibAptShapesTest, TurnedRectangleKeepsItsArea) {
    ASSERT_EQ(aplib_rect(&list_, 14, 2.0, 1.0, 30.0), 0);
    const loop_t* loop = path_of(custom(14, "rect14"));
    EXPECT_NEAR(area_of(loop), 2.0, 1e-12);
    const std::vector<Seg> segs = segments(loop);
    ASSERT_EQ(segs.size(), 4u);
    // The upper right corner (1, 0.5) turned by 30 degrees: x = 0.866 - 0.25 = 0.616 and y = 0.5 +
    // 0.433 = 0.933.
    expect_pt(segs[0].start, std::cos(kPi / 6) - 0.5 * std::sin(kPi / 6),
              std::sin(kPi / 6) + 0.5 * std::cos(kPi / 6), "first corner");
}

TEST_F(LibAptShapesTest, ChamferedRectangleWithAllCornersIsAHexagon) {
    const aplib_corners_t all{0, 1, 1, 1, 1};
    ASSERT_EQ(aplib_rect_c(&list_, 16, 2.0, 1.0, 0.5, &all, 0.0), 0);
    const loop_t* loop = path_of(custom(16, "rect_c16"));
    const std::vector<Seg> segs = segments(loop);
    ASSERT_EQ(segs.size(), 6u); // the left and right sides have no length
    // The top side runs from right to left, shortened by the chamfer at both ends: from 1 - 0.5 =
    // 0.5 to -0.5.
    expect_pt(segs[0].start, 0.5, 0.5, "top from");
    expect_pt(segs[0].end, -0.5, 0.5, "top to");
    expect_closed_chain(segs, "hexagon");
    EXPECT_NEAR(area_of(loop), 2.0 - 4 * 0.125, 1e-12);
    // Unlike the turned square, a chamfered rectangle keeps its width and height in the node.
    EXPECT_EQ(node(16)->apt.size[0], 2.0);
    EXPECT_EQ(node(16)->apt.size[1], 1.0);
}

TEST_F(LibAptShapesTest, ChamferOnSomeCornersTurned) {
    // The second value switches the upper right corner and the fourth the lower left one. Four
    // sides and two chamfers make the six segments expected below.
    const aplib_corners_t two{0, 1, 0, 1, 0}; // upper right and lower left
    ASSERT_EQ(aplib_rect_c(&list_, 17, 2.0, 1.0, 0.25, &two, 90.0), 0);
    const loop_t* loop = path_of(custom(17, "rect_c17"));
    const std::vector<Seg> segs = segments(loop);
    ASSERT_EQ(segs.size(), 6u);
    expect_closed_chain(segs, "two chamfers");
    EXPECT_NEAR(area_of(loop), 2.0 - 2 * 0.25 * 0.25 / 2, 1e-12);
    // Turned a quarter: the upper right chamfer of the top side now starts on the left side.
    expect_pt(segs[0].start, -0.5, 0.75, "turned start");
}

TEST_F(LibAptShapesTest, RoundedSquareOfHalfSideRadiusIsACircle) {
    const aplib_corners_t all{0, 1, 1, 1, 1};
    ASSERT_EQ(aplib_rect_r(&list_, 18, 1.0, 1.0, 0.5, &all, 0.0), 0);
    const loop_t* loop = path_of(custom(18, "rect_r18"));
    const std::vector<Seg> segs = segments(loop);
    // Two radii of 0.5 use up each side of length 1. The empty sides are left out and only the
    // four arcs remain.
    ASSERT_EQ(segs.size(), 4u);
    for (const Seg& g : segs)
        EXPECT_EQ(g.kind, static_cast<int>(ELEM_ARC));
    expect_closed_chain(segs, "circle");
    EXPECT_NEAR(area_of(loop), kPi / 4, 1e-5);

    // Rounded corners of a rectangle: four sides and four quarter arcs.
    ASSERT_EQ(aplib_rect_r(&list_, 19, 2.0, 1.0, 0.25, &all, 0.0), 0);
    const loop_t* rect = path_of(custom(19, "rect_r19"));
    EXPECT_EQ(segments(rect).size(), 8u);
    expect_closed_chain(segments(rect), "rounded rectangle");
    // Each corner loses r * r * (1 - pi / 4) = 0.0625 * 0.2146, about 0.0134, so the area is close
    // to 1.946.
    EXPECT_NEAR(area_of(rect), 2.0 - 4 * 0.0625 * (1 - kPi / 4), 1e-5);
}

TEST_F(LibAptShapesTest, CornersThatLeaveNoSideBuildNothing) {
    const aplib_corners_t all{0, 1, 1, 1, 1};
    // Each of the three asks for more than the short side offers: 2 * 0.6, 2 * 0.500001 and 2 *
    // 0.51 are all above 1. A chamfer of exactly 0.5 still builds in the hexagon test, so the
    // limit itself is allowed.
    ASSERT_EQ(aplib_rect_r(&list_, 20, 1.0, 1.0, 0.6, &all, 0.0), 0);
    ASSERT_EQ(aplib_rect_c(&list_, 21, 2.0, 1.0, 0.5 + 1e-6, &all, 0.0), 0);
    ASSERT_EQ(aplib_octagon(&list_, 22, 2.0, 1.0, 0.51, 0.0), 0);
    for (int32_t d : {20, 21, 22}) {
        const apt_node_t* n = node(d);
        // The node is added even though no shape is built, so callers must look at its type and
        // not just at its presence.
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->apt.type, APT_NONE) << d;
        EXPECT_GT(n->apt.size[0], 0.0) << d; // w and h stay in the node
        EXPECT_GT(n->apt.size[1], 0.0) << d;
    }
    EXPECT_EQ(list_.shapes.count, 0);
}

TEST_F(LibAptShapesTest, OctagonCuts) {
    const double w = 1.0;
    // The cut that makes all sides equal: c is about 0.2929, so a straight side keeps 1 - 2c =
    // 0.4142 and a slanted one measures c * sqrt(2) = 0.4142.
    const double c = w / 2 - std::tan(kPi / 8) * w / 2;
    ASSERT_EQ(aplib_octagon(&list_, 23, w, w, c, 22.5), 0);
    const loop_t* loop = path_of(custom(23, "octagon23"));
    const std::vector<Seg> segs = segments(loop);
    ASSERT_EQ(segs.size(), 8u);
    // A regular octagon: every side as long as the one before, whatever the turn.
    const double side = w * std::tan(kPi / 8);
    for (const Seg& g : segs)
        EXPECT_NEAR(std::hypot(g.end.x - g.start.x, g.end.y - g.start.y), side, 1e-12);
    EXPECT_NEAR(area_of(loop), 2 * w * w * std::tan(kPi / 8), 1e-12);

    // Without a cut: eight sides, four of them of no length.
    ASSERT_EQ(aplib_octagon(&list_, 24, 2.0, 1.0, 0.0, 0.0), 0);
    const std::vector<Seg> plain = segments(path_of(custom(24, "octagon24")));
    // The octagon keeps its segments of zero length, whereas the chamfered rectangle drops them.
    // Code that walks an octagon must cope with such segments.
    ASSERT_EQ(plain.size(), 8u);
    int zero = 0;
    for (const Seg& g : plain)
        zero += std::hypot(g.end.x - g.start.x, g.end.y - g.start.y) < 1e-12;
    EXPECT_EQ(zero, 4);
}

TEST_F(LibAptShapesTest, SquareDonutIsFourSquareStrokes) {
    ASSERT_EQ(aplib_donut_s(&list_, 25, 2.0, 1.0, 0.0), 0);
    const shape_t* s = custom(25, "donut_s25");
    ASSERT_NE(s, nullptr);
    // This count also keeps the index into starts below 4 in the loop that follows.
    ASSERT_EQ(s->count, 4);
    // The ring is (2 - 1) / 2 = 0.5 wide, so its centre line lies at 0.5 + 0.25 = 0.75 from the
    // middle. A square aperture of 0.5 drawn along that line covers the ring from 0.5 to 1.
    const pt_t starts[] = {{-0.75, 0.75}, {0.75, 0.75}, {0.75, -0.75}, {-0.75, -0.75}};
    int i = 0;
    for (const shape_item_t* item = s->head; item; item = item->next, ++i) {
        EXPECT_EQ(item->type, SITEM_FLASH);
        EXPECT_EQ(item->polarity, SHAPE_DARK);
        const auto* flash = static_cast<const sflash_t*>(item->data);
        EXPECT_EQ(flash->apt.type, APT_SQUARE);
        EXPECT_DOUBLE_EQ(flash->apt.size[0], 0.5);
        pt_t a{}, b{};
        EXPECT_EQ(0, elem_ends(flash->elem.flags, flash->elem.data, &a, &b));
        expect_pt(a, starts[i].x, starts[i].y, "stroke " + std::to_string(i));
        // Each stroke ends where the next one starts, and the fourth returns to the first corner.
        expect_pt(b, starts[(i + 1) % 4].x, starts[(i + 1) % 4].y, "stroke end");
    }
}

TEST_F(LibAptShapesTest, NullListIsRefused) {
    EXPECT_EQ(aplib_square(nullptr, 10, 1, 45), ST_BAD_ARG);
    EXPECT_EQ(aplib_octagon(nullptr, 10, 1, 1, 0.1, 0), ST_BAD_ARG);
    EXPECT_EQ(aplib_donut_s(nullptr, 10, 2, 1, 0), ST_BAD_ARG);
}

} // namespace
