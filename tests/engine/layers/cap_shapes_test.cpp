/*
 * Turns short CUSTOM bodies and thermal records into shapes, then tests the outline routines for
 * pens and strokes directly. A body goes from text through cap_parse into a record, and
 * cbody_to_shape makes it into items that are either closed paths or flashes of an aperture along
 * an element. The outline tests skip the text and pass points or elements straight in. Results are
 * mostly judged by area, bounding box and number of pieces, against values from plain geometry.
 */
#include "engine/kernel/apt_stroke_outline.h"
#include "engine/kernel/cap_pen_outline.h"
#include "engine/layers/cap_body.h"
#include "engine/layers/cap_file.h"
#include "engine/layers/cap_shapes.h"
#include "engine/layers/cap_table.h"

#include "engine/base/status.h"
#include "engine/element/elem_area.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/element/sflash.h"
#include "engine/kernel/shape.h"

#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Positive for either direction of the loop: the clockwise RECF* path further down measures +2.
// Direction has to be checked separately with loop_orientation.
double area_of(const loop_t* loop) {
    double a = 0;
    EXPECT_EQ(0, loop_area(loop, 1e-7, &a));
    return a;
}

box_t box_of(const loop_t* loop) {
    box_t b{};
    EXPECT_EQ(0, loop_box(loop, &b));
    return b;
}

// The type tells what data points to, so it is checked before the cast. A missing item or one of
// another type gives null, which tests assert on before they use the result.
const loop_t* path_of(const shape_item_t* item) {
    return item && item->type == SITEM_PATH ? static_cast<const loop_t*>(item->data) : nullptr;
}

const sflash_t* flash_of(const shape_item_t* item) {
    return item && item->type == SITEM_FLASH ? static_cast<const sflash_t*>(item->data) : nullptr;
}

// A CUSTOM body read from its text (unit 1: whole micrometres) and the shape made of it.
class CapShapes : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(0, cap_table_init(&table));
        EXPECT_EQ(0, shape_init(&shape));
    }
    void TearDown() override {
        EXPECT_EQ(0, shape_clear(&shape));
        EXPECT_EQ(0, cap_table_clear(&table));
    }
    // Wraps the items in a single record and converts its body. The count check means one call per
    // test, because the table is not emptied in between. A failed ASSERT returns only from this
    // helper, so tests check the shape again themselves.
    void convert(const std::string& items) {
        const std::string text = "NO 20 CUSTOM 0 FLASH { " + items + " }";
        ASSERT_EQ(cap_parse(&table, text.c_str()), ST_OK);
        ASSERT_EQ(table.count, 1);
        // The cast holds because the text above makes the only entry a CUSTOM one.
        const auto* custom = static_cast<const ccustom_t*>(table.head->params);
        ASSERT_EQ(cbody_to_shape(&custom->body, &shape), ST_OK);
    }
    // An index past the end gives null and not a fault, which path_of and flash_of accept.
    const shape_item_t* item(int32_t i) const {
        const shape_item_t* it = shape.head;
        while (it && i-- > 0)
            it = it->next;
        return it;
    }

    cap_table_t table{};
    shape_t shape{};
};

// With a single point there is no stretch to stroke, so the pen itself is flashed there: width 200
// becomes a square of 0.2 at (1, 2).
TEST_F(CapShapes, OnePointPolylineIsASquareFlash) {
    convert("PLIN 200 1000 2000");
    ASSERT_EQ(shape.count, 1);
    const sflash_t* f = flash_of(item(0));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->apt.type, APT_SQUARE);
    EXPECT_DOUBLE_EQ(f->apt.size[0], 0.2);
    ASSERT_EQ(elem_kind(f->elem.flags), ELEM_POINT);
    expect_pt(*static_cast<const pt_t*>(f->elem.data), 1, 2);
}

