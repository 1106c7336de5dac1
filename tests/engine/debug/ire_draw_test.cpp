/*
 * Writes elements of many source forms into a debug drawing and checks what ends up in the file.
 * Most tests compare the elements the reader makes of the file, through expect_same_geometry and,
 * for outlines, expect_closed_strokes; where zero-length strokes or pen changes matter, the raw
 * command lines are compared instead. Both read_back and commands close the drawing first, so a
 * test has to write everything before it looks. The copies made by read_back pile up in the
 * fixture, so a second drawing in the same test needs free_copies and a new ire_open in between.
 */
#include "engine/debug/ire_draw.h"

#include "engine/element/apt_record.h"
#include "engine/element/arc.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_new.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/fixed_records.h"
#include "engine/element/ielem_new.h"
#include "engine/element/loop.h"
#include "engine/element/path.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/gitem_view.h"
#include "engine/kernel/defpoint_items.h"
#include "engine/kernel/defpoint_store.h"
#include "engine/kernel/ellipse_points.h"
#include "tests/engine/debug/ire_fixture.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The kinds are asserted equal first because both data pointers are then cast by want's kind. A
// failed assertion leaves only this helper, so the calling test goes on with its next check.
void expect_same_geometry(const elem_t& got, const elem_t& want, const std::string& what) {
    ASSERT_EQ(elem_kind(got.flags), elem_kind(want.flags)) << what;
    switch (elem_kind(want.flags)) {
    case ELEM_POINT: {
        const pt_t& w = *static_cast<const pt_t*>(want.data);
        expect_pt(*static_cast<const pt_t*>(got.data), w.x, w.y, what);
        break;
    }
    case ELEM_LINE: {
        const auto& g = *static_cast<const line_t*>(got.data);
        const auto& w = *static_cast<const line_t*>(want.data);
        expect_pt(g.start, w.start.x, w.start.y, what + " start");
        expect_pt(g.end, w.end.x, w.end.y, what + " end");
        break;
    }
    case ELEM_ARC: {
        const auto& g = *static_cast<const arc_t*>(got.data);
        const auto& w = *static_cast<const arc_t*>(want.data);
        expect_pt(g.start, w.start.x, w.start.y, what + " start");
        expect_pt(g.end, w.end.x, w.end.y, what + " end");
        expect_pt(g.centre, w.centre.x, w.centre.y, what + " centre");
        expect_pt(g.mid, w.mid.x, w.mid.y, what + " middle", 1e-6);
        EXPECT_NEAR(g.radius, w.radius, 1e-9) << what;
        EXPECT_EQ(g.dir, w.dir) << what;
        break;
    }
    case ELEM_CIRCLE: {
        const auto& g = *static_cast<const circle_t*>(got.data);
        const auto& w = *static_cast<const circle_t*>(want.data);
        expect_pt(g.centre, w.centre.x, w.centre.y, what);
        EXPECT_NEAR(g.radius, w.radius, 1e-9) << what;
        EXPECT_EQ(g.dir_code, w.dir_code) << what;
        break;
    }
    // A kind without a comparison here fails the test instead of passing unchecked. Text elements,
    // for one, would land here and are checked field by field in their own test.
    default:
        ADD_FAILURE() << what << ": no comparison for kind " << elem_kind(want.flags);
    }
}

arc_t arc_of(pt_t start, pt_t end, pt_t centre, int32_t dir) {
    arc_t arc{};
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. If arc_make fails, the test is marked failed and still gets the arc as it
    // stands.
    EXPECT_EQ(0, arc_make(start, end, centre, dir, &arc));
    return arc;
}

// The strokes a closed outline through the corners is read back as.
void expect_closed_strokes(const std::vector<elem_t>& got, const std::vector<pt_t>& corners,
                           const std::string& what) {
    // The loop below indexes got by corner number, so the sizes must agree before it runs.
    ASSERT_EQ(got.size(), corners.size()) << what;
    for (size_t i = 0; i < corners.size(); ++i) {
        const pt_t a = corners[i];
        // The modulo closes the outline: with four corners, side 3 runs from corner 3 to corner (3
        // + 1) % 4 = 0.
        const pt_t b = corners[(i + 1) % corners.size()];
        line_t line{a, b};
        expect_same_geometry(got[i], {ELEM_LINE, &line}, what + " side " + std::to_string(i));
    }
}

TEST_F(IreDrawingTest, SimpleKindsReadBackAsTheyWereWritten) {
    pt_t point{1.25, -3.5};
    line_t line{{0, 0}, {10.5, 2.25}};
    // A quarter turn of radius 1 counter-clockwise, then a half turn of radius 2 clockwise. The
    // ends of a half turn fit either direction, so the middle point, here (10, 3), and dir are
    // what tell the two apart.
    arc_t ccw = arc_of({1, 0}, {0, 1}, {0, 0}, 1);
    arc_t cw = arc_of({12, 5}, {8, 5}, {10, 5}, -1);
    // Both direction codes are written, 2 and 1, so a code lost or fixed on the way shows up in
    // the dir_code comparison.
    circle_t cw_circle{2, {3, 4}, 1.5};
    circle_t ccw_circle{1, {-3, 4}, 0.125};
    // The elements only point at the locals above, which have to stay alive until the comparison
    // at the end.
    const std::vector<elem_t> written = {{ELEM_POINT, &point},      {ELEM_LINE, &line},
                                         {ELEM_ARC, &ccw},          {ELEM_ARC, &cw},
                                         {ELEM_CIRCLE, &cw_circle}, {ELEM_CIRCLE, &ccw_circle}};
    for (const elem_t& e : written)
        ASSERT_EQ(ire_elem(&e), ST_OK);
    const std::vector<elem_t>& got = read_back();
    ASSERT_EQ(got.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i)
        expect_same_geometry(got[i], written[i], "element " + std::to_string(i));
}

TEST_F(IreDrawingTest, OutlinedKindsReadBackAsTheirStrokes) {
    // Centre (10, 10), width 4 and height 2 give x from 8 to 12 and y from 9 to 11. The strokes
    // are expected from the lower left corner, counter-clockwise.
    rect_t rect{1, {10, 10}, 4, 2, 0};
    EXPECT_EQ(0, ire_rect(rect));
    expect_closed_strokes(read_back(), {{8, 9}, {12, 9}, {12, 11}, {8, 11}}, "rectangle");

    // read_back has closed the first drawing and kept its four copies. Without freeing them the
    // next call would return eight elements, and without reopening the box would have no drawing
    // to go to. The size check also relies on ire_open starting the file afresh.
    free_copies();
    ASSERT_EQ(ire_open(path_.c_str()), ST_OK);
    // The box is given as lowest x, lowest y, highest x, highest y.
    EXPECT_EQ(0, ire_box({-1, -2, 3, 4}));
    const std::vector<elem_t>& box = read_back();
    expect_closed_strokes(box, {{-1, -2}, {3, -2}, {3, 4}, {-1, 4}}, "box");
}

TEST_F(IreDrawingTest, CollapsedBoxKeepsAllItsStrokes) {
    EXPECT_EQ(0, ire_box({1, 1, 1, 1}));
    // One move and four strokes, all at the same point: a box without extent must not have its
    // zero-length strokes dropped. The command lines show the opening move too, which read_back
    // would not.
    const std::vector<std::string> expected = {"u 1.0,1.0", "d 1.0,1.0", "d 1.0,1.0", "d 1.0,1.0",
                                               "d 1.0,1.0"};
    EXPECT_EQ(commands(), expected);
}