TEST_F(CapShapes, RectangleIsFourSquareStrokesAndFilledRectangleOnePath) {
    convert("RECT 200 0 0 2000 1000 RECF* 0 0 2000 1000");
    // Four strokes for the sides of RECT, then one path for RECF*. RECT starts with a pen width,
    // while RECF has none and goes straight to its corners. The star makes an item clear.
    ASSERT_EQ(shape.count, 5);
    for (int32_t i = 0; i < 4; ++i) {
        const sflash_t* f = flash_of(item(i));
        ASSERT_NE(f, nullptr) << i;
        EXPECT_EQ(f->apt.type, APT_SQUARE);
        EXPECT_DOUBLE_EQ(f->apt.size[0], 0.2);
        EXPECT_EQ(elem_kind(f->elem.flags), ELEM_LINE);
    }
    const auto* first = static_cast<const line_t*>(flash_of(item(0))->elem.data);
    expect_pt(first->start, 0, 0);
    expect_pt(first->end, 2, 0);
    const loop_t* recf = path_of(item(4));
    ASSERT_NE(recf, nullptr);
    EXPECT_EQ(item(4)->polarity, SHAPE_CLEAR);
    EXPECT_EQ(recf->count, 4);
    EXPECT_NEAR(area_of(recf), 2.0, 1e-12);
    EXPECT_EQ(loop_orientation(recf), -1); // clear paths run clockwise
}

TEST_F(CapShapes, FilledCircleIsARoundFlashAndCircleAStroke) {
    // CIRF gives centre and radius, and the flash needs a diameter, so radius 500 becomes size
    // 1.0. CIRC starts with the pen width: 100 is the stroke of 0.1 and 2000 the radius of 2.
    convert("CIRF 1000 0 500 CIRC 100 0 0 2000");
    ASSERT_EQ(shape.count, 2);
    const sflash_t* fill = flash_of(item(0));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->apt.type, APT_ROUND);
    EXPECT_DOUBLE_EQ(fill->apt.size[0], 1.0);
    expect_pt(*static_cast<const pt_t*>(fill->elem.data), 1, 0);
    const sflash_t* ring = flash_of(item(1));
    ASSERT_NE(ring, nullptr);
    EXPECT_DOUBLE_EQ(ring->apt.size[0], 0.1);
    ASSERT_EQ(elem_kind(ring->elem.flags), ELEM_CIRCLE);
    EXPECT_DOUBLE_EQ(static_cast<const circle_t*>(ring->elem.data)->radius, 2.0);
}

TEST_F(CapShapes, LoopOfLinesAndArcsIsOneClosedPath) {
    // Lines and arcs inside LLOP carry no width. The pieces run from (0, 0) to (1, 0), along the
    // arc about the origin to (0, 1) and back, enclosing a quarter of the unit disc. The circle in
    // the middle must not break that chain.
    convert("LLOP { LINE 0 0 1000 0 ARCN 0 0 1000 0 0 1000 CIRC 0 0 100 LINE 0 1000 0 0 }");
    ASSERT_EQ(shape.count, 1);
    const loop_t* loop = path_of(item(0));
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->count, 3); // the circle is no piece of a loop
    EXPECT_NEAR(area_of(loop), kPi / 4, 1e-6);
    EXPECT_EQ(loop_orientation(loop), 1);
}

TEST_F(CapShapes, ClearRoundThermalTurnedAndMoved) {
    // Centre (2, 3), outer diameter 2, inner 1, gaps of 0.3, turned by 90 degrees.
    convert("THR1* 2000 3000 2000 1000 300 90");
    ASSERT_EQ(shape.count, 4);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(item(i)->polarity, SHAPE_CLEAR);
        const box_t b = box_of(path_of(item(i)));
        // Every piece lies in one quadrant about (2, 3): the gaps on the axes, turned by a
        // quarter turn, stay on the axes.
        const double cx = (b.xmin + b.xmax) / 2 - 2;
        const double cy = (b.ymin + b.ymax) / 2 - 3;
        // Equal offsets in x and y put the middle of the box on a diagonal. A piece reaches from
        // the gap edge at 0.15 to about 0.989 both ways, so its middle lies near 0.57, above the
        // 0.3 asked for below.
        EXPECT_NEAR(std::fabs(cx), std::fabs(cy), 1e-9) << i;
        EXPECT_GT(std::fabs(cx), 0.3) << i;
        // For the piece in the first quadrant the far corner of the box is about 0.989 * sqrt(2) =
        // 1.40 away, within 1.5.
        EXPECT_LE(std::hypot(b.xmax - 2, b.ymax - 3), 1.5) << i;
    }
}