TEST_F(IreDrawingTest, PointArrayReadsBackAsItsPolyline) {
    // Three points make two strokes. The array is not closed, so no stroke leads from (1, 1) back
    // to (0, 0).
    pt_t pts[] = {{0, 0}, {1, 0}, {1, 1}};
    parray_t array{1, 3, pts};
    EXPECT_EQ(0, ire_parray(&array));
    // An array of no points, even with a null pointer, is accepted with 0 and adds nothing; the
    // count of two below depends on that.
    parray_t empty{1, 0, nullptr};
    EXPECT_EQ(0, ire_parray(&empty));
    const std::vector<elem_t>& got = read_back();
    ASSERT_EQ(got.size(), 2u);
    line_t first{{0, 0}, {1, 0}};
    line_t second{{1, 0}, {1, 1}};
    expect_same_geometry(got[0], {ELEM_LINE, &first}, "first stroke");
    expect_same_geometry(got[1], {ELEM_LINE, &second}, "second stroke");
}

TEST_F(IreDrawingTest, PathReadsBackPartByPartAndKeepsItsWalk) {
    epath_t path{};
    line_t line{{0, 0}, {2, 0}};
    // A half turn counter-clockwise about (2, 1), from the end of the line through (3, 1) to (2,
    // 2).
    arc_t arc = arc_of({2, 0}, {2, 2}, {2, 1}, 1);
    const elem_t parts[] = {{ELEM_LINE, &line}, {ELEM_ARC, &arc}};
    for (const elem_t& part : parts)
        epath_append_data(&path, &part);
    ASSERT_NE(epath_first(&path), nullptr); // the caller's walk stands at the first part
    // Drawing has to go through the same parts that the caller may be halfway through. The cursor
    // is noted here and compared after the call, so a drawer that moves it without putting it back
    // fails.
    vnode_t* const cursor = path.cursor;
    const elem_t path_elem{ELEM_PATH, &path};
    EXPECT_EQ(0, ire_elem(&path_elem));
    EXPECT_EQ(path.cursor, cursor);
    const std::vector<elem_t>& got = read_back();
    ASSERT_EQ(got.size(), 2u);
    expect_same_geometry(got[0], parts[0], "line part");
    expect_same_geometry(got[1], parts[1], "arc part");
    epath_free_nodes(&path);
}

TEST_F(IreDrawingTest, TextReadsBackWithItsStringAndAttributes) {
    // The string holds a space and a CR LF. The drawing is read line by line, so the text comes
    // back whole only if the writer keeps the line break from splitting its line.
    const elem_t* text =
        elem_tmp_etext_make({1, 2}, 3.0, 1.5, 0.25, 0.5, 0.0, 7, 0, "font a", "Ab c\r\n2");
    EXPECT_EQ(0, ire_elem(text));
    const std::vector<elem_t>& got = read_back();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(elem_kind(got[0].flags), ELEM_TEXT);
    const auto& t = *static_cast<const etext_t*>(got[0].data);
    EXPECT_STREQ(t.text, "Ab c\r\n2");
    EXPECT_STREQ(t.name, "font a");
    expect_pt(t.pos, 1, 2);
    EXPECT_DOUBLE_EQ(t.height, 3.0);
    EXPECT_DOUBLE_EQ(t.width, 1.5);
    EXPECT_DOUBLE_EQ(t.pitch, 0.25);
    EXPECT_DOUBLE_EQ(t.line_gap, 0.5);
    EXPECT_EQ(t.tag, 7);
}

TEST_F(IreDrawingTest, EllipseReadsBackAsStrokesAroundIt) {
    ellarc_t e{};
    e.centre = {5, 5};
    e.dir = 1;
    // The axes are full lengths: 4 and 2 give half-axes of 2 and 1, so the outline starts and
    // closes at (5 + 2, 5) = (7, 5).
    e.x_axis = 4;
    e.y_axis = 2;
    EXPECT_EQ(0, ire_ellipse(&e));
    const std::vector<elem_t>& got = read_back();
    // Checked before front and back are taken, which are undefined on an empty vector.
    ASSERT_EQ(got.size(), 256u);
    const auto& first = *static_cast<const line_t*>(got.front().data);
    const auto& last = *static_cast<const line_t*>(got.back().data);
    expect_pt(first.start, 7, 5, "first point", 1e-6);
    expect_pt(last.end, 7, 5, "closing point", 1e-6);
    for (const elem_t& stroke : got) {
        const pt_t p = static_cast<const line_t*>(stroke.data)->end;
        // Dividing by the half-axes maps the ellipse onto the unit circle; the y half-axis is 1
        // and needs no division. The end (7, 5) becomes (1, 0), and 1 + 0 = 1.
        const double x = (p.x - 5) / 2;
        const double y = p.y - 5;
        EXPECT_NEAR(x * x + y * y, 1.0, 1e-5);
    }
}

TEST_F(IreDrawingTest, CompactFormsAreDrawnAsTheirElements) {
    // A defining-point item in working units and its micro-unit twin.
    pt_t pts[3] = {{1, 0}, {0, 1}, {0, 0}};
    defpts_t item{IITEM_CCW_ARC, pts};
    EXPECT_EQ(0, ire_defpts(&item));
    // Micro-units are millionths, so 2000000 is 2.0. The line is expected from the first two
    // pairs, (0, 0) and (2, 0); the third pair plays no part.
    int32_t micro[6] = {0, 0, 2000000, 0, 0, 0};
    iitem_t iitem{IITEM_LINE, micro};
    EXPECT_EQ(0, ire_iitem(&iitem));
    // A fixed-point line in units of 1e-4 and a micro-unit line.
    iline_t fixed{{10000, 0}, {20000, 0}};
    EXPECT_EQ(0, ire_fixed(ELEM_LINE, &fixed));
    iline_t in_micro{{0, 1000000}, {0, 3000000}};
    // The kind is the plain ELEM_LINE although the data holds integers, so only the function
    // called decides how they are read. Taken as units of 1e-4, the 1000000 would come out as 100
    // instead of 1.
    elem_t micro_line{ELEM_LINE, &in_micro};
    EXPECT_EQ(0, ire_elem_micro(&micro_line));
    // A record of the kernel's defining-points store.
    dpstore_t store{};
    EXPECT_EQ(0, dpstore_init(&store));
    pt_t store_point{4, 4};
    const elem_t point_elem{ELEM_POINT, &store_point};
    // The record is drawn while the store still holds it. The store can be freed before the check,
    // which looks only at the file.
    EXPECT_EQ(0, ire_defpoints(dp_add_elem(&store, &point_elem)));
    EXPECT_EQ(0, dpstore_free(&store));

    const std::vector<elem_t>& got = read_back();
    // Five calls with one element each; the comparisons below go by the order of those calls.
    ASSERT_EQ(got.size(), 5u);
    arc_t arc = arc_of({1, 0}, {0, 1}, {0, 0}, 1);
    line_t two{{0, 0}, {2, 0}};
    line_t fixed_line{{1, 0}, {2, 0}};
    line_t micro_expected{{0, 1}, {0, 3}};
    expect_same_geometry(got[0], {ELEM_ARC, &arc}, "defining-point arc");
    expect_same_geometry(got[1], {ELEM_LINE, &two}, "micro-unit item");
    expect_same_geometry(got[2], {ELEM_LINE, &fixed_line}, "fixed-point line");
    expect_same_geometry(got[3], {ELEM_LINE, &micro_expected}, "micro-unit line");
    expect_same_geometry(got[4], {ELEM_POINT, &store_point}, "store record");
}

TEST_F(IreDrawingTest, StoredItemsAreDrawnThroughTheirPrimitives) {
    gitem_t* real = gitem_new();
    gitem_put_line(real, line_new(0, 0, 1, 0));
    gitem_t* integer = gitem_new();
    gitem_put_iline(integer, iline_new(0, 0, 0, 2000000));
    ire_gitem(real);
    ire_gitem(integer);
    // A null item is passed over, so the count stays at two.
    ire_gitem(nullptr);
    // The items are gone before the drawing is read, so what is compared can come only from the
    // file.
    gitem_free(real);
    gitem_free(integer);
    const std::vector<elem_t>& got = read_back();
    ASSERT_EQ(got.size(), 2u);
    line_t first{{0, 0}, {1, 0}};
    line_t second{{0, 0}, {0, 2}};
    expect_same_geometry(got[0], {ELEM_LINE, &first}, "real item");
    expect_same_geometry(got[1], {ELEM_LINE, &second}, "integer item");
}