TEST_F(CapShapes, ThermalRecordsHaveTheirGapsOnTheDiagonals) {
    cap_table_t t;
    EXPECT_EQ(0, cap_table_init(&t));
    ASSERT_EQ(cap_parse(&t, "NO 10 THERMAL3 2000 1000 300 0"), ST_OK);
    ASSERT_EQ(cap_thermal_shape(t.head, &shape), ST_OK);
    ASSERT_EQ(shape.count, 4);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(item(i)->polarity, SHAPE_DARK);
        const box_t b = box_of(path_of(item(i)));
        const double cx = (b.xmin + b.xmax) / 2;
        const double cy = (b.ymin + b.ymax) / 2;
        // Each piece is centred on an axis: the gaps between the pieces run along the diagonals.
        EXPECT_NEAR(std::fabs(cx) * std::fabs(cy), 0.0, 1e-9) << i;
        // The band lies between 0.5 and 1 from the centre, half of the sizes 1 and 2, so its
        // middle is at 0.75. With one offset already known to be 0, the sum is simply the other
        // one.
        EXPECT_NEAR(std::fabs(cx) + std::fabs(cy), 0.75, 0.26) << i;
    }
    EXPECT_EQ(0, cap_table_clear(&t));
}

// cap_thermal_shape chooses the routine from the entry's kind; calling the THERMAL1 routine
// directly must give the same number of items and the same box. The second shape is outside the
// fixture, so the test sets it up and clears it.
TEST_F(CapShapes, ThermalKindsMatchTheirEntryPoints) {
    cap_table_t t;
    EXPECT_EQ(0, cap_table_init(&t));
    ASSERT_EQ(cap_parse(&t, "NO 10 THERMAL1 2000 1000 300 30"), ST_OK);
    shape_t other;
    EXPECT_EQ(0, shape_init(&other));
    EXPECT_EQ(0, cap_thermal_shape(t.head, &shape));
    EXPECT_EQ(0, cap_thermal1_shape(t.head, &other));
    ASSERT_EQ(shape.count, 4);
    ASSERT_EQ(other.count, shape.count);
    box_t a{}, b{};
    EXPECT_EQ(0, shape_box(&shape, &a));
    EXPECT_EQ(0, shape_box(&other, &b));
    expect_box(a, b.xmin, b.ymin, b.xmax, b.ymax, "thermal1");
    EXPECT_EQ(cap_thermal4_shape(nullptr, &other), ST_OK); // nothing to make
    EXPECT_EQ(0, shape_clear(&other));
    EXPECT_EQ(0, cap_table_clear(&t));
}

TEST_F(CapShapes, WideLineHasSquareEnds) {
    convert("LINE 200 0 0 3000 0");
    ASSERT_EQ(shape.count, 1);
    const loop_t* loop = path_of(item(0));
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->count, 4);
    // Half the width of 0.2 is added on the sides and past both ends, so x runs from -0.1 to 3.1.
    expect_box(box_of(loop), -0.1, -0.1, 3.1, 0.1, "line", 1e-12);
}

TEST_F(CapShapes, WideArcIsABandWithFlatEnds) {
    convert("ARCN 2000 0 0 5000 0 0 5000");
    ASSERT_EQ(shape.count, 1);
    const loop_t* loop = path_of(item(0));
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->count, 4);
    // A width of 2 on radius 5 gives the radii 4 and 6, and the quarter ring between them measures
    // 5 * pi. Its four pieces are two arcs and two straight ends.
    EXPECT_NEAR(area_of(loop), kPi * (36 - 16) / 4, 1e-5);
}

TEST_F(CapShapes, ThinAndEmptyItemsMakeNothing) {
    // The cases are a polyline without points, polygons with a single point, an empty loop, and a
    // loop holding only a circle, which is not a piece of an outline.
    convert("PLIN 100 PLGN 100 1000 1000 PLGF 0 0 LLOP { } RLOP { CIRC 10 0 0 100 }");
    EXPECT_EQ(shape.count, 0); // not even an empty path
}

class PenOutline : public ::testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, loop_init(&loop)); }
    void TearDown() override { EXPECT_EQ(0, loop_clear(&loop)); }
    loop_t loop{};
};

TEST_F(PenOutline, BentPolylineCoversBothStrokes) {
    const pt_t pts[] = {{0, 0}, {1, 0}, {1, 1}};
    int32_t count = 0;
    ASSERT_EQ(geo_polyline_parts(3, pts, 0.2, &loop, &count), ST_OK);
    EXPECT_EQ(count, loop.count);
    // Two strokes of 1.2 x 0.2 with square ends that overlap in a 0.2 x 0.2 corner.
    EXPECT_NEAR(area_of(&loop), 2 * 1.2 * 0.2 - 0.04, 1e-12);
    expect_box(box_of(&loop), -0.1, -0.1, 1.1, 1.1, "bent", 1e-12);
    EXPECT_EQ(loop_classify(&loop) != 0, true); // one closed chain
}

TEST_F(PenOutline, PolygonBandIsTheRingBetweenItsOffsets) {
    const pt_t square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}; // the last point repeats
    int32_t count = 0;
    ASSERT_EQ(geo_polygon_parts(5, square, 0.1, &loop, &count), ST_OK);
    // Half of the pen lies on either side of the square: 1.21 - 0.81 = 0.40. The repeated last
    // point must not add a side of no length.
    EXPECT_NEAR(area_of(&loop), 1.1 * 1.1 - 0.9 * 0.9, 1e-12);
    expect_box(box_of(&loop), -0.05, -0.05, 1.05, 1.05, "ring", 1e-12);
}

// Width 0 is valid and yields the bare sides instead of a band. Too few points, two for a polygon
// or one for a polyline, succeed with a count of 0; only the null loop is an error. count reports
// the latest call, although the same loop is passed again without being cleared.
TEST_F(PenOutline, ThinPensGiveThePlainSides) {
    const pt_t pts[] = {{0, 0}, {1, 0}, {1, 1}};
    int32_t count = 0;
    EXPECT_EQ(0, geo_polyline_parts(3, pts, 0, &loop, &count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(0, geo_polygon_parts(3, pts, 0, &loop, &count));
    EXPECT_EQ(count, 2); // the closing side is left out
    EXPECT_EQ(0, geo_polygon_parts(2, pts, 0.1, &loop, &count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(0, geo_polyline_parts(1, pts, 0.1, &loop, &count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(geo_polyline_parts(2, pts, 0.1, nullptr, &count), ST_BAD_ARG);
}

// The parts of a stroke outline as one loop, to measure it.
double parts_area(int32_t n, const elem_t* parts) {
    loop_t l;
    EXPECT_EQ(0, loop_init(&l));
    for (int32_t i = 0; i < n; ++i)
        EXPECT_EQ(0, loop_add_seg(&l, &parts[i], nullptr));
    const double a = area_of(&l);
    EXPECT_EQ(0, loop_clear(&l));
    return a;
}

// Only size[0] is set and the rest stays zero, which is enough for the kinds used here, a square
// included.
apt_t pen(int32_t type, double width) {
    apt_t a{};
    a.type = type;
    a.size[0] = width;
    return a;
}

TEST(AptStrokeParts, FullCircleRingOrDisc) {
    circle_t c{1, {0, 0}, 1};
    const elem_t e{ELEM_CIRCLE, &c};
    const apt_t ring_pen = pen(APT_STROKE, 0.5);
    int32_t n = 0;
    elem_t* parts = nullptr;
    ASSERT_EQ(apt_stroke_parts(&e, &ring_pen, &n, &parts), ST_OK);
    ASSERT_EQ(n, 6);
    // Half the pen is 0.25, so the ring lies between the radii 0.75 and 1.25.
    EXPECT_NEAR(parts_area(n, parts), kPi * (1.25 * 1.25 - 0.75 * 0.75), 1e-5);
    // Half of this pen is 1 - 1e-6, which would leave a hole of radius 1e-6. So small a hole is
    // dropped, and one filled circle of radius 2 - 1e-6 remains.
    const apt_t wide = pen(APT_ROUND, 2 - 2e-6);
    EXPECT_EQ(0, apt_stroke_parts(&e, &wide, &n, &parts));
    ASSERT_EQ(n, 1);
    ASSERT_EQ(elem_kind(parts[0].flags), ELEM_CIRCLE);
    EXPECT_NEAR(static_cast<const circle_t*>(parts[0].data)->radius, 2 - 1e-6, 1e-12);
}

TEST(AptStrokeParts, OpenArcBandTurnsAsTheArc) {
    for (int32_t dir : {1, -1}) {
        arc_t a{};
        // Both rounds describe the same quarter circle. For the clockwise one the start, the end
        // and their angles change places together, so that the arc stays consistent with its
        // direction.
        a.start = dir > 0 ? pt_t{5, 0} : pt_t{0, 5};
        a.end = dir > 0 ? pt_t{0, 5} : pt_t{5, 0};
        a.centre = {0, 0};
        a.radius = 5;
        a.dir = dir;
        a.start_angle = dir > 0 ? 0 : kPi / 2;
        a.end_angle = dir > 0 ? kPi / 2 : 0;
        const elem_t e{ELEM_ARC, &a};
        const apt_t stroke = pen(APT_STROKE, 2);
        int32_t n = 0;
        elem_t* parts = nullptr;
        EXPECT_EQ(0, apt_stroke_parts(&e, &stroke, &n, &parts));
        ASSERT_EQ(n, 4) << dir;
        EXPECT_NEAR(parts_area(n, parts), 5 * kPi, 1e-5) << dir;
    }
}

TEST(AptStrokeParts, LinesAndPoints) {
    line_t l{{0, 0}, {10, 0}};
    const elem_t line{ELEM_LINE, &l};
    int32_t n = 0;
    elem_t* parts = nullptr;
    // Same line and width, three kinds of end. Round adds two half discs of radius 1, 20 + pi in
    // total. APT_STROKE stops flat at the end points, which gives 20. Square extends by 1 both
    // ways, 12 * 2 = 24.
    const apt_t round = pen(APT_ROUND, 2);
    EXPECT_EQ(0, apt_stroke_parts(&line, &round, &n, &parts));
    ASSERT_EQ(n, 4);
    EXPECT_NEAR(parts_area(n, parts), 20 + kPi, 1e-5);
    const apt_t stroke = pen(APT_STROKE, 2);
    EXPECT_EQ(0, apt_stroke_parts(&line, &stroke, &n, &parts));
    ASSERT_EQ(n, 4);
    EXPECT_NEAR(parts_area(n, parts), 20, 1e-12);
    const apt_t square = pen(APT_SQUARE, 2);
    EXPECT_EQ(0, apt_stroke_parts(&line, &square, &n, &parts));
    ASSERT_EQ(n, 4);
    EXPECT_NEAR(parts_area(n, parts), 24, 1e-12); // swept square: one more at both ends

    pt_t p{1, 1};
    const elem_t point{ELEM_POINT, &p};
    const apt_t none = pen(APT_ROUND, 0);
    EXPECT_EQ(0, apt_stroke_parts(&point, &none, &n, &parts));
    EXPECT_EQ(n, 0);
    // Without an aperture the element is passed through unchanged. The part's data is then the
    // caller's own pointer, so p has to outlive parts.
    EXPECT_EQ(0, apt_stroke_parts(&point, nullptr, &n, &parts));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(parts[0].data, &p);
    EXPECT_EQ(apt_stroke_parts(&point, nullptr, nullptr, &parts), ST_BAD_ARG);
}

TEST(AptStrokeParts, TurnedSquareAlongItsOwnAxis) {
    line_t l{{0, 0}, {1, 1}};
    const elem_t line{ELEM_LINE, &l};
    const apt_t square = pen(APT_SQUARE, 0.2);
    int32_t n = 0;
    elem_t* parts = nullptr;
    // The extra full turn must make no difference: the angle still counts as 45 degrees, in line
    // with the stroke, and the simple rectangle is chosen.
    ASSERT_EQ(apt_stroke_parts_turned(&line, &square, kPi / 4 + 2 * kPi, &n, &parts), ST_OK);
    ASSERT_EQ(n, 4);
    // The square turned with the line sweeps a rectangle reaching 0.1 beyond both ends.
    EXPECT_NEAR(parts_area(n, parts), (std::sqrt(2.0) + 0.2) * 0.2, 1e-12);
    const line_t* first = static_cast<const line_t*>(parts[0].data);
    const double beyond = 0.1 / std::sqrt(2.0);
    // The end edge is square to the line, so x + y is the same at both of its corners. The check
    // holds whichever corner the outline starts from: 0.1 back along the diagonal makes the sum
    // about -0.1414.
    EXPECT_NEAR(first->start.x + first->start.y, -2 * beyond, 1e-12); // on the far side of (0, 0)
    // Unturned, an oblique line goes to the general outline: the hexagon the square sweeps.
    EXPECT_EQ(0, apt_stroke_parts_turned(&line, &square, 1e-9, &n, &parts));
    EXPECT_EQ(n, 6);
}

} // namespace