// A square loop through the corners, in their order.
void add_square(loops_t* loops, const std::vector<pt_t>& corners) {
    loop_t* loop = nullptr;
    EXPECT_EQ(0, loops_add(loops, &loop));
    for (size_t i = 0; i < corners.size(); ++i) {
        // The side and its element live for one turn of the loop, so the segment has to be copied
        // by loop_add_seg. With two corners the sides run there and back, which encloses no area.
        line_t side{corners[i], corners[(i + 1) % corners.size()]};
        const elem_t e{ELEM_LINE, &side};
        EXPECT_EQ(0, loop_add_seg(loop, &e, nullptr));
    }
}

TEST_F(IreDrawingTest, LoopsUnderPensByTheirOrientation) {
    loops_t loops{};
    EXPECT_EQ(0, loops_init(&loops));
    // The first square runs counter-clockwise and the second clockwise over the same corners, so
    // only the order of the corners can decide between pens 21 and 22.
    add_square(&loops, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    add_square(&loops, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    add_square(&loops, {{0, 0}, {1, 0}}); // no area: undecided
    ire_loops_oriented(&loops, 21, 22);
    ire_loops(&loops);
    EXPECT_EQ(0, loops_clear(&loops));
    const std::vector<std::string> lines = commands();
    // The oriented call gives three pen lines and 4 + 4 + 2 = 10 strokes, and the plain call ten
    // strokes without pens. That puts the pen lines at 0, 5 and 10, and the first stroke of the
    // plain call at 13.
    ASSERT_EQ(lines.size(), 3u + 10u + 10u);
    EXPECT_EQ(lines[0], "n 21");
    EXPECT_EQ(lines[1], "l 0.0,0.0 1.0,0.0");
    EXPECT_EQ(lines[5], "n 22");
    EXPECT_EQ(lines[10], "n 9999");
    EXPECT_EQ(lines[13], "l 0.0,0.0 1.0,0.0");
}

TEST_F(IreDrawingTest, ApertureOutlinesAndPieces) {
    line_t line{{0, 0}, {10, 0}};
    const elem_t e{ELEM_LINE, &line};
    EXPECT_EQ(0, ire_apt_outline(&e, nullptr)); // no aperture: the element itself
    EXPECT_EQ(0, ire_elem_pieces(&e, nullptr));
    apt_t round{};
    round.type = APT_ROUND;
    // The size is the diameter, so the outline runs at a distance of 1 from the line.
    round.size[0] = 2.0;
    EXPECT_EQ(0, ire_apt_outline(&e, &round));
    const std::vector<elem_t>& got = read_back();
    // Two elements come from the calls without an aperture. How many pieces the stadium has is
    // left open, but there must be at least one, or the loop below would check nothing.
    ASSERT_GE(got.size(), 3u);
    expect_same_geometry(got[0], e, "outline without aperture");
    expect_same_geometry(got[1], e, "pieces without aperture");
    // The stadium of the round aperture keeps a distance of 1 from the centre line.
    for (size_t i = 2; i < got.size(); ++i) {
        pt_t start{}, end{};
        EXPECT_EQ(0, elem_ends(got[i].flags, got[i].data, &start, &end));
        for (const pt_t p : {start, end}) {
            // Clamping x to the line's range gives the nearest point of the centre line. A point
            // (5, 1) is measured from (5, 0) and (11, 0) from (10, 0), both at distance 1. Only
            // the ends of each piece are measured, not the curve between them.
            const double along = std::fmin(std::fmax(p.x, 0.0), 10.0);
            EXPECT_NEAR(std::hypot(p.x - along, p.y), 1.0, 1e-9) << i;
        }
    }
}

} // namespace
